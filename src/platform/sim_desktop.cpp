/*
 * Simulates a Windows desktop in memory so code written against the system calls can run and be
 * checked without a real screen. Windows live in a list kept in front-to-back order; Find reaches
 * them through a handle-to-position index that is rebuilt whenever it is marked stale or the list
 * size no longer matches, so every method that reorders or removes windows must set
 * windowIndexStale_. Files and directories are entries in one path-keyed map, and the keyboard and
 * mouse share the keysDown set. Calls with visible effects are recorded through Trace. AdvanceTo
 * moves the clock and applies scheduled changes in time order, and the pixel buffer is resized
 * lazily to the screen size.
 */
#include "platform/sim_desktop.h"

#include <algorithm>

#include "platform/cp932.h"

namespace qv {
namespace {

// Case-insensitive ASCII wildcard match of one file name ('*' any run, '?' one byte).
bool WildMatch(std::string_view pat, std::string_view name) {
  // Greedy matching with one backtrack point: star holds the position of the last '*' seen and
  // mark the name position it started absorbing from. On a mismatch the star takes one more byte
  // and matching resumes after it. For pattern "*.txt" against "a.txt", '.' fails against 'a', so
  // the star takes "a" and the rest matches.
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || lower(pat[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

// Splits "C:\dir\name" into "C:\dir" and "name" (byte-wise; the dry run's paths are ASCII-safe
// at the separator because '\\' never starts a double-byte character, though it may end one).
std::pair<std::string, std::string> SplitLast(const std::string& path) {
  // Stays npos when the path has no separator outside a double-byte character.
  std::size_t cut = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // A lead byte swallows its trail byte, so a trail byte equal to '\\' is never taken as a
    // separator. A lead byte in the last position is examined as a single byte.
    if (IsSjisLeadByte(c) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') cut = i;
  }
  // With no separator the directory part is empty and the whole path is the name.
  if (cut == std::string::npos) return {"", path};
  // For "C:\dir\name" the cut is at 6, giving "C:\dir" and "name". For "C:\x" the directory is
  // "C:" without its backslash.
  return {path.substr(0, cut), path.substr(cut + 1)};
}

// Whether the last whole character is a separator (a double-byte character may end in the
// byte of "\\").
bool EndsWithWholeSeparator(const std::string& path) {
  // last ends at the start of the final whole character. For "C:\a\" it is 4, a backslash, so the
  // result is true. DirectoryExists only calls this with more than three bytes.
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    last = i;
    if (IsSjisLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) ++i;
  }
  return last == path.size() - 1 && (path[last] == '\\' || path[last] == '/');
}

}  // namespace

SimDesktop::SimDesktop() = default;

void SimDesktop::Trace(std::string call) {
  // Routing: onTraceRecord, when set, gets the structured record. onTrace, when set, gets the
  // formatted line. The trace vector stores the line only when neither hook is set.
  const TraceRecord record{nowMs, traceGroup_, traceLine_, std::move(call)};
  if (onTraceRecord) onTraceRecord(record);
  if (onTrace)
    onTrace(FormatTraceLine(record, false));
  else if (!onTraceRecord)
    trace.push_back(FormatTraceLine(record, false));
}

void SimDesktop::IndexWindows() {
  // Zero handles are not indexed. With duplicate handles emplace keeps the first position.
  // Recording the list size lets Find notice windows pushed or popped directly on the public
  // vector.
  windowIndex_.clear();
  windowIndex_.reserve(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i)
    if (windows[i].handle != 0) windowIndex_.emplace(windows[i].handle, i);  // the first stays
  windowIndexSize_ = windows.size();
  windowIndexStale_ = false;
}

SimWindow* SimDesktop::Find(Hwnd h) {
  // Handle 0 is never a window.
  if (h == 0) return nullptr;
  // A second pass after a stale entry: the list was changed behind the index.
  for (int pass = 0; pass < 2; ++pass) {
    if (windowIndexStale_ || windowIndexSize_ != windows.size()) IndexWindows();
    const auto it = windowIndex_.find(h);
    if (it == windowIndex_.end()) return nullptr;
    // The stored position is checked because a same-size edit made directly to windows can leave
    // the index pointing at another window. A mismatch marks it stale, and the second pass looks
    // again after a rebuild.
    if (it->second < windows.size() && windows[it->second].handle == h) return &windows[it->second];
    windowIndexStale_ = true;
  }
  return nullptr;
}

Hwnd SimDesktop::AddWindow(SimWindow w) {
  // New handles are taken in steps of 0x10 from nextHandle_. A handle supplied by the caller is
  // kept as given, with no check for duplicates.
  if (w.handle == 0) w.handle = nextHandle_ += 0x10;
  // Tested before push_back, which changes the size the test compares.
  const bool indexed = !windowIndexStale_ && windowIndexSize_ == windows.size();
  windows.push_back(w);
  if (indexed) {  // appending moves no other window: the index only grows
    windowIndex_.emplace(w.handle, windows.size() - 1);
    windowIndexSize_ = windows.size();
  }
  return w.handle;
}

// Replaces any existing entry at that path, including a directory.
void SimDesktop::AddFile(const std::string& path, std::string content) {
  files[path] = SimFile{false, std::move(content)};
}
void SimDesktop::AddDirectory(const std::string& path) {
  files[path] = SimFile{true, {}};
}

// Top-level windows only, in list order, which the reordering methods keep front first.
std::vector<Hwnd> SimDesktop::EnumWindows() {
  std::vector<Hwnd> out;
  for (auto& w : windows)
    if (w.parent == 0) out.push_back(w.handle);
  return out;
}

namespace {
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}
}  // namespace

// A null criterion is not checked. Only top-level windows are searched, and the first in list
// order wins. Titles compare exactly, including case.
Hwnd SimDesktop::FindWindowA(const std::string* className, const std::string* windowName) {
  for (auto& w : windows) {
    if (w.parent != 0) continue;
    // Class names compare without regard to case, as the system's class lookup does.
    if (className && !SameIgnoringAsciiCase(w.className, *className)) continue;
    if (windowName && w.title != *windowName) continue;
    return w.handle;
  }
  return 0;
}

// An unknown handle and a window with an empty title give the same result.
std::string SimDesktop::GetWindowTextA(Hwnd h) {
  SimWindow* w = Find(h);
  return w ? w->title : std::string();
}
std::string SimDesktop::GetClassNameA(Hwnd h) {
  SimWindow* w = Find(h);
  return w ? w->className : std::string();
}
bool SimDesktop::GetWindowRect(Hwnd h, Rect* r) {
  SimWindow* w = Find(h);
  if (!w) return false;
  *r = w->rect;
  return true;
}
bool SimDesktop::IsWindow(Hwnd h) {
  return Find(h) != nullptr;
}
bool SimDesktop::IsWindowVisible(Hwnd h) {
  SimWindow* w = Find(h);
  return w && w->visible;
}
bool SimDesktop::IsWindowEnabled(Hwnd h) {
  SimWindow* w = Find(h);
  return w && w->enabled;
}
std::int32_t SimDesktop::GetWindowLongA(Hwnd h, int index) {
  SimWindow* w = Find(h);
  // Only the style index is modelled; any other index reads 0.
  if (!w || index != win::GWL_STYLE) return 0;
  return static_cast<std::int32_t>(w->style);
}
bool SimDesktop::IsIconic(Hwnd h) {
  SimWindow* w = Find(h);
  return w && w->minimized;
}
bool SimDesktop::IsZoomed(Hwnd h) {
  SimWindow* w = Find(h);
  return w && w->maximized;
}
Hwnd SimDesktop::GetForegroundWindow() {
  // A foreground handle whose window has gone reads as 0.
  return Find(foreground) ? foreground : 0;
}

bool SimDesktop::SetForegroundWindow(Hwnd h) {
  // Traced before the lookup, so calls on unknown handles also appear in the trace.
  Trace(trace_call::SetForegroundWindow(h));
  SimWindow* w = Find(h);
  if (!w) return false;
  // Each pending refusal is used up by one call, which also leaves no foreground. With
  // refusedForegrounds at 2, the first two calls on existing windows fail.
  if (refusedForegrounds > 0) {
    --refusedForegrounds;
    foreground = 0;
    return false;
  }
  foreground = h;
  // Copied first because w points into the vector, which erase invalidates. The window then moves
  // to the front of the list.
  SimWindow copy = *w;
  windows.erase(windows.begin() + (w - windows.data()));
  windows.insert(windows.begin(), copy);
  windowIndexStale_ = true;
  return true;
}

ThreadId SimDesktop::GetWindowThreadProcessId(Hwnd h) {
  SimWindow* w = Find(h);
  return w ? w->thread : 0;
}

bool SimDesktop::AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach) {
  Trace(trace_call::AttachThreadInput(attach, attachTo, doAttach));
  // Succeeds only when the two thread ids differ; no attachment state is kept.
  return attach != attachTo;
}

bool SimDesktop::SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                              std::uint32_t flags) {
  Trace(trace_call::SetWindowPos(h, insertAfter, x, y, cx, cy, flags));
  SimWindow* w = Find(h);
  if (!w) return false;
  if (!(flags & win::SWP_NOMOVE)) {
    // Moving keeps the current size. For example, {10,10,110,60} moved to (0,0) without resizing
    // becomes {0,0,100,50}.
    int wd = w->rect.width(), ht = w->rect.height();
    w->rect = Rect{x, y, x + wd, y + ht};
  }
  if (!(flags & win::SWP_NOSIZE)) {
    // Applied after any move, so the new size counts from the new left and top.
    w->rect.right = w->rect.left + cx;
    w->rect.bottom = w->rect.top + cy;
  }
  if (!(flags & win::SWP_NOZORDER)) {
    SimWindow copy = *w;
    windows.erase(windows.begin() + (w - windows.data()));
    // HWND_BOTTOM sends the window to the end of the list and takes away the foreground. Every
    // other insertAfter value brings it to the front.
    if (insertAfter == win::HWND_BOTTOM) {
      windows.push_back(copy);
      if (foreground == h) foreground = 0;
    } else {
      windows.insert(windows.begin(), copy);
    }
    windowIndexStale_ = true;
  }
  return true;
}

