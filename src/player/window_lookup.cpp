#include "player/window_lookup.h"

#include <string>

namespace qv::engine_windows {
namespace {
constexpr std::size_t kTitleChars = 63;  // GetWindowTextA into a 64-byte buffer
}  // namespace

bool IsQualifyingWindow(Platform& os, Hwnd h) {
  if (!os.IsWindow(h) || !os.IsWindowVisible(h) || !os.IsWindowEnabled(h)) return false;
  auto style = static_cast<std::uint32_t>(os.GetWindowLongA(h, win::GWL_STYLE));
  if ((style & win::WS_CAPTION) != win::WS_CAPTION) return false;
  return !os.IsOwnWindow(h);
}

Hwnd FindSimilarTitle(Platform& os, std::string_view text) {
  for (Hwnd h : os.EnumWindows()) {
    if (!IsQualifyingWindow(os, h)) continue;
    if (text.empty()) return 0;
    std::string title = os.GetWindowTextA(h);
    if (title.size() > kTitleChars) title.resize(kTitleChars);
    if (title.size() >= text.size() && title.find(text) != std::string::npos) return h;
  }
  return 0;
}

Hwnd FindWindowUnderPoint(Platform& os, Point p) {
  for (Hwnd h : os.EnumWindows()) {
    if (!IsQualifyingWindow(os, h)) continue;
    Rect r;
    if (!os.GetWindowRect(h, &r)) continue;
    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return h;
  }
  return 0;
}

int CollectQualifyingWindows(Platform& os, std::array<Hwnd, 64>& out) {
  out.fill(0);
  int n = 0;
  for (Hwnd h : os.EnumWindows()) {
    if (n >= static_cast<int>(out.size())) break;
    if (IsQualifyingWindow(os, h)) out[static_cast<std::size_t>(n++)] = h;
  }
  return n;
}

}  // namespace qv::engine_windows
