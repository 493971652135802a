#include "editor/panel_ops.h"

#include <algorithm>
#include <charconv>

#include "editor/key_capture.h"
#include "editor/panel_view.h"
#include "platform/cp932.h"

namespace qv {
namespace {

bool Number(const std::string& w, int& out) {
  const char* end = w.data() + w.size();
  auto [ptr, ec] = std::from_chars(w.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ControlNamed(const std::string& name, Control& out) {
  for (int i = 0; i <= static_cast<int>(Control::WCB); ++i)
    if (name == ControlName(static_cast<Control>(i))) {
      out = static_cast<Control>(i);
      return true;
    }
  return false;
}

// "65", "shift+65", "ctrl+alt+46".
bool ParseKey(std::string w, int& vk, KeyModifiers& held) {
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
  return Number(w, vk) && vk >= 1 && vk <= 254;
}

// A double-quoted text as written: the quotes removed.
bool Unquote(const std::string& w, std::string& out) {
  if (w.size() < 2 || w.front() != '"' || w.back() != '"') return false;
  out = w.substr(1, w.size() - 2);
  return true;
}

std::string Missing(const std::string& name) {
  return "the panel shows no " + name;
}

bool* MinusOnZero(PanelSession& s, Control c) {
  const int i = static_cast<int>(c) - static_cast<int>(Control::XText);
  return i >= 0 && i < 4 ? &s.minusOnZero[static_cast<std::size_t>(i)] : nullptr;
}

std::string Set(EditorModel& m, PanelSession& s, const std::string& name,
                const std::string& value) {
  std::vector<int> menuIds;
  const PanelView v = DescribePanel(m, &s.platform, &menuIds);
  const PanelElement* e = FindElement(v, name);
  if (!e) return Missing(name);
  PanelEditor& ed = s.editor;
  if (e->kind == ElementKind::Edit) {
    std::string utf8;
    if (!Unquote(value, utf8)) return "a text is written in double quotes";
    const std::string text(Cp932Fit(Utf8ToCp932(utf8), static_cast<std::size_t>(e->max)));
    if (name == "ETText1")
      ed.TitleChanged(text);
    else if (Control c; ControlNamed(name, c))
      ed.TextChanged(c, text);
    return {};
  }
  int n = 0;
  if (!Number(value, n)) return "'" + value + "' is not a number";
  if (e->kind == ElementKind::Spin) {
    if (n < e->min || n > e->max)
      return name + " takes " + std::to_string(e->min) + " to " + std::to_string(e->max);
    Control c;
    ControlNamed(name, c);
    bool minus = e->button == "-";
    if (bool* pending = MinusOnZero(s, c)) {
      minus = minus || (e->value == 0 && *pending);
      *pending = false;
    }
    ed.SpinChanged(c, n, minus);
    return {};
  }
  if (e->kind == ElementKind::Combo) {
    if (n < 1 || n > static_cast<int>(e->items.size()))
      return name + " has " + std::to_string(e->items.size()) + " items";
    if (name == "SinCB1") {
      ed.SymbolChanged(n - 1);
    } else if (name == "SCB3" && !menuIds.empty()) {
      ed.MenuItemChosen(n - 1, menuIds[static_cast<std::size_t>(n - 1)]);
    } else {
      Control c;
      ControlNamed(name, c);
      ed.ChoiceChanged(c, n - 1);
    }
    return {};
  }
  return name + " is not set by a value";
}

// Inserts `token` at the end of HiLText1, as the caret stands after typing.
std::string TypeIntoKeyField(EditorModel& m, PanelSession& s, const PanelView& v,
                             const std::string& token, int vk, KeyModifiers held) {
  const PanelElement* e = FindElement(v, "HiLText1");
  if (!e) return Missing("HiLText1");
  std::string text = e->text;
  std::size_t caret = text.size();
  const auto max = static_cast<std::size_t>(e->max);
  const bool changed =
      vk ? KeyCaptureStroke(text, caret, vk, held, max) : InsertToken(text, caret, token, max);
  if (changed) s.editor.TextChanged(Control::HiLText1, text);
  (void)m;
  return {};
}

std::string Click(EditorModel& m, PanelSession& s, const std::string& name) {
  const PanelView v = DescribePanel(m);
  if (name == "RBB1" || name == "RBB2") {
    if (!FindElement(v, name)) return Missing(name);
    s.editor.EnabledChosen(name == "RBB1");
    return {};
  }
  if (name.rfind("StrN", 0) == 0) {
    int n = 0;
    if (!Number(name.substr(4), n) || n < 1 || n > static_cast<int>(v.tokens.size()))
      return Missing(name);
    return TypeIntoKeyField(m, s, v, std::string(TokenOfButton(n, v.dateTokens)), 0, {});
  }
  const std::vector<std::string> tools = ToolNames(v);
  if (std::find(tools.begin(), tools.end(), name) == tools.end()) return Missing(name);
  if (name == "JicBot1") {
    const SystemTime now = s.platform.GetLocalTime();
    s.editor.CurrentTime(now.hour, now.minute);
    return {};
  }
  if (name == "JpSB") {
    // The window glides there in ten steps; the end point is what stays.
    if (const std::optional<Point> to = JumpTarget(m, s.platform))
      s.platform.SetCursorPos(to->x, to->y);
    return {};
  }
  if (name.rfind("CCLBot", 0) == 0) {
    if (!MoveColorPoint(m, s.editor, s.platform, name.back() - '0', s.capture))
      return "no colour has been captured yet";
    return {};
  }
  return name + " is not clicked";
}

}  // namespace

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
                 : "capture takes a tool (IMZah IMWin IMCol IMSiz IMGen IMCop) and X Y";
  }
  return {};
}

std::string ApplyPanelOp(EditorModel& m, PanelSession& s, PanelOpKind kind,
                         const std::vector<std::string>& w) {
  switch (kind) {
    case PanelOpKind::Tab: {
      int n = 0;
      Number(w[0], n);
      const PanelView v = DescribePanel(m);
      if (n > static_cast<int>(v.tabs.size()))
        return "the panel has " + std::to_string(v.tabs.size()) + " tabs";
      m.ShowTab(n - 1);
      return {};
    }
    case PanelOpKind::Set:
      return Set(m, s, w[0], w[1]);
    case PanelOpKind::Sign: {
      Control c;
      const PanelView v = DescribePanel(m);
      const PanelElement* e = FindElement(v, w[0]);
      if (!e || !ControlNamed(w[0], c) || (e->button != "+" && e->button != "-"))
        return "the panel shows no sign button of " + w[0];
      if (bool* pending = MinusOnZero(s, c); pending && e->value == 0) *pending = !*pending;
      s.editor.SignClicked(c);
      return {};
    }
    case PanelOpKind::Click:
      return Click(m, s, w[0]);
    case PanelOpKind::Key: {
      int vk = 0;
      KeyModifiers held;
      ParseKey(w[0], vk, held);
      const PanelView v = DescribePanel(m);
      if (!v.keyCapture) return "the panel shows no key-script field";
      return TypeIntoKeyField(m, s, v, {}, vk, held);
    }
    case PanelOpKind::Capture: {
      int x = 0, y = 0;
      Number(w[1], x);
      Number(w[2], y);
      const PanelView v = DescribePanel(m);
      const std::vector<std::string> tools = ToolNames(v);
      if (std::find(tools.begin(), tools.end(), w[0]) == tools.end()) return Missing(w[0]);
      if (!CaptureAt(m, s.editor, s.platform, *CaptureToolNamed(w[0]), {x, y}, s.capture))
        return {};  // nothing under the point: nothing written, as in the window
      return {};
    }
  }
  return {};
}

}  // namespace qv
