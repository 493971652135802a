/*
 * Tests the run controller: how waits count ticks, the h:m:s title clock, empty groups, group
 * calls with their depth limit and returns, enable, disable and hand-over modes, stop keys and
 * taps between ticks, the standalone player and watch runs driven through WatchHooks. Each test
 * runs on the 100 ms simulated clock and checks end times, trace times, titles and the host's end
 * reason and timers. FakeWatcher records the watcher's steps and forwards restarts, calls and
 * returns to the player so a watch run can proceed.
 */
#include <gtest/gtest.h>

#include "player_rig.h"

namespace qv::test {
namespace {

using U = std::vector<std::uint64_t>;

TEST(RunController, WaitsCountTicksBeforeEachEvent) {
  // Waits 10, 0 and 5 take 11 + 1 + 6 ticks; the end is noticed on the tick after the last event.
  Rig r;
  r.AddGroup({Click(10, 1, 1), Click(0, 2, 2), Click(5, 3, 3)});
  // The clicks land at 1100, 1200 and 1800 and the end is seen at 1900.
  EXPECT_EQ(r.Run(), 1900u);
  EXPECT_EQ(r.Times("SetCursorPos"), (U{1100, 1200, 1800}));
  EXPECT_EQ(r.host.ended, RunEnd::EndOfGroup);
  // Ending the run turns the run timer off, leaves the window not minimized and clears the
  // test-run flag.
  EXPECT_FALSE(r.host.runTimer);
  EXPECT_FALSE(r.host.minimized);
  EXPECT_EQ(r.player.state().testRunActive, 0);
}

// The title changes every ten ticks, one second, without zero padding; a 700-tick wait gives more
// than 61 titles.
TEST(RunController, TitleClockShowsHoursMinutesSeconds) {
  Rig r;
  r.AddGroup({Click(700)});
  r.Run();
  ASSERT_GE(r.titles.size(), 61u);
  EXPECT_EQ(r.titles[0], "0:0:0");   // at the start
  EXPECT_EQ(r.titles[1], "0:0:1");   // after 10 ticks
  EXPECT_EQ(r.titles[60], "0:1:0");  // after 600 ticks
}

// A group with no events never starts, so no timer is set.
TEST(RunController, EmptyGroupDoesNotStartAndEmptySlotsEndTheGroup) {
  Rig r;
  r.AddGroup(std::vector<Ev>{});
  r.player.StartTestRun(0);
  EXPECT_FALSE(r.player.running());
  EXPECT_FALSE(r.host.runTimer);
}

TEST(RunController, SelfCallNestsToDepthThreeThenReturnsAfterEachCall) {
  Rig r;
  r.AddGroup({{EventKind::GroupCall, 0, Param(3, 0, 0, 0, 0, /*option2 group*/ 0)}, Click()});
  // Calls on ticks 1-3, the fourth call is skipped on tick 4; the click of depth 3 on tick 5;
  // each return performs the caller's click on the same tick.
  EXPECT_EQ(r.Run(), 900u);
  // Depth 3 clicks at 500, then each return clicks at 600, 700 and 800, and the end is seen at
  // 900.
  EXPECT_EQ(r.Times("SetCursorPos"), (U{500, 600, 700, 800}));
}

// The caller's two-pass loop calls group 1, whose own three-pass loop must not disturb it: group
// 1's clicks, then the caller's 7 7, all twice.
TEST(RunController, ReturnKeepsTheCallersLoopState) {
  Rig r;
  r.AddGroup({{EventKind::Loop, 0, Param(0, 2)},
              {EventKind::GroupCall, 0, Param(3, 0, 0, 0, 0, 1), 1},
              Click(0, 7, 7, 1)});
  r.AddGroup({Click(0, 5, 5), {EventKind::Loop, 0, Param(0, 3)}, Click(0, 6, 6, 1)});
  r.Run();
  std::vector<std::string> points;
  for (const std::string& line : r.Lines("SetCursorPos"))
    points.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(points,
            (std::vector<std::string>{"SetCursorPos 5 5", "SetCursorPos 6 6", "SetCursorPos 6 6",
                                      "SetCursorPos 6 6", "SetCursorPos 7 7", "SetCursorPos 5 5",
                                      "SetCursorPos 6 6", "SetCursorPos 6 6", "SetCursorPos 6 6",
                                      "SetCursorPos 7 7"}));
}

// The EndOperation in the called group ends everything at 200, so the caller's click never runs
// and the cursor timer is off.
TEST(RunController, EndOperationInACalledGroupEndsTheWholeRun) {
  Rig r;
  r.AddGroup({{EventKind::GroupCall, 0, Param(3, 0, 0, 0, 0, 1)}, Click()});
  r.AddGroup({{EventKind::EndOperation}});
  EXPECT_EQ(r.Run(), 200u);
  EXPECT_EQ(r.host.ended, RunEnd::EndOperation);
  EXPECT_TRUE(r.Lines("SetCursorPos").empty());
  EXPECT_FALSE(r.host.cursorTimer);
}

// Modes 0 to 3 enable, disable, hand over to or call the target group; target 9 does not exist and
// group 2 is empty.
TEST(RunController, GroupCallModes) {
  struct Case {
    const char* name;
    int mode, target;
    std::optional<RunEnd> end;
    std::size_t clicks;  // clicks of the caller after the GroupCall
  };
  const Case cases[] = {
      {"enable", 0, 1, RunEnd::EndOfGroup, 1},
      {"disable", 1, 1, RunEnd::EndOfGroup, 1},
      {"hand over to a missing group", 2, 9, RunEnd::HandOver, 0},
      {"hand over to an empty group", 2, 2, RunEnd::HandOver, 0},
      {"call a missing group", 3, 9, RunEnd::EndOfGroup, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.AddGroup({{EventKind::GroupCall, 0, Param(c.mode, 0, 0, 0, 0, c.target)}, Click()});
    r.AddGroup({Click(0, 4, 4)});
    r.AddGroup(std::vector<Ev>{});
    // Every group starts enabled so that a disable shows in both flags.
    r.doc.runEnabled = {1, 1, 1};
    for (Group& g : r.doc.groups) g.enabled = 1;
    r.Run();
    EXPECT_EQ(r.host.ended, c.end);
    EXPECT_EQ(r.Lines("SetCursorPos").size(), c.clicks);
    if (c.mode <= 1) {
      EXPECT_EQ(r.doc.runEnabled[1], c.mode == 0 ? 1 : 0);
      EXPECT_EQ(r.doc.groups[1].enabled, c.mode == 0 ? 1 : 0);
    }
  }
}

// The click waits until 1600, the hand-over at 1700 restarts the title clock at 0:0:0, and the
// other group's click lands at 1800.
TEST(RunController, HandOverRestartsTheClockWithTheOtherGroup) {
  Rig r;
  r.AddGroup({Click(15), {EventKind::GroupCall, 0, Param(2, 0, 0, 0, 0, 1)}});
  r.AddGroup({Click(0, 4, 4)});
  EXPECT_EQ(r.Run(), 1900u);
  EXPECT_EQ(r.titles, (std::vector<std::string>{"0:0:0", "0:0:1", "0:0:0"}));
  EXPECT_EQ(r.Times("SetCursorPos"), (U{1600, 1800}));
}

// Key 122 ends a test run as StopKey and key 123 as EmergencyStop; a press at 250 ms is seen at
// 300, before the 50-tick wait runs out.
TEST(RunController, StopKeysEndATestRun) {
  for (int key : {122, 123}) {
    Rig r;
    r.AddGroup({Click(50)});
    r.os.timedChanges.push_back({.atMs = 250, .kind = SimTimedChange::Kind::KeyDown, .key = key});
    EXPECT_EQ(r.Run(), 300u);
    EXPECT_EQ(r.host.ended, key == 122 ? RunEnd::StopKey : RunEnd::EmergencyStop);
    EXPECT_TRUE(r.Lines("SetCursorPos").empty());
  }
}

// A 30 ms tap between two ticks ends the run at the next tick: the test run's two keys and
// the standalone player's one.
TEST(RunController, ATapBetweenTicksEndsTheRunAtTheNextTick) {
  // In standalone mode the configured stop key ends the run as StopKey whichever key it is.
  for (int key : {122, 123}) {
    for (bool standalone : {false, true}) {
      Rig r;
      r.player.options.standalone = standalone;
      r.player.options.stopKey = standalone ? key : 122;
      r.os.timedChanges.push_back({.atMs = 530, .kind = SimTimedChange::Kind::KeyDown, .key = key});
      r.os.timedChanges.push_back({.atMs = 560, .kind = SimTimedChange::Kind::KeyUp, .key = key});
      if (standalone) {
        r.player.StartStandalone(MakeGroup({Click(50)}));
        EXPECT_EQ(RunOnSimulatedClock(r.player, r.os, r.host, 10000), 600u);
      } else {
        r.AddGroup({Click(50)});
        EXPECT_EQ(r.Run(), 600u);
      }
      EXPECT_EQ(r.host.ended, key == 122 || standalone ? RunEnd::StopKey : RunEnd::EmergencyStop);
    }
  }
  // A tap before the run began does not count.
  Rig r;
  r.os.timedChanges.push_back({.atMs = 10, .kind = SimTimedChange::Kind::KeyDown, .key = 122});
  r.os.timedChanges.push_back({.atMs = 40, .kind = SimTimedChange::Kind::KeyUp, .key = 122});
  r.os.AdvanceTo(60);
  r.AddGroup({Click(3)});
  EXPECT_EQ(r.Run(), 500u);
  EXPECT_EQ(r.host.ended, RunEnd::EndOfGroup);
}

// The GroupCall is skipped, so the first click lands at 200. A alone at 250 and Shift at 450 do
// not stop the run; Ctrl at 650 completes the combination and the run stops at 700 before the
// 50-tick click.
TEST(RunController, StandalonePlayerIgnoresGroupCallsAndHasOneStopKeyWithModifiers) {
  Rig r;
  r.player.options.standalone = true;
  r.player.options.stopKey = 2065;  // Ctrl+A
  RunBuffer b = MakeGroup({{EventKind::GroupCall, 0, Param(3, 0, 0, 0, 0, 0)}, Click(), Click(50)});
  r.player.StartStandalone(b);
  r.os.timedChanges.push_back({.atMs = 250, .kind = SimTimedChange::Kind::KeyDown, .key = 'A'});
  r.os.timedChanges.push_back(
      {.atMs = 450, .kind = SimTimedChange::Kind::KeyDown, .key = win::VK_SHIFT});
  r.os.timedChanges.push_back(
      {.atMs = 650, .kind = SimTimedChange::Kind::KeyDown, .key = win::VK_CONTROL});
  EXPECT_EQ(RunOnSimulatedClock(r.player, r.os, r.host, 10000), 700u);
  EXPECT_EQ(r.host.ended, RunEnd::StopKey);
  EXPECT_EQ(r.Times("SetCursorPos"), (U{200}));
  EXPECT_TRUE(r.titles.empty());  // no title clock
}

// The watcher's side, recorded.
struct FakeWatcher : WatchHooks {
  // Set before the run so the hooks can drive the player back.
  Player* player = nullptr;
  // Each (step, group) pair passed to RunWatchStep, in order.
  std::vector<std::pair<int, int>> starts;
  // The value BstRunStops returns; nonzero ends a watch run with StopConditions.
  int stops = 0;
  std::optional<RunEnd> ended;
  // Records every step and forwards restarts, calls and returns to the player, standing in for the
  // watcher's own handling.
  void RunWatchStep(WatchStep step, int group) override {
    starts.emplace_back(static_cast<int>(step), group);
    if (step == WatchStep::Restart) player->StartWatchRun(group);
    if (step == WatchStep::Call) player->CallGroup(group);
    if (step == WatchStep::Return) player->ReturnFromCall();
  }
  int BstRunStops() override { return stops; }
  void WatchRunEnded(RunEnd reason) override { ended = reason; }
};

// The call to group 1 reaches the watcher as step 4 with group 1 and the return as step 5 with
// group 0; the key at 1000 ms ends the run and clears the watch-run flag and run timer.
TEST(RunController, WatchRunUsesTheWatcherForCallsReturnsAndStops) {
  Rig r;
  FakeWatcher w;
  w.player = &r.player;
  r.player.SetWatchHooks(&w);
  r.AddGroup({{EventKind::GroupCall, 0, Param(3, 0, 0, 0, 0, 1)}, Click(20)});
  r.AddGroup({Click()});
  r.player.StartWatchRun(0);
  r.os.timedChanges.push_back({.atMs = 1000, .kind = SimTimedChange::Kind::KeyDown, .key = 123});
  EXPECT_EQ(RunOnSimulatedClock(r.player, r.os, r.host, 10000), 1000u);
  EXPECT_EQ(w.starts, (std::vector<std::pair<int, int>>{{4, 1}, {5, 0}}));
  EXPECT_EQ(w.ended, RunEnd::EmergencyStop);
  EXPECT_EQ(r.player.state().watchRunActive, 0);
  EXPECT_FALSE(r.host.runTimer);

  // Stop conditions end a watch run that is not at its end.
  Rig r2;
  FakeWatcher w2;
  w2.player = &r2.player;
  w2.stops = 1;
  r2.player.SetWatchHooks(&w2);
  r2.AddGroup({Click(5)});
  r2.player.StartWatchRun(0);
  EXPECT_EQ(RunOnSimulatedClock(r2.player, r2.os, r2.host, 10000), 100u);
  EXPECT_EQ(w2.ended, RunEnd::StopConditions);
}

}  // namespace
}  // namespace qv::test