bool SimDesktop::PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  Trace(trace_call::PostMessageA(h, msg, wParam, lParam));
  SimWindow* w = Find(h);
  if (!w) return false;
  // Every message to a known window is counted. WM_CLOSE removes only that entry, at once.
  ++w->messages;
  if (msg == win::WM_CLOSE) {
    windows.erase(windows.begin() + (w - windows.data()));
    windowIndexStale_ = true;
    if (foreground == h) foreground = 0;
  }
  return true;
}

std::intptr_t SimDesktop::SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
  Trace(trace_call::SendMessageA(h, msg, wParam, lParam));
  SimWindow* w = Find(h);
  if (!w) return 0;
  ++w->messages;
  // Only the three system commands change state. Minimize and maximize exclude each other, restore
  // clears both, and the result is always 0.
  if (msg == win::WM_SYSCOMMAND) {
    if (wParam == win::SC_MINIMIZE) {
      w->minimized = true;
      w->maximized = false;
    } else if (wParam == win::SC_MAXIMIZE) {
      w->maximized = true;
      w->minimized = false;
    } else if (wParam == win::SC_RESTORE) {
      w->minimized = false;
      w->maximized = false;
    }
  }
  return 0;
}

std::vector<Hwnd> SimDesktop::EnumChildWindows(Hwnd parent) {
  std::vector<Hwnd> out;
  // Depth-first in list order, so each child is followed by its own descendants. The depth limit
  // allows 17 levels.
  const auto addBelow = [&](auto&& self, Hwnd h, int depth) -> void {
    if (depth > 16) return;  // a parent loop in a hand-written desktop ends here
    for (const SimWindow& w : windows)
      if (w.parent == h && w.handle != 0) {
        out.push_back(w.handle);
        self(self, w.handle, depth + 1);
      }
  };
  // Parent 0 yields an empty list rather than the top-level windows.
  if (parent != 0) addBelow(addBelow, parent, 0);
  return out;
}

