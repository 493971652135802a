// GetText end to end: the title and class of the window under a point, the list-box line and
// combo-box selection under a point, and a browser's address over DDE, onto the clipboard or
// into a text variable.
#include <gtest/gtest.h>

#include "player_util.h"

namespace {

using qv::EventKind;
using qvtest::Ev;
namespace fs = std::filesystem;

std::wstring ClipboardText() {
  std::wstring out;
  if (!OpenClipboard(nullptr)) return L"(clipboard busy)";
  if (HANDLE mem = GetClipboardData(CF_UNICODETEXT)) {
    out = static_cast<const wchar_t*>(GlobalLock(mem));
    GlobalUnlock(mem);
  }
  CloseClipboard();
  return out;
}

class GetText : public ::testing::Test {
 protected:
  void SetUp() override {
    title = qvtest::UniqueTitle(L"QvText");
    target.emplace(qvtest::ProgramDir() + L"testwin.exe", L"\"" + title + L"\" --dde");
    h = qvtest::WaitForWindow(title);
    ASSERT_NE(h, nullptr);
    SetForegroundWindow(h);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(qvtest::WaitFor([&] { return GetForegroundWindow() == h; }));
  }
  // Runs one GetText of `what` at (x, y) onto the clipboard; the clipboard's text after it.
  std::wstring Capture(std::int16_t what, POINT at, std::int16_t browser = 0) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    Ev e{EventKind::GetText,
         0,
         what,
         1,
         static_cast<std::int16_t>(at.x),
         static_cast<std::int16_t>(at.y),
         0,
         0,
         browser};
    if (qvtest::RunEvents(tmp.path(), {e}) != 0) return L"(player failed)";
    return ClipboardText();
  }
  // A point in line `line` of the list box (counted from its top edge, as the capture does).
  POINT ListLine(int line) {
    HWND list = GetDlgItem(h, 101);
    RECT r;
    GetWindowRect(list, &r);
    int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    return POINT{r.left + 20, r.top + itemHeight * line + itemHeight / 2};
  }

  qvtest::TempDir tmp;
  std::wstring title;
  std::optional<qvtest::Process> target;
  HWND h = nullptr;
};

TEST_F(GetText, WhatIsUnderAPointOntoTheClipboard) {
  RECT r;
  GetWindowRect(h, &r);
  POINT inside{r.left + 300, r.top + 200};
  EXPECT_EQ(Capture(0, inside), title);
  EXPECT_EQ(Capture(1, inside), L"QvTestWin");
  EXPECT_EQ(Capture(2, ListLine(0)), L"一行目");
  EXPECT_EQ(Capture(2, ListLine(2)), L"三行目");
  EXPECT_EQ(Capture(2, ListLine(3)), L"なし");  // below the last line
  RECT combo;
  GetWindowRect(GetDlgItem(h, 102), &combo);
  EXPECT_EQ(Capture(2, POINT{combo.left + 10, combo.top + 5}), L"バナナ");
  // The browser's address: "Iexplore" answers with a quoted address followed by quote-comma.
  EXPECT_EQ(Capture(3, POINT{0, 0}, 0), L"http://example.test/page?q=1");
  EXPECT_EQ(Capture(3, POINT{0, 0}, 1), L"");  // no "netscape" service
}

TEST_F(GetText, IntoATextVariable) {
  POINT at = ListLine(0);
  Ev get{EventKind::GetText,
         0,
         2,
         0,
         static_cast<std::int16_t>(at.x),
         static_cast<std::int16_t>(at.y),
         0,
         0,
         0};
  get.z = 2;  // text entry 3
  ASSERT_EQ(qvtest::RunEvents(tmp.path(), {get,
                                           {EventKind::FolderCreate, 0, 0, 0, 0, 0, 0, 0, 0,
                                            qvtest::TwoPaths(qvtest::Sj(tmp.path()), "{s3}")}}),
            0);
  EXPECT_TRUE(fs::is_directory(tmp.path() / L"一行目"));
}

}  // namespace
