/*
 * Checks TestCondition and TestConditions against a simulated desktop and variable block. The
 * fixture fills a few variable entries and adds four windows: a foreground memo window, a
 * maximised "Big", an invisible one and a minimised one, with the cursor at (100, 100). Each table
 * row builds a start condition with Cond (category, detail, option4, x, y, z, a, text, option3)
 * and gives its expected outcome. Negated sets option3 to 1, and each table is checked in both
 * senses. MatchModes checks how three condition slots combine into anyPresent and satisfied under
 * modes 0 and 1.
 */
#include "watcher/conditions.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/sim_desktop.h"
#include "support/event_builders.h"

namespace qv {
namespace {

using O = ConditionOutcome;

using test::Cond;

// Setting option3 to 1 asks for the opposite sense. The tables expect Met and Failed to swap while
// Skipped stays Skipped.
Condition Negated(Condition c) {
  c.option3 = 1;
  return c;
}

class Conditions : public ::testing::Test {
 protected:
  // Numbers 3 and 4 are both 5 and texts 2 and 5 are both "hello", so entry-against-entry
  // comparisons can be Met. Point entry 1 is (10, 20), which "stored point equals the point"
  // compares against.
  void SetUp() override {
    vars.numbers[3] = 5;
    vars.numbers[4] = 5;
    vars.texts[2].set("hello");
    vars.texts[5].set("hello");
    vars.pointX[1] = 10;
    vars.pointY[1] = 20;
    // The cursor at (100, 100) lies inside the memo window's rect (0, 0, 300, 300) but outside
    // Big's (200, 200, 800, 600). The window cases rely on this.
    desk.cursor = {100, 100};
    SimWindow memo;
    memo.title = Sjis("無題 - メモ帳");
    memo.className = "Notepad";
    memo.rect = {0, 0, 300, 300};
    memoHandle = desk.AddWindow(memo);
    SimWindow big;
    big.title = "Big";
    big.className = "BigClass";
    big.rect = {200, 200, 800, 600};
    big.maximized = true;
    bigHandle = desk.AddWindow(big);
    // The invisible window shows that window searches pass over windows that are not visible. The
    // minimised one serves the "minimised" case.
    SimWindow hidden;
    hidden.title = "Hidden";
    hidden.visible = false;
    desk.AddWindow(hidden);
    SimWindow small;
    small.title = "Small";
    small.minimized = true;
    desk.AddWindow(small);
    desk.foreground = memoHandle;
  }
  O Test(const Condition& c) { return TestCondition(desk, vars, c); }

