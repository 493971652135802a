/*
 * Searches top-level windows in the order the platform's EnumWindows returns them.
 * IsQualifyingWindow is the shared filter for the title, point, frontmost and rearmost searches.
 * FindWindowByMode uses the title search for mode 0 and hands modes 1 and 2 to FindWindowA.
 */
#include "script/window_search.h"

#include <string>

namespace qv {

bool IsQualifyingWindow(Platform& platform, Hwnd h) {
  if (h == 0 || !platform.IsWindow(h) || !platform.IsWindowVisible(h) ||
      !platform.IsWindowEnabled(h))
    return false;
  const auto style = static_cast<std::uint32_t>(platform.GetWindowLongA(h, win::GWL_STYLE));
  // Both bits of WS_CAPTION, border and dialog frame, must be set.
  if ((style & win::WS_CAPTION) != win::WS_CAPTION) return false;
  return !platform.IsOwnWindow(h);
}

Hwnd FindSimilarTitleWindow(Platform& platform, std::string_view part) {
  if (part.empty()) return 0;
  for (Hwnd h : platform.EnumWindows()) {
    if (!IsQualifyingWindow(platform, h)) continue;
    std::string title = platform.GetWindowTextA(h);
    // Only the first 63 title bytes are searched, so a part that appears later in a long title
    // finds nothing.
    if (title.size() > kTitleReadBytes) title.resize(kTitleReadBytes);
    if (title.find(part) != std::string::npos) return h;
  }
  return 0;
}

Hwnd FindWindowUnderPoint(Platform& platform, Point p) {
  for (Hwnd h : platform.EnumWindows()) {
    if (!IsQualifyingWindow(platform, h)) continue;
    Rect r;
    if (!platform.GetWindowRect(h, &r)) continue;
    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return h;
  }
  return 0;
}

Hwnd FindFrontmostWindow(Platform& platform) {
  for (Hwnd h : platform.EnumWindows())
    if (IsQualifyingWindow(platform, h) && !platform.IsIconic(h)) return h;
  return 0;
}

Hwnd FindRearmostWindow(Platform& platform) {
  Hwnd last = 0;
  for (Hwnd h : platform.EnumWindows())
    if (IsQualifyingWindow(platform, h) && !platform.IsIconic(h)) last = h;
  return last;
}

Hwnd FindWindowByMode(Platform& platform, int mode, std::string_view name) {
  // The lookup calls take pointers, so the name is copied into a string that lives until the
  // function returns.
  const std::string text(name);
  switch (mode) {
    case 0:
      return FindSimilarTitleWindow(platform, name);
    case 1:
      return platform.FindWindowA(nullptr, &text);
    case 2:
      return platform.FindWindowA(&text, nullptr);
    default:
      return 0;
  }
}

}  // namespace qv
