/*
 * Tests the player's flow control (count, elapsed-time, clock, window and endless loops, if/else
 * branches with all/any and message-box conditions, labels and special waits) by building groups
 * in code, running them on a Rig and reading the simulated desktop's trace. The simulated clock
 * ticks every 100 ms, so every expected time is a tick number times 100. A left click's
 * SetCursorPos line marks the tick on which an event ran. The small builders below put an event's
 * own settings in parameter set 0 and a branch's conditions in the sets after it.
 */
#include <gtest/gtest.h>

#include <set>

#include "player_rig.h"

namespace qv::test {
namespace {

using U = std::vector<std::uint64_t>;

// Builds a Loop event with no wait whose parameter set 0 holds option1 and x, y, z, a in Param's
// order; depth becomes the loop's own loopDepth and branchDepth stays 0. The tests below use
// option1 0 for a count in x, 1 for an elapsed time, 2 for a clock range, 3 for an endless loop
// and 4 for a window loop.
Ev Loop(int option1, int x, std::uint8_t depth = 0, int y = 0, int z = 0, int a = 0) {
  return Ev{EventKind::Loop, 0, Param(option1, x, y, z, a), depth};
}

// A Branch or BranchEnd; `conditions` fill parameter sets 1.. in order.
Event BranchEvent(EventKind kind, int match, std::uint8_t branchDepth,
                  std::vector<EventParam> conditions = {}, std::uint8_t loopDepth = 0) {
  // Parameter set 0 holds only the match mode; the cases below use 0 for all conditions and 1 for
  // any.
  Event e = MakeEvent(Ev{kind, 0, Param(match), loopDepth, branchDepth});
  // Condition i goes to set i + 1, so the conditions must number fewer than the params array
  // holds.
  for (std::size_t i = 0; i < conditions.size(); ++i) e.params[i + 1] = conditions[i];
  return e;
}

// Number entry z compared with the value x (option2 0 equal).
EventParam NumberIs(int entry, int value) {
  // Category 1 with the value in x and the entry in z; the seventh Param argument, set to 1 in a
  // case below, negates it.
  return Param(1, value, 0, entry);
}
// Text entry z contains the set's text.
EventParam TextContains(int entry, std::string_view text) {
  // The cases below show that an empty text never matches, even under any.
  return Param(2, 0, 0, entry, 0, 1, 0, 0, text);
}

// Three iterations of two clicks give six placements, one per tick from 100 ms, so setting up the
// loop costs no tick of its own.
TEST(Loops, CountLoopRunsItsBodyFromTheTickItIsReached) {
  Rig r;
  r.AddGroup({Loop(0, 3), Click(0, 1, 1, 1), Click(0, 2, 2, 1)});
  r.Run();
  EXPECT_EQ(r.Times("SetCursorPos"), (U{100, 200, 300, 400, 500, 600}));
}

// A count of 0 runs the body once, like 1: the body click and the trailing depth-0 click make two
// placements.
TEST(Loops, CountsZeroAndOneRunTheBodyOnce) {
  for (int count : {0, 1}) {
    Rig r;
    r.AddGroup({Loop(0, count), Click(0, 1, 1, 1), Click()});
    r.Run();
    EXPECT_EQ(r.Lines("SetCursorPos").size(), 2u);
  }
}

// The first click runs at 100, both iterations of the body at 200 and 300, and the end of the
// group is noticed one tick later at 400.
TEST(Loops, ALoopAtTheEndOfTheGroupStillRepeats) {
  Rig r;
  r.AddGroup({Click(), Loop(0, 2), Click(0, 5, 5, 1)});
  EXPECT_EQ(r.Run(), 400u);
  EXPECT_EQ(r.Times("SetCursorPos"), (U{100, 200, 300}));
}

// The second loop is set up on the tick after the first, so the only click, at depth 2, lands at
// 200.
TEST(Loops, TwoLoopsInARowAreSetUpOnTwoTicks) {
  Rig r;
  r.AddGroup({Loop(0, 1), Loop(0, 1, 1), Click(0, 0, 0, 2)});
  r.Run();
  EXPECT_EQ(r.Times("SetCursorPos"), (U{200}));
}

// A Branch with no condition sets is taken here, and it is handled on the same tick as the loop
// set up before it, so the click lands at 100.
TEST(Loops, ALoopFollowedByABranchHandlesTheBranchInTheSamePass) {
  Rig r;
  r.AddGroup(MakeGroup(std::vector<Event>{MakeEvent(Loop(0, 1)),
                                          BranchEvent(EventKind::Branch, 0, 0, {}, 1),
                                          MakeEvent(Click(0, 0, 0, 1, 1))}));
  r.Run();
  EXPECT_EQ(r.Times("SetCursorPos"), (U{100}));
}

// Each click waits 99 ticks and so lands every 10 s; the loop is checked when its body ends, so
// six clicks run before one minute has passed.
TEST(Loops, ElapsedTimeLoopEndsWhenTheMinutesHavePassed) {
  Rig r;
  r.AddGroup({Loop(1, 0, 0, 1), Click(99, 0, 0, 1)});  // until 0 h 1 min
  r.Run();
  // Clicks at 10 s, 20 s, ... 60 s; the end of the body after minute 1 ends the loop.
  EXPECT_EQ(r.Lines("SetCursorPos").size(), 6u);
}

TEST(Loops, TimeRangeLoopFollowsTheClock) {
  Rig r;
  // The simulated wall clock starts at 9:00, which the clock-range loop compares against.
  r.os.startTime.hour = 9;
  r.os.startTime.minute = 0;
  r.AddGroup({Loop(2, 9, 0, 0, 9, 1), Click(300, 0, 0, 1)});  // while 9:00 <= now < 9:01
  r.Run();
  EXPECT_EQ(r.Lines("SetCursorPos").size(), 2u);  // at 30.1 s and 60.2 s; 9:01 ends it
}

// Only the two visible windows are visited; the hidden one between them is skipped.
TEST(Loops, WindowLoopVisitsEveryQualifyingWindowIntoTheEntry) {
  Rig r;
  r.os.AddWindow({.className = "A"});
  r.os.AddWindow({.className = "Hidden", .visible = false});
  r.os.AddWindow({.className = "B"});
  r.AddGroup({Loop(4, 0, 0, 0, 5), Click(0, 0, 0, 1)});
  r.Run();
  EXPECT_EQ(r.Lines("SetCursorPos").size(), 2u);
  // Entry 5 is left in window mode 2 with the class name of the last visited window.
  EXPECT_EQ(r.vars.windowMode[5], 2);
  EXPECT_EQ(r.vars.windowText[5].str(), "B");
  // Each visit reports one change of type 3 to entry 5.
  EXPECT_EQ(r.variableChanges, (std::vector<std::pair<int, int>>{{3, 5}, {3, 5}}));
}

// The body is a single Data event with no wait, so the loop never yields on its own; the per-tick
// bound keeps each tick finite and the key pressed at 1000 ms ends the run on that tick. The
// depth-0 click after the loop is never reached.
TEST(Loops, InstantOnlyEndlessLoopIsBoundedPerTickAndStillStops) {
  Rig r;
  r.AddGroup({Loop(3, 0), Ev{EventKind::Data, 0, Param(0), 1}, Click(50)});
  r.os.timedChanges.push_back({.atMs = 1000, .kind = SimTimedChange::Kind::KeyDown, .key = 122});
  EXPECT_EQ(r.Run(), 1000u);
  EXPECT_EQ(r.host.ended, RunEnd::StopKey);
  EXPECT_TRUE(r.Lines("SetCursorPos").empty());
}

// The 1500 instant iterations spill past the first tick's bound into the second tick, and the
// click that follows still runs on that second tick, at 200.
TEST(Loops, WorkBeyondThePassBoundContinuesOnTheNextTick) {
  Rig r;
  r.AddGroup({Loop(0, 1500), Ev{EventKind::Data, 0, Param(0), 1}, Click()});
  r.Run();
  EXPECT_EQ(r.Times("SetCursorPos"), (U{200}));
}

// Group 0 calls group 1 (sixth Param argument 1) on the first tick; the 5000 additions spread over
// ticks until 700, when the return runs the caller's click on the same tick, and the end is seen
// at 800.
TEST(Loops, ThePassBoundNeverEndsAGroupOrACall) {
  // A long count loop as the last thing of a called group: the bound spreads it over ticks,
  // the call returns only when all its iterations are done.
  Rig r;
  r.AddGroup({{EventKind::GroupCall, 0, Param(3, 0, 0, 0, 0, 1)}, Click(0, 7, 7)});
  r.AddGroup({Loop(0, 5000), Ev{EventKind::Data, 0, Param(0, 1, 0, 0, 0, /*add*/ 1), 1}});
  EXPECT_EQ(r.Run(), 800u);
  EXPECT_EQ(r.vars.numbers[0], 5000);
  EXPECT_EQ(r.Times("SetCursorPos"), (U{700}));
  EXPECT_EQ(r.host.ended, RunEnd::EndOfGroup);

  // An endless instant loop at the end of the group runs until something stops it.
  Rig endless;
  endless.AddGroup({Loop(3, 0), Ev{EventKind::Data, 0, Param(0), 1}});
  // With a limit of 3000 ms the simulated run stops at the limit with the player still running and
  // no end reported.
  EXPECT_EQ(endless.Run(0, 3000), 3000u);
  EXPECT_TRUE(endless.player.running());
  EXPECT_FALSE(endless.host.ended.has_value());
}

// The loop body fills every slot up to the last one of a 50- or 100-event group; both iterations
// must still run, giving 2 * (size - 1) clicks, before the group ends normally.
TEST(Loops, ALoopEndingAtTheLastSlotOfAFullGroupRepeats) {
  for (int size : {50, 100}) {
    SCOPED_TRACE(size);
    Rig r;
    std::vector<Ev> events{Loop(0, 2)};
    for (int i = 1; i < size; ++i) events.push_back(Click(0, i, i, 1));
    r.AddGroup(events);
    r.Run();
    EXPECT_EQ(r.Lines("SetCursorPos").size(), static_cast<std::size_t>(2 * (size - 1)));
    EXPECT_EQ(r.host.ended, RunEnd::EndOfGroup);
  }
}

// A BranchEnd at branch depth 1 separates the two clauses: value 1 runs click 1, value 0 runs
// click 2, and either way the depth-0 click follows at 200, so the skipped clause costs no tick.
TEST(Branches, IfElseRunsExactlyOneClause) {
  for (int value : {1, 0}) {
    Rig r;
    r.vars.numbers[0] = value;
    r.AddGroup(MakeGroup(
        std::vector<Event>{BranchEvent(EventKind::Branch, 0, 0, {NumberIs(0, 1)}),
                           MakeEvent(Click(0, 1, 1, 0, 1)), BranchEvent(EventKind::BranchEnd, 0, 1),
                           MakeEvent(Click(0, 2, 2, 0, 1)), MakeEvent(Click(0, 3, 3))}));
    r.Run();
    std::vector<std::string> lines = r.Lines("SetCursorPos");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], value ? "100 SetCursorPos 1 1" : "100 SetCursorPos 2 2");
    EXPECT_EQ(lines[1], "200 SetCursorPos 3 3");
  }
}

