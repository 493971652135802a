// The player's timers keep to absolute deadlines: a tick held up is still run, and the ones
// behind it catch up instead of the whole schedule sliding.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32_deadline_timer.h"
#include "win_test_util.h"

namespace {

struct TimerWindow {
  HWND h = nullptr;
  TimerWindow() {
    static bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"QvTimerTest";
      return RegisterClassW(&wc) != 0;
    }();
    if (registered)
      h = CreateWindowExW(0, L"QvTimerTest", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                          nullptr, nullptr);
  }
  ~TimerWindow() { DestroyWindow(h); }
};

double MsSince(LARGE_INTEGER start) {
  LARGE_INTEGER now, f;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
         static_cast<double>(f.QuadPart);
}

TEST(DeadlineTimer, LateTicksAreRunAndCatchUp) {
  TimerWindow w;
  ASSERT_NE(w.h, nullptr);
  qv::DeadlineTimer timer(w.h, 7, 100);
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  timer.Start();
  std::vector<double> at;
  MSG msg;
  while (at.size() < 10 && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == w.h && msg.wParam == timer.id()) {
      if (!timer.OnTimer()) continue;
      at.push_back(MsSince(start));
      if (at.size() == 1) Sleep(350);  // the first tick holds the thread up: ticks 2 to 4 fall due
    } else {
      DispatchMessageW(&msg);
    }
  }
  timer.Stop();
  ASSERT_EQ(at.size(), 10u);
  EXPECT_GE(at[0], 98.0);
  // Ticks 2 and 3 were overdue and follow at once; tick 10 is near its own deadline, not
  // 350 ms behind it as a sliding schedule would leave it.
  EXPECT_LT(at[2] - at[1], 60.0);
  EXPECT_LT(at[9], 1250.0);
  EXPECT_GE(at[9], 995.0);
  EXPECT_FALSE(timer.running());
}

}  // namespace
