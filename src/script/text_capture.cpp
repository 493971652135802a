/*
 * Reads the text under a screen point and a browser's current address through Platform calls.
 * GetContText tries the window as a list box and then as a combo box, whose selection overrides
 * the list result. When neither answers, it falls back to the window's own text.
 */
#include "script/text_capture.h"

#include "platform/cp932.h"

namespace qv {
namespace {

// Longer lines are reported by their length instead of their text.
constexpr std::intptr_t kLongestCapturedLine = 253;

// A list or combo line: its text, or its length in decimal when it is too long.
std::string LineOrLength(Platform& platform, Hwnd h, std::uint32_t lengthMsg, std::uint32_t textMsg,
                         std::intptr_t line) {
  const std::intptr_t length =
      platform.SendQueryMessageA(h, lengthMsg, static_cast<std::uintptr_t>(line));
  // A 300-byte line comes back as the text "300"; lines of 253 bytes or fewer are fetched as text.
  if (length > kLongestCapturedLine) return std::to_string(length);
  return platform.SendTextQueryA(h, textMsg, static_cast<std::uintptr_t>(line));
}

}  // namespace

std::string GetContText(Platform& platform, Point p) {
  const Hwnd h = platform.WindowFromPoint(p);
  if (h == 0) return {};
  std::string result;
  bool answered = false;
  const std::intptr_t itemHeight = platform.SendQueryMessageA(h, win::LB_GETITEMHEIGHT, 0);
  if (itemHeight != 0) {
    answered = true;
    Rect r;
    platform.GetWindowRect(h, &r);
    const std::intptr_t line =
        platform.SendQueryMessageA(h, win::LB_GETTOPINDEX, 0) + (p.y - r.top) / itemHeight;
    if (line < 0 || line >= platform.SendQueryMessageA(h, win::LB_GETCOUNT, 0))
      result = Sjis("なし");
    else
      result = LineOrLength(platform, h, win::LB_GETTEXTLEN, win::LB_GETTEXT, line);
  }
  if (platform.SendQueryMessageA(h, win::CB_GETCOUNT, 0) != 0) {
    const std::intptr_t selected = platform.SendQueryMessageA(h, win::CB_GETCURSEL, 0);
    if (selected != win::CB_ERR) {
      answered = true;
      result = LineOrLength(platform, h, win::CB_GETLBTEXTLEN, win::CB_GETLBTEXT, selected);
    }
  }
  if (!answered) result = platform.SendTextQueryA(h, win::WM_GETTEXT, kLongestCapturedLine + 1);
  return result;
}

std::string GetBrowserURL(Platform& platform, const std::string& service) {
  const auto reply = platform.DdeRequestText(service, "WWW_GetWindowInfo", "0xFFFFFFFF");
  if (!reply || reply->empty()) return {};
  // The reply opens with a quote, and the address runs up to the first quote-comma, so "abc","x"
  // gives abc.
  const std::size_t end = reply->find("\",", 1);
  if (end == std::string::npos) return {};
  return reply->substr(1, end - 1);
}

}  // namespace qv