// Each case is one Branch with the given match mode and condition sets over number entry 0 (set to
// 4) and text entry 1 (set to "hello").
TEST(Branches, AllAndAnyWithAFailingContainment) {
  struct Case {
    const char* name;
    int match;
    std::vector<EventParam> conditions;
    bool taken;
  };
  const Case cases[] = {
      {"all, one matching condition", 0, {NumberIs(0, 4)}, true},
      {"all, one failing condition", 0, {NumberIs(0, 5)}, false},
      {"any, match and failing containment", 1, {NumberIs(0, 4), TextContains(1, "zzz")}, true},
      {"all, match and failing containment", 0, {NumberIs(0, 4), TextContains(1, "zzz")}, false},
      {"any, empty pattern never matches", 1, {TextContains(1, "")}, false},
      {"all, matching containment", 0, {TextContains(1, "ell")}, true},
      {"negated failing condition", 0, {Param(1, 5, 0, 0, 0, 0, /*option3*/ 1)}, true},
      {"only unknown categories", 0, {Param(12)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.vars.numbers[0] = 4;
    r.vars.texts[1].set("hello");
    r.AddGroup(
        MakeGroup(std::vector<Event>{BranchEvent(EventKind::Branch, c.match, 0, c.conditions),
                                     MakeEvent(Click(0, 1, 1, 0, 1)), MakeEvent(Click(0, 2, 2))}));
    r.Run();
    // A taken branch runs its depth-1 click as well as the trailing depth-0 click; otherwise only
    // the trailing one runs.
    EXPECT_EQ(r.Lines("SetCursorPos").size(), c.taken ? 2u : 1u);
  }
}

// Category 5 shows a box whose sixth Param argument picks the buttons and eighth the sense; each
// case queues one answer code and says whether the branch is taken. The number condition beside it
// fails on its own (entry 0 is 0) under match 0, yet taken follows the answer alone.
TEST(Branches, MessageBoxConditionMapsTheButtons) {
  struct Case {
    int buttons, sense, answer;
    bool taken;
  };
  const Case cases[] = {{0, 0, 1, true}, {0, 0, 2, false}, {1, 0, 6, true},
                        {1, 1, 7, true}, {1, 1, 6, false}, {0, 1, 3, true}};
  for (const Case& c : cases) {
    Rig r;
    // The simulated box returns the queued answer.
    r.os.messageBoxAnswers.push_back(c.answer);
    EventParam box = Param(5, 0, 0, 0, 0, c.buttons, 0, c.sense, "Go?");
    r.AddGroup(
        MakeGroup(std::vector<Event>{BranchEvent(EventKind::Branch, 0, 0, {NumberIs(0, 99), box}),
                                     MakeEvent(Click(0, 1, 1, 0, 1))}));
    r.Run();
    EXPECT_EQ(r.Lines("SetCursorPos").size(), c.taken ? 1u : 0u) << c.answer;
    std::vector<std::string> boxes = r.Lines("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    // The flag argument of the traced MessageBox call depends only on the buttons setting.
    EXPECT_NE(boxes[0].find(c.buttons ? " 65540 " : " 65537 "), std::string::npos);
    // After the box closes the run timer is running again unless the run has ended.
    EXPECT_TRUE(r.host.runTimer || !r.player.running());
  }
}

// A run ended while the condition's box is open (restored by hand) stays ended: the run timer
// is not started again when the box closes.
TEST(Branches, ARunEndedWhileTheConditionBoxIsOpenLeavesTheRunTimerOff) {
  Rig r;
  // Replacing onTrace keeps recording lines but stops the run with Restored from inside the
  // MessageBox call, while the box is still open.
  r.os.onTrace = [&r](const std::string& line) {
    r.os.trace.push_back(line);
    if (line.find(" MessageBox ") != std::string::npos) r.player.StopRun(RunEnd::Restored);
  };
  EventParam box = Param(5, 0, 0, 0, 0, 0, 0, 0, "Go?");
  r.AddGroup(MakeGroup(std::vector<Event>{
      BranchEvent(EventKind::Branch, 0, 0, {NumberIs(0, 99), box}), MakeEvent(Click())}));
  // Ticking by hand, three ticks are enough to reach the branch and its box.
  r.player.StartTestRun(0);
  for (int i = 0; i < 3; ++i) r.Tick();
  ASSERT_EQ(r.Lines("MessageBox").size(), 1u);
  EXPECT_FALSE(r.player.running());
  EXPECT_FALSE(r.host.runTimer);
}

// Label mode 0 jumps back to event 0: the click at 100, the jump at 200, the click again at 300
// and so on; the run is capped at 550 because it never ends.
TEST(Labels, JumpToZeroAndToALandingLabel) {
  Rig r;
  r.AddGroup({Click(0, 1, 1), {EventKind::Label, 0, Param(0, 0)}});
  r.Run(0, 550);
  EXPECT_EQ(r.Times("SetCursorPos"), (U{100, 300, 500}));

  Rig r2;
  // Mode 1 jumps to the label with x 7 and mode 2 marks it; the jump itself uses the tick at 100,
  // click 1 is skipped, click 2 lands at 200, the jump to the missing label 8 uses 300, and click
  // 3 lands at 400.
  r2.AddGroup({{EventKind::Label, 0, Param(1, 7)},
               Click(0, 1, 1),
               {EventKind::Label, 0, Param(2, 7)},
               Click(0, 2, 2),
               {EventKind::Label, 0, Param(1, 8)},
               Click(0, 3, 3)});
  r2.Run();
  // The jump lands after label 7; a missing label 8 only advances.
  EXPECT_EQ(r2.Lines("SetCursorPos"),
            (std::vector<std::string>{"200 SetCursorPos 2 2", "400 SetCursorPos 3 3"}));
}

// The label sits inside the loop body (loopDepth 1) and jumps to event 0.
TEST(Labels, JumpingBackOutOfALoopClearsIt) {
  Rig r;
  r.AddGroup({Loop(0, 5), Click(0, 1, 1, 1), {EventKind::Label, 0, Param(0, 0), 1}});
  r.player.StartTestRun(0);
  r.Tick();
  // After the first tick the loop is set up as a count loop and its first click has run.
  EXPECT_EQ(r.player.state().loopKinds[0], kLoopCount);
  r.Tick();
  // On the second tick the jump lands on event 0 and resets the loop's kind and counter.
  EXPECT_EQ(r.player.state().currentEvent, 0);
  EXPECT_EQ(r.player.state().loopKinds[0], kLoopNone);
  EXPECT_EQ(r.player.state().loopCounters[0], 0);
}

// The fixed wait with x 1 and y 5 holds the first click until 1700; a wait with no values still
// costs the tick at 1800, putting the second click at 1900.
TEST(SpecialWaits, FixedAndRandomWaitsCountTicks) {
  Rig r;
  r.AddGroup({{EventKind::SpecialWait, 0, Param(0, 1, 5)},
              Click(),
              {EventKind::SpecialWait, 0, Param(0)},
              Click()});
  r.Run();
  EXPECT_EQ(r.Times("SetCursorPos"), (U{1700, 1900}));

  std::set<int> lengths;
  // Over seeds 1 to 300 the random wait with x 1 and z 2 must span lengths 10 to 19 ticks.
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    Rig rr;
    rr.os.randomState = seed;
    rr.AddGroup({{EventKind::SpecialWait, 0, Param(1, 1, 0, 2, 0)}, Click()});
    rr.Run();
    // The click's tick number less two gives the wait's own length.
    lengths.insert(static_cast<int>(rr.Times("SetCursorPos")[0] / 100) - 2);
  }
  EXPECT_EQ(*lengths.begin(), 10);
  EXPECT_EQ(*lengths.rbegin(), 19);
}

// The left-button press at 250 ms is ignored; the A key at 550 ms is seen at 600 and the click
// follows at 700.
TEST(SpecialWaits, AnyKeyWaitIgnoresMouseButtons) {
  Rig r;
  r.AddGroup({{EventKind::SpecialWait, 0, Param(4)}, Click()});
  r.os.timedChanges.push_back(
      {.atMs = 250, .kind = SimTimedChange::Kind::KeyDown, .key = win::VK_LBUTTON});
  r.os.timedChanges.push_back({.atMs = 550, .kind = SimTimedChange::Kind::KeyDown, .key = 'A'});
  r.Run();
  EXPECT_EQ(r.Times("SetCursorPos"), (U{700}));
}

TEST(SpecialWaits, ForegroundChangeAndCursorDistance) {
  Rig r;
  Hwnd a = r.os.AddWindow({.title = "A"});
  r.os.foreground = a;
  r.os.cursor = Point{100, 100};
  r.AddGroup(
      {{EventKind::SpecialWait, 0, Param(2)}, {EventKind::SpecialWait, 0, Param(3)}, Click()});
  // Handle 0 becomes the foreground window, ending the first wait at 400.
  r.os.timedChanges.push_back(
      {.atMs = 350, .kind = SimTimedChange::Kind::ForegroundChanges, .handle = 0});
  // A move of 16 pixels on both axes does not end the distance wait, though the 17-pixel move
  // along x alone later does, so the distance is not taken as the straight-line length.
  r.os.timedChanges.push_back(
      {.atMs = 650, .kind = SimTimedChange::Kind::CursorMoves, .cursor = {116, 84}});
  r.os.timedChanges.push_back(
      {.atMs = 850, .kind = SimTimedChange::Kind::CursorMoves, .cursor = {117, 100}});
  r.Run();
  // Foreground change seen at 400, next wait starts at 500, the 17-pixel move seen at 900.
  EXPECT_EQ(r.Times("SetCursorPos"), (U{1000}));
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The depth-0 Branch and the second Loop come right after the first loop's body; neither is
// handled until all three iterations have run, and the second loop then runs its body twice.
TEST(Loops, ABranchOrALoopRightAfterALoopBodyWaitsForTheLoopToGoBack) {
  Rig r;
  r.AddGroup(MakeGroup(std::vector<Event>{
      MakeEvent(Ev{EventKind::Loop, 0, Param(0, 3)}), MakeEvent(Click(0, 1, 1, 1)),
      MakeEvent(Ev{EventKind::Branch, 0, Param(0)}), MakeEvent(Click(0, 2, 2, 0, 1)),
      MakeEvent(Ev{EventKind::Loop, 0, Param(0, 2)}), MakeEvent(Click(0, 3, 3, 1))}));
  r.Run();
  std::vector<std::string> points;
  for (const std::string& line : r.Lines("SetCursorPos"))
    points.push_back(line.substr(line.find("Pos ") + 4));
  EXPECT_EQ(points, (std::vector<std::string>{"1 1", "1 1", "1 1", "2 2", "3 3", "3 3"}));
}

}  // namespace
}  // namespace qv::test