Hwnd SimDesktop::GetParent(Hwnd h) {
  SimWindow* w = Find(h);
  return w ? w->parent : 0;
}

Hwnd SimDesktop::WindowFromPoint(Point p) {
  // Children lie above their parents: the first visible window (in list order) containing the
  // point whose top-level ancestor is the first top-level window containing it.
  Hwnd top = 0;
  for (auto& w : windows) {
    // Minimized top-level windows are skipped here. The child pass below does not check minimized
    // and looks only at direct children of the chosen window.
    if (w.parent != 0 || !w.visible || w.minimized) continue;
    // Right and bottom edges are exclusive.
    if (p.x >= w.rect.left && p.x < w.rect.right && p.y >= w.rect.top && p.y < w.rect.bottom) {
      top = w.handle;
      break;
    }
  }
  if (top == 0) return 0;
  for (auto& w : windows) {
    if (w.parent != top || !w.visible) continue;
    if (p.x >= w.rect.left && p.x < w.rect.right && p.y >= w.rect.top && p.y < w.rect.bottom)
      return w.handle;
  }
  return top;
}

bool SimDesktop::IsOwnWindow(Hwnd h) {
  SimWindow* w = Find(h);
  return w && w->own;
}

Point SimDesktop::OnScreen(Point p) const {
  // Each coordinate is clamped to [0, size-1]. A zero or negative screen size pins it to 0.
  return Point{std::clamp(p.x, 0, std::max(0, screenWidth - 1)),
               std::clamp(p.y, 0, std::max(0, screenHeight - 1))};
}

