/*
 * Shows a list of results in a tool window of its own that holds a single report list view. Show
 * stores the content, creates the window on first use and rebuilds the list through Fill. A user's
 * selection reaches the chosen_ callback, but not while filling_ is raised during a rebuild.
 * Closing only hides the window, and WM_DESTROY clears both handles so the next Show creates it
 * again.
 */
#include "main_app/win32_result_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "main_app/win32_handles.h"
#include "main_app/win32_ui_metrics.h"

namespace qv::ui {
namespace {

// Pixel sizes at 96 DPI.
constexpr int kWidth = 720;
constexpr int kHeight = 260;
constexpr int kOffset = 40;  // from the owner's top left

}  // namespace

ResultWindow::ResultWindow(std::function<void(int row)> chosen, Win32Platform* platform)
    : chosen_(std::move(chosen)), platform_(platform) {}

ResultWindow::~ResultWindow() {
  DestroyOwnWindows();
}

bool ResultWindow::Create(HWND owner) {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  if (!RegisterClassOnce(inst, kResultWindowClassW)) return false;
  dpi_ = WindowDpi(owner);
  // Beside the owner's top left, within the work area of the owner's monitor.
  RECT o;
  GetWindowRect(owner, &o);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT& work = mi.rcWork;
  // The size is capped at the work area, which keeps std::clamp's lower bound at or below its
  // upper bound on the next lines.
  const int w = std::min<int>(Scale(kWidth, dpi_), work.right - work.left);
  const int h = std::min<int>(Scale(kHeight, dpi_), work.bottom - work.top);
  // The window is pushed back inside the work area: with a 1920-pixel work area at 96 DPI, an
  // owner at left 1500 gives 1540, clamped to 1920 - 720 = 1200.
  const int x = std::clamp<int>(o.left + Scale(kOffset, dpi_), work.left, work.right - w);
  const int y = std::clamp<int>(o.top + Scale(kOffset, dpi_), work.top, work.bottom - h);
  hwnd_ = CreateOwnWindow(WS_EX_TOOLWINDOW, kResultWindowClassW, L"", WS_OVERLAPPEDWINDOW,
                          {x, y, x + w, y + h}, owner, nullptr, inst);
  if (!hwnd_) return false;
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                              LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                          0, 0, 0, 0, hwnd_, nullptr, inst, nullptr);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT rc;
  GetClientRect(hwnd_, &rc);
  MoveWindow(list_, 0, 0, rc.right, rc.bottom, FALSE);
  if (platform_) platform_->RegisterOwnWindow(reinterpret_cast<Hwnd>(hwnd_));
  ApplyDpi(dpi_);
  return true;
}

void ResultWindow::Show(HWND owner, const ResultListContent& content) {
  content_ = content;
  // The content is stored before Create, whose ApplyDpi already fills the list from it.
  if (!hwnd_ && !Create(owner)) return;
  SetWindowTextW(hwnd_, WideFromSjis(content_.title).c_str());
  Fill();
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  SetFocus(list_);
}

void ResultWindow::ApplyDpi(int dpi) {
  dpi_ = dpi;
  // The old font is kept alive until WM_SETFONT has given the list the new one.
  OwnedFont old = std::move(font_);  // freed once the list holds the new one
  font_.reset(CreateUiFont(dpi_));
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  Fill();
}

void ResultWindow::Fill() {
  if (!list_) return;
  // A counter rather than a flag, so a nested Fill cannot clear the guard early.
  ++filling_;
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list_);
  // Deletes column 0 until the call fails, which removes every column.
  while (ListView_DeleteColumn(list_, 0)) {
  }
  for (std::size_t c = 0; c < content_.columns.size(); ++c) {
    std::wstring caption = WideFromSjis(content_.columns[c].caption);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = caption.data();
    col.cx = Scale(content_.columns[c].width, dpi_);
    SendMessageW(list_, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&col));
  }
  for (std::size_t r = 0; r < content_.rows.size(); ++r) {
    const auto& cells = content_.rows[r].cells;
    // Cells beyond the column count are dropped. Cell 0 inserts the row and later cells set its
    // subitems.
    for (std::size_t c = 0; c < cells.size() && c < content_.columns.size(); ++c) {
      std::wstring text = WideFromSjis(cells[c]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      SendMessageW(list_, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0,
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
  --filling_;
}

LRESULT ResultWindow::OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Messages sent before CreateOwnWindow has returned, or after WM_DESTROY, take the default
  // handling.
  if (!hwnd_) return DefWindowProcW(h, msg, wp, lp);
  return Handle(msg, wp, lp);
}

LRESULT ResultWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      MoveWindow(list_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMHDR*>(lp);
      // Selection changes caused by Fill are ignored.
      if (nm->hwndFrom == list_ && nm->code == LVN_ITEMCHANGED && !filling_) {
        auto* lv = reinterpret_cast<NMLISTVIEW*>(lp);
        // Only a change that newly selects a row counts, so deselections and repeated notices are
        // not reported; iItem is passed on as the row.
        if ((lv->uChanged & LVIF_STATE) && (lv->uNewState & LVIS_SELECTED) &&
            !(lv->uOldState & LVIS_SELECTED) && chosen_)
          chosen_(lv->iItem);
      }
      return 0;
    }
    case WM_SETFOCUS:
      SetFocus(list_);
      return 0;
    case WM_CLOSE:  // closing only hides it: the next check shows it again
      ShowWindow(hwnd_, SW_HIDE);
      return 0;
    case WM_DPICHANGED: {
      // lp carries the window rectangle suggested for the new DPI, which is applied after the font
      // is rebuilt.
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      ApplyDpi(HIWORD(wp));
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      if (platform_) platform_->UnregisterOwnWindow(reinterpret_cast<Hwnd>(hwnd_));
      // With both handles cleared, the next Show creates the window anew.
      hwnd_ = nullptr;
      list_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace qv::ui
