// The version dialog TQvdxVF: the program's name, the version and OK.
#pragma once

#include "platform/win32_windows.h"

namespace qv {

inline constexpr wchar_t kVersionDialogClass[] = L"TQvdxVF";
inline constexpr int kVersionTextId = 1001;

// Shows the dialog modally until OK (or Esc, or the close box).
void RunVersionDialog(HWND owner);

}  // namespace qv