bool SimDesktop::SetCursorPos(int x, int y) {
  Trace(trace_call::SetCursorPos(x, y));
  cursor = OnScreen(Point{x, y});
  return true;
}

void SimDesktop::mouse_event(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                             std::int32_t data, std::uintptr_t extraInfo) {
  Trace(trace_call::MouseEvent(flags, dx, dy, data, extraInfo));
  // Moves are relative to the current cursor and are clamped. Button states share keysDown with
  // keyboard keys.
  if (flags & win::MOUSEEVENTF_MOVE) cursor = OnScreen(Point{cursor.x + dx, cursor.y + dy});
  if (flags & win::MOUSEEVENTF_LEFTDOWN) keysDown.insert(win::VK_LBUTTON);
  if (flags & win::MOUSEEVENTF_LEFTUP) keysDown.erase(win::VK_LBUTTON);
  if (flags & win::MOUSEEVENTF_RIGHTDOWN) keysDown.insert(win::VK_RBUTTON);
  if (flags & win::MOUSEEVENTF_RIGHTUP) keysDown.erase(win::VK_RBUTTON);
}

void SimDesktop::keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                             std::uintptr_t extraInfo) {
  Trace(trace_call::KeybdEvent(vk, scan, flags, extraInfo));
  // Any event without KEYEUP is treated as a press, including repeats.
  if (flags & win::KEYEVENTF_KEYUP)
    keysDown.erase(vk);
  else
    keysDown.insert(vk);
}

std::int16_t SimDesktop::VkKeyScanA(char ch) {
  // The Japanese 106-key layout: key code in the low byte, 0x100 for Shift, 0x200 for Ctrl.
  struct Row {
    char plain, shifted;
    std::uint8_t vk;
  };
  static constexpr Row kPunctuation[] = {
      {'1', '!', 0x31}, {'2', '"', 0x32},  {'3', '#', 0x33},  {'4', '$', 0x34}, {'5', '%', 0x35},
      {'6', '&', 0x36}, {'7', '\'', 0x37}, {'8', '(', 0x38},  {'9', ')', 0x39}, {'0', 0, 0x30},
      {'-', '=', 0xBD}, {'^', '~', 0xDE},  {'\\', '|', 0xDC}, {'@', '`', 0xC0}, {'[', '{', 0xDB},
      {';', '+', 0xBB}, {':', '*', 0xBA},  {']', '}', 0xDD},  {',', '<', 0xBC}, {'.', '>', 0xBE},
      {'/', '?', 0xBF}, {0, '_', 0xE2},    {' ', 0, 0x20},    {'\b', 0, 0x08},  {'\t', 0, 0x09},
      {'\r', 0, 0x0D},  {0x1B, 0, 0x1B},
  };
  // Lowercase letters give the unshifted key, whose code equals the uppercase ASCII value, so 'a'
  // gives 0x41 and 'A' gives 0x141.
  if (ch >= 'a' && ch <= 'z') return static_cast<std::int16_t>(ch - 'a' + 'A');
  if (ch >= 'A' && ch <= 'Z') return static_cast<std::int16_t>(0x100 | ch);
  // A zero in a table column means that state types no character. For example '"' gives 0x132
  // (Shift+2), and '_' exists only shifted, on 0xE2.
  for (const Row& r : kPunctuation) {
    if (r.plain != 0 && ch == r.plain) return r.vk;
    if (r.shifted != 0 && ch == r.shifted) return static_cast<std::int16_t>(0x100 | r.vk);
  }
  // Checked before the Ctrl-letter range, so '\n' (0x0A) means Ctrl+Enter, not Ctrl+J. Backspace,
  // tab and return were already matched by the table.
  if (ch == '\n') return 0x20D;  // Ctrl+Enter
  // For example 0x03 gives 0x243, Ctrl+C.
  if (ch >= 0x01 && ch <= 0x1A)
    return static_cast<std::int16_t>(0x200 | ('A' + ch - 1));  // Ctrl+letter
  // -1 means no key types this character.
  return -1;
}

