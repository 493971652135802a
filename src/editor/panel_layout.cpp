/*
 * Works out which rows and value fields the event editor panel shows for an event or a condition,
 * how each field's number is stored, and which fields must be cleared when a selector changes.
 * ChoiceOf reduces an event or condition to a LayoutChoice: a kind plus three selector values.
 * Matches tests that choice against each entry of the kRows table. FieldsShown, RowsShown,
 * EncodingOf and FieldsToReset each scan the whole table through Matches, so the table alone
 * decides the layout. The remaining helpers convert spin values between shown and stored form, say
 * which fields can be edited for several events at once, split a file text into two halves, and
 * insert key or date tokens into a text.
 */
#include "editor/panel_layout.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "document/event_kind.h"

namespace qv {
namespace {

// All bits set, so any selector value from 0 to 31 passes the check in Matches.
constexpr unsigned kAny = ~0u;

// One bit per listed value: Values({0, 2}) gives 0b101.
constexpr unsigned Values(std::initializer_list<int> values) {
  unsigned m = 0;
  for (int v : values) m |= 1u << v;
  return m;
}

// Event kinds 1..kEventKindCount take the bit of their own code, and the two condition kinds take
// bits 62 and 63. Any other code, 0 included, gives 0 and so matches no row.
constexpr std::uint64_t KindBit(int code) {
  if (code == kGroupCondition) return 1ull << 62;
  if (code == kBranchCondition) return 1ull << 63;
  return code >= 1 && code <= kEventKindCount ? 1ull << code : 0;
}

constexpr std::uint64_t Kinds(std::initializer_list<int> codes) {
  std::uint64_t m = 0;
  for (int c : codes) m |= KindBit(c);
  return m;
}

// Masks of event kind codes that share one set of rows; KindBit also reuses kMouse and kWindow
// outside the table.
constexpr std::uint64_t kMouse = Kinds({1, 2, 3, 4, 6, 7, 19, 22, 23, 24});
constexpr std::uint64_t kWindow = Kinds({10, 11, 12, 17, 18, 21, 25, 31});
constexpr std::uint64_t kConditions = Kinds({kGroupCondition, kBranchCondition});
constexpr std::uint64_t kBranchCond = Kinds({kBranchCondition});
constexpr std::uint64_t kGroupCond = Kinds({kGroupCondition});

// Row identities: two choices share a row only when they show the same row, even where
// two rows edit the same field (a coordinate and a variable number both live in x).
enum Row : int {
  kRowPoint,
  kRowPointEntry,
  kRowWinText,
  kRowWinEntry,
  kRowWinTarget,
  kRowWinTargetEntry,
  kRowLoopCount,
  kRowLoopElapsed,
  kRowTimeRange,
  kRowLoopWindows,
  kRowLabel,
  kRowWaitTime,
  kRowWaitUpper,
  kRowGetSource,
  kRowGetBrowser,
  kRowGetPoint,
  kRowGetPointEntry,
  kRowGetTarget,
  kRowDataTarget,
  kRowDataNumberOps,
  kRowDataTextOps,
  kRowDataPointOps,
  kRowDataWindowOps,
  kRowDataNumber,
  kRowDataSource,
  kRowDataText,
  kRowDataPoint,
  kRowDataFindMode,
  kRowDataBaseText,
  kRowDataBaseRef,
  kRowCondNumberSource,
  kRowCondNumber,
  kRowCondNumberEntry,
  kRowCondCompared,
  kRowCondTextSource,
  kRowCondText,
  kRowCondTextEntry,
  kRowCondWinFind,
  kRowCondWinText,
  kRowCondWinEntry,
  kRowCondWinCompared,
  kRowCondPointSource,
  kRowCondPoint,
  kRowCondPointEntry,
  kRowCondMessageButton,
  kRowCondKeys,
  kRowCondElapsed,
  kRowDetailNumber,
  kRowDetailText,
  kRowDetailPoint,
  kRowDetailWindow,
  kRowDetailMessage,
  kRowDetailMouse,
  kRowDetailRandom,
};

// One table entry. The row is shown when the choice's kind is in `kinds` and each of its three
// selectors has its bit set in s1, s2 and s4. `fields` are the event fields the row edits, and
// `encoding` is how those fields' spin values are stored.
struct LayoutRow {
  std::uint64_t kinds;
  unsigned s1, s2, s4;  // the selector values that show the row (bit per value)
  Row row;
  unsigned fields;
  SpinEncoding encoding;
};

using E = SpinEncoding;
constexpr unsigned XY = kFieldX | kFieldY;

// Entries are scanned in order. EncodingOf takes the first match that holds a field, so when two
// matching entries edit one field, the earlier one decides its encoding.
constexpr LayoutRow kRows[] = {
    // mouse kinds and colour search: the point, or a point variable
    {kMouse, Values({0}), kAny, kAny, kRowPoint, XY, E::Signed},
    {Kinds({4}), Values({1}), kAny, kAny, kRowPoint, XY, E::Signed},  // a cursor move's offset
    {kMouse, Values({2}), kAny, kAny, kRowPointEntry, kFieldX, E::Variable},
    // window kinds: a title or class, or a window variable; where to move, what size
    {kWindow, Values({0, 1, 2}), kAny, kAny, kRowWinText, kFieldText, E::Plain},
    {kWindow, Values({3}), kAny, kAny, kRowWinEntry, kFieldZ, E::Variable},
    {Kinds({12}), kAny, Values({0, 1}), kAny, kRowWinTarget, XY, E::Signed},
    {Kinds({12}), kAny, Values({2}), kAny, kRowWinTargetEntry, kFieldX, E::Variable},
    {Kinds({31}), kAny, Values({0, 1}), kAny, kRowWinTarget, XY, E::Signed},
    // Loop
    {Kinds({8}), Values({0}), kAny, kAny, kRowLoopCount, kFieldX, E::Plain},
    {Kinds({8}), Values({1}), kAny, kAny, kRowLoopElapsed, XY, E::Plain},
    {Kinds({8}), Values({2}), kAny, kAny, kRowTimeRange, XY | kFieldZ | kFieldA, E::Plain},
    {Kinds({8}), Values({4}), kAny, kAny, kRowLoopWindows, kFieldZ, E::Variable},
    // Label: a line, a label number or this label's number, all in x
    {Kinds({16}), kAny, kAny, kAny, kRowLabel, kFieldX, E::Plain},
    // SpecialWait
    {Kinds({28}), Values({0, 1}), kAny, kAny, kRowWaitTime, XY, E::Plain},
    {Kinds({28}), Values({1}), kAny, kAny, kRowWaitUpper, kFieldZ | kFieldA, E::Plain},
    // GetText: where from (a point or a browser), and into which text variable
    {Kinds({32}), Values({0, 1, 2}), kAny, kAny, kRowGetSource, kFieldOption4, E::Plain},
    {Kinds({32}), Values({3}), kAny, kAny, kRowGetBrowser, kFieldOption4, E::Plain},
    {Kinds({32}), Values({0, 1, 2}), kAny, Values({0}), kRowGetPoint, XY, E::Signed},
    {Kinds({32}), Values({0, 1, 2}), kAny, Values({2}), kRowGetPointEntry, kFieldX, E::Variable},
    {Kinds({32}), kAny, Values({0}), kAny, kRowGetTarget, kFieldZ, E::Variable},
    // Data: the target entry, the category's operations and each operation's operands
    {Kinds({26}), kAny, kAny, kAny, kRowDataTarget, kFieldZ, E::Variable},
    {Kinds({26}), Values({0}), kAny, kAny, kRowDataNumberOps, kFieldOption2, E::Plain},
    {Kinds({26}), Values({1}), kAny, kAny, kRowDataTextOps, kFieldOption2, E::Plain},
    {Kinds({26}), Values({2}), kAny, kAny, kRowDataPointOps, kFieldOption2, E::Plain},
    {Kinds({26}), Values({3}), kAny, kAny, kRowDataWindowOps, kFieldOption2, E::Plain},
    {Kinds({26}), Values({0}), Values({0, 1}), kAny, kRowDataNumber, kFieldX, E::Signed},
    {Kinds({26}), Values({0}), Values({2}), kAny, kRowDataSource, kFieldX, E::Variable},
    {Kinds({26}), Values({1}), Values({3}), kAny, kRowDataSource, kFieldX, E::Variable},
    {Kinds({26}), Values({2}), Values({4}), kAny, kRowDataSource, kFieldX, E::Variable},
    {Kinds({26}), Values({3}), Values({6, 7}), kAny, kRowDataSource, kFieldX, E::Variable},
    {Kinds({26}), Values({1, 3}), Values({0, 1, 2}), kAny, kRowDataText, kFieldText, E::Plain},
    {Kinds({26}), Values({2}), Values({0, 2, 3}), kAny, kRowDataPoint, XY, E::Signed},
    {Kinds({26}), Values({2}), Values({3}), kAny, kRowDataFindMode, kFieldOption4, E::Plain},
    {Kinds({26}), Values({2}), Values({3}), Values({0, 1, 2}), kRowDataBaseText, kFieldText,
     E::Plain},
    {Kinds({26}), Values({2}), Values({3}), Values({3}), kRowDataBaseRef, kFieldA, E::Variable},
    // conditions of groups and branches: category, detail, option4
    {kConditions, Values({1}), kAny, kAny, kRowDetailNumber, kFieldOption2, E::Plain},
    {kConditions, Values({1}), kAny, kAny, kRowCondNumberSource, kFieldOption4, E::Plain},
    {kConditions, Values({1}), kAny, Values({0}), kRowCondNumber, kFieldX, E::Signed},
    {kConditions, Values({1}), kAny, Values({1}), kRowCondNumberEntry, kFieldX, E::Variable},
    {kConditions, Values({1, 2}), kAny, kAny, kRowCondCompared, kFieldZ, E::Variable},
    {kConditions, Values({2}), kAny, kAny, kRowDetailText, kFieldOption2, E::Plain},
    {kConditions, Values({2}), kAny, kAny, kRowCondTextSource, kFieldOption4, E::Plain},
    {kConditions, Values({2}), kAny, Values({0}), kRowCondText, kFieldText, E::Plain},
    {kConditions, Values({2}), kAny, Values({1}), kRowCondTextEntry, kFieldX, E::Variable},
    {kConditions, Values({3}), kAny, kAny, kRowDetailPoint, kFieldOption2, E::Plain},
    {kConditions, Values({3}), Values({0}), kAny, kRowCondWinFind, kFieldOption4, E::Plain},
    {kConditions, Values({3}), Values({0}), Values({0, 1, 2}), kRowCondWinText, kFieldText,
     E::Plain},
    {kConditions, Values({3}), Values({0}), Values({3}), kRowCondWinEntry, kFieldZ, E::Variable},
    {kConditions, Values({3}), Values({1, 2, 3, 4, 5}), kAny, kRowCondPointSource, kFieldOption4,
     E::Plain},
    {kConditions, Values({3}), Values({1, 2, 3, 4, 5}), Values({0}), kRowCondPoint, XY, E::Signed},
    {kConditions, Values({3}), Values({1, 2, 3, 4, 5}), Values({1}), kRowCondPointEntry, kFieldZ,
     E::Variable},
    {kConditions, Values({4}), kAny, kAny, kRowDetailWindow, kFieldOption2, E::Plain},
    {kConditions, Values({4}), kAny, kAny, kRowCondWinFind, kFieldOption4, E::Plain},
    {kConditions, Values({4}), kAny, Values({0, 1, 2}), kRowCondWinText, kFieldText, E::Plain},
    {kConditions, Values({4}), kAny, Values({3}), kRowCondWinEntry, kFieldZ, E::Variable},
    {kConditions, Values({4}), Values({5}), kAny, kRowCondWinCompared, kFieldX, E::Variable},
    {kGroupCond, Values({5}), kAny, kAny, kRowDetailMouse, kFieldOption2, E::Plain},
    {kBranchCond, Values({5}), kAny, kAny, kRowDetailMessage, kFieldOption2, E::Plain},
    {kBranchCond, Values({5}), kAny, kAny, kRowCondMessageButton, kFieldOption4, E::Plain},
    {kConditions, Values({6}), kAny, kAny, kRowCondKeys, kFieldText, E::Plain},
    {kGroupCond, Values({7}), kAny, kAny, kRowTimeRange, XY | kFieldZ | kFieldA, E::Plain},
    {kBranchCond, Values({7}), kAny, kAny, kRowCondElapsed, XY, E::Plain},
    {kBranchCond, Values({8}), kAny, kAny, kRowTimeRange, XY | kFieldZ | kFieldA, E::Plain},
    {kBranchCond, Values({9}), kAny, kAny, kRowDetailRandom, kFieldOption2, E::Plain},
};

// has() rejects values outside 0..31 before shifting, so a negative or large selector fails every
// row except those with kAny. Example: a Data event (26) with selectors 2, 3, 3 matches the
// target, point-operations, point, find-mode and base-reference rows.
bool Matches(const LayoutRow& r, const LayoutChoice& c) {
  auto has = [](unsigned mask, int v) { return v >= 0 && v < 32 && (mask >> v) & 1u; };
  return (r.kinds & KindBit(c.kind)) && has(r.s1, c.s1) && has(r.s2, c.s2) && has(r.s4, c.s4);
}

bool IsEventKind(const Event& e, EventKind k) {
  return e.kind == static_cast<std::uint8_t>(k);
}

}  // namespace

// Only Branch and BranchEnd look past tab 0. A tab from 1 to kParamSets-1 selects that parameter
// set and turns the kind into kBranchCondition. Any other tab falls back to set 0 and the event's
// own kind.
LayoutChoice ChoiceOf(const Event& e, int tab) {
  const bool branch = IsEventKind(e, EventKind::Branch) || IsEventKind(e, EventKind::BranchEnd);
  const int k = branch && tab >= 1 && tab < kParamSets ? tab : 0;
  const EventParam& p = e.params[static_cast<std::size_t>(k)];
  return {k > 0 ? kBranchCondition : e.kind, p.option1, p.option2, p.option4};
}

LayoutChoice ChoiceOf(const Condition& c) {
  return {kGroupCondition, c.category, c.detail, c.option4};
}

// Packs kind and the three selectors of parameter set 0 into decimal digits. Example: kind 26 with
// options 2, 3, 3 gives 26233.
int LayoutKey(const Event& e) {
  const EventParam& p = e.params[0];
  return e.kind * 1000 + p.option1 * 100 + p.option2 * 10 + p.option4;
}

// Union of the fields of every matching row. A field shown by two rows appears once.
unsigned FieldsShown(const LayoutChoice& c) {
  unsigned fields = 0;
  for (const LayoutRow& r : kRows)
    if (Matches(r, c)) fields |= r.fields;
  return fields;
}

// Sets bit `row` for each matching row. The Row enum has 54 values, so each fits in the 64-bit
// mask.
std::uint64_t RowsShown(const LayoutChoice& c) {
  std::uint64_t rows = 0;
  for (const LayoutRow& r : kRows)
    if (Matches(r, c)) rows |= 1ull << r.row;
  return rows;
}

// Falls back to Plain when no matching row edits `field`.
SpinEncoding EncodingOf(const LayoutChoice& c, unsigned field) {
  for (const LayoutRow& r : kRows)
    if (Matches(r, c) && (r.fields & field)) return r.encoding;
  return SpinEncoding::Plain;
}

// Clears the fields of every row that was shown before and is gone after, even when a kept row
// edits the same field. Example: a Data number operation changing from option2 0 to 2 drops
// kRowDataNumber and adds kRowDataSource, so x is reset although both rows edit it.
unsigned FieldsToReset(const LayoutChoice& before, const LayoutChoice& after) {
  const std::uint64_t kept = RowsShown(after);
  unsigned fields = 0;
  for (const LayoutRow& r : kRows)
    if (Matches(r, before) && !((kept >> r.row) & 1ull)) fields |= r.fields;
  return fields;
}

// Signed keeps the magnitude in the spin and the sign in `negative`. Variable shows numbers from 1
// but stores them from 0: shown 3 is stored as 2.
std::int16_t StoredFromShown(SpinEncoding enc, int shown, bool negative) {
  switch (enc) {
    case SpinEncoding::Signed:
      return static_cast<std::int16_t>(negative ? -shown : shown);
    case SpinEncoding::Variable:
      return static_cast<std::int16_t>(shown - 1);
    case SpinEncoding::Plain:
      break;
  }
  return static_cast<std::int16_t>(shown);
}

// Inverse of StoredFromShown, except that Signed drops the sign: stored -5 shows as 5.
int ShownFromStored(SpinEncoding enc, std::int16_t stored) {
  switch (enc) {
    case SpinEncoding::Signed:
      return stored < 0 ? -stored : stored;
    case SpinEncoding::Variable:
      return stored + 1;
    case SpinEncoding::Plain:
      break;
  }
  return stored;
}

// True for every kind except Loop, Branch, BranchEnd and Data.
bool MultiWaitApplies(const Event& e) {
  return !IsEventKind(e, EventKind::Loop) && !IsEventKind(e, EventKind::Branch) &&
         !IsEventKind(e, EventKind::BranchEnd) && !IsEventKind(e, EventKind::Data);
}

namespace {
// Looks only at parameter set 0. for_y matters only for GetText, whose y is excluded when option1
// is 3, the selector of the browser row.
bool MultiPointApplies(const Event& e, bool for_y) {
  const EventParam& p = e.params[0];
  if ((KindBit(e.kind) & kMouse) != 0) return p.option1 == 0;
  if (IsEventKind(e, EventKind::WindowMove)) return p.option2 == 0;
  if (IsEventKind(e, EventKind::Data)) return p.option1 == 2 && p.option2 == 0;
  if (IsEventKind(e, EventKind::GetText)) return p.option4 == 0 && (!for_y || p.option1 != 3);
  return false;
}
}  // namespace

bool MultiXApplies(const Event& e) {
  return MultiPointApplies(e, false);
}
bool MultiYApplies(const Event& e) {
  return MultiPointApplies(e, true);
}

// Window kinds qualify for option1 0..2, the same selector values as kRowWinText. Data qualifies
// for category 1 except operation 3, and for category 3 with operations 0..2.
bool MultiTextApplies(const Event& e) {
  const EventParam& p = e.params[0];
  if ((KindBit(e.kind) & kWindow) != 0) return p.option1 >= 0 && p.option1 <= 2;
  if (IsEventKind(e, EventKind::Data))
    return (p.option1 == 1 && p.option2 != 3) ||
           (p.option1 == 3 && p.option2 >= 0 && p.option2 <= 2);
  return IsEventKind(e, EventKind::RunFile) || IsEventKind(e, EventKind::TextInput) ||
         IsEventKind(e, EventKind::MessageBox) || IsEventKind(e, EventKind::OpenUrl);
}

// `half` 0 reads the first kFileHalfBytes bytes, and any other value reads the second half.
// Reading stops at the first zero byte or at the end of the half.
std::string FileTextHalf(const FixedText<256>& text, int half) {
  const char* start = text.bytes.data() + (half == 0 ? 0 : kFileHalfBytes);
  std::size_t n = 0;
  while (n < kFileHalfBytes && start[n] != 0) ++n;
  return std::string(start, n);
}

void SetFileTextHalf(FixedText<256>& text, int half, std::string_view value) {
  char* start = text.bytes.data() + (half == 0 ? 0 : kFileHalfBytes);
  // Zeroing the whole half first leaves no bytes from a longer earlier value behind the new one.
  std::fill(start, start + kFileHalfBytes, 0);
  const std::string_view kept = Cp932Fit(value, kFileHalfBytes - 1);  // keep the terminator
  std::copy(kept.begin(), kept.end(), start);
}

// `button` counts from 1. Zero or a negative value wraps to a huge index and fails the bounds
// check, as does anything past the table. All of these give an empty view. Example: button 1 gives
// "{Sft}", or "{4Ye}" with date_tokens.
std::string_view TokenOfButton(int button, bool date_tokens) {
  static constexpr std::array<std::string_view, 12> kKeyTokens{"{Sft}", "{Ctl}", "{Alt}", "{BSp}",
                                                               "{Del}", "{Tab}", "{KUp}", "{KDw}",
                                                               "{KLf}", "{KRt}", "{Win}", "*"};
  static constexpr std::array<std::string_view, 8> kDateTokens{"{4Ye}", "{2Ye}", "{Mon}", "{Day}",
                                                               "{Hou}", "{Min}", "{N01}", "{S01}"};
  const auto i = static_cast<std::size_t>(button - 1);
  if (date_tokens) return i < kDateTokens.size() ? kDateTokens[i] : std::string_view{};
  return i < kKeyTokens.size() ? kKeyTokens[i] : std::string_view{};
}

// On refusal the text and caret are left unchanged. On success the caret is clamped to the text
// end and then moved past the token, so a following insert lands after it.
bool InsertToken(std::string& text, std::size_t& caret, std::string_view token,
                 std::size_t max_chars) {
  if (text.size() + 5 > max_chars) return false;
  if (caret > text.size()) caret = text.size();
  text.insert(caret, token);
  caret += token.size();
  return true;
}

}  // namespace qv
