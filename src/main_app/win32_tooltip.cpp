/*
 * Makes a topmost tip window for an owner, then registers child controls with it one at a time;
 * CreateToolTips must run first to supply the tips handle.
 */
#include "main_app/win32_tooltip.h"

// windows.h first.
#include <commctrl.h>

namespace qv::ui {

HWND CreateToolTips(HWND owner) {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                         inst, nullptr);
}

void AddToolTip(HWND tips, HWND control, const std::wstring& hint) {
  if (!tips || !control) return;
  std::wstring text = hint;  // the message takes a writable pointer
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // TTF_IDISHWND makes uId the control's own handle, and TTF_SUBCLASS lets the tip window watch
  // the control's mouse messages itself.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = GetParent(control);
  ti.uId = reinterpret_cast<UINT_PTR>(control);
  ti.lpszText = text.data();
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace qv::ui
