/*
 * Turns the words of an edit-script panel operation into typed calls on a PanelController.
 * ParsePanelOp checks the word count and numbers and returns an empty string when the words are
 * acceptable. ApplyPanelOp then dispatches them through Apply and returns the controller's
 * message. PanelOpNames builds the names `click` and `capture` accept from the control and palette
 * tables, and CaptureUsage reuses that list in its error text.
 */
#include "editor/panel_ops.h"

#include <charconv>

#include "platform/cp932.h"

namespace qv {
namespace {

// Lists the capture tool names separated by spaces, so the message follows the palette table.
std::string CaptureUsage() {
  return "capture takes a tool (" + JoinNames(PanelOpNames(PanelOpKind::Capture), " ") +
         ") and X Y";
}

// The whole word must be a decimal integer that fits in int: "12" passes, while "12a", "" and
// "99999999999" fail.
bool Number(const std::string& w, int& out) {
  const char* end = w.data() + w.size();
  auto [ptr, ec] = std::from_chars(w.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "65", "shift+65", "ctrl+alt+46".
bool ParseKey(std::string w, int& vk, KeyModifiers& held) {
  // Strips one known modifier prefix per pass, so "ctrl+alt+46" sets ctrl and alt and leaves "46".
  // An unknown prefix fails at once, possibly after some flags in `held` were already set.
  for (;;) {
    const std::size_t plus = w.find('+');
    if (plus == std::string::npos) break;
    const std::string mod = w.substr(0, plus);
    if (mod == "shift")
      held.shift = true;
    else if (mod == "ctrl")
      held.ctrl = true;
    else if (mod == "alt")
      held.alt = true;
    else
      return false;
    w = w.substr(plus + 1);
  }
  // Key codes are limited to 1..254.
  return Number(w, vk) && vk >= 1 && vk <= 254;
}

// A double-quoted text as written: the quotes removed.
bool Unquote(const std::string& w, std::string& out) {
  // Needs at least two characters, so `""` gives an empty text while a lone `"` is refused.
  if (w.size() < 2 || w.front() != '"' || w.back() != '"') return false;
  out = w.substr(1, w.size() - 2);
  return true;
}

PanelResult Set(PanelController& panel, const std::string& name, const std::string& value) {
  // A quoted value always goes to TypeText. Only an unquoted value is read as a number.
  if (std::string utf8; Unquote(value, utf8)) return panel.TypeText(name, utf8);
  int n = 0;
  // The refusal message depends on the control: an Edit control gets a reminder to quote text,
  // anything else gets "not a number".
  if (!Number(value, n)) {
    const PanelDescription v = DescribePanel(panel.model());
    const PanelElement* e = FindElement(v, name);
    if (e && e->kind == ElementKind::Edit)
      return PanelResult::Refused("a text is written in double quotes");
    return PanelResult::Refused("'" + value + "' is not a number");
  }
  return panel.SetNumber(name, n);
}

// Expects words that ParsePanelOp has accepted. It indexes them and dereferences the capture tool
// without checking again.
PanelResult Apply(PanelController& panel, PanelOpKind kind, const std::vector<std::string>& w) {
  int x = 0, y = 0;
  switch (kind) {
    case PanelOpKind::Tab:
      Number(w[0], x);
      return panel.ShowTab(x);
    case PanelOpKind::Set:
      return Set(panel, w[0], w[1]);
    case PanelOpKind::Sign:
      return panel.PressSign(w[0]);
    case PanelOpKind::Click:
      return panel.Press(w[0]);
    case PanelOpKind::Key: {
      KeyModifiers held;
      ParseKey(w[0], x, held);
      return panel.Stroke(x, held);
    }
    case PanelOpKind::Capture:
      Number(w[1], x);
      Number(w[2], y);
      return panel.Capture(*CaptureToolNamed(w[0]), {x, y});
  }
  return {};
}

}  // namespace

// For Click the list holds the radio names, one "first..last" entry for the token buttons (counted
// until TokenButtonName returns empty), and the Button and Arrow tools whose job is Write. The
// other operations give an empty list, except Capture, which lists the Image tools.
std::vector<std::string> PanelOpNames(PanelOpKind kind) {
  std::vector<std::string> names;
  if (kind == PanelOpKind::Click) {
    for (const PanelControl& c : PanelControls())
      if (c.kind == ElementKind::Radio) names.emplace_back(c.name);
    int tokens = 0;
    while (!TokenButtonName(tokens + 1).empty()) ++tokens;
    names.push_back(std::string(TokenButtonName(1)) + ".." + std::string(TokenButtonName(tokens)));
    // The pickers ask the person first: the command line has no one to ask.
    for (const PaletteTool& t : PaletteTools())
      if ((t.kind == ToolKind::Button || t.kind == ToolKind::Arrow) && t.job == ButtonJob::Write)
        names.emplace_back(t.name);
  }
  if (kind == PanelOpKind::Capture)
    for (std::string_view tool : PaletteToolsOf(ToolKind::Image)) names.emplace_back(tool);
  return names;
}

// The separator is placed only between names, so one name comes back unchanged and an empty list
// gives "".
std::string JoinNames(const std::vector<std::string>& names, const char* separator) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : separator) + n;
  return out;
}

// An empty string means the words are accepted. Each non-empty result is the message to report.
std::string ParsePanelOp(PanelOpKind kind, const std::vector<std::string>& w) {
  int n = 0;
  KeyModifiers held;
  switch (kind) {
    case PanelOpKind::Tab:
      return w.size() == 1 && Number(w[0], n) && n >= 1 ? "" : "tab takes a tab number from 1";
    case PanelOpKind::Set:
      return w.size() == 2 ? "" : "set takes a control name and a value";
    case PanelOpKind::Sign:
    case PanelOpKind::Click:
      return w.size() == 1 ? "" : "a control name is needed";
    case PanelOpKind::Key:
      return w.size() == 1 && ParseKey(w[0], n, held) ? "" : "key takes a key code, as shift+65";
    case PanelOpKind::Capture:
      return w.size() == 3 && CaptureToolNamed(w[0]) && Number(w[1], n) && Number(w[2], n)
                 ? ""
                 : CaptureUsage();
  }
  return {};
}

// Returns the controller's message, which may be empty.
std::string ApplyPanelOp(PanelController& panel, PanelOpKind kind,
                         const std::vector<std::string>& w) {
  return Apply(panel, kind, w).message;
}

}  // namespace qv
