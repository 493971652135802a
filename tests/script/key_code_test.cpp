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