  SimDesktop desk;
  VariableBlock vars;
  Hwnd memoHandle = 0, bigHandle = 0;
};

struct Case {
  const char* name;
  Condition c;
  // The expectation is for option3 0. The negated check derives the other sense from it.
  O outcome;  // with option3 0; option3 1 gives the opposite unless skipped
};

// Cursor cases place the condition's point around the cursor (100, 100). For "cursor upper left"
// the point (200, 200) lies down-right of the cursor, so Met. In "on the line" the x of 100 equals
// the cursor's, so neither side holds and the result is Failed.
TEST_F(Conditions, EveryCategoryInBothSenses) {
  const Case cases[] = {
      {"number equal", Cond(1, 0, 0, 5, 0, 3), O::Met},
      {"number at least", Cond(1, 1, 0, 6, 0, 3), O::Failed},
      {"number at most", Cond(1, 2, 0, 5, 0, 3), O::Met},
      {"number against entry x", Cond(1, 0, 1, 4, 0, 3), O::Met},
      {"number, unknown source is 0", Cond(1, 0, 2, 5, 0, 3), O::Failed},
      {"number entry out of range reads 0", Cond(1, 0, 0, 0, 0, 99), O::Met},
      {"text equal", Cond(2, 0, 0, 0, 0, 2, 0, "hello"), O::Met},
      {"text equal is not prefix", Cond(2, 0, 0, 0, 0, 2, 0, "hell"), O::Failed},
      {"text entries equal", Cond(2, 0, 1, 5, 0, 2), O::Met},
      {"text contains", Cond(2, 1, 0, 0, 0, 2, 0, "ell"), O::Met},
      {"text contains entry x", Cond(2, 1, 1, 5, 0, 2), O::Met},
      {"empty pattern never occurs", Cond(2, 1, 0, 0, 0, 2, 0, ""), O::Failed},
      {"empty searched text", Cond(2, 1, 0, 0, 0, 9, 0, "h"), O::Failed},
      {"cursor upper left", Cond(3, 1, 0, 200, 200), O::Met},
      {"cursor lower left", Cond(3, 2, 0, 200, 50), O::Met},
      {"cursor upper right", Cond(3, 3, 0, 50, 200), O::Met},
      {"cursor lower right", Cond(3, 4, 0, 50, 50), O::Met},
      {"cursor on the line is not beside it", Cond(3, 4, 0, 100, 50), O::Failed},
      {"unknown point source is (0, 0)", Cond(3, 4, 2, 500, 500), O::Met},
      {"cursor on window by similar title", Cond(3, 0, 0, 0, 0, 0, 0, Sjis("メモ")), O::Met},
      {"cursor on window by class", Cond(3, 0, 2, 0, 0, 0, 0, "Notepad"), O::Met},
      {"cursor not on that window", Cond(3, 0, 2, 0, 0, 0, 0, "BigClass"), O::Failed},
      {"cursor on a missing window", Cond(3, 0, 1, 0, 0, 0, 0, "Nothing"), O::Failed},
      {"stored point equals the point", Cond(3, 5, 0, 10, 20, 1), O::Met},
      {"stored point differs", Cond(3, 5, 0, 10, 21, 1), O::Failed},
      {"window exists, similar title", Cond(4, 0, 0, 0, 0, 0, 0, "Bi"), O::Met},
      {"window exists, same title", Cond(4, 0, 1, 0, 0, 0, 0, "Big"), O::Met},
      {"same title is exact", Cond(4, 0, 1, 0, 0, 0, 0, "Bi"), O::Failed},
      {"window exists, same class", Cond(4, 0, 2, 0, 0, 0, 0, "BigClass"), O::Met},
      {"invisible window does not qualify", Cond(4, 0, 1, 0, 0, 0, 0, "Hidden"), O::Failed},
      {"empty similar title finds nothing", Cond(4, 0, 0, 0, 0, 0, 0, ""), O::Failed},
      {"unknown window source", Cond(4, 0, 7, 0, 0, 0, 0, "Big"), O::Failed},
      {"maximised", Cond(4, 1, 1, 0, 0, 0, 0, "Big"), O::Met},
      {"minimised", Cond(4, 2, 1, 0, 0, 0, 0, "Small"), O::Met},
      {"normal size", Cond(4, 3, 1, 0, 0, 0, 0, "Big"), O::Failed},
      {"normal size, plain window", Cond(4, 3, 2, 0, 0, 0, 0, "Notepad"), O::Met},
      {"active", Cond(4, 4, 2, 0, 0, 0, 0, "Notepad"), O::Met},
      {"not active", Cond(4, 4, 1, 0, 0, 0, 0, "Big"), O::Failed},
      {"right button", Cond(5, 0), O::Failed},
      {"left button", Cond(5, 1), O::Met},
      {"time of day (9:00 now)", Cond(7, 0, 0, 9, 0, 10, 0), O::Met},
      {"unset", Cond(0, 0), O::Skipped},
      {"unknown detail", Cond(1, 3), O::Skipped},
      {"unknown category", Cond(8, 0), O::Skipped},
      {"text equal, unknown source", Cond(2, 0, 2, 0, 0, 2, 0, "hello"), O::Skipped},
      {"text contains, unknown source", Cond(2, 1, 2, 0, 0, 2, 0, "hello"), O::Skipped},
  };
  // Only the left button is held, so "left button" (detail 1) is Met and "right button" (detail 0)
  // is Failed.
  desk.keysDown = {win::VK_LBUTTON};
  for (const Case& k : cases) {
    EXPECT_EQ(Test(k.c), k.outcome) << k.name;
    // Skipped has no opposite: a condition that cannot be evaluated stays Skipped when negated.
    const O opposite = k.outcome == O::Met      ? O::Failed
                       : k.outcome == O::Failed ? O::Met
                                                : O::Skipped;
    EXPECT_EQ(Test(Negated(k.c)), opposite) << k.name << " (negated)";
  }
}

// Conditions whose option4 or source selects variable entries are checked here: window entries,
// point entries and a key script.
TEST_F(Conditions, VariableEntriesAndKeyScripts) {
  // Window entry 0 finds "Big" by its title; point entry 2 is relative to a window that is gone.
  vars.windowMode[0] = 1;
  vars.windowText[0].set("Big");
  vars.pointX[2] = 150;
  vars.pointY[2] = 150;
  vars.pointRelative[2] = 1;
  vars.pointWindowMode[2] = 1;
  vars.pointWindowText[2].set("Gone");
  vars.pointX[3] = 50;
  vars.pointY[3] = 60;
  // (500, 500) lies inside Big's rect but outside the memo window's, so only conditions naming Big
  // see the cursor over their window.
  desk.cursor = {500, 500};  // on "Big" only
  desk.keysDown = {win::VK_CONTROL, win::VK_SHIFT, 'Q'};
  const Case cases[] = {
      {"window entry z", Cond(4, 1, 3, 0, 0, 0), O::Met},
      {"window is the one of entry x", Cond(4, 5, 1, 0, 0, 0, 0, "Big"), O::Met},
      {"window is not the one of entry x", Cond(4, 5, 2, 0, 0, 0, 0, "Notepad"), O::Failed},
      {"cursor on the window of entry z", Cond(3, 0, 3, 0, 0, 0), O::Met},
      {"point entry of a closed window is (0, 0)", Cond(3, 4, 1, 0, 0, 2), O::Met},
      {"point entry absolute", Cond(3, 4, 1, 0, 0, 3), O::Met},
      {"point entry z against its stored point", Cond(3, 5, 1, 0, 0, 3), O::Met},
      {"keys down", Cond(6, 0, 0, 0, 0, 0, 0, "{Ctl}{Sft}q"), O::Met},
      {"a key not down", Cond(6, 0, 0, 0, 0, 0, 0, "{Ctl}w"), O::Failed},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Test(k.c), k.outcome) << k.name;
    // Every case here is Met or Failed, so negation always swaps them.
    EXPECT_EQ(Test(Negated(k.c)), k.outcome == O::Met ? O::Failed : O::Met)
        << k.name << " (negated)";
  }
}

// Cond(7, 0, 0, sh, sm, eh, em) puts the range start in x and y and the end in z and a. The rows
// show the start is inclusive and the end exclusive. A range past midnight, 22:00-2:00, holds at
// 23:30 and 1:59 but not at 2:00 or 21:59. An equal start and end, 9:00-9:00, holds only during
// that minute.
TEST_F(Conditions, TimeRanges) {
  struct TimeCase {
    int sh, sm, eh, em, nowH, nowM;
    bool in;
  } cases[] = {
      {22, 0, 2, 0, 23, 30, true},  {22, 0, 2, 0, 1, 59, true},   {22, 0, 2, 0, 2, 0, false},
      {22, 0, 2, 0, 21, 59, false}, {22, 0, 2, 0, 22, 0, true},   {9, 0, 9, 0, 9, 0, true},
      {9, 0, 9, 0, 9, 1, false},    {10, 0, 12, 0, 9, 59, false}, {10, 0, 12, 0, 10, 0, true},
      {10, 0, 12, 0, 12, 0, false},
  };
  for (const TimeCase& t : cases) {
    // The simulated clock's time is what the time-of-day condition reads as now.
    desk.startTime.hour = t.nowH;
    desk.startTime.minute = t.nowM;
    O expected = t.in ? O::Met : O::Failed;
    EXPECT_EQ(Test(Cond(7, 0, 0, t.sh, t.sm, t.eh, t.em)), expected)
        << t.sh << ":" << t.sm << "-" << t.eh << ":" << t.em << " at " << t.nowH << ":" << t.nowM;
  }
}

TEST_F(Conditions, MatchModes) {
  // Cond(1, 9) has an unknown detail and so is Skipped. unset is category 0. The rows show a
  // Skipped slot counts as present while an unset slot does not.
  const Condition met = Cond(5, 1), failed = Cond(5, 0), skipped = Cond(1, 9), unset{};
  desk.keysDown = {win::VK_LBUTTON};
  struct MatchCase {
    std::array<Condition, 3> slots;
    bool present, all, any;
  } cases[] = {
      {{unset, unset, unset}, false, false, false},
      {{skipped, unset, unset}, true, true, false},  // a skipped condition alone
      {{met, unset, unset}, true, true, true},
      {{unset, unset, met}, true, true, true},
      {{met, failed, unset}, true, false, true},
      {{failed, failed, skipped}, true, false, false},
      {{met, met, skipped}, true, true, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Mode 0 gives the all result and mode 1 the any result. anyPresent is checked only on the
    // mode-0 result.
    ConditionsResult all = TestConditions(desk, vars, cases[i].slots, 0);
    ConditionsResult any = TestConditions(desk, vars, cases[i].slots, 1);
    EXPECT_EQ(all.anyPresent, cases[i].present) << i;
    EXPECT_EQ(all.satisfied, cases[i].all) << i;
    EXPECT_EQ(any.satisfied, cases[i].any) << i;
  }
}

}  // namespace
}  // namespace qv
