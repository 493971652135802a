// What the controller asks of its view and decides for it: the list's top line is taken from
// the view before each step, each refresh ends with the command states, and when a drag may
// start.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main_controller_fixture.h"

namespace qv::test {
namespace {

// A view whose list the user scrolls, and which notes when it updates its command states.
struct ScrollingView : FakeMainView {
  std::optional<int> scrolled;
  int commandUpdates = 0;
  std::string statusAtUpdate;  // part 0 of the status bar when the states were updated

  std::optional<int> ListTopLine() const override { return scrolled; }
  void UpdateCommandStates() override {
    ++commandUpdates;
    statusAtUpdate = status[0];
  }
};

using ViewProtocolTest = MainControllerFixture<ScrollingView>;

constexpr const char* kFourteen = "a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00";

TEST_F(ViewProtocolTest, AScrollOfTheUserIsKeptByTheNextStep) {
  Load({"A", "B"}, {kFourteen, "a00"});
  c.TreeSelect(1);
  EXPECT_EQ(view.topLine, 0);
  view.scrolled = 3;  // the user scrolls; the window tells nobody
  c.ListSelect({5});
  EXPECT_EQ(c.model().topLine(), 3);
  EXPECT_EQ(view.topLine, 3);  // not snapped back to the old top line
  view.scrolled = 4;
  c.Execute(Command::MoveUp);
  EXPECT_EQ(view.topLine, 4);
  // The tree's own lines are not the list's: with no list shown nothing is taken.
  c.TreeSelect(0);
  view.scrolled = 9;
  c.TreeSelect(0);
  EXPECT_EQ(c.model().topLine(), 0);
}

TEST_F(ViewProtocolTest, EveryRefreshEndsWithTheCommandStates) {
  Load({"A"}, {"a00 a00"});
  const int before = view.commandUpdates;
  c.TreeSelect(1);
  c.ListSelect({1});
  c.Execute(Command::AddGroup);
  EXPECT_EQ(view.commandUpdates, before + 3);
  EXPECT_EQ(view.statusAtUpdate, view.status[0]);  // after everything else was shown
}

TEST_F(ViewProtocolTest, ADragMayStartOnOneEventLineOrAGroupInEditModeWithoutCtrl) {
  Load({"A"}, {"a00 a00"});
  c.TreeSelect(1);
  c.ListSelect({0});
  EXPECT_TRUE(c.ListDragMayStart(false));
  EXPECT_FALSE(c.ListDragMayStart(true));
  EXPECT_TRUE(c.TreeDragMayStart(1, false));
  EXPECT_FALSE(c.TreeDragMayStart(1, true));
  EXPECT_FALSE(c.TreeDragMayStart(0, false));  // the project node is no group
  c.ListSelect({0, 1});
  EXPECT_FALSE(c.ListDragMayStart(false));  // two lines selected
  c.ListSelect({0});
  c.model().SetEditMode(false);
  EXPECT_FALSE(c.ListDragMayStart(false));
  EXPECT_FALSE(c.TreeDragMayStart(1, false));
  c.model().SetEditMode(true);
  c.TreeSelect(c.model().CategoryNode(0));  // a variable category: no event lines
  EXPECT_FALSE(c.ListDragMayStart(false));
}

}  // namespace
}  // namespace qv::test
