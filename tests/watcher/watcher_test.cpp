/*
 * Drives Watcher through a WatchSimulation that replays timed window and key changes on a
 * SimDesktop against a MacroDocument built row by row. AddGroupOf writes each event as an index
 * row plus a plain row, and sets both the group's enabled flag and the document's runEnabled
 * entry. Start hooks the run start and end callbacks into text lines ("start ms group", "end ms
 * reason"). Most tests then compare that timeline with the log, or read the view, host and player
 * state the watcher leaves behind. Other tests call watcher methods directly, such as ToggleMode,
 * ManualRun and RunWatchStep, after making the simulation themselves.
 */
#include "watcher/watcher.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "watcher/sim_watch.h"

namespace qv {
namespace {

constexpr std::uint8_t kBeep = 27;
constexpr std::uint8_t kGroupCall = 13;

// One plain event of a test group.
struct Step {
  // Defaults give a beep with no wait and zero options, so AddGroup's steps need only a kind and a
  // wait.
  std::uint8_t kind = kBeep;
  int wait = 0;
  int option1 = 0, option2 = 0;
};

// Appends a group of `steps`, enabled unless told otherwise.
int AddGroupOf(MacroDocument& doc, const std::vector<Step>& steps, bool enabled = true) {
  // The new group's number is the current count, so groups are numbered in the order they are
  // added.
  const int g = doc.groupCount();
  Group group;
  group.eventCount = static_cast<std::uint8_t>(steps.size());
  group.enabled = enabled ? 1 : 0;
  doc.groups.push_back(group);
  // runEnabled is indexed by group number and kept in step with group.enabled. The group-call test
  // checks both after the run.
  doc.runEnabled[static_cast<std::size_t>(g)] = enabled ? 1 : 0;
  for (std::size_t p = 0; p < steps.size(); ++p) {
    // The index row and the plain row of each event carry the same group and position. Rows are
    // appended group after group in position order.
    doc.store.index.push_back(IndexRow{static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(p),
                                       0, 0, steps[p].kind, 1});
    PlainRow row;
    row.wait = static_cast<std::int16_t>(steps[p].wait);
    row.group = static_cast<std::uint8_t>(g);
    row.position = static_cast<std::uint8_t>(p);
    row.option1 = static_cast<std::uint8_t>(steps[p].option1);
    row.option2 = static_cast<std::uint8_t>(steps[p].option2);
    doc.store.plainRows.push_back(row);
  }
  return g;
}

// Appends a group of `events` beeps, each with `wait`, enabled unless told otherwise.
int AddGroup(MacroDocument& doc, int events, int wait = 0, bool enabled = true) {
  return AddGroupOf(doc, std::vector<Step>(static_cast<std::size_t>(events), Step{kBeep, wait}),
                    enabled);
}

Condition WindowExists(std::string_view title) {
  Condition c;
  c.category = 4;
  c.option4 = 1;  // same title
  c.text.set(title);
  return c;
}
Condition LeftButton() {
  Condition c;
  c.category = 5;
  c.detail = 1;
  return c;
}

SimTimedChange At(std::uint64_t ms, SimTimedChange::Kind kind) {
  SimTimedChange c;
  c.atMs = ms;
  c.kind = kind;
  return c;
}

class Watching : public ::testing::Test {
 protected:
  // The simulation is made only when Start is called, so it sees the document, desktop and
  // variables as each test left them.
  void Start(std::uint64_t maxMs) {
    sim = std::make_unique<WatchSimulation>(desk, doc, vars);
    sim->onStart = [this](std::uint64_t ms, int g) {
      log.push_back("start " + std::to_string(ms) + " " + std::to_string(g));
    };
    sim->onEnd = [this](std::uint64_t ms, RunEnd r) {
      log.push_back("end " + std::to_string(ms) + " " + RunEndName(r));
    };
    sim->Run(maxMs);
  }
  void AddWindow(const char* title) {
    SimWindow w;
    w.title = title;
    w.rect = {0, 0, 100, 100};
    desk.AddWindow(w);
  }

