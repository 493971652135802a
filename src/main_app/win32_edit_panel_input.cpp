// The edit panel's window procedures: the panel and its scrolling body, the fields' keys
// (Tab, the key-script field, the byte limit as characters are typed), the symbol list's
// drawing and the palette tools' drags.
#include <algorithm>

#include "main_app/win32_edit_panel.h"
#include "main_app/win32_panel_art.h"
#include "main_app/win32_ui_metrics.h"
#include "platform/cp932.h"
// windows.h first.
#include <windowsx.h>

namespace qv::ui {

// ---- window procedures ----

LRESULT EditPanel::OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The palette tools are registered under their own window class, so the class atom tells a tool
  // apart from the panel and its body, which all reach this one procedure.
  const bool tool = GetClassLongPtrW(h, GCW_ATOM) == toolClass_;
  return tool ? HandleTool(h, msg, wp, lp) : Handle(h, msg, wp, lp);
}

LRESULT EditPanel::Handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DESTROY:
      // With the handles forgotten, later sizing and layout calls see a null panel and stop.
      if (h == panel_) panel_ = body_ = nullptr;
      return 0;
    case WM_SIZE:
      // Only the panel's own size change places the controls again.
      if (h == panel_ && body_) {
        layoutKey_.clear();
        Layout();
      }
      return 0;
    case WM_COMMAND:
      // A command from a control carries its window in lp; a zero lp comes from no control and is
      // ignored.
      if (lp) OnCommand(reinterpret_cast<HWND>(lp), HIWORD(wp));
      return 0;
    case WM_NOTIFY: {
      const auto* nm = reinterpret_cast<const NMHDR*>(lp);
      // The guard keeps a tab change made while filling from going back to the model. The tab
      // control counts from zero and ShowTab from one: the second tab (index 1) asks for tab 2.
      if (nm->hwndFrom == tab_ && nm->code == static_cast<UINT>(TCN_SELCHANGE) && !guard_)
        Report(panelCtl_.ShowTab(TabCtrl_GetCurSel(tab_) + 1));
      return 0;
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      mi->itemHeight = static_cast<UINT>(ComboItemHeight());
      return TRUE;
    }
    case WM_DRAWITEM:
      DrawSymbolItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_VSCROLL: {
      // The body's own scroll bar sends a zero lp; a nonzero one is an up-down control.
      if (lp) return 0;  // an up-down control: its edit reports the change
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_ALL;
      GetScrollInfo(h, SB_VERT, &si);
      int to = scrollY_;
      // One line is 20 pixels at 96 DPI, 30 at 144; Scroll clamps the target between zero and the
      // content height less the body height.
      const int line = Scale(20, dpi_);
      switch (LOWORD(wp)) {
        case SB_LINEUP:
          to -= line;
          break;
        case SB_LINEDOWN:
          to += line;
          break;
        case SB_PAGEUP:
          to -= static_cast<int>(si.nPage);
          break;
        case SB_PAGEDOWN:
          to += static_cast<int>(si.nPage);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          to = si.nTrackPos;
          break;
        default:
          break;
      }
      Scroll(to);
      return 0;
    }
    case WM_TIMER:
      if (wp == kBalloonTimer) HideBalloon();
      return 0;
    case WM_MOUSEWHEEL:
      // A notch away from the person (delta +120) moves up one line, 20 pixels at 96 DPI; a half
      // notch of 60 moves 10.
      Scroll(scrollY_ - GET_WHEEL_DELTA_WPARAM(wp) * Scale(20, dpi_) / WHEEL_DELTA);
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

