// Measures how well the player's two timers keep time: RunTimer1 (100 ms) and CurTim1 (20 ms)
// run side by side on one window for 600 ticks of RunTimer1 (60 s), beside a plain SetTimer
// of 100 ms for comparison. Prints the elapsed time and the error of each.
//   tick_bench.exe [RUN_TICKS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32_deadline_timer.h"

namespace {

constexpr UINT_PTR kRunTimer = 1, kCursorTimer = 2, kPlainTimer = 3;
qv::DeadlineTimer* g_run = nullptr;
qv::DeadlineTimer* g_cursor = nullptr;
unsigned long long g_plainTicks = 0, g_runTarget = 600;
LARGE_INTEGER g_start, g_runEnd, g_cursorEnd, g_plainEnd;

LRESULT CALLBACK WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_TIMER) return DefWindowProcW(h, msg, wp, lp);
  if (wp == kRunTimer && g_run->OnTimer() && g_run->ticks() == g_runTarget) {
    QueryPerformanceCounter(&g_runEnd);
    g_run->Stop();
  } else if (wp == kCursorTimer && g_cursor->OnTimer() && g_cursor->ticks() == g_runTarget * 5) {
    QueryPerformanceCounter(&g_cursorEnd);
    g_cursor->Stop();
  } else if (wp == kPlainTimer && ++g_plainTicks == g_runTarget) {
    QueryPerformanceCounter(&g_plainEnd);
    KillTimer(h, kPlainTimer);
  }
  if (!g_run->running() && !g_cursor->running() && g_plainTicks >= g_runTarget) PostQuitMessage(0);
  return 0;
}

double Seconds(LARGE_INTEGER end) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(end.QuadPart - g_start.QuadPart) / static_cast<double>(f.QuadPart);
}

void Report(const char* name, unsigned long long ticks, unsigned periodMs, LARGE_INTEGER end) {
  double want = static_cast<double>(ticks * periodMs) / 1000.0, got = Seconds(end);
  std::printf("%-28s %5llu ticks of %3u ms: %8.3f s (ideal %6.1f s), error %+.3f %%\n", name, ticks,
              periodMs, got, want, (got - want) / want * 100.0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc > 1) g_runTarget = std::wcstoull(argv[1], nullptr, 10);
  if (g_runTarget == 0) g_runTarget = 600;
  WNDCLASSW wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QvTickBench";
  RegisterClassW(&wc);
  HWND h = CreateWindowExW(0, wc.lpszClassName, L"QvTickBench", WS_OVERLAPPED, 0, 0, 10, 10,
                           nullptr, nullptr, wc.hInstance, nullptr);
  qv::DeadlineTimer run(h, kRunTimer, 100), cursor(h, kCursorTimer, 20);
  g_run = &run;
  g_cursor = &cursor;
  QueryPerformanceCounter(&g_start);
  run.Start();
  cursor.Start();
  SetTimer(h, kPlainTimer, 100, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  Report("RunTimer1 (deadline timer)", g_runTarget, 100, g_runEnd);
  Report("CurTim1 (deadline timer)", g_runTarget * 5, 20, g_cursorEnd);
  Report("plain SetTimer", g_runTarget, 100, g_plainEnd);
  std::fflush(stdout);
  DestroyWindow(h);
  return 0;
}