  SimDesktop desk;
  MacroDocument doc;
  VariableBlock vars;
  std::unique_ptr<WatchSimulation> sim;
  std::vector<std::string> log;
};

// Both start conditions hold from the start, and group 0 is the one started. It is started again
// at 700 while A still exists. Window A closes at 1000, as that run ends, so the 1200 watch tick
// starts group 1.
TEST_F(Watching, HigherGroupWinsAndTheLowerRunsOnlyOnceTheHigherNoLongerHolds) {
  int a = AddGroup(doc, 2);  // two beeps: three run ticks
  int b = AddGroup(doc, 1);
  doc.groups[a].startConditions[0] = WindowExists("A");
  doc.groups[b].startConditions[0] = WindowExists("B");
  AddWindow("A");
  AddWindow("B");
  SimTimedChange close = At(1000, SimTimedChange::Kind::WindowCloses);
  // windows[0] is the first window added, "A".
  close.handle = desk.windows[0].handle;
  desk.timedChanges.push_back(close);
  Start(1700);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "start 200 0",
                     "end 500 end-of-group",  //
                     "start 700 0",
                     "end 1000 end-of-group",  // A is gone at 1000
                     "start 1200 1",
                     "end 1400 end-of-group",
                     "start 1600 1",
                 }));
  // The run of group 1 started at 1600 is still going when the simulation stops at 1700.
  EXPECT_EQ(sim->watcher.watchedGroup(), 1);
}

TEST_F(Watching, GroupCallEnablingAndDisablingReachesTheScheduler) {
  // The first group enables the second and disables itself; from then on only the second
  // one is started, although both start conditions keep holding.
  int first = AddGroupOf(doc, {{kGroupCall, 0, 0, 1}, {kGroupCall, 0, 1, 0}});
  int second = AddGroup(doc, 1, 0, false);
  doc.groups[first].startConditions[0] = WindowExists("A");
  doc.groups[second].startConditions[0] = WindowExists("A");
  AddWindow("A");
  Start(1400);
  EXPECT_EQ(log, (std::vector<std::string>{"start 200 0", "end 500 end-of-group", "start 700 1",
                                           "end 900 end-of-group", "start 1100 1",
                                           "end 1300 end-of-group"}));
  EXPECT_EQ(doc.runEnabled[0], 0);
  EXPECT_EQ(doc.groups[first].enabled, 0);
  EXPECT_EQ(doc.runEnabled[1], 1);
  EXPECT_EQ(doc.groups[second].enabled, 1);
}

TEST_F(Watching, DisabledAndEmptyGroupsWaitForTheManualRun) {
  int off = AddGroup(doc, 1, 0, false);
  int empty = AddGroup(doc, 0);
  int unset = AddGroup(doc, 1);
  doc.groups[off].startConditions[0] = WindowExists("A");
  doc.groups[empty].startConditions[1] = WindowExists("A");
  doc.groups[unset].startMatch = 0;  // no condition at all
  AddWindow("A");
  Start(2000);
  // Nothing starts on its own: off is disabled, empty has no events and unset has no start
  // condition. Running the simulation still leaves the watcher out of edit mode.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(sim->watcher.editMode());

  sim->watcher.ManualRun(empty);  // without events: nothing
  EXPECT_EQ(sim->player.state().watchRunActive, 0);
  sim->watcher.ManualRun(off);  // runEnabled is not consulted
  EXPECT_EQ(sim->player.state().watchRunActive, 1);
  EXPECT_EQ(sim->watcher.watchedGroup(), off);
  // While a manual watch run is active, the view's watch timer is off and the caption shows the
  // running state.
  EXPECT_FALSE(sim->view.watchTimer);
  EXPECT_EQ(sim->view.caption, Sjis("Quorvandelix Ver2.19  [ 実行中 ]"));
  EXPECT_EQ(sim->view.storedGroups, 2);
  // A second ManualRun while a watch run is active is ignored, so the watched group stays off.
  sim->watcher.ManualRun(unset);  // a watch run is active: ignored
  EXPECT_EQ(sim->watcher.watchedGroup(), off);
}

// The run of three events with wait 20 is still going at 900 when the left-button press makes stop
// condition slot 2 hold. Once the button is up at 1000, watching starts the group again at the
// 1100 tick.
TEST_F(Watching, StopConditionsEndTheRunAndWatchingResumes) {
  int g = AddGroup(doc, 3, 20);
  doc.groups[g].startConditions[0] = WindowExists("A");
  doc.groups[g].stopConditions[2] = LeftButton();
  AddWindow("A");
  SimTimedChange press = At(900, SimTimedChange::Kind::KeyDown);
  press.key = win::VK_LBUTTON;
  SimTimedChange release = At(1000, SimTimedChange::Kind::KeyUp);
  release.key = win::VK_LBUTTON;
  desk.timedChanges = {press, release};
  Start(1300);
  EXPECT_EQ(log,
            (std::vector<std::string>{"start 200 0", "end 900 stop-conditions", "start 1100 0"}));
  EXPECT_EQ(sim->view.caption, Sjis("Quorvandelix Ver2.19  [ 実行中 ]"));
}

