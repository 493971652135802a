// The main window's event list: selection reports, dragging a line onto another with the
// DropT auto-scroll, and the list's own messages.
#include "main_app/win32_main_window.h"
// windows.h first.
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "main_app/main_window_ids.h"
#include "main_app/win32_ui_metrics.h"

namespace qv::ui {

// ---- the list ----

void MainWindow::OnListSelChange() {
  if (updating_) return;
  const int n = static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
  std::vector<int> sel(static_cast<std::size_t>(std::max(0, n)));
  const int got = n > 0 ? static_cast<int>(SendMessageW(list_, LB_GETSELITEMS, n,
                                                        reinterpret_cast<LPARAM>(sel.data())))
                        : 0;
  sel.resize(static_cast<std::size_t>(std::max(0, got)));
  controller_->ListSelect(sel);
}

void MainWindow::OnDropTimer() {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(list_, &p);
  RECT rc;
  GetClientRect(list_, &rc);
  const int top = static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
  const int count = static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
  if (p.y < rc.top && top > 0)
    SendMessageW(list_, LB_SETTOPINDEX, top - 1, 0);
  else if (p.y > rc.bottom && top < count - 1)
    SendMessageW(list_, LB_SETTOPINDEX, top + 1, 0);
}

void MainWindow::EndListDrag(bool drop, POINT client) {
  KillTimer(hwnd_, kDropTimer);
  const int source = listPressLine_;
  const bool dragging = listDragging_;
  listPressLine_ = -1;
  listDragging_ = false;
  if (!drop || !dragging || source < 0) return;
  const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
  int target = HIWORD(hit) ? -1 : LOWORD(hit);
  RECT rc;
  GetClientRect(list_, &rc);
  if (client.y < rc.top || client.y >= rc.bottom) target = -1;
  controller_->ListDrop(source, target);
}

LRESULT MainWindow::OnSubclassed(HWND, UINT_PTR, UINT msg, WPARAM wp, LPARAM lp) {
  return HandleList(msg, wp, lp);  // the list is the one window subclassed
}

LRESULT MainWindow::HandleList(UINT msg, WPARAM wp, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_LBUTTONDOWN: {
      const LRESULT r = Forward(list_, msg, wp, lp);
      const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, lp);
      if (!HIWORD(hit) && controller_->ListDragMayStart((wp & MK_CONTROL) != 0)) {
        listPressLine_ = LOWORD(hit);
        listPressAt_ = pt;
        listDragging_ = false;
      }
      return r;
    }
    case WM_MOUSEMOVE:
      if (listPressLine_ >= 0 && (wp & MK_LBUTTON)) {
        if (!listDragging_ && (std::abs(pt.x - listPressAt_.x) > MetricAt(SM_CXDRAG, dpi_) ||
                               std::abs(pt.y - listPressAt_.y) > MetricAt(SM_CYDRAG, dpi_))) {
          listDragging_ = true;
          SetTimer(hwnd_, kDropTimer, kDropTimerMs, nullptr);  // scrolls only while dragging
        }
        if (listDragging_) {
          SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32516)));  // IDC_UPARROW
          return 0;  // no extending of the selection while a line is dragged
        }
      }
      break;
    case WM_LBUTTONUP: {
      // The list ends its own tracking first (releasing the capture), then the drop lands.
      const int source = listPressLine_;
      const bool dragging = listDragging_;
      listPressLine_ = -1;
      listDragging_ = false;
      LRESULT r;
      if (dragging) {
        Updating guard(updating_);
        r = Forward(list_, msg, wp, lp);
      } else {
        r = Forward(list_, msg, wp, lp);
      }
      listPressLine_ = source;
      listDragging_ = dragging;
      EndListDrag(true, pt);
      return r;
    }
    case WM_CAPTURECHANGED:
      // Any loss of the capture ends a press: its drag, if one began, and the scrolling.
      if (reinterpret_cast<HWND>(lp) != list_) EndListDrag(false, pt);
      break;
    case WM_SETFOCUS:
      controller_->Focus(View::List);
      InvalidateRect(list_, nullptr, FALSE);  // the selection is lit while focused
      break;
    case WM_KILLFOCUS:
      InvalidateRect(list_, nullptr, FALSE);
      break;
    default:
      break;
  }
  return Forward(list_, msg, wp, lp);
}

}  // namespace qv::ui
