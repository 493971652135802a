#include "recorder/recorder.h"

#include <gtest/gtest.h>

#include "document/event_kind.h"
#include "platform/cp932.h"
#include "platform/sim_desktop.h"
#include "recorder/hook_messages.h"
#include "script/key_tokens.h"
#include "watcher/modes.h"

namespace qv {
namespace {

constexpr auto K(EventKind k) {
  return static_cast<std::uint8_t>(k);
}

struct FakeHost : RecorderHost {
  int stored = 0, installs = 0, uninstalls = 0, minimized = 0, restores = 0;
  bool recordTimer = false, cursorTimer = true;
  std::string title = kApplicationTitle;
  void StoreEditedGroup() override { ++stored; }
  void InstallHook() override { ++installs; }
  void UninstallHook() override { ++uninstalls; }
  void SetApplicationTitle(const std::string& sjis) override { title = sjis; }
  void SetRecordTimer(bool on) override { recordTimer = on; }
  void SetCursorTimer(bool on) override { cursorTimer = on; }
  void MinimizeApplication() override { ++minimized; }
  void RestoreApplication() override { ++restores; }
};

struct FakeRestore : RestoreHost {
  bool editMode = true, testRun = false, runTimer = false;
  int stoppedRuns = 0, shownRow = -2;
  std::string title;
  EditBuffer edit;
  std::vector<int> selected;
  bool EditMode() override { return editMode; }
  bool TestRunActive() override { return testRun; }
  bool RunTimerOn() override { return runTimer; }
  void StopTestRun() override {
    ++stoppedRuns;
    runTimer = testRun = false;
  }
  std::string ApplicationTitle() override { return title; }
  EditBuffer& Edit() override { return edit; }
  std::vector<int> SelectedEventRows() override { return selected; }
  void ShowRecordedEvents(int row) override { shownRow = row; }
};

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    desk.cursor = {500, 500};
    rec.Start();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) rec.EvnRecTTimer();
  }
  void Hook(std::uint32_t msg, int x, int y) {
    rec.HookMessage(msg, static_cast<std::intptr_t>(PackPosition(x, y)));
  }
  void Key(int vk) { rec.HookMessage(hookmsg::KeyDown, vk); }
  void Click(int x, int y, int heldTicks = 0) {
    Hook(hookmsg::LButtonDown, x, y);
    Ticks(heldTicks);
    Hook(hookmsg::LButtonUp, x, y);
  }
  const RecordEntry& E(int i) { return rec.buffer().entries[static_cast<std::size_t>(i)]; }
  int Count() { return rec.buffer().count; }

  SimDesktop desk;
  FakeHost host;
  Recorder rec{desk, host};
};

TEST_F(Recording, StartInstallsOnceAndMinimises) {
  EXPECT_TRUE(rec.recording());
  EXPECT_EQ(rec.hookMode(), 3);
  EXPECT_EQ(host.installs, 1);
  EXPECT_EQ(host.stored, 1);
  EXPECT_EQ(host.minimized, 1);
  EXPECT_TRUE(host.recordTimer);
  EXPECT_EQ(host.title, Sjis("記録中"));
  rec.Start();  // the hook stays installed: no second installation
  EXPECT_EQ(host.installs, 1);
}

TEST_F(Recording, ClickWithinEightPixelsAtTheReleasePoint) {
  Ticks(5);
  Hook(hookmsg::LButtonDown, 100, 100);
  Ticks(3);
  Hook(hookmsg::LButtonUp, 108, 92);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(E(0), (RecordEntry{K(EventKind::LeftClick), 5, 108, 92, {}}));
  EXPECT_EQ(rec.tickCounter(), 0);
}

TEST_F(Recording, MovedPressWithoutDragsRecordsNothingAndWithDragsAPair) {
  rec.options.leftDragDrop = false;
  Hook(hookmsg::LButtonDown, 100, 100);
  Hook(hookmsg::LButtonUp, 109, 100);
  EXPECT_EQ(Count(), 0);

  rec.options.leftDragDrop = true;
  rec.options.leftClicks = false;  // even a click on the spot becomes a drag and a drop
  Ticks(4);
  Hook(hookmsg::NcLButtonDown, 50, 60);
  Ticks(7);
  Hook(hookmsg::NcLButtonUp, 50, 60);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(E(0), (RecordEntry{K(EventKind::LeftDrag), 4, 50, 60, {}}));
  EXPECT_EQ(E(1), (RecordEntry{K(EventKind::LeftDrop), 7, 50, 60, {}}));

  rec.options.rightClicks = false;
  Hook(hookmsg::RButtonDown, 10, 10);
  Hook(hookmsg::RButtonUp, 300, 200);
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(E(2).kind, K(EventKind::RightDrag));
  EXPECT_EQ(E(3), (RecordEntry{K(EventKind::RightDrop), 0, 300, 200, {}}));

  Hook(hookmsg::RButtonUp, 1, 1);  // no press pending: nothing
  Hook(hookmsg::MButtonDown, 1, 1);
  Hook(hookmsg::MouseWheel, 1, 1);
  rec.HookMessage(hookmsg::KeyUp, 'A');
  EXPECT_EQ(Count(), 4);
}