TEST_F(Watching, StopKeysDuringARunAndWhileWatching) {
  int g = AddGroup(doc, 1, 50);
  doc.groups[g].startConditions[0] = WindowExists("A");
  AddWindow("A");
  SimTimedChange f11 = At(600, SimTimedChange::Kind::KeyDown);
  f11.key = 122;
  SimTimedChange f11up = At(700, SimTimedChange::Kind::KeyUp);
  f11up.key = 122;
  SimTimedChange f12 = At(1500, SimTimedChange::Kind::KeyDown);
  f12.key = 123;
  desk.timedChanges = {f11, f11up, f12};
  // Key 122, down at 600, ends the run with stop-key. Key 123, down at 1500, ends it with
  // emergency-stop.
  Start(5000);
  // The manual stop returns to watching; the emergency stop leaves watch mode.
  EXPECT_EQ(log, (std::vector<std::string>{"start 200 0", "end 600 stop-key", "start 800 0",
                                           "end 1500 emergency-stop"}));
  // After the emergency stop every watch-mode trace is gone: no timers, edit caption and icon, the
  // window shown and the editing buttons back.
  EXPECT_TRUE(sim->watcher.editMode());
  EXPECT_FALSE(sim->view.watchTimer);
  EXPECT_FALSE(sim->host.runTimer);
  EXPECT_EQ(sim->view.caption, Sjis("Quorvandelix Ver2.19  [ 編集中 ]"));
  EXPECT_EQ(sim->view.icon, "NOTRUN");
  EXPECT_EQ(sim->view.shown, 1);
  EXPECT_TRUE(sim->view.editingButtons);
  EXPECT_FALSE(sim->view.watchSwitch);
}

// 30 ms taps between ticks: F11 ends the watch run at the next run tick and watching resumes
// (the tap is not taken again by the next run), F12 ends watch mode; while only watching an F12
// tap is caught by the next 200 ms watch tick.
TEST_F(Watching, TapsBetweenTicksStopRunsAndWatching) {
  // A tap is a key down and, 30 ms later, the matching key up, so the key is up again before the
  // next tick.
  auto tap = [](std::uint64_t at, int key) {
    SimTimedChange down = At(at, SimTimedChange::Kind::KeyDown),
                   up = At(at + 30, SimTimedChange::Kind::KeyUp);
    down.key = up.key = key;
    return std::vector<SimTimedChange>{down, up};
  };
  int g = AddGroup(doc, 1, 50);
  doc.groups[g].startConditions[0] = WindowExists("A");
  AddWindow("A");
  // The tap at 530-560 is over by the 600 run tick, yet the log shows that tick still ends the run
  // with stop-key.
  for (const auto& c : tap(530, 122)) desk.timedChanges.push_back(c);
  for (const auto& c : tap(1230, 123)) desk.timedChanges.push_back(c);
  Start(5000);
  EXPECT_EQ(log, (std::vector<std::string>{"start 200 0", "end 600 stop-key", "start 800 0",
                                           "end 1300 emergency-stop"}));
  EXPECT_TRUE(sim->watcher.editMode());

  // A separate simulation whose one group has no start condition, so nothing ever runs and only
  // watch ticks can see the tap.
  SimDesktop idle;
  MacroDocument quiet;
  AddGroup(quiet, 1);
  idle.timedChanges = tap(1030, 123);
  WatchSimulation watching(idle, quiet, vars);
  // Run returns the time at which the simulation stopped. The tap at 1030-1060 is seen by the 1200
  // watch tick.
  EXPECT_EQ(watching.Run(5000), 1200u);
  EXPECT_TRUE(watching.watcher.editMode());
}

TEST_F(Watching, EmergencyStopWhileNothingRuns) {
  AddGroup(doc, 1);
  desk.keysDown = {win::VK_CONTROL, 123};
  sim = std::make_unique<WatchSimulation>(desk, doc, vars);
  // The stop key is set to 2123 while the control key and key 123 are held from the start. The
  // first watch tick at 200 then leaves watch mode.
  sim->watcher.emergencyStopKey = 2123;
  EXPECT_EQ(sim->Run(5000), 200u);  // the first watch tick sees Ctrl+F12
  EXPECT_TRUE(sim->watcher.editMode());
  EXPECT_EQ(sim->view.shown, 1);
}

