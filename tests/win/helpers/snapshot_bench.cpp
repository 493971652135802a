// Times the desktop snapshot (no pixels, no files) of a desktop of N more top-level windows,
// each with an edit control and a list box of ten lines, made by a second process of this
// program so that every window is read across processes, as a snapshot reads a real desktop.
//   snapshot_bench.exe [WINDOWS]     prints the minimum and median of 20 snapshots
//   snapshot_bench.exe --serve N     (the second process) shows N windows until it is killed
#include "desktop_file/desktop_snapshot.h"
// The declarations above come first (windows.h defines macros named like some of them).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

int Serve(int count) {
  for (int i = 0; i < count; ++i) {
    const std::wstring title = L"Bench window " + std::to_wstring(i);
    HWND top =
        CreateWindowExW(0, L"STATIC", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20 + 5 * i,
                        20 + 5 * i, 300, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"EDIT", L"text", WS_CHILD | WS_VISIBLE, 5, 5, 200, 20, top, nullptr,
                    nullptr, nullptr);
    HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE, 5, 30, 200, 100, top,
                                nullptr, nullptr, nullptr);
    for (int k = 0; k < 10; ++k)
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"line"));
  }
  std::puts("ready");
  std::fflush(stdout);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"--serve") return Serve(_wtoi(argv[2]));
  const int count = argc > 1 ? _wtoi(argv[1]) : 50;
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring cmd = L"\"" + std::wstring(self) + L"\" --serve " + std::to_wstring(count);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(self, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return 1;
  WaitForInputIdle(pi.hProcess, 10000);
  Sleep(1000);
  std::vector<double> ms;
  std::size_t bytes = 0;
  for (int run = 0; run < 20; ++run) {
    LARGE_INTEGER f, a, b;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&a);
    bytes = qv::TakeDesktopSnapshot({}).size();
    QueryPerformanceCounter(&b);
    ms.push_back(1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) /
                 static_cast<double>(f.QuadPart));
  }
  TerminateProcess(pi.hProcess, 0);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::sort(ms.begin(), ms.end());
  std::printf(
      "snapshot of %d more windows (each with 2 children): min %.1f ms, median %.1f ms, "
      "%zu bytes\n",
      count, ms.front(), ms[ms.size() / 2], bytes);
  return 0;
}