TEST_F(Recording, DoubleClicksMergeWithTheLastClickOnlyAfterTheFirstEntry) {
  // press, release, double click, release: the first click stays on its own.
  Click(10, 10);
  Ticks(2);
  Hook(hookmsg::LButtonDblClk, 11, 11);
  Hook(hookmsg::LButtonUp, 11, 11);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(E(0).kind, K(EventKind::LeftClick));
  EXPECT_EQ(E(1), (RecordEntry{K(EventKind::LeftDoubleClick), 2, 11, 11, {}}));

  Ticks(6);
  Click(20, 20);
  Ticks(2);
  Hook(hookmsg::LButtonDblClk, 21, 22);
  Hook(hookmsg::LButtonUp, 21, 22);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(E(2), (RecordEntry{K(EventKind::LeftDoubleClick), 8, 21, 22, {}}));

  Hook(hookmsg::RButtonDown, 5, 5);
  Hook(hookmsg::RButtonUp, 5, 5);
  Hook(hookmsg::NcRButtonDblClk, 5, 5);
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(E(3).kind, K(EventKind::RightDoubleClick));
}

TEST_F(Recording, KeysJoinIntoOneKeyInputUntilAnotherEntry) {
  Ticks(3);
  Key('A');
  Ticks(4);
  Key('B');
  Key('C');
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(E(0).kind, K(EventKind::KeyInput));
  EXPECT_EQ(E(0).text.str(), "abc");
  EXPECT_EQ(E(0).wait, 3);
  Click(1, 1);
  Key('D');
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(E(1).kind, K(EventKind::LeftClick));
  EXPECT_EQ(E(2).text.str(), "d");
  EXPECT_EQ(E(2).x, 0);

  rec.options.keys = false;
  Key('E');
  EXPECT_EQ(E(2).text.str(), "d");
}

TEST_F(Recording, AKeyInputHoldsAtMost255Bytes) {
  const std::string one = KeyXecScan(13);
  ASSERT_FALSE(one.empty());
  const std::size_t fit = 255 / one.size();
  for (std::size_t i = 0; i < fit; ++i) Key(13);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(E(0).text.str().size(), fit * one.size());
  Key(13);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(E(1).text.str(), one);
}

TEST_F(Recording, ARestingCursorIsRecordedEvery21Ticks) {
  Ticks(45);  // 4.5 s: the first tick takes the rest point, then 21 ticks per entry
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(E(0), (RecordEntry{K(EventKind::CursorMove), 20, 500, 500, {}}));
  EXPECT_EQ(E(1), E(0));
  desk.cursor = {508, 492};  // within 8 pixels: still resting
  Ticks(21);
  EXPECT_EQ(Count(), 3);
  desk.cursor = {509, 500};
  Ticks(21);
  EXPECT_EQ(Count(), 3);
  Hook(hookmsg::LButtonDown, 1, 1);  // no rest while a press waits for its release
  Ticks(100);
  EXPECT_EQ(Count(), 3);
}

TEST_F(Recording, WaitsStopAt2000Ticks) {
  rec.options.cursorMoves = false;
  Ticks(2500);
  EXPECT_EQ(rec.tickCounter(), 2000);
  Click(1, 1);
  EXPECT_EQ(E(0).wait, 2000);
}

TEST_F(Recording, TheHundredthEntryEndsAtTheNextTickADoubleClickAtOnce) {
  rec.options.cursorMoves = false;
  for (int i = 0; i < 99; ++i) Click(i, i);
  rec.options.leftClicks = false;
  Click(5, 5);  // a drag and drop needs two free entries
  EXPECT_EQ(Count(), 99);
  rec.options.leftClicks = true;
  Click(1, 1);
  EXPECT_EQ(Count(), 100);
  Click(2, 2);
  Key('A');
  EXPECT_EQ(Count(), 100);
  EXPECT_EQ(host.restores, 0);
  Ticks(1);
  EXPECT_EQ(host.restores, 1);
  EXPECT_FALSE(host.recordTimer);

  rec.Start();
  for (int i = 0; i < 100; ++i) Click(i, i);
  Hook(hookmsg::LButtonDblClk, 1, 1);
  EXPECT_EQ(host.restores, 2);
}

TEST_F(Recording, StopKeysEndTheRecording) {
  desk.keysDown = {122};
  Ticks(1);
  EXPECT_EQ(host.restores, 1);
  rec.Start();
  rec.emergencyStopKey = 2123;
  desk.keysDown = {123};
  Ticks(1);
  EXPECT_EQ(host.restores, 1);
  desk.keysDown = {123, win::VK_CONTROL};
  Ticks(1);
  EXPECT_EQ(host.restores, 2);

  // A tap between two ticks ends it at the next tick.
  rec.Start();
  desk.keysDown.clear();
  desk.timedChanges.push_back({.atMs = 30, .kind = SimTimedChange::Kind::KeyDown, .key = 122});
  desk.timedChanges.push_back({.atMs = 60, .kind = SimTimedChange::Kind::KeyUp, .key = 122});
  desk.AdvanceTo(100);
  Ticks(1);
  EXPECT_EQ(host.restores, 3);
}