std::int16_t SimDesktop::GetAsyncKeyState(int vk) {
  // Only the held bit 0x8000 is ever reported.
  bool down = keysDown.count(vk) != 0;
  if (!down && (vk == win::VK_SHIFT || vk == win::VK_CONTROL || vk == win::VK_MENU)) {
    // The generic modifier codes are down when either side is (0xA0..0xA5).
    int left = vk == win::VK_SHIFT ? 0xA0 : vk == win::VK_CONTROL ? 0xA2 : 0xA4;
    // For example, VK_SHIFT is down when 0xA0 or 0xA1 is in keysDown.
    down = keysDown.count(left) || keysDown.count(left + 1);
  }
  return down ? static_cast<std::int16_t>(0x8000) : 0;
}

int SimDesktop::GetSystemMetrics(int index) {
  // Only the two screen-size metrics are modelled; every other index is 0.
  if (index == win::SM_CXSCREEN) return screenWidth;
  if (index == win::SM_CYSCREEN) return screenHeight;
  return 0;
}

void SimDesktop::FitPixels() {
  const int w = std::max(0, screenWidth), h = std::max(0, screenHeight);
  // Reallocates only when the screen size changed since the last fit.
  if (w == pixelsWidth_ && h == pixelsHeight_) return;
  std::vector<std::uint32_t> fitted(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  // The overlapping top-left region survives and the rest is zero. Shrinking 4x3 to 2x2 keeps the
  // first two pixels of the first two rows.
  const int keepW = std::min(w, pixelsWidth_), keepH = std::min(h, pixelsHeight_);
  for (int y = 0; y < keepH; ++y)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * pixelsWidth_, keepW,
                fitted.begin() + static_cast<std::ptrdiff_t>(y) * w);
  pixels_ = std::move(fitted);
  pixelsWidth_ = w;
  pixelsHeight_ = h;
}

void SimDesktop::SetPixel(int x, int y, std::uint32_t colour) {
  // Compared, not widened into a rectangle: x + 1 would overflow at the largest int.
  FitPixels();
  if (x < 0 || y < 0 || x >= pixelsWidth_ || y >= pixelsHeight_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelsWidth_) +
          static_cast<std::size_t>(x)] = colour;
}

void SimDesktop::FillRect(const Rect& r, std::uint32_t colour) {
  FitPixels();
  // The rectangle is clipped to the buffer; right and bottom are exclusive. An empty row range
  // simply skips the loop.
  const int left = std::max(r.left, 0), right = std::min(r.right, pixelsWidth_);
  const int top = std::max(r.top, 0), bottom = std::min(r.bottom, pixelsHeight_);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y)
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * pixelsWidth_ + left,
                right - left, colour);
}

std::uint32_t SimDesktop::Pixel(int x, int y) {
  FitPixels();
  // Reads outside the screen return 0.
  if (x < 0 || y < 0 || x >= pixelsWidth_ || y >= pixelsHeight_) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelsWidth_) +
                 static_cast<std::size_t>(x)];
}

std::vector<std::uint32_t> SimDesktop::CopyScreenRect(int x, int y, int w, int h) {
  // Counted on every call, even one that copies nothing.
  ++screenCopies;
  if (w <= 0 || h <= 0) return {};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  // Before anything is painted the buffer is still empty, and the result is all zeros without
  // allocating it.
  if (pixels_.empty()) return out;  // nothing painted yet
  FitPixels();
  // The part of the square on the screen is copied row by row; the rest stays 0.
  const int left = std::max(x, 0), right = std::min(x + w, pixelsWidth_);
  const int top = std::max(y, 0), bottom = std::min(y + h, pixelsHeight_);
  for (int row = top; row < bottom && left < right; ++row)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row) * pixelsWidth_ + left,
                right - left, out.begin() + static_cast<std::ptrdiff_t>(row - y) * w + (left - x));
  return out;
}

std::intptr_t SimDesktop::ShellExecuteA(Hwnd owner, const std::string& verb,
                                        const std::string& file, const std::string& parameters,
                                        const std::string& directory, int showCommand) {
  Trace(trace_call::ShellExecuteA(owner, verb, file, parameters, directory, showCommand));
  // Always reports success, since ShellExecute results above 32 mean success; nothing is launched.
  return 42;
}

bool SimDesktop::MessageBeep(std::uint32_t type) {
  Trace(trace_call::MessageBeep(type));
  return true;
}

int SimDesktop::MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                           std::uint32_t flags) {
  int answer = win::IDOK;
  // Queued answers are used one per box, in order. When the queue is empty the box answers IDOK.
  if (!messageBoxAnswers.empty()) {
    answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
  }
  Trace(trace_call::MessageBoxCall(owner, text, caption, flags, answer));
  return answer;
}

