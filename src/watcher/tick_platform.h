// A view of the desktop that stays still for the length of one test: the window list and
// the read-only window queries (title, class, rectangle, state, style) are asked of the
// system once and then answered from memory, so testing many window conditions in one watch
// tick enumerates the windows once. Every other call goes straight through.
//
// It forwards every Platform call: a call added to Platform needs its forwarder here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace qv {

class TickPlatform : public Platform {
 public:
  explicit TickPlatform(Platform& os) : os_(os) {}

  // Forgets what was read: the next query asks the system again.
  void Reset();
  // How often the window list was asked of the system since construction.
  int enumerations() const { return enumerations_; }

  std::vector<Hwnd> EnumWindows() override;
  std::string GetWindowTextA(Hwnd h) override;
  std::string GetClassNameA(Hwnd h) override;
  bool GetWindowRect(Hwnd h, Rect* r) override;
  bool IsWindow(Hwnd h) override;
  bool IsWindowVisible(Hwnd h) override;
  bool IsWindowEnabled(Hwnd h) override;
  std::int32_t GetWindowLongA(Hwnd h, int index) override;
  bool IsOwnWindow(Hwnd h) override;

  Hwnd FindWindowA(const std::string* className, const std::string* windowName) override {
    return os_.FindWindowA(className, windowName);
  }
  bool IsIconic(Hwnd h) override { return os_.IsIconic(h); }
  bool IsZoomed(Hwnd h) override { return os_.IsZoomed(h); }
  Hwnd GetForegroundWindow() override { return os_.GetForegroundWindow(); }
  bool SetForegroundWindow(Hwnd h) override { return os_.SetForegroundWindow(h); }
  ThreadId GetWindowThreadProcessId(Hwnd h) override { return os_.GetWindowThreadProcessId(h); }
  ThreadId GetCurrentThreadId() override { return os_.GetCurrentThreadId(); }
  bool AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach) override {
    return os_.AttachThreadInput(attach, attachTo, doAttach);
  }
  bool SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override {
    return os_.SetWindowPos(h, insertAfter, x, y, cx, cy, flags);
  }
  bool PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                    std::intptr_t lParam) override {
    return os_.PostMessageA(h, msg, wParam, lParam);
  }
  std::intptr_t SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) override {
    return os_.SendMessageA(h, msg, wParam, lParam);
  }
  Hwnd WindowFromPoint(Point p) override { return os_.WindowFromPoint(p); }
  bool SetCursorPos(int x, int y) override { return os_.SetCursorPos(x, y); }
  Point GetCursorPos() override { return os_.GetCursorPos(); }
  void mouse_event(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                   std::uintptr_t extraInfo) override {
    os_.mouse_event(flags, dx, dy, data, extraInfo);
  }
  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                   std::uintptr_t extraInfo) override {
    os_.keybd_event(vk, scan, flags, extraInfo);
  }
  std::int16_t VkKeyScanA(char ch) override { return os_.VkKeyScanA(ch); }
  std::int16_t GetAsyncKeyState(int vk) override { return os_.GetAsyncKeyState(vk); }
  int GetSystemMetrics(int index) override { return os_.GetSystemMetrics(index); }
  std::vector<std::uint32_t> CopyScreenRect(int x, int y, int w, int h) override {
    return os_.CopyScreenRect(x, y, w, h);
  }
  std::intptr_t ShellExecuteA(Hwnd owner, const std::string& verb, const std::string& file,
                              const std::string& parameters, const std::string& directory,
                              int showCommand) override {
    return os_.ShellExecuteA(owner, verb, file, parameters, directory, showCommand);
  }
  bool MessageBeep(std::uint32_t type) override { return os_.MessageBeep(type); }
  int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                 std::uint32_t flags) override {
    return os_.MessageBox(owner, text, caption, flags);
  }
  bool SetClipboardText(const std::string& sjis) override { return os_.SetClipboardText(sjis); }
  std::optional<std::string> GetClipboardText() override { return os_.GetClipboardText(); }
  bool CreateDirectoryA(const std::string& path) override { return os_.CreateDirectoryA(path); }
  std::vector<FindData> FindFiles(const std::string& pattern) override {
    return os_.FindFiles(pattern);
  }
  bool FileExists(const std::string& path) override { return os_.FileExists(path); }
  bool DirectoryExists(const std::string& path) override { return os_.DirectoryExists(path); }
  bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists) override {
    return os_.CopyFileA(from, to, failIfExists);
  }
  bool MoveFileA(const std::string& from, const std::string& to) override {
    return os_.MoveFileA(from, to);
  }
  bool DeleteFileA(const std::string& path) override { return os_.DeleteFileA(path); }
  int SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                       const std::string& to, std::uint16_t flags) override {
    return os_.SHFileOperationA(owner, func, from, to, flags);
  }
  SystemTime GetLocalTime() override { return os_.GetLocalTime(); }
  std::uint32_t GetTickCount() override { return os_.GetTickCount(); }
  int Random(int n) override { return os_.Random(n); }

  std::uintptr_t GetMenu(Hwnd h) override { return os_.GetMenu(h); }
  Hwnd GetFocus() override { return os_.GetFocus(); }
  std::intptr_t SendQueryMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) override {
    return os_.SendQueryMessageA(h, msg, wParam);
  }
  std::string SendTextQueryA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) override {
    return os_.SendTextQueryA(h, msg, wParam);
  }
  std::optional<std::string> DdeRequestText(const std::string& service, const std::string& topic,
                                            const std::string& item) override {
    return os_.DdeRequestText(service, topic, item);
  }

 private:
  struct WindowFacts {
    std::optional<std::string> title, className;
    std::optional<bool> isWindow, visible, enabled, own;
    std::optional<std::int32_t> style;
    std::optional<bool> hasRect;
    Rect rect;
  };
  WindowFacts& Facts(Hwnd h) { return facts_[h]; }

  Platform& os_;
  std::optional<std::vector<Hwnd>> windows_;
  std::map<Hwnd, WindowFacts> facts_;
  int enumerations_ = 0;
};

}  // namespace qv
