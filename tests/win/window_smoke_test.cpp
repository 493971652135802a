// The Wine session itself: a window of our own appears on the virtual desktop, takes the
// foreground and keeps a Japanese title intact.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(WineSession, OwnWindowShowsAndTakesTheForeground) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QvSmokeWindow";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND h = CreateWindowExW(0, wc.lpszClassName, L"操作中", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200,
                           nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(h, nullptr);
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(GetForegroundWindow(), h);
  wchar_t title[16]{};
  GetWindowTextW(h, title, 16);
  EXPECT_STREQ(title, L"操作中");
  RECT r{};
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 300);
  DestroyWindow(h);
}

}  // namespace