bool SimDesktop::SetClipboardText(const std::string& sjis) {
  Trace(trace_call::SetClipboardText(sjis));
  // Bytes are stored as given, with no conversion.
  clipboard = sjis;
  return true;
}

bool SimDesktop::CreateDirectoryA(const std::string& path) {
  Trace(trace_call::CreateDirectoryA(path));
  // Fails when anything, file or directory, already has this path.
  if (files.count(path)) return false;
  auto [parent, name] = SplitLast(path);
  // The parent must exist unless it is empty or a drive such as "C:". Creating "C:\a\b" needs
  // "C:\a".
  if (!parent.empty() && parent.size() > 2 && !DirectoryExists(parent)) return false;
  AddDirectory(path);
  return true;
}

std::vector<FindData> SimDesktop::FindFiles(const std::string& pattern) {
  auto [dir, pat] = SplitLast(pattern);
  std::vector<FindData> out;
  for (auto& [path, f] : files) {
    auto [d, name] = SplitLast(path);
    // Only direct children of the pattern's directory are listed. The directory compares exactly,
    // byte for byte and with case, while the name uses the case-insensitive wildcard.
    if (d == dir && WildMatch(pat, name)) out.push_back(FindData{name, f.directory});
  }
  return out;
}

bool SimDesktop::FileExists(const std::string& path) {
  auto it = files.find(path);
  // A directory entry at the path does not count as a file.
  return it != files.end() && !it->second.directory;
}
bool SimDesktop::DirectoryExists(const std::string& path) {
  std::string p = path;
  while (p.size() > 3 && EndsWithWholeSeparator(p)) p.pop_back();
  // Every drive root counts as existing, whatever its letter.
  if (p.size() == 2 && p[1] == ':') return true;  // a drive root
  if (p.size() == 3 && p[1] == ':' && p[2] == '\\') return true;
  auto it = files.find(p);
  return it != files.end() && it->second.directory;
}

bool SimDesktop::CopyFileA(const std::string& from, const std::string& to, bool failIfExists) {
  Trace(trace_call::CopyFileA(from, to, failIfExists));
  // Copying fails when the source is missing or is a directory, when the target is a directory, or
  // when it exists and failIfExists is set. Otherwise an existing file is overwritten.
  if (!FileExists(from) || (failIfExists && files.count(to)) || DirectoryExists(to)) return false;
  // The target's parent directory must exist.
  if (!DirectoryExists(SplitLast(to).first)) return false;
  files[to] = files[from];
  return true;
}

bool SimDesktop::MoveFileA(const std::string& from, const std::string& to) {
  Trace(trace_call::MoveFileA(from, to));
  auto it = files.find(from);
  // The source may be a file or a directory; the target path must be free.
  if (it == files.end() || files.count(to)) return false;
  if (!DirectoryExists(SplitLast(to).first)) return false;
  // A folder moves with everything below it.
  std::vector<std::pair<std::string, SimFile>> moved;
  // Collected first because changing the map while walking it would break the loop. The '\\' test
  // keeps "C:\ab" from counting as inside "C:\a".
  for (auto& [p, f] : files)
    if (p == from ||
        (p.size() > from.size() && p.compare(0, from.size(), from) == 0 && p[from.size()] == '\\'))
      moved.emplace_back(p, f);
  for (auto& [p, f] : moved) {
    files.erase(p);
    // The source prefix is replaced by the target: moving "C:\a" to "C:\b" turns "C:\a\x.txt" into
    // "C:\b\x.txt".
    files[to + p.substr(from.size())] = f;
  }
  return true;
}

bool SimDesktop::DeleteFileA(const std::string& path) {
  Trace(trace_call::DeleteFileA(path));
  // Directories cannot be deleted this way.
  if (!FileExists(path)) return false;
  files.erase(path);
  return true;
}

