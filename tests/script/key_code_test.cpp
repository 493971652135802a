#include "script/key_code.h"

#include <gtest/gtest.h>

#include "platform/sim_desktop.h"
#include "watcher/modes.h"
#include "watcher/tick_platform.h"

namespace qv {
namespace {

constexpr int kF12 = 123, kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;

TEST(KeyCode, DownWhenKeyAndNamedModifiersAreDown) {
  struct Case {
    std::int32_t code;
    std::set<int> held;
    bool down;
  } cases[] = {
      {2123, {kCtrl, kF12}, true},          // Ctrl+F12
      {2123, {kCtrl, kShift, kF12}, true},  // Shift is not named, so not looked at
      {2123, {kF12}, false},                // F12 alone
      {2123, {kCtrl}, false},
      {123, {kAlt, kF12}, true},
      {7123, {kShift, kCtrl, kAlt, kF12}, true},
      {7123, {kShift, kCtrl, kF12}, false},
      {5065, {0xA1, 0xA4, 'A'}, true},  // right Shift and left Alt count as Shift and Alt
      {8123, {kShift, kCtrl, kAlt, kF12}, false},  // modifier number above 7
      {0, {0}, false},                             // no key
      {-1, {kF12}, false},
  };
  for (const Case& c : cases) {
    SimDesktop desk;
    desk.keysDown = c.held;
    EXPECT_EQ(IsKeyCodeDown(desk, c.code), c.down) << c.code;
  }
}

TEST(KeyCode, SplitAndMakeAreInverse) {
  for (int m = 0; m < 8; ++m) {
    std::int32_t code = m * 1000 + 120;
    auto parts = SplitKeyCode(code);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->virtualKey, 120);
    EXPECT_EQ(MakeKeyCode(parts->virtualKey, parts->modifiers), code);
  }
  EXPECT_EQ(MakeKeyCode(88, {false, true, false}), 2088);  // Ctrl+X
  EXPECT_FALSE(SplitKeyCode(8000));
}

// A press and release between two ticks counts at the next tick, once; the code's modifiers
// must be held at the press; presses before Arm never count; a held key counts at every tick.
TEST(StopKeyReader, TapsBetweenTicksCountOnceWithTheModifiersOfThePress) {
  using K = SimTimedChange::Kind;
  struct Case {
    const char* what;
    std::int32_t code;
    std::vector<std::pair<std::uint64_t, std::pair<K, int>>> changes;
    std::vector<bool> downAtTicks;  // ticks at 100, 200, 300 ms (armed at 50)
  } cases[] = {
      {"30 ms tap",
       123,
       {{130, {K::KeyDown, kF12}}, {160, {K::KeyUp, kF12}}},
       {false, true, false}},
      {"tap before arming",
       123,
       {{10, {K::KeyDown, kF12}}, {40, {K::KeyUp, kF12}}},
       {false, false, false}},
      {"held", 123, {{130, {K::KeyDown, kF12}}}, {false, true, true}},
      {"two taps between ticks",
       123,
       {{110, {K::KeyDown, kF12}},
        {120, {K::KeyUp, kF12}},
        {150, {K::KeyDown, kF12}},
        {160, {K::KeyUp, kF12}}},
       {false, true, false}},
      {"tap of another key",
       123,
       {{130, {K::KeyDown, 122}}, {160, {K::KeyUp, 122}}},
       {false, false, false}},
      {"Ctrl held at the tap",
       2065,
       {{110, {K::KeyDown, kCtrl}},
        {130, {K::KeyDown, 'A'}},
        {140, {K::KeyUp, 'A'}},
        {150, {K::KeyUp, kCtrl}}},
       {false, true, false}},
      {"Ctrl+Shift at the tap of Ctrl+A",
       2065,
       {{110, {K::KeyDown, 0xA3}},
        {115, {K::KeyDown, kShift}},
        {130, {K::KeyDown, 'A'}},
        {140, {K::KeyUp, 'A'}},
        {150, {K::KeyUp, 0xA3}},
        {150, {K::KeyUp, kShift}}},
       {false, true, false}},
      {"Ctrl only after the press",
       2065,
       {{130, {K::KeyDown, 'A'}},
        {140, {K::KeyDown, kCtrl}},
        {150, {K::KeyUp, 'A'}},
        {160, {K::KeyUp, kCtrl}}},
       {false, false, false}},
  };
  for (const Case& c : cases) {
    SimDesktop desk;
    for (const auto& [at, change] : c.changes)
      desk.timedChanges.push_back({.atMs = at, .kind = change.first, .key = change.second});
    desk.AdvanceTo(50);
    StopKeyReader reader;
    reader.Arm(desk);
    for (std::size_t tick = 0; tick < c.downAtTicks.size(); ++tick) {
      desk.AdvanceTo(100 * (tick + 1));
      reader.Take(desk);
      EXPECT_EQ(reader.Down(desk, c.code), c.downAtTicks[tick]) << c.what << " tick " << tick;
    }
  }
}

TEST(StopKeyReader, TheProgramsOwnKeysAreNoPressesAndOldPressesFallOutOfTheLog) {
  SimDesktop desk;
  StopKeyReader reader;
  reader.Arm(desk);
  desk.keybd_event(kF12, 0, 0, 0);
  desk.keybd_event(kF12, 0, win::KEYEVENTF_KEYUP, 0);
  reader.Take(desk);
  EXPECT_FALSE(reader.Down(desk, 123));

  // A burst larger than the log keeps the latest presses.
  for (int i = 0; i < 100; ++i) {
    desk.timedChanges.push_back(
        {.atMs = 10u + 2u * i, .kind = SimTimedChange::Kind::KeyDown, .key = i == 99 ? kF12 : 'A'});
    desk.timedChanges.push_back(
        {.atMs = 11u + 2u * i, .kind = SimTimedChange::Kind::KeyUp, .key = i == 99 ? kF12 : 'A'});
  }
  desk.AdvanceTo(300);
  EXPECT_EQ(desk.LatestKeyPress(), 100u);
  EXPECT_EQ(desk.KeyPressesAfter(0).size(), KeyPressLog::kCapacity);
  reader.Take(desk);
  EXPECT_TRUE(reader.Down(desk, 123));
}

TEST(Modes, CaptionsIconsAndTrayClicks) {
  EXPECT_STREQ(LookOf(ProgramState::Editing).captionUtf8, "Quorvandelix Ver2.19  [ 編集中 ]");
  EXPECT_STREQ(LookOf(ProgramState::Watching).icon, "RUN");
  EXPECT_STREQ(LookOf(ProgramState::WatchRun).captionUtf8, "Quorvandelix Ver2.19  [ 実行中 ]");
  EXPECT_STREQ(LookOf(ProgramState::Editing).icon, "NOTRUN");
  // The left button alternately hides and shows the main window.
  EXPECT_EQ(TrayCallbackAction(513, true), TrayAction::HideMainWindow);
  EXPECT_EQ(TrayCallbackAction(513, false), TrayAction::ShowMainWindow);
  EXPECT_EQ(TrayCallbackAction(516, true), TrayAction::OpenPopupMenu);
  EXPECT_EQ(TrayCallbackAction(512, true), TrayAction::None);
}

TEST(TickPlatform, AnswersWindowQueriesFromOneReadUntilReset) {
  SimDesktop desk;
  SimWindow w;
  w.title = "Memo";
  Hwnd h = desk.AddWindow(w);
  TickPlatform tick(desk);
  EXPECT_EQ(tick.EnumWindows().size(), 1u);
  EXPECT_EQ(tick.GetWindowTextA(h), "Memo");
  desk.Find(h)->title = "Changed";
  desk.AddWindow(SimWindow{});
  EXPECT_EQ(tick.GetWindowTextA(h), "Memo");
  EXPECT_EQ(tick.GetWindowTextA(h), "Memo");
  EXPECT_EQ(tick.EnumWindows().size(), 1u);
  EXPECT_EQ(tick.enumerations(), 1);
  tick.Reset();
  EXPECT_EQ(tick.GetWindowTextA(h), "Changed");
  EXPECT_EQ(tick.EnumWindows().size(), 2u);
  EXPECT_EQ(tick.enumerations(), 2);
  // Everything else goes straight through.
  tick.SetCursorPos(5, 6);
  EXPECT_EQ(desk.cursor, (Point{5, 6}));
}

}  // namespace
}  // namespace qv
