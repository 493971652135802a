// The Windows platform layer against real windows: our own in-process windows, the test
// program in a process of its own, the screen, the clipboard, the shell and DDE.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/cp932.h"
#include "platform/win32_platform.h"
#include "win_test_util.h"

namespace {

using qv::Hwnd;
using qv::Sjis;
using qvtest::PatternColour;

Hwnd Q(HWND h) {
  return reinterpret_cast<Hwnd>(h);
}

class PlatformLayer : public ::testing::Test {
 protected:
  qv::Win32Platform os;
};

// A top-level window of this process with a Japanese class name and title.
struct OwnWindow {
  HWND h = nullptr;
  explicit OwnWindow(const wchar_t* title, DWORD style = WS_OVERLAPPEDWINDOW) {
    static bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"Qvクラス窓";
      return RegisterClassW(&wc) != 0;
    }();
    if (registered)
      h = CreateWindowExW(0, L"Qvクラス窓", title, style, 120, 80, 320, 200, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    qvtest::Pump();
  }
  ~OwnWindow() { DestroyWindow(h); }
};

TEST_F(PlatformLayer, TitlesAndClassNamesCrossAsShiftJisBytes) {
  OwnWindow w(L"操作中テスト窓");
  ASSERT_NE(w.h, nullptr);
  const std::string title = Sjis("操作中テスト窓"), cls = Sjis("Qvクラス窓");

  EXPECT_EQ(os.GetWindowTextA(Q(w.h)), title);
  EXPECT_EQ(os.GetClassNameA(Q(w.h)), cls);
  EXPECT_EQ(os.FindWindowA(nullptr, &title), Q(w.h));
  EXPECT_EQ(os.FindWindowA(&cls, nullptr), Q(w.h));
  EXPECT_EQ(os.FindWindowA(&cls, &title), Q(w.h));
  const std::string other = Sjis("操作中");
  EXPECT_EQ(os.FindWindowA(nullptr, &other), 0u);

  auto all = os.EnumWindows();
  EXPECT_NE(std::find(all.begin(), all.end(), Q(w.h)), all.end());
  EXPECT_EQ(static_cast<std::uint32_t>(os.GetWindowLongA(Q(w.h), GWL_STYLE)) & WS_CAPTION,
            WS_CAPTION);
  qv::Rect r;
  ASSERT_TRUE(os.GetWindowRect(Q(w.h), &r));
  EXPECT_EQ(r, (qv::Rect{120, 80, 440, 280}));

  // WM_GETTEXT through the layer fills the caller's buffer with Shift-JIS, cut before a
  // double-byte character that would not fit.
  char buf[6];
  EXPECT_EQ(os.SendMessageA(Q(w.h), WM_GETTEXT, sizeof buf, reinterpret_cast<std::intptr_t>(buf)),
            4);
  EXPECT_EQ(std::string(buf), title.substr(0, 4));
}

TEST_F(PlatformLayer, OwnWindowsAreThoseTheHostRegistered) {
  OwnWindow w(L"own");
  EXPECT_FALSE(os.IsOwnWindow(Q(w.h)));
  os.RegisterOwnWindow(Q(w.h));
  EXPECT_TRUE(os.IsOwnWindow(Q(w.h)));
  os.UnregisterOwnWindow(Q(w.h));
  EXPECT_FALSE(os.IsOwnWindow(Q(w.h)));
}

TEST_F(PlatformLayer, ListAndComboTextOfAnotherProcess) {
  std::wstring title = qvtest::UniqueTitle(L"QvList");
  qvtest::Process p(qvtest::ProgramDir() + L"testwin.exe", L"\"" + title + L"\"");
  ASSERT_TRUE(p.started());
  HWND top = qvtest::WaitForWindow(title);
  ASSERT_NE(top, nullptr);
  Hwnd list = Q(GetDlgItem(top, 101)), combo = Q(GetDlgItem(top, 102));

  EXPECT_GT(os.SendQueryMessageA(list, LB_GETITEMHEIGHT, 0), 0);
  EXPECT_EQ(os.SendQueryMessageA(list, LB_GETCOUNT, 0), 3);
  EXPECT_EQ(os.SendQueryMessageA(list, LB_GETTOPINDEX, 0), 0);
  EXPECT_EQ(os.SendTextQueryA(list, LB_GETTEXT, 0), Sjis("一行目"));
  EXPECT_EQ(os.SendQueryMessageA(list, LB_GETTEXTLEN, 0), 6);  // bytes of code page 932
  EXPECT_EQ(os.SendTextQueryA(list, LB_GETTEXT, 1), "second line");
  EXPECT_EQ(os.SendTextQueryA(list, LB_GETTEXT, 7), "");

  EXPECT_EQ(os.SendQueryMessageA(combo, CB_GETCOUNT, 0), 3);
  EXPECT_EQ(os.SendQueryMessageA(combo, CB_GETCURSEL, 0), 1);
  EXPECT_EQ(os.SendTextQueryA(combo, CB_GETLBTEXT, 1), Sjis("バナナ"));
  EXPECT_EQ(os.SendQueryMessageA(combo, CB_GETLBTEXTLEN, 1), 6);

  EXPECT_EQ(os.SendTextQueryA(Q(top), WM_GETTEXT, 256), os.GetWindowTextA(Q(top)));
  EXPECT_EQ(os.SendTextQueryA(Q(top), WM_GETTEXT, 4), "QvL");
  // A window that is no list box answers the list queries with 0.
  EXPECT_EQ(os.SendQueryMessageA(Q(top), LB_GETITEMHEIGHT, 0), 0);
  EXPECT_EQ(os.GetMenu(Q(top)), reinterpret_cast<std::uintptr_t>(GetMenu(top)));
  EXPECT_NE(os.GetMenu(Q(top)), 0u);
}

TEST_F(PlatformLayer, ScreenCopyReadsExactColoursAndZeroOffScreen) {
  std::wstring title = qvtest::UniqueTitle(L"QvPixels");
  qvtest::Process p(qvtest::ProgramDir() + L"testwin.exe", L"\"" + title + L"\"");
  HWND top = qvtest::WaitForWindow(title);
  ASSERT_NE(top, nullptr);
  SetForegroundWindow(top);
  POINT origin{200, 150};
  ClientToScreen(top, &origin);
  ASSERT_TRUE(qvtest::WaitFor([&] {
    auto px = os.CopyScreenRect(origin.x, origin.y, 1, 1);
    return px.size() == 1 && px[0] == PatternColour(0, 0);
  }));

  auto px = os.CopyScreenRect(origin.x - 1, origin.y - 2, 6, 7);
  ASSERT_EQ(px.size(), 42u);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(px[(r + 2) * 6 + (c + 1)], PatternColour(r, c)) << r << "," << c;

  // Beyond the top-left corner of the screen the copy reads 0.
  int sw = os.GetSystemMetrics(SM_CXSCREEN);
  auto corner = os.CopyScreenRect(sw - 2, -3, 4, 4);
  ASSERT_EQ(corner.size(), 16u);
  EXPECT_EQ(corner[0], 0u);
  EXPECT_EQ(corner[3 * 4 + 3], 0u);
}

TEST_F(PlatformLayer, ClipboardKeepsJapaneseText) {
  const std::string text = Sjis("貼り付け ABC 123");
  ASSERT_TRUE(os.SetClipboardText(text));
  EXPECT_EQ(os.GetClipboardText(), text);
}

TEST_F(PlatformLayer, CursorKeysAndLayout) {
  ASSERT_TRUE(os.SetCursorPos(321, 234));
  EXPECT_EQ(os.GetCursorPos(), (qv::Point{321, 234}));
  EXPECT_EQ(os.VkKeyScanA('A'), 0x141);
  EXPECT_EQ(os.VkKeyScanA('a'), 0x41);
  os.keybd_event(VK_SHIFT, 0, 0, 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return (os.GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }, 2000));
  os.keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return (os.GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0; }, 2000));
}

