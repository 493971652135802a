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

}  // namespace
}  // namespace qv
