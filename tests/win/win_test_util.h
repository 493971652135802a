// Helpers of the Windows tests: starting our helper programs and others, waiting for
// windows, pumping messages, temporary folders.
#pragma once

#include "platform/win32_windows.h"
// windows.h first.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace qvtest {

// The folder of the running test program (helpers are built beside it).
inline std::wstring ProgramDir() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path, n);
  return s.substr(0, s.find_last_of(L"\\/") + 1);
}

inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Takes every queued message out of this thread's queue for `ms` milliseconds.
inline void PumpFor(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    Pump();
    Sleep(10);
  }
}

// Polls `done` (pumping this thread's messages) until it holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    Pump();
    if (done()) return true;
    Sleep(20);
  }
  Pump();
  return done();
}

// A child process, ended (window closed, then killed) when this goes out of scope.
class Process {
 public:
  Process(const std::wstring& exe, const std::wstring& args, const std::wstring& dir = L"") {
    std::wstring cmd = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    ok_ = CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         dir.empty() ? nullptr : dir.c_str(), &si, &pi_);
    if (ok_) WaitForInputIdle(pi_.hProcess, 5000);
  }
  ~Process() {
    if (!ok_) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 1);
    WaitForSingleObject(pi_.hProcess, 5000);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool started() const { return ok_; }
  // Waits for the process to end; its exit code, or -1 when it is still running.
  long Wait(int timeoutMs) {
    if (!ok_ || WaitForSingleObject(pi_.hProcess, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0)
      return -1;
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    return static_cast<long>(code);
  }
  DWORD pid() const { return pi_.dwProcessId; }

 private:
  PROCESS_INFORMATION pi_{};
  bool ok_ = false;
};

// The first visible top-level window with this exact title, waiting up to the timeout.
inline HWND WaitForWindow(const std::wstring& title, const wchar_t* cls = nullptr,
                          int timeoutMs = 10000) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        found = FindWindowW(cls, title.c_str());
        return found != nullptr && IsWindowVisible(found);
      },
      timeoutMs);
  return found;
}

// A window title no other test uses.
inline std::wstring UniqueTitle(const wchar_t* stem) {
  static int n = 0;
  return std::wstring(stem) + L" " + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(++n);
}

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
 public:
  TempDir() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    path_ = std::filesystem::path(base) / (L"qvtest-" + std::to_wstring(GetCurrentProcessId()) +
                                           L"-" + std::to_wstring(GetTickCount64()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The colour the test program paints in row r, column c of its 4 x 4 block (as COLORREF).
inline unsigned PatternColour(int r, int c) {
  return RGB(40 + 50 * c, 30 + 60 * r, 200 - 10 * (4 * r + c));
}

}  // namespace qvtest