TEST_F(Recording, RestoreInsertsTheEntriesAndEndsEverything) {
  FakeRestore restore;
  restore.edit.count = 2;
  restore.edit.slots[0].kind = K(EventKind::Beep);
  restore.edit.slots[1].kind = K(EventKind::Loop);
  restore.selected = {1};
  Click(7, 8);
  Key('A');
  rec.EndRecording();
  rec.AppRestore(restore);
  EXPECT_EQ(restore.edit.count, 4);
  EXPECT_EQ(restore.edit.slots[1].kind, K(EventKind::LeftClick));
  EXPECT_EQ(restore.edit.slots[1].params[0].x, 7);
  EXPECT_EQ(restore.edit.slots[2].params[0].text.str(), "a");
  EXPECT_EQ(restore.edit.slots[3].kind, K(EventKind::Loop));
  EXPECT_EQ(restore.shownRow, 1);
  EXPECT_EQ(host.uninstalls, 1);
  EXPECT_FALSE(rec.hookInstalled());
  EXPECT_EQ(rec.hookMode(), 0);
  EXPECT_FALSE(rec.recording());
  EXPECT_EQ(host.title, kApplicationTitle);
  // A second restore inserts nothing again.
  rec.AppRestore(restore);
  EXPECT_EQ(restore.edit.count, 4);
  // Hook messages are no longer interpreted.
  Click(1, 1);
  EXPECT_EQ(Count(), 2);
}

TEST_F(Recording, RestoreActsOnlyInEditModeAndStopsATestRun) {
  FakeRestore restore;
  restore.edit.count = 0;
  restore.editMode = false;
  rec.AppRestore(restore);
  EXPECT_TRUE(rec.recording());
  EXPECT_EQ(host.uninstalls, 0);

  restore.editMode = true;
  restore.testRun = restore.runTimer = true;
  rec.AppRestore(restore);
  EXPECT_EQ(restore.stoppedRuns, 1);
  EXPECT_EQ(restore.shownRow, -1);  // nothing recorded, nothing selected
  EXPECT_EQ(restore.edit.count, 0);
}

TEST(RecEvnPaste, InsertionPlaceDepthsAndRefusals) {
  RecordBuffer rec;
  rec.count = 2;
  rec.entries[0] = {K(EventKind::LeftClick), 3, 10, 20, {}};
  rec.entries[1] = {K(EventKind::KeyInput), 1, 0, 0, {}};
  rec.entries[1].text.set("ab");

  EditBuffer empty;
  empty.count = 0;
  EXPECT_EQ(RecEvnPaste(empty, rec, {}), 0);
  EXPECT_EQ(empty.count, 2);
  EXPECT_EQ(empty.slots[0].wait, 3);
  EXPECT_EQ(empty.slots[1].params[0].text.str(), "ab");

  EditBuffer nested;
  nested.count = 3;
  for (int i = 0; i < 3; ++i) {
    nested.slots[i].kind = K(EventKind::Beep);
    nested.slots[i].loopDepth = static_cast<std::uint8_t>(i);
    nested.slots[i].branchDepth = 1;
    nested.slots[i].params[2].x = 99;
  }
  EditBuffer before = nested;
  std::vector<int> one{1};
  EXPECT_EQ(RecEvnPaste(nested, rec, one), 1);
  EXPECT_EQ(nested.count, 5);
  EXPECT_EQ(nested.slots[1].loopDepth, 1);
  EXPECT_EQ(nested.slots[2].branchDepth, 1);
  EXPECT_EQ(nested.slots[1].params[2].x, 0);
  EXPECT_EQ(nested.slots[3], before.slots[1]);
  EXPECT_EQ(nested.slots[4], before.slots[2]);

  std::vector<int> two{0, 1};
  EditBuffer appended = before;
  EXPECT_EQ(RecEvnPaste(appended, rec, two), 3);  // several selected: after the last
  EXPECT_EQ(appended.slots[3].loopDepth, 0);
  EXPECT_EQ(appended.slots[3].branchDepth, 0);

  EditBuffer full;
  full.count = 99;
  EXPECT_EQ(RecEvnPaste(full, rec, {}), -1);
  EXPECT_EQ(full.count, 99);
  RecordBuffer none;
  EXPECT_EQ(RecEvnPaste(empty, none, {}), -1);
  EditBuffer unloaded;  // no group loaded
  EXPECT_EQ(RecEvnPaste(unloaded, rec, {}), -1);
}

}  // namespace
}  // namespace qv
