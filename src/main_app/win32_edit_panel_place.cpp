// The edit panel's placement: the portable placement measured with the panel's font and
// controls, the controls moved to it (their stacking order made the reading order, for Tab),
// and the body's scrolling.
#include <algorithm>

#include "editor/panel_placement.h"
#include "main_app/win32_edit_panel.h"
#include "main_app/win32_handles.h"
#include "main_app/win32_ui_metrics.h"
#include "platform/cp932.h"
// windows.h first.
#include <commctrl.h>

namespace qv::ui {

// ---- placement ----

namespace {

// The panel's font and controls measured for placement.
class WindowMeasure : public PanelMeasure {
 public:
  WindowMeasure(HWND body, HWND tab, HFONT font, int dpi)
      : body_(body), tab_(tab), font_(font), dpi_(dpi) {
    WindowDc dc(body_);
    Selected chosen(dc.get(), font_);
    GetTextMetricsW(dc.get(), &tm_);
  }
  int Dpi() const override { return dpi_; }
  int TextWidth(std::string_view sjis) const override {
    const std::wstring text = WideFromSjis(std::string(sjis));
    WindowDc dc(body_);
    Selected chosen(dc.get(), font_);
    SIZE sz{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &sz);
    return sz.cx;
  }
  int TextHeight() const override { return tm_.tmHeight; }
  int AverageCharWidth() const override { return tm_.tmAveCharWidth; }
  int ScrollBarWidth() const override { return MetricAt(SM_CXVSCROLL, dpi_); }
  int TabItemBottom() const override {
    RECT ir{};
    TabCtrl_GetItemRect(tab_, 0, &ir);
    return ir.bottom;
  }

 private:
  HWND body_, tab_;
  HFONT font_;
  int dpi_;
  TEXTMETRICW tm_{};
};

}  // namespace

HWND EditPanel::WindowOf(const Placed& p) {
  switch (p.piece) {
    case qv::Piece::Label:
      return p.label < static_cast<int>(labels_.size()) ? labels_[static_cast<std::size_t>(p.label)]
                                                        : nullptr;
    case qv::Piece::Sign:
      return spins_[p.name].sign;
    case qv::Piece::UpDown:
      return spins_[p.name].updown;
    case qv::Piece::Field:
      break;
  }
  return control(p.name);
}

void EditPanel::Layout() {
  if (!panel_) return;
  RECT rc;
  GetClientRect(panel_, &rc);
  const PanelPlacement at =
      PlacePanel(view_, WindowMeasure(body_, tab_, font_.get(), dpi_), rc.right, rc.bottom);
  if (at.top) MoveWindow(tab_, 0, 0, rc.right, at.tabStrip, TRUE);
  ShowWindow(tab_, at.top ? SW_SHOWNA : SW_HIDE);
  const int bodyH = std::max(0, static_cast<int>(rc.bottom) - at.top);
  MoveWindow(body_, 0, at.top, rc.right, bodyH, TRUE);
  contentH_ = at.contentHeight;
  scrollY_ = at.scrolls ? std::clamp(scrollY_, 0, contentH_ - bodyH) : 0;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = at.scrolls ? contentH_ - 1 : 0;
  si.nPage = at.scrolls ? static_cast<UINT>(bodyH) : 0;
  si.nPos = scrollY_;
  SetScrollInfo(body_, SB_VERT, &si, TRUE);
  ShowScrollBar(body_, SB_VERT, at.scrolls);
  MoveControls(at);
}

void EditPanel::MoveControls(const PanelPlacement& at) {
  std::vector<HWND> shown;
  for (const Placed& p : at.places)
    if (HWND h = WindowOf(p)) {
      MoveWindow(h, p.rect.x, p.rect.y - scrollY_, p.rect.w, p.rect.h + p.dropped, FALSE);
      shown.push_back(h);
    }
  // Tab walks the windows in their stacking order: it is made the placement's reading order.
  HWND after = HWND_TOP;
  for (const Placed& p : TabOrder(at))
    if (HWND h = WindowOf(p)) {
      SetWindowPos(h, after, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOOWNERZORDER);
      after = h;
    }
  std::vector<HWND> all(labels_);
  for (const auto& [name, s] : spins_) all.insert(all.end(), {s.sign, s.edit, s.updown});
  for (const Named& n : named_) all.push_back(n.hwnd);
  for (HWND h : all) {
    const bool on = std::find(shown.begin(), shown.end(), h) != shown.end();
    // The style bit, not IsWindowVisible: the body is hidden from drawing while it is filled.
    const bool visible = (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible != on) ShowWindow(h, on ? SW_SHOWNA : SW_HIDE);
  }
  // The controls were moved without drawing: they are drawn again where they now stand (a
  // restore from minimised otherwise leaves them blank).
  RedrawWindow(body_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void EditPanel::EnsureVisible(HWND h) {
  RECT r, b;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, body_, reinterpret_cast<POINT*>(&r), 2);
  GetClientRect(body_, &b);
  if (r.top < 0)
    Scroll(scrollY_ + r.top - Scale(4, dpi_));
  else if (r.bottom > b.bottom)
    Scroll(scrollY_ + r.bottom - b.bottom + Scale(4, dpi_));
}

void EditPanel::Scroll(int to) {
  RECT rc;
  GetClientRect(body_, &rc);
  const int limit = std::max(0, contentH_ - static_cast<int>(rc.bottom));
  to = std::clamp(to, 0, limit);
  if (to == scrollY_) return;
  scrollY_ = to;
  Layout();
}

}  // namespace qv::ui
