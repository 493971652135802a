#include "platform/sim_desktop.h"

#include <gtest/gtest.h>

#include <limits>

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

// The pixel at the largest coordinates and a fill over the whole int range: no arithmetic on
// the corners may overflow (the sanitizer build checks).
TEST(SimDesktop, PixelsAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  SimDesktop d;
  d.screenWidth = 4;
  d.screenHeight = 3;
  for (const Point p : {Point{0, kMax}, Point{kMax, 0}, Point{kMax, kMax}, Point{kMin, 0}})
    d.SetPixel(p.x, p.y, 5);
  EXPECT_EQ(d.CopyScreenRect(0, 0, 4, 3), std::vector<std::uint32_t>(12, 0));
  d.FillRect({kMin, kMin, kMax, kMax}, 7);
  EXPECT_EQ(d.CopyScreenRect(0, 0, 4, 3), std::vector<std::uint32_t>(12, 7));
  d.FillRect({kMax, kMax, kMin, kMin}, 9);  // empty
  EXPECT_EQ(d.Pixel(3, 2), 7u);
}

// Finding by handle stays right through every change of the list: appending, Z-order moves,
// closing, windows that appear and close by timed changes, and two windows of one handle.
TEST(SimDesktop, FindByHandleFollowsEveryChangeOfTheList) {
  SimDesktop d;
  const Hwnd a = d.AddWindow({.title = "A"});
  const Hwnd b = d.AddWindow({.title = "B"});
  const Hwnd c = d.AddWindow({.handle = 900, .title = "C"});
  d.AddWindow({.handle = 900, .title = "C2"});  // a second of the same handle: the first wins
  const auto title = [&](Hwnd h) {
    const SimWindow* w = d.Find(h);
    return w ? w->title : std::string("-");
  };
  EXPECT_EQ(title(a) + title(b) + title(c) + title(0) + title(1), "ABC--");
  d.SetForegroundWindow(c);
  d.SetWindowPos(a, win::HWND_BOTTOM, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  EXPECT_EQ(title(a) + title(b) + title(c), "ABC");
  d.PostMessageA(b, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(title(a) + title(b) + title(c), "A-C");
  d.timedChanges.push_back({.atMs = 10,
                            .kind = SimTimedChange::Kind::WindowAppears,
                            .window = {.handle = 777, .title = "N"}});
  d.timedChanges.push_back({.atMs = 20, .kind = SimTimedChange::Kind::WindowCloses, .handle = c});
  d.AdvanceTo(10);
  EXPECT_EQ(title(777) + title(a) + title(c), "NAC");
  d.AdvanceTo(20);
  EXPECT_EQ(title(777) + title(a) + title(c), "NA-");  // both windows of handle 900 closed
  d.windows[0].title = "edited";                       // a direct edit of a window keeps its place
  EXPECT_EQ(title(777), "edited");
}

// Timed changes are applied in time order, ties in the order they were added, also when
// more are added between steps, each exactly once.
TEST(SimDesktop, TimedChangesAddedBetweenStepsKeepTheirOrder) {
  SimDesktop d;
  std::vector<int> order;
  const auto key = [](std::uint64_t at, int k) {
    return SimTimedChange{.atMs = at, .kind = SimTimedChange::Kind::KeyDown, .key = k};
  };
  d.timedChanges = {key(300, 3), key(100, 1), key(300, 4), key(200, 2)};
  const auto step = [&](std::uint64_t ms) {
    d.AdvanceTo(ms);
    order.assign(d.keysDown.begin(), d.keysDown.end());
  };
  step(150);
  EXPECT_EQ(order, (std::vector<int>{1}));
  d.timedChanges = {key(250, 5), key(120, 6)};  // one already past: applied at the next step
  step(260);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 6}));
  d.timedChanges.push_back({.atMs = 300, .kind = SimTimedChange::Kind::KeyUp, .key = 3});
  step(300);  // down 3, down 4, then the later-added up 3
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5, 6}));
  EXPECT_TRUE(d.timedChanges.empty());
}

}  // namespace
}  // namespace qv
