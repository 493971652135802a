// The tool tips of a window's children: one tip window per owner, a hint per control.
#pragma once

#include <string>

#include "platform/win32_windows.h"

namespace qv::ui {

// A tip window owned by `owner` (it goes with the owner); null when it cannot be made.
HWND CreateToolTips(HWND owner);

// Shows `hint` over `control` (a child window) while the mouse rests on it. The tip window
// keeps its own copy of the text.
void AddToolTip(HWND tips, HWND control, const std::wstring& hint);

}  // namespace qv::ui