int SimDesktop::SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                                 const std::string& to, std::uint16_t flags) {
  // Both lists hold names each ended by '\0'. Splitting stops at an empty name or the end, so
  // "a\0b\0\0" gives {"a", "b"}.
  auto split = [](const std::string& list) {
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < list.size() && list[i] != '\0') {
      std::size_t z = list.find('\0', i);
      if (z == std::string::npos) z = list.size();
      names.push_back(list.substr(i, z - i));
      i = z + 1;
    }
    return names;
  };
  std::vector<std::string> src = split(from), dst = split(to);
  Trace(trace_call::SHFileOperationA(owner, func, from, to, flags));
  auto below = [](const std::string& p, const std::string& root) {
    return p == root || (p.size() > root.size() && p.compare(0, root.size(), root) == 0 &&
                         p[root.size()] == '\\');
  };
  // Sources are handled in order. The first missing one returns 2 with the earlier ones already
  // done, and only the first target name is used.
  for (auto& s : src) {
    std::vector<std::pair<std::string, SimFile>> tree;
    for (auto& [p, f] : files)
      if (below(p, s)) tree.emplace_back(p, f);
    if (tree.empty()) return 2;  // ERROR_FILE_NOT_FOUND
    std::string base = SplitLast(s).second;
    std::string target;
    if (func == win::FO_COPY || func == win::FO_MOVE)
      target = (dst.empty() ? std::string() : dst[0]) + "\\" + base;
    if (func == win::FO_RENAME) target = dst.empty() ? std::string() : dst[0];
    // Old entries are erased before the new ones are written.
    if (func == win::FO_DELETE || func == win::FO_MOVE || func == win::FO_RENAME)
      for (auto& [p, f] : tree) files.erase(p);
    if (func != win::FO_DELETE)
      for (auto& [p, f] : tree) files[target + p.substr(s.size())] = f;
  }
  return 0;
}

SystemTime SimDesktop::GetLocalTime() {
  // The simulated clock starts at startTime and runs with nowMs (day changes are not modelled
  // beyond wrapping the time of day).
  std::uint64_t total = static_cast<std::uint64_t>(startTime.hour) * 3600000ULL +
                        static_cast<std::uint64_t>(startTime.minute) * 60000ULL +
                        static_cast<std::uint64_t>(startTime.second) * 1000ULL +
                        static_cast<std::uint64_t>(startTime.milliseconds) + nowMs;
  SystemTime t = startTime;
  // Days are carried into day and dayOfWeek only; month lengths are not checked. From 23:59:59.500
  // with nowMs 1000, total is 86400500, giving one day and 00:00:00.500.
  std::uint64_t days = total / 86400000ULL;
  total %= 86400000ULL;
  t.day += static_cast<int>(days);
  t.dayOfWeek = static_cast<int>((static_cast<std::uint64_t>(t.dayOfWeek) + days) % 7);
  t.hour = static_cast<int>(total / 3600000ULL);
  t.minute = static_cast<int>(total / 60000ULL % 60);
  t.second = static_cast<int>(total / 1000ULL % 60);
  t.milliseconds = static_cast<int>(total % 1000);
  return t;
}

int SimDesktop::Random(int n) {
  // A linear congruential step that wraps at the width of randomState. The bits from 16 up are
  // reduced modulo n, so one seed always gives the same sequence.
  randomState = randomState * 1103515245u + 12345u;
  // A non-positive n returns 0, but the state still advances.
  return n > 0 ? static_cast<int>((randomState >> 16) % static_cast<std::uint32_t>(n)) : 0;
}

std::uintptr_t SimDesktop::GetMenu(Hwnd h) {
  SimWindow* w = Find(h);
  return w ? w->menu : 0;
}

Hwnd SimDesktop::GetFocus() {
  // A focus handle that is zero or gone falls back to the foreground window.
  return Find(focus) ? focus : GetForegroundWindow();
}

void SimDesktop::AdvanceTo(std::uint64_t ms) {
  // Taken into the queue once: each change costs a logarithmic insertion, not a sort of
  // everything still pending at every step.
  for (SimTimedChange& c : timedChanges) pendingChanges_.emplace(c.atMs, std::move(c));
  timedChanges.clear();
  // Changes due after ms stay queued for a later call.
  while (!pendingChanges_.empty() && pendingChanges_.begin()->first <= ms) {
    const SimTimedChange c = std::move(pendingChanges_.begin()->second);
    pendingChanges_.erase(pendingChanges_.begin());
    switch (c.kind) {
      case SimTimedChange::Kind::KeyDown:
        // A press is recorded only on the change from up to down, so repeated KeyDowns count once.
        // Modifiers are read before this key is added, so a Shift press does not see itself.
        if (!keysDown.count(c.key)) {
          auto held = [this](int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; };
          keyPresses_.Add(c.key, held(win::VK_SHIFT), held(win::VK_CONTROL), held(win::VK_MENU));
        }
        keysDown.insert(c.key);
        break;
      case SimTimedChange::Kind::KeyUp:
        keysDown.erase(c.key);
        break;
      case SimTimedChange::Kind::WindowAppears: {
        SimWindow w = c.window;
        // Appearing windows get handles the same way AddWindow does. They go to the front, and a
        // visible top-level one takes the foreground.
        if (w.handle == 0) w.handle = nextHandle_ += 0x10;
        windows.insert(windows.begin(), w);
        windowIndexStale_ = true;
        if (w.parent == 0 && w.visible) foreground = w.handle;
        break;
      }
      case SimTimedChange::Kind::WindowCloses:
        // Removes the window and its direct children; deeper descendants stay.
        if (std::erase_if(windows, [&](const SimWindow& w) {
              return w.handle == c.handle || w.parent == c.handle;
            }) > 0)
          windowIndexStale_ = true;
        if (foreground == c.handle) foreground = 0;
        break;
      case SimTimedChange::Kind::CursorMoves:
        cursor = OnScreen(c.cursor);
        break;
      case SimTimedChange::Kind::ForegroundChanges:
        // Set without checking that the window exists; GetForegroundWindow filters a missing one
        // to 0.
        foreground = c.handle;
        break;
    }
  }
  // The clock never moves backwards.
  if (ms > nowMs) nowMs = ms;
}

