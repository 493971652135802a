#include "platform/sim_desktop.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SimDesktop, ZOrderFollowsForegroundAndBottom) {
  SimDesktop d;
  Hwnd a = d.AddWindow({.title = "A"});
  Hwnd b = d.AddWindow({.title = "B"});
  EXPECT_EQ(d.EnumWindows(), (std::vector<Hwnd>{a, b}));
  d.SetForegroundWindow(b);
  EXPECT_EQ(d.EnumWindows(), (std::vector<Hwnd>{b, a}));
  d.SetWindowPos(b, win::HWND_BOTTOM, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  EXPECT_EQ(d.EnumWindows(), (std::vector<Hwnd>{a, b}));
}

TEST(SimDesktop, FindFilesMatchesWildcardsInTheLastPart) {
  SimDesktop d;
  d.AddDirectory("C:\\w");
  d.AddFile("C:\\w\\a.txt");
  d.AddFile("C:\\w\\b.TXT");
  d.AddFile("C:\\w\\c.log");
  auto m = d.FindFiles("C:\\w\\*.txt");
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].name, "a.txt");
  EXPECT_EQ(m[1].name, "b.TXT");
}

TEST(SimDesktop, TraceStampsTheSimulatedTime) {
  SimDesktop d;
  d.AdvanceMs(300);
  d.SetCursorPos(5, 6);
  ASSERT_EQ(d.trace.size(), 1u);
  EXPECT_EQ(d.trace[0], "300 SetCursorPos 5 6");

  // With a sink the lines stream out and nothing is kept (a dry run of hours stays flat).
  std::vector<std::string> streamed;
  d.onTrace = [&](const std::string& line) { streamed.push_back(line); };
  d.SetCursorPos(7, 8);
  EXPECT_EQ(streamed, (std::vector<std::string>{"300 SetCursorPos 7 8"}));
  EXPECT_EQ(d.trace.size(), 1u);
}

TEST(SimDesktop, TheCursorStaysOnTheScreen) {
  struct Case {
    Point set, moveBy, after;
  };
  const Case cases[] = {
      {{2000, -50}, {-10, 10}, {1013, 10}},  // clamped first: the move starts from the edge
      {{-5, 900}, {5, -5}, {5, 762}},
      {{100, 100}, {5000, 5000}, {1023, 767}},
  };
  for (const Case& c : cases) {
    SimDesktop d;
    d.SetCursorPos(c.set.x, c.set.y);
    d.mouse_event(win::MOUSEEVENTF_MOVE, c.moveBy.x, c.moveBy.y, 0, 0);
    EXPECT_EQ(d.GetCursorPos(), c.after);
  }
  SimDesktop d;
  d.timedChanges.push_back(
      {.atMs = 10, .kind = SimTimedChange::Kind::CursorMoves, .cursor = Point{-3, 5000}});
  d.AdvanceTo(10);
  EXPECT_EQ(d.GetCursorPos(), (Point{0, 767}));
}

TEST(SimDesktop, PixelsAreTheScreensOnly) {
  SimDesktop d;
  d.screenWidth = 1920;
  d.screenHeight = 1080;
  d.FillRect({-10, -10, 5000, 5000}, 7);  // clipped to the screen
  d.SetPixel(1919, 1079, 9);
  d.SetPixel(1920, 0, 5);  // off the screen: not kept
  EXPECT_EQ(d.Pixel(0, 0), 7u);
  EXPECT_EQ(d.Pixel(1919, 1079), 9u);
  EXPECT_EQ(d.Pixel(1920, 0), 0u);
  // A square partly off the screen reads 0 there.
  EXPECT_EQ(d.CopyScreenRect(1918, 1078, 3, 2), (std::vector<std::uint32_t>{7, 7, 0, 7, 9, 0}));
  EXPECT_EQ(d.CopyScreenRect(-1, -1, 2, 2), (std::vector<std::uint32_t>{0, 0, 0, 7}));
  // A smaller screen keeps what still lies on it.
  d.screenWidth = 10;
  d.screenHeight = 10;
  EXPECT_EQ(d.Pixel(9, 9), 7u);
  EXPECT_EQ(d.Pixel(1919, 1079), 0u);
}

}  // namespace
}  // namespace qv
