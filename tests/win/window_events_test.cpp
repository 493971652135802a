// The window events and MenuSelect, run by the player against the test program's window
// and checked through that window's own state.
#include <gtest/gtest.h>

#include "player_util.h"

namespace {

using qv::EventKind;
using qvtest::Ev;

class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    title = qvtest::UniqueTitle(L"QvTarget");
    // The title goes in quotes as a single argument because UniqueTitle puts spaces into it.
    target.emplace(qvtest::ProgramDir() + L"testwin.exe", L"\"" + title + L"\"");
    h = qvtest::WaitForWindow(title);
    ASSERT_NE(h, nullptr);
    // The events carry the title as narrow text, converted once here from the wide title that the
    // window lookups use.
    sjisTitle = qv::SjisFromWide(title);
  }
  // An event of `kind` on the window found by its exact title.
  Ev On(EventKind kind, std::int16_t option2 = 0, std::int16_t x = 0, std::int16_t y = 0) {
    return Ev{kind, 0, 1, option2, x, y, 0, 0, 0, sjisTitle};
  }
  // The player's exit code, which every test expects to be 0; its files go in this test's own
  // temporary folder.
  long Run(std::vector<Ev> events) { return qvtest::RunEvents(tmp.path(), events); }
  // It is read fresh on each call, so the WaitFor predicates see the position after the player has
  // moved the window.
  RECT Rect() {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  }

  // Members end in reverse order, so the target process is ended before this folder is removed.
  qvtest::TempDir tmp;
  std::wstring title;
  std::string sjisTitle;
  std::optional<qvtest::Process> target;
  HWND h = nullptr;
};

TEST_F(WindowEvents, MinimiseMaximiseRestoreAndToFrontRestoringFirst) {
  ASSERT_EQ(Run({On(EventKind::WindowMinimize)}), 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return IsIconic(h) != FALSE; }));

  ASSERT_EQ(Run({On(EventKind::WindowToFront)}), 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return !IsIconic(h) && GetForegroundWindow() == h; }));

  ASSERT_EQ(Run({On(EventKind::WindowMaximize)}), 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return IsZoomed(h) != FALSE; }));
  ASSERT_EQ(Run({On(EventKind::WindowRestore)}), 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return !IsZoomed(h) && !IsIconic(h); }));
}

TEST_F(WindowEvents, MoveAndResizeWithTheirClamps) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // Both coordinates are out of range: x is expected to clamp to 0 and y to 16 pixels above the
  // screen's bottom edge.
  ASSERT_EQ(Run({On(EventKind::WindowMove, 0, -50, 5000)}), 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return Rect().left == 0 && Rect().top == sh - 16; }))
      << Rect().left << "," << Rect().top;

  // The second move has option2 1 and is expected to add to the first: 100+10 gives 110 and 120-20
  // gives 100.
  ASSERT_EQ(Run({On(EventKind::WindowMove, 0, 100, 120), On(EventKind::WindowMove, 1, 10, -20)}),
            0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return Rect().left == 110 && Rect().top == 100; }))
      << Rect().left << "," << Rect().top;

  ASSERT_EQ(Run({On(EventKind::WindowResize, 0, 300, 200)}), 0);
  EXPECT_TRUE(qvtest::WaitFor(
      [&] { return Rect().right - Rect().left == 300 && Rect().bottom - Rect().top == 200; }));
  // The resize is relative: 300+5000 is clamped to the screen width, and 200-50 gives a height of
  // 150.
  ASSERT_EQ(Run({On(EventKind::WindowResize, 1, 5000, -50)}), 0);
  EXPECT_TRUE(qvtest::WaitFor([&] {
    return Rect().right - Rect().left == sw && Rect().bottom - Rect().top == 150;
  })) << Rect().right - Rect().left
      << "x" << Rect().bottom - Rect().top;
  // The position is kept by a resize.
  EXPECT_EQ(Rect().left, 110);
}

TEST_F(WindowEvents, ToBackPutsTheWindowBehindAnother) {
  std::wstring otherTitle = qvtest::UniqueTitle(L"QvOther");
  qvtest::Process other(qvtest::ProgramDir() + L"testwin.exe", L"\"" + otherTitle + L"\"");
  HWND o = qvtest::WaitForWindow(otherTitle);
  ASSERT_NE(o, nullptr);
  // Walks down the Z order from a through the windows below it, so b is found only if it lies
  // beneath a.
  auto above = [](HWND a, HWND b) {  // a comes before b in Z order
    for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
      if (w == b) return true;
    return false;
  };
  SetForegroundWindow(h);
  // The window is raised first, so the later check shows that the event, not the start state, put
  // it behind.
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(qvtest::WaitFor([&] { return GetForegroundWindow() == h && above(h, o); }));
  ASSERT_EQ(Run({On(EventKind::WindowToBack)}), 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return above(o, h); }));
}

TEST_F(WindowEvents, MenuSelectReachesTheCommandHandlerAndCloseEndsTheWindow) {
  // Command 4321 is stored as 4 thousands and 321; the window is found by its class.
  ASSERT_EQ(Run({{EventKind::MenuSelect, 0, 0, 0, 4, 321, 0, 0, 0, "QvTestWin"}}), 0);
  // The test window answers WM_APP with the command it received; WaitFor allows for the command
  // arriving after the player has ended.
  EXPECT_TRUE(qvtest::WaitFor([&] { return SendMessageW(h, WM_APP, 0, 0) == 4321; }));

  ASSERT_EQ(Run({On(EventKind::WindowClose)}), 0);
  EXPECT_TRUE(qvtest::WaitFor([&] { return !IsWindow(h); }));
  // Closing the window is expected to end the test program with exit code 0; -1 would mean it is
  // still running.
  EXPECT_EQ(target->Wait(5000), 0);
}

TEST_F(WindowEvents, ColorSearchMovesTheCursorToTheThirdRowAndColumn) {
  SetForegroundWindow(h);
  // Client point (200,150) is where the test program paints cell (0,0) of its pattern.
  POINT origin{200, 150};
  ClientToScreen(h, &origin);
  // The pixel is polled before searching, so the search does not run before the window has
  // painted.
  ASSERT_TRUE(qvtest::WaitFor([&] {
    HDC dc = GetDC(nullptr);
    COLORREF c = GetPixel(dc, origin.x, origin.y);
    ReleaseDC(nullptr, dc);
    return c == qvtest::PatternColour(0, 0);
  }));
  Ev search{EventKind::ColorSearch,
            0,
            0,
            0,
            static_cast<std::int16_t>(origin.x + 20),
            static_cast<std::int16_t>(origin.y - 30)};
  qv::GroupFile f = qvtest::MakeGroupFile({search}, 0, false);
  // The 16 entries are filled row by row at index 4r+c; for example r=1, c=2 is index 6, colour
  // RGB(140, 90, 140).
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      f.run.slots[0].colorPattern[static_cast<std::size_t>(4 * r + c)] =
          static_cast<std::int32_t>(qvtest::PatternColour(r, c));
  // The cursor is parked at (5,5), so its final position can only come from the search.
  SetCursorPos(5, 5);
  ASSERT_EQ(qvtest::RunGroupFile(tmp.path(), f), 0);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, origin.x + 2);
  EXPECT_EQ(cursor.y, origin.y + 2);
}

}  // namespace