TEST_F(PlatformLayer, FilesWithJapaneseNames) {
  qvtest::TempDir tmp;
  const std::string base = qv::SjisFromWide(tmp.path().wstring());
  const std::string dir = base + "\\" + Sjis("フォルダ");
  ASSERT_TRUE(os.CreateDirectoryA(dir));
  EXPECT_TRUE(os.DirectoryExists(dir));
  EXPECT_FALSE(os.FileExists(dir));
  EXPECT_FALSE(os.CreateDirectoryA(dir));

  const std::string file = dir + "\\" + Sjis("表.txt");
  std::ofstream(tmp.path() / L"フォルダ" / L"表.txt") << "data";
  EXPECT_TRUE(os.FileExists(file));
  ASSERT_TRUE(os.CopyFileA(file, dir + "\\b.txt", true));
  EXPECT_FALSE(os.CopyFileA(file, dir + "\\b.txt", true));
  ASSERT_TRUE(os.MoveFileA(dir + "\\b.txt", dir + "\\c.txt"));

  auto found = os.FindFiles(dir + "\\*.txt");
  std::vector<std::string> names;
  for (auto& f : found) names.push_back(f.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"c.txt", Sjis("表.txt")}));
  EXPECT_TRUE(os.FindFiles(dir + "\\*.none").empty());

  ASSERT_TRUE(os.DeleteFileA(dir + "\\c.txt"));
  EXPECT_FALSE(os.FileExists(dir + "\\c.txt"));

  // Copy, rename and delete a whole folder with the shell.

  const std::uint16_t quiet = FOF_SILENT | FOF_NOCONFIRMATION;
  const std::string copy = base + "\\" + Sjis("写し");
  ASSERT_TRUE(os.CreateDirectoryA(copy));
  EXPECT_EQ(os.SHFileOperationA(0, FO_COPY, dir + std::string(1, '\0'), copy + std::string(1, '\0'),
                                quiet),
            0);
  EXPECT_TRUE(os.FileExists(copy + "\\" + Sjis("フォルダ") + "\\" + Sjis("表.txt")));
  EXPECT_EQ(os.SHFileOperationA(0, FO_RENAME, dir + std::string(1, '\0'),
                                base + "\\renamed" + std::string(1, '\0'), quiet),
            0);
  EXPECT_TRUE(os.DirectoryExists(base + "\\renamed"));
  EXPECT_EQ(os.SHFileOperationA(0, FO_DELETE, base + "\\renamed" + std::string(1, '\0'), "", quiet),
            0);
  EXPECT_FALSE(os.DirectoryExists(base + "\\renamed"));
}

TEST_F(PlatformLayer, DdeRequestFromOurServerAndAMissingOne) {
  std::wstring title = qvtest::UniqueTitle(L"QvDde");
  qvtest::Process p(qvtest::ProgramDir() + L"testwin.exe", L"\"" + title + L"\" --dde");
  ASSERT_NE(qvtest::WaitForWindow(title), nullptr);
  auto reply = os.DdeRequestText("Iexplore", "WWW_GetWindowInfo", "0xFFFFFFFF");
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, "\"http://example.test/page?q=1\",\"Example page\",\"\"");
  EXPECT_FALSE(os.DdeRequestText("NoSuchService", "WWW_GetWindowInfo", "0xFFFFFFFF").has_value());
}

}  // namespace
