// The window list of the window-enumeration loop. The other window searches (qualifying
// windows, similar titles, the window under a point) are the variable store's.
#pragma once

#include <array>
#include <string_view>

#include "platform/platform.h"
#include "script/window_search.h"

namespace qv {

// The similar-title search under the name the window events know it by.
inline Hwnd FindSimilarTitle(Platform& os, std::string_view text) {
  return FindSimilarTitleWindow(os, text);
}

// Every qualifying window in enumeration order, at most 64; the rest stays 0. Returns the count.
int CollectQualifyingWindows(Platform& os, std::array<Hwnd, 64>& out);

}  // namespace qv
