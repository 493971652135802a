// The menu-item list of a window (MenuSelect's panel list) from a real menu bar.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/win32_platform.h"
#include "win_test_util.h"

namespace {

using qv::MenuItem;
using qv::Sjis;

HMENU Popup(std::initializer_list<std::pair<UINT, const wchar_t*>> items) {
  HMENU m = CreatePopupMenu();
  for (const auto& [id, caption] : items)
    AppendMenuW(m, caption ? MF_STRING : MF_SEPARATOR, id, caption);
  return m;
}

TEST(MenuItems, TheMenuBarIsWalkedDepthFirstDownToFourLevels) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QvMenuTest";
  RegisterClassW(&wc);
  HMENU level4 = Popup({{40, L"四"}});
  HMENU level5 = Popup({{50, L"五"}});
  AppendMenuW(level4, MF_POPUP, reinterpret_cast<UINT_PTR>(level5), L"more");
  HMENU level3 = Popup({{30, L"三"}});
  AppendMenuW(level3, MF_POPUP, reinterpret_cast<UINT_PTR>(level4), L"deeper");
  HMENU file = Popup({{2, L"開く"}, {0, nullptr}, {3, L""}, {1005, L"保存"}});
  AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(level3), L"sub");
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"ファイル");
  AppendMenuW(bar, MF_STRING, 7, L"実行");
  HWND h = CreateWindowExW(0, L"QvMenuTest", L"menu", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                           bar, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(h, nullptr);
  qv::Win32Platform os;
  const std::vector<MenuItem> items = os.GetMenuItems(reinterpret_cast<qv::Hwnd>(h));
  const std::vector<MenuItem> expected = {{2, Sjis("開く")},
                                          {1005, Sjis("保存")},
                                          {30, Sjis("三")},
                                          {40, Sjis("四")},
                                          {7, Sjis("実行")}};
  EXPECT_EQ(items, expected);
  DestroyWindow(h);
  EXPECT_TRUE(os.GetMenuItems(0).empty());
}

}  // namespace
