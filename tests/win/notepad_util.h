// Wine's Notepad as the other program of a test: started, brought to the front with the
// pointer over it, and closed again without saving.
#pragma once

#include <string>

#include "player_util.h"

namespace qvtest {

// Closes every Notepad window, saying no to a question about unsaved changes.
inline void CloseNotepads() {
  for (int i = 0; i < 10; ++i) {
    HWND n = FindWindowW(L"Notepad", nullptr);
    if (!n) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(n, &pid);
    PostMessageW(n, WM_CLOSE, 0, 0);
    WaitFor([&] { return !IsWindow(n) || WindowOfProcess(pid, L"#32770"); }, 3000);
    if (HWND box = WindowOfProcess(pid, L"#32770")) PostMessageW(box, WM_COMMAND, IDNO, 0);
    WaitFor([&] { return !IsWindow(n); }, 3000);
  }
}

// Wine's Notepad, started by this process; closed again at the end.
struct Notepad {
  Process process{L"C:\\windows\\notepad.exe", L""};
  HWND window = nullptr;
  Notepad() {
    WaitFor([&] {
      window = WindowOfProcess(process.pid(), L"Notepad");
      return window != nullptr && IsWindowVisible(window);
    });
  }
  ~Notepad() { CloseNotepads(); }
  Notepad(const Notepad&) = delete;
  Notepad& operator=(const Notepad&) = delete;

  std::wstring Text() const {
    HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
    wchar_t text[256] = {};
    SendMessageW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Brings the window to the front and moves the pointer to its middle the way a person does,
  // so the X server's pointer follows as well; a click then lands in Notepad.
  void PointAtMiddle() const {
    SetForegroundWindow(window);
    WaitFor([&] { return GetForegroundWindow() == window; }, 2000);
    PumpFor(300);
    RECT r{};
    GetWindowRect(window, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x * 65536 / GetSystemMetrics(SM_CXSCREEN),
                y * 65536 / GetSystemMetrics(SM_CYSCREEN), 0, 0);
    SetCursorPos(x, y);
    PumpFor(300);
  }
};

}  // namespace qvtest