TEST_F(Watching, ModeSwitchesShowTheirState) {
  AddGroup(doc, 1);
  sim = std::make_unique<WatchSimulation>(desk, doc, vars);
  Watcher& w = sim->watcher;
  // Toggling from edit mode enters watch mode. It stores the group once and empties the panel
  // once, which the counts below check.
  w.ToggleMode();
  EXPECT_FALSE(w.editMode());
  EXPECT_TRUE(sim->view.watchTimer);
  EXPECT_EQ(sim->view.caption, Sjis("Quorvandelix Ver2.19  [ 監視中 ]"));
  EXPECT_EQ(sim->view.icon, "RUN");
  EXPECT_TRUE(sim->view.watchSwitch);
  EXPECT_FALSE(sim->view.editingButtons);
  EXPECT_EQ(sim->view.storedGroups, 1);
  EXPECT_EQ(sim->view.emptiedPanels, 1);
  w.RunWatchStep(WatchStep::Start, 0);
  EXPECT_EQ(w.state(), ProgramState::WatchRun);
  // Clicking the button down goes back to edit mode at once: the player's watch run and both
  // timers stop, and the panel is refreshed.
  w.SwitchButtonClicked(true);  // button down: edit mode; the run stops where it stands
  EXPECT_TRUE(w.editMode());
  EXPECT_EQ(sim->player.state().watchRunActive, 0);
  EXPECT_FALSE(sim->host.runTimer);
  EXPECT_FALSE(sim->view.watchTimer);
  EXPECT_EQ(sim->view.panelRefreshes, 1);
  EXPECT_EQ(sim->view.caption, Sjis("Quorvandelix Ver2.19  [ 編集中 ]"));
  // Entering watch mode at start skips storing the group and emptying the panel.
  w.EnterWatchMode(true);
  EXPECT_EQ(sim->view.storedGroups, 1);
  EXPECT_EQ(sim->view.emptiedPanels, 1);
}

TEST_F(Watching, GroupCallsAndHandOversKeepTheWatchedGroup) {
  int first = AddGroup(doc, 1, 30);
  int second = AddGroup(doc, 1, 30);
  doc.groups[first].stopConditions[0] = LeftButton();
  sim = std::make_unique<WatchSimulation>(desk, doc, vars);
  Watcher& w = sim->watcher;
  w.EnterWatchMode(true);
  w.ManualRun(first);
  // Call nests the second group (depth 1) and Return unnests it. Restart then puts the second
  // group at level 0, while watchedGroup stays first.
  w.RunWatchStep(WatchStep::Call, second);
  EXPECT_EQ(sim->player.state().callDepth, 1);
  w.RunWatchStep(WatchStep::Return, 0);
  EXPECT_EQ(sim->player.state().callDepth, 0);
  w.RunWatchStep(WatchStep::Restart, second);
  EXPECT_EQ(sim->player.state().levelGroups[0], second);
  EXPECT_EQ(w.watchedGroup(), first);
  EXPECT_EQ(w.BstRunStops(), 0);
  desk.keysDown = {win::VK_LBUTTON};
  // Because the watched group is still first, its left-button stop condition applies even though
  // the second group now runs.
  EXPECT_EQ(w.BstRunStops(), 1);                 // the first group's stop conditions still apply
  // A WatchStep value outside the known steps leaves the state as WatchRun.
  w.RunWatchStep(static_cast<WatchStep>(9), 0);  // unknown modes do nothing
  EXPECT_EQ(w.state(), ProgramState::WatchRun);
}

// 100 groups each hold three similar-title conditions, all of which walk a list of 20 windows.
// windowEnumerations rises by exactly one per BstTimerTimer call, so the list is read once per
// tick and shared by all 300 conditions.
TEST_F(Watching, OneWindowReadPerTickForManyWindowConditions) {
  for (int g = 0; g < 100; ++g) {
    AddGroup(doc, 1);
    for (int i = 0; i < 3; ++i) {
      Condition c = WindowExists("never");
      c.option4 = 0;  // similar title: walks the window list
      doc.groups[g].startConditions[i] = c;
    }
  }
  for (int i = 0; i < 20; ++i) AddWindow("some window");
  sim = std::make_unique<WatchSimulation>(desk, doc, vars);
  sim->watcher.EnterWatchMode(true);
  sim->watcher.BstTimerTimer();
  EXPECT_EQ(sim->watcher.windowEnumerations(), 1);
  sim->watcher.BstTimerTimer();
  EXPECT_EQ(sim->watcher.windowEnumerations(), 2);
}

}  // namespace
}  // namespace qv