void EditPanel::DrawSymbolItem(const DRAWITEMSTRUCT* di) {
  if (di->CtlType != ODT_COMBOBOX) return;
  const bool selected = (di->itemState & ODS_SELECTED) != 0;
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // An item ID of -1 (empty list, or no selection in the closed box) gets only the background.
  if (di->itemID == static_cast<UINT>(-1)) return;
  const int icon = Scale(16, dpi_);
  const int y = (di->rcItem.top + di->rcItem.bottom - icon) / 2;
  // Images are offset by one: item 0 draws image 1.
  ImageList_Draw(symbols_.get(), static_cast<int>(di->itemID) + 1, di->hDC, di->rcItem.left + 2, y,
                 ILD_TRANSPARENT);
  const auto len = SendMessageW(di->hwndItem, CB_GETLBTEXTLEN, di->itemID, 0);
  // A CB_ERR length (negative) gives an empty text.
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)), L'\0');
  SendMessageW(di->hwndItem, CB_GETLBTEXT, di->itemID, reinterpret_cast<LPARAM>(text.data()));
  RECT r = di->rcItem;
  r.left += icon + 6;
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextW(di->hDC, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT EditPanel::OnSubclassed(HWND h, UINT_PTR id, UINT msg, WPARAM wp, LPARAM lp) {
  if (id == kArea) {
    if (msg == WM_SIZE && panel_) {
      // DPI and fonts are re-read before the panel is resized, so the panel's own WM_SIZE places
      // the controls with the new metrics.
      DpiChanged();
      MoveWindow(panel_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
    }
    return Forward(h, msg, wp, lp);
  }
  bool done = false;
  const LRESULT r = HandleEdit(h, msg, wp, lp, done);
  // A message the field does not take goes on to the control's own procedure.
  return done ? r : Forward(h, msg, wp, lp);
}

LRESULT EditPanel::HandleEdit(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool& done) {
  (void)lp;
  const bool key =
      msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
  // Each new key press clears the flag, so a character left to swallow by an earlier key cannot
  // eat this key's character.
  if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) swallowChar_ = false;
  const std::string& name = NameOf(h);
  if (msg == WM_KEYDOWN && IsCaptureKey(name, static_cast<int>(wp))) {
    // A focused capture tool captures what is under the cursor, as a drag released there.
    POINT p;
    GetCursorPos(&p);
    Report(panelCtl_.Capture(*CaptureToolNamed(name), {p.x, p.y}));
    swallowChar_ = true;
    done = true;
    return 0;
  }
  // Inside the key-script field Tab is not a move: it goes on to KeyInField like any other key.
  if (msg == WM_KEYDOWN && wp == VK_TAB && !IsKeyScriptField(view_, name)) {
    // Tab and Shift+Tab walk the shown controls, scrolling the one reached into view.
    if (HWND next = GetNextDlgTabItem(body_, h, GetKeyState(VK_SHIFT) < 0)) {
      SetFocus(next);
      EnsureVisible(next);
    }
    // The Tab character that follows the key is dropped, so the edit never sees it.
    swallowChar_ = true;
    done = true;
    return 0;
  }
  if (key) {
    const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    const int vk = static_cast<int>(wp);
    KeyModifiers held;
    held.shift = GetKeyState(VK_SHIFT) < 0;
    held.ctrl = GetKeyState(VK_CONTROL) < 0;
    held.alt = GetKeyState(VK_MENU) < 0;
    // KeyInField decides the key: Insert puts it in at the caret's byte offset through the panel
    // rules, Swallow drops it and its character, PassOn leaves it to the edit.
    switch (KeyInField(view_, name, vk, down, held)) {
      case KeyAction::Insert:
        Inserted(h, panelCtl_.InsertKey(vk, CaretBytes(h)));
        swallowChar_ = down;
        done = true;
        return 0;
      case KeyAction::Swallow:
        // A key up keeps a swallow already set by its key down.
        swallowChar_ = swallowChar_ || down;
        done = true;
        return 0;
      case KeyAction::PassOn:
        break;
    }
  }
  if (msg == WM_CHAR) {
    if (swallowChar_) {
      swallowChar_ = false;
      done = true;
      return 0;
    }
    // Characters below 0x20 (Backspace, Ctrl+letters) add nothing to the text, so they skip the
    // byte check.
    if (wp >= 0x20 && IsKind(ElementKind::Edit, name)) {
      // A character that would not fit in the stored bytes is refused as it is typed.
      std::wstring text = TextOf(h);
      DWORD start = 0, end = 0;
      SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      // The clamps keep the replacement inside the text: typing x over the selection 2..5 of
      // "abcdef" gives "abxf".
      start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
      end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
      text.replace(start, end - start, 1, static_cast<wchar_t>(wp));
      // The check is in Shift-JIS bytes, the form the field is stored in, not in wide characters.
      if (!FitsField(view_, name, SjisFromWide(text))) {
        MessageBeep(MB_OK);
        done = true;
        return 0;
      }
    }
  }
  // done stays false, so the caller passes the message on.
  return 0;
}

// ---- palette tools ----

LRESULT EditPanel::HandleTool(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  const std::string& name = NameOf(h);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      PaintTool(h, dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // Only image tools start a drag; a click on any other tool does nothing.
      if (!FindTool(name) || FindTool(name)->kind != ToolKind::Image) return 0;
      capturing_ = h;
      SetCapture(h);
      SetCursor(captureCursor_.get());
      return 0;
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
      if (capturing_ == h) {
        SetCursor(captureCursor_.get());
        // Returning TRUE for WM_SETCURSOR stops the default handling from putting back the class
        // cursor during the drag.
        return msg == WM_SETCURSOR ? TRUE : 0;
      }
      break;
    case WM_LBUTTONUP:
      if (capturing_ == h) {
        capturing_ = nullptr;
        ReleaseCapture();
        // Under capture, lp holds the tool's client coordinates even outside it; they become
        // screen coordinates for the capture.
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(h, &p);
        Report(panelCtl_.Capture(*CaptureToolNamed(name), {p.x, p.y}));
      }
      return 0;
    case WM_CAPTURECHANGED:
      // A capture taken away ends the drag without capturing anything.
      if (capturing_ == h) capturing_ = nullptr;
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // No erase is asked for: the painting redraws the whole tool.
      InvalidateRect(h, nullptr, FALSE);  // the focus frame
      return 0;
    default:
      break;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

void EditPanel::PaintTool(HWND h, HDC dc) {
  RECT r;
  GetClientRect(h, &r);
  const std::string& name = NameOf(h);
  if (IsPreview(name)) {
    PaintColourPattern(dc, r, view_.colorPattern);
    return;
  }
  if (const std::optional<CaptureTool> tool = CaptureToolNamed(name))
    PaintPaletteTool(dc, r, *tool, font_.get(), capturing_ == h);
  if (GetFocus() == h) {
    // The focus frame sits 2 pixels inside the tool's edge.
    InflateRect(&r, -2, -2);
    DrawFocusRect(dc, &r);
  }
}

}  // namespace qv::ui
