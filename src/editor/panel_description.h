// What the edit panel shows for the editor's current selection, as a list of visible
// elements in screen order (top to bottom, then left to right): labels, spin edits, drop-down
// lists, edits and radio buttons, with the tabs above them and the tools beside them. The
// window places its controls from this list; `quorva panel` prints it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_model.h"
#include "editor/panel_rows.h"
#include "platform/platform.h"

namespace qv {

struct PanelElement {
  ElementKind kind = ElementKind::Label;
  std::string name;                // component name; empty for a label
  std::string text;                // cp932: a label's caption, an edit's text, a radio's caption
  std::vector<std::string> items;  // a drop-down list's items (cp932)
  int selected = 0;                // the drop-down's selected item
  int value = 0;                   // a spin edit's number as shown
  std::string button;              // a spin edit's button caption ("+", "-", "個別"), cp932
  bool on = false;                 // a radio button
  int min = 0, max = 0;            // a spin edit's range; an edit's limit in bytes
  bool newLine = false;            // the element starts a new line
  bool topRight = false;           // a selector (and its label) at the top right of the panel
};

struct PanelDescription {
  std::vector<std::string> tabs;  // cp932; empty without tabs
  int tab = 0;
  std::vector<PanelElement> elements;
  unsigned tools = 0;               // ToolBit
  std::vector<std::string> tokens;  // token button captions (cp932), StrN1 first
  bool dateTokens = false;
  bool keyCapture = false;  // HiLText1 takes key strokes as key-script tokens
  std::array<std::int32_t, kColorValues> colorPattern{};  // the colour preview's 4 x 4 block
  std::string shownItem;  // which item (and tab) is shown: another one starts at the top
};

// What a panel button does: write through the controller, or first ask the person something
// the window shows (a file or folder picker) and write the answer into its field.
enum class ButtonJob { Write, Sign, Token, PickFile, PickFolder };

// The palette's tools and buttons in palette order, the one table of them: component name,
// caption (UTF-8; null for a drawn image), hint, the ToolBit that shows it (0 for the token
// buttons, shown by the description's token count), and what pressing it does with which field.
enum class ToolKind { Image, Preview, Arrow, Button, Token };
struct PaletteTool {
  const char* name;
  ToolKind kind;
  const char* caption;
  const char* hint;
  unsigned shownBy;
  ButtonJob job = ButtonJob::Write;
  Control field = Control::HiLText1;  // the field a picker or a token writes
};
const std::vector<PaletteTool>& PaletteTools();  // the twelve token buttons last
const PaletteTool* FindTool(std::string_view name);
// The names of the palette's tools of `kind`, in palette order.
std::vector<std::string_view> PaletteToolsOf(ToolKind kind);
// Whether `name` is the colour preview (it shows a colour and takes no focus).
bool IsPreview(std::string_view name);
// Token button `button` (1..12) by component name, and back (0 for any other name).
std::string_view TokenButtonName(int button);
int TokenButtonNumber(std::string_view name);

// The panel for the model's selection. The platform, when given, lists a MenuSelect
// event's menu items; `menuIds` receives their identifiers.
PanelDescription DescribePanel(const EditorModel& m, Platform* platform = nullptr,
                               std::vector<int>* menuIds = nullptr);

// The visible tools of a view by component name, in palette order.
std::vector<std::string> ToolNames(const PanelDescription& v);

// The visible element named `name` (a control), or null.
const PanelElement* FindElement(const PanelDescription& v, const std::string& name);
const PanelElement* FindElement(const PanelDescription& v, Control c);

}  // namespace qv
