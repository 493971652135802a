/*
 * Turns a capture tool released at a screen point into panel writes. Each tool first checks the
 * panel description for the fields it fills and returns false without writing when they are
 * missing. Tools that need a window look it up under the point and read its rectangle, class name
 * or text through the platform layer. The colour tool also records its point in CaptureState,
 * which MoveColorPoint nudges and captures again. JumpTarget works the other way: it reads the
 * panel's signed X/Y fields and adds the top-left corner of the window a relative point is
 * measured from.
 */
#include "editor/capture_tools.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/event_kind.h"
#include "editor/panel_description.h"
#include "script/text_capture.h"
#include "script/variables.h"
#include "script/window_search.h"

namespace qv {
namespace {

// Upper bound of a coordinate spin field; larger magnitudes are cut to it.
constexpr int kMaxCoordinate = 9999;
constexpr std::size_t kWindowNameBytes = kSetText;

// The one event the panel shows, if it shows one.
const Event* ShownEvent(const EditorModel& m) {
  // The index is checked only against the edit buffer's count, so an index past the last used slot
  // gives no event.
  const std::optional<int> i = m.panelIndex();
  if (m.panelState() != PanelShows::Event || !i || *i >= m.doc().edit.count) return nullptr;
  return &m.doc().edit.slots[static_cast<std::size_t>(*i)];
}

// Lower bound first, then upper: if lo exceeds hi, the result is hi.
int Clamp(int v, int lo, int hi) {
  return std::min(std::max(v, lo), hi);
}

// The panel asks for a class name where the row before WCB is captioned so (the find mode
// "同一ｸﾗｽ", a MenuSelect's class).
bool AsksForClass(const PanelDescription& v) {
  // Only the first Edit element named WCB decides the answer; a WCB at index 0 has no row before
  // it and is never matched.
  const std::string& cls = Sjis("ｸﾗｽ名    :");
  for (std::size_t i = 1; i < v.elements.size(); ++i)
    if (v.elements[i].kind == ElementKind::Edit && v.elements[i].name == ControlName(Control::WCB))
      return v.elements[i - 1].kind == ElementKind::Label && v.elements[i - 1].text == cls;
  return false;
}

bool Shows(const PanelDescription& v, Control c) {
  return FindElement(v, c) != nullptr;
}

// The spin takes a magnitude and a separate minus flag: -12500 becomes 9999 with the flag set, and
// 40 becomes 40 without it.
void SetSigned(PanelWriter& panel, Control c, int value) {
  panel.SpinChanged(c, std::min(std::abs(value), kMaxCoordinate), value < 0);
}

bool CaptureColor(const EditorModel& m, PanelWriter& panel, Platform& os, Point at,
                  CaptureState& state) {
  // The point is pulled onto the screen before anything else: on a 1920-pixel-wide screen x = 2000
  // becomes 1919 and x = -5 becomes 0. std::max keeps the range valid on a zero-sized screen.
  const int w = os.GetSystemMetrics(win::SM_CXSCREEN), h = os.GetSystemMetrics(win::SM_CYSCREEN);
  const Point p{Clamp(at.x, 0, std::max(0, w - 1)), Clamp(at.y, 0, std::max(0, h - 1))};
  const Event* shown = ShownEvent(m);
  if (!shown || shown->kind != static_cast<int>(EventKind::ColorSearch)) return false;
  // A 4 by 4 block starts at the point. Pattern slots beyond the pixels returned stay 0, and
  // pixels beyond kColorValues are dropped.
  const std::vector<std::uint32_t> px = os.CopyScreenRect(p.x, p.y, 4, 4);
  std::array<std::int32_t, kColorValues> pattern{};
  for (std::size_t i = 0; i < pattern.size() && i < px.size(); ++i)
    pattern[i] = static_cast<std::int32_t>(px[i]);
  // Recorded only after a successful capture, so the arrow buttons move from the last point that
  // was really read.
  state.colorPoint = p;
  panel.ColorCaptured(pattern);
  return true;
}

}  // namespace

// The enum's order must match the palette's image order, because the position in the list becomes
// the tool value.
std::optional<CaptureTool> CaptureToolNamed(std::string_view name) {
  // The capture tools are the palette's images, in palette order.
  static const std::vector<std::string_view> names = PaletteToolsOf(ToolKind::Image);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<CaptureTool>(i);
  return std::nullopt;
}

std::string_view CaptureToolName(CaptureTool tool) {
  static const std::vector<std::string_view> names = PaletteToolsOf(ToolKind::Image);
  // A value outside the palette list gives an empty name instead of indexing past the end.
  const auto i = static_cast<std::size_t>(tool);
  return i < names.size() ? names[i] : std::string_view{};
}

bool CaptureAt(const EditorModel& m, PanelWriter& panel, Platform& os, CaptureTool tool, Point at,
               CaptureState& state) {
  // Described once, so every check below sees the same panel layout.
  const PanelDescription v = DescribePanel(m);
  // The first switch handles tools that need no window. The others fall through to the window
  // lookup below.
  switch (tool) {
    case CaptureTool::IMZah:
      if (!Shows(v, Control::XText) || !Shows(v, Control::YText)) return false;
      // A raw screen point, clamped to 0..9999 and never negative, so no sign flag is written.
      panel.SpinChanged(Control::XText, Clamp(at.x, 0, kMaxCoordinate));
      panel.SpinChanged(Control::YText, Clamp(at.y, 0, kMaxCoordinate));
      return true;
    case CaptureTool::IMCol:
      return CaptureColor(m, panel, os, at, state);
    case CaptureTool::IMCop: {
      if (!Shows(v, Control::HiLText1)) return false;
      const std::string text = GetContText(os, at);
      if (text.empty()) return false;
      // The captured text is cut to the byte limit of the panel's own HiLText1 element.
      panel.TextChanged(Control::HiLText1, Cp932Fit(text, FindElement(v, Control::HiLText1)->max));
      return true;
    }
    default:
      break;
  }
  const Hwnd h = FindWindowUnderPoint(os, at);
  if (h == 0) return false;
  Rect r{};
  // The rectangle is read before the second switch because IMSiz and IMGen both measure against
  // it.
  os.GetWindowRect(h, &r);
  switch (tool) {
    case CaptureTool::IMWin: {
      if (!Shows(v, Control::WCB)) return false;
      // The same window gives its class name when the row before WCB asks for a class, and its
      // title otherwise.
      const std::string name = AsksForClass(v) ? os.GetClassNameA(h) : os.GetWindowTextA(h);
      panel.TextChanged(Control::WCB, Cp932Fit(name, kWindowNameBytes));
      return true;
    }
    case CaptureTool::IMSiz:
      if (!Shows(v, Control::XText) || !Shows(v, Control::YText)) return false;
      // Width and height go through SetSigned, so an odd rectangle with right below left gives a
      // negative value with its flag.
      SetSigned(panel, Control::XText, r.right - r.left);
      SetSigned(panel, Control::YText, r.bottom - r.top);
      return true;
    case CaptureTool::IMGen: {
      if (Shows(v, Control::WCB)) {
        const std::string name = AsksForClass(v) ? os.GetClassNameA(h) : os.GetWindowTextA(h);
        panel.TextChanged(Control::WCB, Cp932Fit(name, kWindowNameBytes));
      }
      // The point relative to the window's top-left: at (500, 300) over a window at (450, 320)
      // this writes X 50 and Y 20 with the minus flag.
      SetSigned(panel, Control::XText, at.x - r.left);
      SetSigned(panel, Control::YText, at.y - r.top);
      return true;
    }
    default:
      return false;
  }
}

bool MoveColorPoint(const EditorModel& m, PanelWriter& panel, Platform& os, int arrow,
                    CaptureState& state) {
  // Needs an earlier colour capture; arrows outside 1..4 do nothing.
  if (!state.colorPoint || arrow < 1 || arrow > 4) return false;
  // Indexed by arrow - 1: 1 moves up (0, -1), 2 left, 3 right, 4 down.
  static constexpr int kDx[] = {0, -1, 1, 0}, kDy[] = {-1, 0, 0, 1};
  const auto i = static_cast<std::size_t>(arrow - 1);
  const Point p{state.colorPoint->x + kDx[i], state.colorPoint->y + kDy[i]};
  // CaptureColor clamps again, so at a screen edge the point stays where it is and the same pixels
  // are captured.
  return CaptureColor(m, panel, os, p, state);
}

namespace {
int Signed(const PanelElement& e) {
  // A "-" sign button turns the spin's magnitude into a negative value.
  return e.button == "-" ? -e.value : e.value;
}

// The window a window-relative point of the shown item is measured from: 0 for an absolute
// point, -1 when the window is not found.
std::int64_t BaseWindow(const EditorModel& m, Platform& os) {
  // Category 2 of the variable list holds the point variables checked below.
  if (m.panelState() == PanelShows::Variable && m.listCategory() == 2) {
    const VariableBlock& v = m.variables();
    const std::optional<int> entry = m.panelIndex();
    if (!entry || *entry >= kVariableEntries) return 0;
    const auto i = static_cast<std::size_t>(*entry);
    if (v.pointRelative[i] == 0) return 0;
    const Hwnd h =
        LookUpWindow(os, v, v.pointWindowMode[i], v.pointWindowText[i].view(), v.pointWindow[i]);
    // Widened to int64 so that -1 ("not found") cannot clash with a window handle, and 0 stays
    // "absolute".
    return h ? static_cast<std::int64_t>(h) : -1;
  }
  const Event* shown = ShownEvent(m);
  if (!shown) return 0;
  const Event& e = *shown;
  const EventParam& p = e.params[0];
  // Only a Data event with these option values records a window-relative point; any other shown
  // event is absolute.
  if (e.kind != static_cast<int>(EventKind::Data) || p.option1 != 2 || p.option2 != 3) return 0;
  const Hwnd h = LookUpWindow(os, m.variables(), p.option4, p.text.view(), p.a);
  return h ? static_cast<std::int64_t>(h) : -1;
}
}  // namespace

std::optional<Point> JumpTarget(const EditorModel& m, Platform& os) {
  const PanelDescription v = DescribePanel(m);
  const PanelElement* x = FindElement(v, Control::XText);
  const PanelElement* y = FindElement(v, Control::YText);
  // No point is given unless both coordinate fields exist and the panel offers the jump tool.
  if (!x || !y || !(v.tools & kToolJpSB)) return std::nullopt;
  Point target{Signed(*x), Signed(*y)};
  const std::int64_t base = BaseWindow(m, os);
  // A relative point whose window is missing gives nothing, rather than being read as absolute.
  if (base < 0) return std::nullopt;
  if (base > 0) {
    Rect r{};
    // The window's rectangle is read now. Fields of 10, 20 over a window at (100, 200) jump to
    // (110, 220).
    if (!os.GetWindowRect(static_cast<Hwnd>(base), &r)) return std::nullopt;
    target.x += r.left;
    target.y += r.top;
  }
  return target;
}

}  // namespace qv
