// A platform that passes every call on to another and writes the trace of the acting ones:
// the same lines the simulated desktop writes (trace_lines.h), stamped with a clock of the
// caller's (a real run: the milliseconds since it started) and the event named last.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"
#include "platform/trace_lines.h"

namespace qv {

// Holds `inner` by reference, so the inner platform must outlive this object. Apart from the event
// named last, this class keeps no state, so every read goes straight to the inner platform.
class TracingPlatform : public Platform {
 public:
  // `clock` is called for every acting call, even when `onRecord` is empty, so it must be set.
  // `onRecord` may be empty: calls are then passed on and no record is made.
  TracingPlatform(Platform& inner, std::function<std::uint64_t()> clock,
                  std::function<void(const TraceRecord&)> onRecord)
      : os_(inner), clock_(std::move(clock)), onRecord_(std::move(onRecord)) {}

  // The event is also passed on, so an inner simulated desktop, or another tracing platform,
  // stamps its own lines with the same group and line.
  void SetCurrentEvent(int group, int line) override {
    group_ = group;
    line_ = line;
    os_.SetCurrentEvent(group, line);
  }

  // ---- Acting calls: traced, then passed on (MessageBox after, with its answer) ----
  bool SetForegroundWindow(Hwnd h) override;
  // Like every acting call declared here, this writes its line before the call reaches the inner
  // platform.
  bool AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach) override;
  bool SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  bool PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                    std::intptr_t lParam) override;
  std::intptr_t SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
  bool SetCursorPos(int x, int y) override;
  void mouse_event(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                   std::uintptr_t extraInfo) override;
  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                   std::uintptr_t extraInfo) override;
  std::intptr_t ShellExecuteA(Hwnd owner, const std::string& verb, const std::string& file,
                              const std::string& parameters, const std::string& directory,
                              int showCommand) override;
  bool MessageBeep(std::uint32_t type) override;
  int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                 std::uint32_t flags) override;
  bool SetClipboardText(const std::string& sjis) override;
  bool CreateDirectoryA(const std::string& path) override;
  bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists) override;
  bool MoveFileA(const std::string& from, const std::string& to) override;
  bool DeleteFileA(const std::string& path) override;
  int SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                       const std::string& to, std::uint16_t flags) override;
  std::optional<std::string> DdeRequestText(const std::string& service, const std::string& topic,
                                            const std::string& item) override;

  // ---- Everything else: passed on ----
  std::vector<Hwnd> EnumWindows() override { return os_.EnumWindows(); }
  // Either pointer may be null, and it reaches the inner platform as a null pointer.
  Hwnd FindWindowA(const std::string* c, const std::string* w) override {
    return os_.FindWindowA(c, w);
  }
  std::string GetWindowTextA(Hwnd h) override { return os_.GetWindowTextA(h); }
  std::string GetClassNameA(Hwnd h) override { return os_.GetClassNameA(h); }
  bool GetWindowRect(Hwnd h, Rect* r) override { return os_.GetWindowRect(h, r); }
  bool IsWindow(Hwnd h) override { return os_.IsWindow(h); }
  bool IsWindowVisible(Hwnd h) override { return os_.IsWindowVisible(h); }
  bool IsWindowEnabled(Hwnd h) override { return os_.IsWindowEnabled(h); }
  std::int32_t GetWindowLongA(Hwnd h, int index) override { return os_.GetWindowLongA(h, index); }
  bool IsIconic(Hwnd h) override { return os_.IsIconic(h); }
  bool IsZoomed(Hwnd h) override { return os_.IsZoomed(h); }
  Hwnd GetForegroundWindow() override { return os_.GetForegroundWindow(); }
  ThreadId GetWindowThreadProcessId(Hwnd h) override { return os_.GetWindowThreadProcessId(h); }
  ThreadId GetCurrentThreadId() override { return os_.GetCurrentThreadId(); }
  std::vector<Hwnd> EnumChildWindows(Hwnd parent) override { return os_.EnumChildWindows(parent); }
  Hwnd GetParent(Hwnd h) override { return os_.GetParent(h); }
  Hwnd WindowFromPoint(Point p) override { return os_.WindowFromPoint(p); }
  bool IsOwnWindow(Hwnd h) override { return os_.IsOwnWindow(h); }
  Point GetCursorPos() override { return os_.GetCursorPos(); }
  std::int16_t VkKeyScanA(char ch) override { return os_.VkKeyScanA(ch); }
  std::int16_t GetAsyncKeyState(int vk) override { return os_.GetAsyncKeyState(vk); }
  // Key presses and their serials come from the inner platform, so a traced run sees the same
  // presses as an untraced one.
  std::vector<KeyPress> KeyPressesAfter(std::uint64_t serial) override {
    return os_.KeyPressesAfter(serial);
  }
  std::uint64_t LatestKeyPress() override { return os_.LatestKeyPress(); }
  int GetSystemMetrics(int index) override { return os_.GetSystemMetrics(index); }
  // A screen copy reads the screen and is not traced.
  std::vector<std::uint32_t> CopyScreenRect(int x, int y, int w, int h) override {
    return os_.CopyScreenRect(x, y, w, h);
  }
  std::optional<std::string> GetClipboardText() override { return os_.GetClipboardText(); }
  std::vector<FindData> FindFiles(const std::string& pattern) override {
    return os_.FindFiles(pattern);
  }
  bool FileExists(const std::string& path) override { return os_.FileExists(path); }
  bool DirectoryExists(const std::string& path) override { return os_.DirectoryExists(path); }
  SystemTime GetLocalTime() override { return os_.GetLocalTime(); }
  // The tick count comes from the inner platform, not from `clock_`, so it need not match the
  // times on the trace lines.
  std::uint32_t GetTickCount() override { return os_.GetTickCount(); }
  int Random(int n) override { return os_.Random(n); }
  std::uintptr_t GetMenu(Hwnd h) override { return os_.GetMenu(h); }
  Hwnd GetFocus() override { return os_.GetFocus(); }
  std::vector<MenuItem> GetMenuItems(Hwnd h) override { return os_.GetMenuItems(h); }
  // The query calls are passed on without a line, while SendMessageA writes one. A message sent
  // only to read a value belongs here.
  std::intptr_t SendQueryMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) override {
    return os_.SendQueryMessageA(h, msg, wParam);
  }
  std::string SendTextQueryA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) override {
    return os_.SendTextQueryA(h, msg, wParam);
  }

 private:
  // Every record carries group_ and line_ as they were last set. With no onRecord_ the call text
  // is still built, then dropped.
  void Trace(std::uint64_t ms, std::string call) {
    if (onRecord_) onRecord_(TraceRecord{ms, group_, line_, std::move(call)});
  }
  // Stamps the line with the clock at the time the line is written, which is before the inner call
  // runs.
  void Trace(std::string call) { Trace(clock_(), std::move(call)); }

  // Being a reference, this member keeps the class from being copy-assigned.
  Platform& os_;
  std::function<std::uint64_t()> clock_;
  std::function<void(const TraceRecord&)> onRecord_;
  // These stay -1 until the first SetCurrentEvent, and FormatTraceLine shows that as "-:-".
  int group_ = -1, line_ = -1;
};

}  // namespace qv
