/*
 * Fills a fixed 64-slot array with the qualifying windows of the platform's enumeration, zeroing
 * it first and stopping once it is full.
 */
#include "player/window_lookup.h"

namespace qv {

int CollectQualifyingWindows(Platform& os, std::array<Hwnd, 64>& out) {
  out.fill(0);
  int n = 0;
  for (Hwnd h : os.EnumWindows()) {
    if (n >= static_cast<int>(out.size())) break;
    if (IsQualifyingWindow(os, h)) out[static_cast<std::size_t>(n++)] = h;
  }
  return n;
}

}  // namespace qv
