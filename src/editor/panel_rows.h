// The edit panel's row tables: what it shows for an event, a branch condition or a group
// condition, as data: the rows each choice of the selectors brings, the fields each row edits
// and how its spin edits encode them. The write-back rules (which field a control changes,
// what a selector change clears, which of several selected events a value applies to) are read
// from these tables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "document/event_kind.h"
#include "document/model.h"
#include "editor/panel_controls.h"

namespace qv {

// Fields of a parameter set or a condition.
enum FieldBit : unsigned {
  kFieldX = 1u << 0,
  kFieldY = 1u << 1,
  kFieldZ = 1u << 2,
  kFieldA = 1u << 3,
  kFieldText = 1u << 4,
  kFieldOption2 = 1u << 5,  // second selector (option2 / detail)
  kFieldOption4 = 1u << 6,  // fourth selector (option4)
};

enum class SpinEncoding {
  Plain,     // stored as shown
  Signed,    // a sign button: the stored value is negative while it shows "-"
  Variable,  // "個別"/"共用": a variable number shown from 1, stored minus 1
};

// The selector values a layout is chosen by: for an event's parameter set option1, option2
// and option4 (kind = the event kind); for a condition category, detail and option4.
struct LayoutChoice {
  int kind = 0;  // event kind code; kGroupCondition or kBranchCondition for conditions
  int s1 = 0, s2 = 0, s4 = 0;
};
// Text limits in code-page-932 bytes: what the stored field keeps.
inline constexpr int kTitleText = 32;                               // a group's title
inline constexpr int kLongText = static_cast<int>(kLongTextBytes);  // a 256-byte text
inline constexpr int kShortText = 63;  // kinds stored with a 64-byte text keep a terminator
inline constexpr int kSetText = 64;    // a condition's, a branch set's, a comment or a window name
inline constexpr int kKeyCondition = 16;

// How a window is found, as the selectors list it (UTF-8): by title or class, or "ﾃﾞｰﾀ" (the
// window of a data entry). A window variable's base lists the first three.
inline constexpr const char* kFindModeItems = "類似ﾀｲﾄﾙ|同一ﾀｲﾄﾙ|同一ｸﾗｽ|ﾃﾞｰﾀ";

inline constexpr int kGroupCondition = 100;
inline constexpr int kBranchCondition = 101;

// Sets of kind codes (the two condition codes included), one bit a code.
using KindSet = std::uint64_t;
constexpr KindSet KindBit(int code) {
  if (code == kGroupCondition) return 1ull << 62;
  if (code == kBranchCondition) return 1ull << 63;
  return code >= 1 && code <= kEventKindCount ? 1ull << code : 0;
}
constexpr KindSet Kinds(std::initializer_list<EventKind> kinds) {
  KindSet m = 0;
  for (EventKind k : kinds) m |= KindBit(static_cast<int>(k));
  return m;
}
constexpr bool InKinds(KindSet s, int code) {
  return (s & KindBit(code)) != 0;
}
// The kinds that act at a point (their first selector: given point, point at run time, data).
inline constexpr KindSet kMouseKinds =
    Kinds({EventKind::LeftClick, EventKind::RightClick, EventKind::LeftDoubleClick,
           EventKind::CursorMove, EventKind::LeftDrag, EventKind::LeftDrop, EventKind::ColorSearch,
           EventKind::RightDoubleClick, EventKind::RightDrag, EventKind::RightDrop});
// The kinds that act on a window found by title or class.
inline constexpr KindSet kWindowKinds =
    Kinds({EventKind::WindowToFront, EventKind::WindowClose, EventKind::WindowMove,
           EventKind::WindowMaximize, EventKind::WindowMinimize, EventKind::WindowToBack,
           EventKind::WindowRestore, EventKind::WindowResize});

LayoutChoice ChoiceOf(const Event& e, int tab);  // tab k >= 1 of a Branch: its condition
LayoutChoice ChoiceOf(const Condition& c);

// The layout key of an event: kind × 1000 + option1 × 100 + option2 × 10 + option4.
int LayoutKey(const Event& e);

// Palette tools and panel buttons that a row brings (a bit each; their names, captions and
// hints are in PaletteTools()).
enum ToolBit : unsigned {
  kToolIMZah = 1u << 0,
  kToolIMWin = 1u << 1,
  kToolIMCol = 1u << 2,
  kToolIMSiz = 1u << 3,
  kToolIMGen = 1u << 4,
  kToolIMCop = 1u << 5,
  kToolJpSB = 1u << 6,
  kToolJicBot1 = 1u << 7,
  kToolTexTB1 = 1u << 8,
  kToolFileSHB1 = 1u << 9,
  kToolFileSHB2 = 1u << 10,
  kToolFileSHB3 = 1u << 11,
};

// One piece of a panel row after its caption.
enum class Widget : std::uint8_t {
  None,
  Unit,   // a label after a spin edit ("秒", "時", "分", " . ")
  Spin,   // XText..AText
  Combo,  // SCB3 or SCB5 with its items
  Edit,   // HiLText1, HiLText2 or WCB
  Next,   // the rest goes on a new line with this caption
};

struct RowPart {
  Widget widget = Widget::None;
  Control control = Control::XText;
  SpinEncoding encoding = SpinEncoding::Plain;
  int min = 0, max = 0;        // spin range as shown; an edit's limit in code-page-932 bytes
  const char* text = nullptr;  // unit or Next caption; a combo's items joined by "|" (UTF-8)
};

inline constexpr int kRowParts = 9;
struct RowDef {
  const char* caption;  // UTF-8, padding blanks kept
  RowPart parts[kRowParts];
  unsigned tools;
};

// A row as a layout shows it: its definition, the caption it carries there and the tools.
struct ShownRow {
  const RowDef* def;
  const char* caption;  // UTF-8
  unsigned tools;
};

// The field rows of a choice, top to bottom.
std::vector<ShownRow> LayoutRows(const LayoutChoice& c);

// The fields shown by the rows of a choice.
unsigned FieldsShown(const LayoutChoice& c);
// The encoding of a field's spin edit in a choice (Plain when no row shows it).
SpinEncoding EncodingOf(const LayoutChoice& c, unsigned field);
// The fields (kField*) a choice shows as variable numbers (stored 0..39).
unsigned VariableFields(const LayoutChoice& c);
// The field (kField*) a control writes; 0 for controls that write none of them.
unsigned FieldOfControl(Control c);

// The fields to clear when the choice changes from `before` to `after`: those of the rows
// shown before and not after.
unsigned FieldsToReset(const LayoutChoice& before, const LayoutChoice& after);

// Spin-edit values: what a control shows for a stored value, and back.
std::int16_t StoredFromShown(SpinEncoding enc, int shown, bool negative);
int ShownFromStored(SpinEncoding enc, std::int16_t stored);

// Several events selected: whether a wait, an x or y, or a text typed in the
// multi-selection layout applies to an event.
bool MultiWaitApplies(const Event& e);
bool MultiXApplies(const Event& e);
bool MultiYApplies(const Event& e);
bool MultiTextApplies(const Event& e);

// Writes path 0 or 1 of a file operation's text (see FilePathOf), cut to fit its half.
void SetFileTextHalf(FixedText<256>& text, int half, std::string_view value);

// The token of button StrN1..StrN12 (1..12): a key token, or for a TextInput event a date
// token (buttons 1..8). Empty for a button without one.
std::string_view TokenOfButton(int button, bool date_tokens);

// Inserting a five-character token at the caret of a text that may hold `max_chars`:
// refused (false) unless five more characters fit.
bool InsertToken(std::string& text, std::size_t& caret, std::string_view token,
                 std::size_t max_chars);

}  // namespace qv