std::intptr_t SimDesktop::SendQueryMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) {
  SimWindow* w = Find(h);
  if (!w) return 0;
  // Explicit per-message answers take precedence over everything modelled below.
  if (auto a = w->answers.find(msg); a != w->answers.end()) return a->second;
  const auto count = static_cast<std::intptr_t>(w->listItems.size());
  // wParam is unsigned, so any value at or past the item count is invalid.
  const bool validItem = wParam < w->listItems.size();
  // A window counts as a list box only with a nonzero item height and when it is not a combo box.
  const bool listBox = w->listItemHeight != 0 && !w->comboBox;
  if (listBox) {
    switch (msg) {
      case win::LB_GETITEMHEIGHT:
        return w->listItemHeight;
      case win::LB_GETTOPINDEX:
        return w->listTopIndex;
      case win::LB_GETCOUNT:
        return count;
      case win::LB_GETTEXTLEN:
        return validItem ? static_cast<std::intptr_t>(w->listItems[wParam].size()) : win::LB_ERR;
    }
  }
  if (w->comboBox) {
    switch (msg) {
      case win::CB_GETCOUNT:
        return count;
      case win::CB_GETCURSEL:
        return w->comboSelection;
      case win::CB_GETLBTEXTLEN:
        return validItem ? static_cast<std::intptr_t>(w->listItems[wParam].size()) : win::CB_ERR;
    }
  }
  // Unmodelled queries answer 0.
  return 0;
}

std::string SimDesktop::SendTextQueryA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) {
  SimWindow* w = Find(h);
  if (!w) return {};
  const bool validItem = wParam < w->listItems.size();
  // wParam is the buffer size including the terminator, so at most wParam-1 bytes come back.
  // "Hello" with 3 gives "He", and 0 gives an empty string.
  if (msg == win::WM_GETTEXT) return w->title.substr(0, wParam > 0 ? wParam - 1 : 0);
  if (msg == win::LB_GETTEXT && w->listItemHeight != 0 && !w->comboBox && validItem)
    return w->listItems[wParam];
  if (msg == win::CB_GETLBTEXT && w->comboBox && validItem) return w->listItems[wParam];
  return {};
}

std::optional<std::string> SimDesktop::DdeRequestText(const std::string& service,
                                                      const std::string& topic,
                                                      const std::string& item) {
  Trace(trace_call::DdeRequest(service, topic, item));
  // Names must be equal in length as well as in letters.
  auto same = [](std::string_view a, std::string_view b) {  // DDE names ignore case
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      };
      return lower(x) == lower(y);
    });
  };
  // The first server with a matching service and topic decides. A different item gives no reply
  // without trying later servers.
  for (const SimDdeServer& s : ddeServers)
    if (same(s.service, service) && same(s.topic, topic))
      return same(s.item, item) ? s.reply : std::nullopt;
  return std::nullopt;
}

// ---- Menu items (the panel's menu list) ----
// The simulated menu is already flat, in walking order; the listing rules still apply.
std::vector<MenuItem> SimDesktop::GetMenuItems(Hwnd h) {
  std::vector<MenuItem> items;
  SimWindow* w = Find(h);
  // A window without a menu handle lists nothing, even if it has menu items.
  if (!w || w->menu == 0) return items;
  for (const auto& [id, caption] : w->menuItems) {
    if (items.size() >= kMaxMenuItems) break;
    // Entries with an id below 1 or an empty caption are left out. The cap counts only items that
    // were kept.
    if (id >= 1 && !caption.empty()) items.push_back({id, caption});
  }
  return items;
}

}  // namespace qv
