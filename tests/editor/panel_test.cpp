/*
 * Exercises PanelWriter, which turns the edit panel's control changes into writes on whatever the
 * model's panel shows: the selected events of the open group, a group's header and conditions, or
 * a variable entry. Each case sets fields through At, selects lines or nodes so the panel shows
 * the target, calls one writer method per control change, then checks the stored fields. Stored
 * values follow per-control encodings, such as a separate sign, variable numbers shown from 1 and
 * waits split into tens and units, which several cases trace with numbers. Token insertion is a
 * free function and is checked on its own.
 */
#include <gtest/gtest.h>

#include "document/event_kind.h"
#include "editor/panel_writes.h"
#include "model_fixture.h"

namespace qv {
namespace {

using test::ModelTest;

// Fixture with one model and one writer; SetUp opens group 0 so At reaches the events the panel
// edits.
struct PanelTest : ::testing::Test {
  ModelTest t{{"A", "B"}, {"a00 a00 a00 a00 a00"}};
  // Declared after t because members are built in declaration order and the writer is bound to
  // t.model.
  PanelWriter panel{t.model};

  // Returns a reference into the open group's edit buffer, so assignments change the document
  // directly; line is cast to an index without a range check and must name a valid slot.
  Event& At(int line) { return t.model.doc().edit.slots[static_cast<std::size_t>(line)]; }
  void SetUp() override { t.Group(0); }
  // Selecting one line makes the panel show that event, and the writer then targets it.
  void Show(int line) { t.model.SelectLines({line}); }
};

TEST_F(PanelTest, SeveralSelectedEventsTakeXOnlyWhereItIsAPoint) {
  At(1).params[0].option1 = 1;  // 実行時座標
  At(2).kind = static_cast<std::uint8_t>(EventKind::WindowMove);
  At(3).kind = static_cast<std::uint8_t>(EventKind::Loop);
  At(4).kind = static_cast<std::uint8_t>(EventKind::Data);
  At(4).params[0].option1 = 2;
  t.model.SelectLines({0, 1, 2, 3, 4});
  ASSERT_TRUE(t.model.PanelShowsSeveral());
  panel.SpinChanged(Control::XText, 120);
  // The trailing true asks for a negative value, so 7 is stored as -7.
  panel.SpinChanged(Control::YText, 7, true);
  panel.SpinChanged(Control::BT, 2);
  panel.SpinChanged(Control::BT2, 5);
  const int x[] = {120, 0, 120, 0, 120};
  const int y[] = {-7, 0, -7, 0, -7};
  // BT and BT2 are the tens and units of the wait, so 2 and 5 give 25; the Loop and the Data event
  // keep 0.
  const int wait[] = {25, 25, 25, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(At(i).params[0].x, x[i]) << i;
    EXPECT_EQ(At(i).params[0].y, y[i]) << i;
    EXPECT_EQ(At(i).wait, wait[i]) << i;
  }
  At(2).params[0].option1 = 3;  // a window found through a variable takes no text
  panel.TextChanged(Control::WCB, "Note");
  EXPECT_EQ(At(2).params[0].text.str(), "");
  EXPECT_EQ(At(0).params[0].text.str(), "");
  // The text write changed neither event, but the earlier spin writes had already marked the
  // document modified.
  EXPECT_TRUE(t.model.modified());
}

// One row of the selector table: the event's starting kind and options, the selector changed and
// its new choice, then the expected results.
struct ResetCase {
  int kind, option1, option2;
  Control selector;
  int choice;
  // fields afterwards: x, y, z, a, text empty?, option2
  int x, y, z, a;
  bool textKept;
  int option2After;
};

TEST_F(PanelTest, ASelectorChangeClearsWhatOnlyTheOldChoiceShowed) {
  const ResetCase cases[] = {
      // a click's point becomes a point variable: the coordinates go
      {1, 0, 0, Control::SCB2, 2, 0, 0, 1, 1, true, 0},
      // a window found by title, then by class: the same row keeps the text
      {10, 0, 0, Control::SCB2, 2, 1, 1, 1, 1, true, 0},
      // ... then through a variable: the text goes
      {10, 0, 0, Control::SCB2, 3, 1, 1, 1, 1, false, 0},
      // a Loop's time range becoming an elapsed time: every value goes
      {8, 2, 0, Control::SCB2, 1, 0, 0, 0, 0, true, 0},
      {8, 0, 0, Control::SCB2, 3, 0, 1, 1, 1, true, 0},
      // a Data event changing category: its operation and text go, the target stays
      {26, 1, 2, Control::SCB2, 0, 1, 1, 1, 1, false, 0},
      // a number copied from a variable becoming a number typed in: the source goes
      {26, 0, 2, Control::SCB3, 0, 0, 1, 1, 1, true, 0},
      {26, 1, 0, Control::SCB3, 3, 1, 1, 1, 1, false, 3},
      // a window move to a point becoming a move to a point variable
      {12, 0, 0, Control::SCB3, 2, 0, 0, 1, 1, true, 2},
  };
  // Every case restarts from a default event with x, y, z and a set to 1 and text "T", so a 0 or
  // an empty text afterwards shows what the choice cleared.
  for (const ResetCase& c : cases) {
    Event& e = At(0);
    e = Event{};
    e.kind = static_cast<std::uint8_t>(c.kind);
    EventParam& p = e.params[0];
    p.option1 = static_cast<std::int16_t>(c.option1);
    p.option2 = static_cast<std::int16_t>(c.option2);
    p.x = p.y = p.z = p.a = 1;
    p.text.set("T");
    t.model.SelectLines({1});
    Show(0);
    panel.ChoiceChanged(c.selector, c.choice);
    // SCB2 writes option1 and SCB3 writes option2, so which option is checked depends on the
    // selector.
    EXPECT_EQ(c.selector == Control::SCB2 ? p.option1 : p.option2, c.choice) << c.kind;
    EXPECT_EQ(p.x, c.x) << c.kind << " " << c.choice;
    EXPECT_EQ(p.y, c.y) << c.kind << " " << c.choice;
    EXPECT_EQ(p.z, c.z) << c.kind << " " << c.choice;
    EXPECT_EQ(p.a, c.a) << c.kind << " " << c.choice;
    EXPECT_EQ(p.text.str(), c.textKept ? "T" : "") << c.kind << " " << c.choice;
    // SCB3 rows already checked option2 as the choice; SCB2 rows check that option2 was reset, as
    // in the Data row starting at option1 1 and option2 2, whose option2 ends at 0.
    if (c.selector == Control::SCB2) {
      EXPECT_EQ(p.option2, c.option2After) << c.kind;
    }
  }
}

TEST_F(PanelTest, SpinEditsStoreByTheirEncoding) {
  Show(0);
  panel.SpinChanged(Control::XText, 300, true);  // a coordinate with "-"
  EXPECT_EQ(At(0).params[0].x, -300);
  // SignClicked flips the stored sign, turning -300 back into 300.
  panel.SignClicked(Control::XText);
  EXPECT_EQ(At(0).params[0].x, 300);
  panel.SpinChanged(Control::BT, 12);
  panel.SpinChanged(Control::BT2, 3);
  // BT 12 and BT2 3 are stored as 12 * 10 + 3 = 123.
  EXPECT_EQ(At(0).wait, 123);
  panel.ChoiceChanged(Control::SCB2, 2);  // ﾃﾞｰﾀ: x holds a variable number, shown from 1
  panel.SpinChanged(Control::XText, 40);
  // A variable number shown as 40 is stored one lower, as 39; ShownFromStored adds the one back.
  EXPECT_EQ(At(0).params[0].x, 39);
  EXPECT_EQ(LayoutKey(At(0)), 1200);
  EXPECT_EQ(ShownFromStored(SpinEncoding::Variable, 39), 40);
  // The signed encoding shows only the magnitude, so a stored -5 is shown as 5.
  EXPECT_EQ(ShownFromStored(SpinEncoding::Signed, -5), 5);
}

// The file copy's text holds two paths; a first path of 200 characters is cut to 124 and ended by
// a zero byte at index 124, and rewriting it later leaves the second path intact.
TEST_F(PanelTest, FileOperationsKeepTwoPathsInTheirHalves) {
  At(0).kind = static_cast<std::uint8_t>(EventKind::FileCopy);
  Show(0);
  panel.TextChanged(Control::HiLText1, std::string(200, 'a'));
  panel.TextChanged(Control::HiLText2, "dest");
  const FixedText<256>& text = At(0).params[0].text;
  EXPECT_EQ(FilePathOf(text, 0), std::string(124, 'a'));
  EXPECT_EQ(FilePathOf(text, 1), "dest");
  EXPECT_EQ(text.bytes[124], 0);
  panel.TextChanged(Control::HiLText1, "src");
  EXPECT_EQ(FilePathOf(text, 0), "src");
  EXPECT_EQ(FilePathOf(text, 1), "dest");
}

// ShowTab(2) points the writer at params[2]; choice 8 followed by CurrentTime(9, 45) writes the
// hours to x and z and the minutes to y and a, and a later choice clears x while params[0] stays
// untouched.
TEST_F(PanelTest, BranchTabsEditTheirConditionSets) {
  At(0).kind = static_cast<std::uint8_t>(EventKind::Branch);
  Show(0);
  t.model.ShowTab(2);
  panel.ChoiceChanged(Control::SCB2, 8);  // 時刻
  panel.CurrentTime(9, 45);
  const EventParam& p = At(0).params[2];
  EXPECT_EQ(p.option1, 8);
  EXPECT_EQ(p.x, 9);
  EXPECT_EQ(p.z, 9);
  EXPECT_EQ(p.y, 45);
  EXPECT_EQ(p.a, 45);
  panel.ChoiceChanged(Control::SCB2, 1);  // 数値: the time range goes
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(At(0).params[0].option1, 0);
}

// Group node 1 is shown, so title, symbol, enabled flag, stopMatch and comment all go into
// groups[1]; the enabled flag is also copied into runEnabled.
TEST_F(PanelTest, GroupPanelWritesHeaderAndConditions) {
  t.Group(1);
  panel.TitleChanged("Renamed");
  panel.SymbolChanged(3);
  panel.EnabledChosen(true);
  panel.ChoiceChanged(Control::SCB3, 1);  // stopMatch on the basic tab
  panel.TextChanged(Control::WCB, "comment");
  const Group& g = t.model.doc().groups[1];
  EXPECT_EQ(g.title.str(), "Renamed");
  EXPECT_EQ(g.symbol, 3);
  EXPECT_EQ(g.enabled, 1);
  EXPECT_EQ(t.model.doc().runEnabled[1], 1);
  EXPECT_EQ(g.stopMatch, 1);
  EXPECT_EQ(g.comment.str(), "comment");
  EXPECT_EQ(t.model.SelectedGroup(), 1);

  t.model.ShowTab(5);                     // the second stop condition
  panel.ChoiceChanged(Control::SCB2, 1);  // 数値
  panel.ChoiceChanged(Control::SCB5, 1);  // compare with a variable
  // Comparing with a variable stores numbers shown from 1, so XText 3 becomes x 2 and ZText 1
  // becomes z 0.
  panel.SpinChanged(Control::XText, 3);
  panel.SpinChanged(Control::ZText, 1);
  const Condition& c = g.stopConditions[1];
  EXPECT_EQ(c.category, 1);
  EXPECT_EQ(c.x, 2);
  EXPECT_EQ(c.z, 0);
  panel.ChoiceChanged(Control::SCB2, 7);  // 時刻: hours and minutes
  EXPECT_EQ(c.x, 0);
  // The hours go to x and the minutes to a; option4 is not touched by the time write.
  panel.CurrentTime(23, 5);
  EXPECT_EQ(c.x, 23);
  EXPECT_EQ(c.a, 5);
  EXPECT_EQ(c.option4, 0);
}

TEST_F(PanelTest, VariablePanelWritesTheShownEntry) {
  t.model.SelectNode(t.model.CategoryNode(2));  // points
  t.model.SelectLines({4});
  panel.ChoiceChanged(Control::SCB2, 1);
  panel.SpinChanged(Control::XText, 30, true);
  panel.SpinChanged(Control::ZText, 2);
  panel.TextChanged(Control::WCB, "Note");
  VariableBlock& v = t.model.variables();
  EXPECT_EQ(v.pointX[4], -30);
  EXPECT_EQ(v.pointWindow[4], 1);
  EXPECT_EQ(v.pointWindowText[4].str(), "Note");
  panel.ChoiceChanged(Control::SCB2, 0);  // absolute: no sign
  EXPECT_EQ(v.pointX[4], 30);
  EXPECT_EQ(v.pointRelative[4], 0);
  t.model.SelectNode(t.model.CategoryNode(0));
  t.model.SelectLines({0});
  panel.SpinChanged(Control::XText, 9);
  panel.SignClicked(Control::XText);
  EXPECT_EQ(v.numbers[0], -9);
  // ShownVariableLine returns CP932 text, so it is converted before comparing.
  EXPECT_EQ(Cp932ToUtf8(panel.ShownVariableLine()), "数値　　  :  \"-9\"");
  EXPECT_FALSE(t.model.modified());  // the variables are not part of the document
}

// With the guard on, spin and text changes are ignored, so values loaded into the controls are not
// written back and nothing is marked modified.
TEST_F(PanelTest, TheUpdateGuardKeepsLoadedValuesFromWritingBack) {
  Show(0);
  panel.SetUpdateGuard(true);
  panel.SpinChanged(Control::XText, 5);
  panel.TextChanged(Control::HiLText1, "x");
  EXPECT_EQ(At(0).params[0].x, 0);
  EXPECT_FALSE(t.model.modified());
}

// A GroupCall whose option2 names a group beyond the document's groups has option2 reset to 0 as
// soon as it is shown.
TEST_F(PanelTest, GroupCallBeyondTheGroupsShowsTheFirst) {
  At(2).kind = static_cast<std::uint8_t>(EventKind::GroupCall);
  At(2).params[0].option2 = 5;
  Show(2);
  EXPECT_EQ(At(2).params[0].option2, 0);
}

// InsertToken puts the token at the caret and moves the caret past it: caret 1 plus five
// characters gives 6. It refuses when the result would exceed the limit, so 250 + 5 fails while
// 245 + 5 = 250 fits.
TEST(PanelTokenTest, TokensNeedRoomForFiveCharacters) {
  std::string text = "abc";
  std::size_t caret = 1;
  EXPECT_TRUE(InsertToken(text, caret, TokenOfButton(1, false), 250));
  EXPECT_EQ(text, "a{Sft}bc");
  EXPECT_EQ(caret, 6u);
  EXPECT_EQ(TokenOfButton(8, true), "{S01}");
  EXPECT_EQ(TokenOfButton(12, false), "*");
  // Not every button has a token: button 9 with the flag set gives an empty string.
  EXPECT_EQ(TokenOfButton(9, true), "");
  std::string full(250, 'x');
  EXPECT_FALSE(InsertToken(full, caret, "{Sft}", 250));
  std::string near(245, 'x');
  EXPECT_TRUE(InsertToken(near, caret, "{Sft}", 250));
}

}  // namespace
}  // namespace qv
