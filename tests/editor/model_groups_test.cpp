/*
 * Tests EditorModel's group operations in the tree: adding, deleting, cut, copy and paste, moving,
 * dragging, toggling, and the menu states that follow. Each case checks that titles, each group's
 * stored events, the runEnabled flags and the open group move together. Stored events are read
 * through Stored(), which writes the open group back first. Group g sits at node g+1 and node 0
 * selects no group, as the added group at index 1 being node 2 shows.
 */
#include <gtest/gtest.h>

#include <map>

#include "model_fixture.h"

namespace qv {
namespace {

using test::ModelTest;
using Titles = std::vector<std::string>;

// With A open, the new group goes in at index 1 and its title ends in 3, since it is the third
// group. It starts with no events and flag 0, while B's events and runEnabled flag move to index
// 2.
TEST(ModelGroupsTest, AddingAfterTheFirstOfTwoMovesTheSecondsEventsAlong) {
  ModelTest t({"A", "B"}, {"a00", "b00 c00"});
  t.model.doc().groups[1].enabled = 1;
  t.model.doc().runEnabled[1] = 1;
  t.Group(0);
  t.model.AddGroup();
  EXPECT_EQ(test::Titles(t.model.doc()), (Titles{"A", "新規ｸﾞﾙｰﾌﾟ3", "B"}));
  EXPECT_EQ(t.model.selectedNode(), 2);
  EXPECT_EQ(t.model.openGroup(), 1);
  EXPECT_EQ(t.model.panelState(), PanelShows::Group);
  EXPECT_EQ(t.Stored(0), "a00");
  EXPECT_EQ(t.Stored(1), "");
  EXPECT_EQ(t.Stored(2), "b00 c00");
  EXPECT_EQ(t.model.doc().runEnabled[1], 0);
  EXPECT_EQ(t.model.doc().runEnabled[2], 1);
  EXPECT_TRUE(t.model.modified());
}

// Node 0 selects no group, so the new group is appended. The loop fills up to kMaxGroups, and one
// more AddGroup is refused.
TEST(ModelGroupsTest, AddingWithoutASelectedGroupAppendsAndStopsAtAHundred) {
  ModelTest t({"A"});
  t.model.SelectNode(0);
  t.model.AddGroup();
  EXPECT_EQ(test::Titles(t.model.doc()), (Titles{"A", "新規ｸﾞﾙｰﾌﾟ2"}));
  while (t.model.doc().groupCount() < kMaxGroups) t.model.AddGroup();
  t.model.AddGroup();
  EXPECT_EQ(t.model.doc().groupCount(), kMaxGroups);
}

// With no groups left, the store's index and rows are emptied, and six nodes stay in the tree.
TEST(ModelGroupsTest, DeletingTheOnlyGroupLeavesTheRoots) {
  ModelTest t({"A"}, {"a00 b00"});
  t.Group(0);
  t.model.Delete(CommandSource::Popup);
  EXPECT_EQ(t.model.doc().groupCount(), 0);
  EXPECT_TRUE(t.model.doc().store.index.empty());
  EXPECT_TRUE(t.model.doc().store.plainRows.empty());
  EXPECT_EQ(t.model.NodeCount(), 6);
  EXPECT_EQ(t.model.SelectedGroup(), -1);
  EXPECT_EQ(t.model.listContent(), ListContent::Empty);
  EXPECT_EQ(t.model.panelState(), PanelShows::Nothing);
}

// Deleting B opens C, now at index 1, and shifts the flags down: C's 1 moves to index 1 and index
// 2 is cleared. Deleting C, the last group, then opens the one before it, A.
TEST(ModelGroupsTest, DeletingOpensTheNextGroupAndRenumbersOwners) {
  ModelTest t({"A", "B", "C"}, {"a00", "b00", "c00"});
  t.model.doc().runEnabled = {1, 0, 1};
  t.Group(1);
  t.model.Delete(CommandSource::EditMenu);
  EXPECT_EQ(test::Titles(t.model.doc()), (Titles{"A", "C"}));
  EXPECT_EQ(t.model.SelectedGroup(), 1);
  EXPECT_EQ(t.Events(), "c00");
  EXPECT_EQ(t.Stored(0), "a00");
  EXPECT_EQ(t.model.doc().runEnabled[1], 1);
  EXPECT_EQ(t.model.doc().runEnabled[2], 0);
  t.model.Delete(CommandSource::EditMenu);
  EXPECT_EQ(t.model.SelectedGroup(), 0);
  EXPECT_EQ(t.Events(), "a00");
}

struct PasteCase {
  int selectedNode;
  Titles after;
};

// X is cut from index 3 and pasted while node selectedNode is selected. Node 1 is group 0, so X
// goes before A. Node 3 is group 2, so X goes before C. Node 0 selects no group and also inserts
// at the front.
TEST(ModelGroupsTest, PastingInsertsBeforeTheSelectedGroup) {
  const PasteCase cases[] = {
      {1, {"X", "A", "B", "C"}},
      {3, {"A", "B", "X", "C"}},
      {0, {"X", "A", "B", "C"}},
  };
  for (const PasteCase& c : cases) {
    ModelTest t({"A", "B", "C", "X"}, {"a00", "b00", "c00", "L00 d10"});
    t.model.doc().groups[3].enabled = 1;
    t.Group(3);
    t.model.Cut(CommandSource::Popup);
    t.model.SelectNode(c.selectedNode);
    t.model.Paste(CommandSource::Popup);
    EXPECT_EQ(test::Titles(t.model.doc()), c.after);
    // X's index in the expected titles is where the pasted group must be selected. Its runEnabled
    // there must be 1, like the enabled flag set before the cut.
    int x = static_cast<int>(std::find(c.after.begin(), c.after.end(), "X") - c.after.begin());
    EXPECT_EQ(t.model.SelectedGroup(), x);
    EXPECT_EQ(t.Events(), "L00 d10");
    EXPECT_EQ(t.model.doc().runEnabled[static_cast<std::size_t>(x)], 1);
    const std::map<std::string, std::string> events{
        {"A", "a00"}, {"B", "b00"}, {"C", "c00"}, {"X", "L00 d10"}};
    // Every group's stored events must follow its title to its new index.
    for (int g = 0; g < 4; ++g)
      EXPECT_EQ(t.Stored(g), events.at(c.after[static_cast<std::size_t>(g)])) << g;
  }
}

// A paste leaves the group clipboard filled, so two pastes make three groups with A's events.
TEST(ModelGroupsTest, TheGroupClipboardPastesAgain) {
  ModelTest t({"A"}, {"a00 b00"});
  t.Group(0);
  t.model.Copy(CommandSource::Popup);
  t.model.Paste(CommandSource::Popup);
  t.model.Paste(CommandSource::Popup);
  EXPECT_EQ(t.model.doc().groupCount(), 3);
  for (int g = 0; g < 3; ++g) EXPECT_EQ(t.Stored(g), "a00 b00");
}

// Two MoveUps bring C from index 2 to the top, and the third is refused. The option2 that names
// group 0 is not renumbered, although A is now at index 1. The run flag moves with C, and MoveDown
// then swaps C back below A.
TEST(ModelGroupsTest, MovingToTheTopKeepsGroupCallIndexesAsStored) {
  ModelTest t({"A", "B", "C"}, {"a00", "b00", "h00"});
  t.Group(2);
  t.model.doc().edit.slots[0].params[0].option2 = 0;  // calls group index 0
  t.model.doc().runEnabled = {0, 0, 1};
  t.model.MoveUp();
  t.model.MoveUp();
  t.model.MoveUp();  // refused at the top
  EXPECT_EQ(test::Titles(t.model.doc()), (Titles{"C", "A", "B"}));
  EXPECT_EQ(t.model.SelectedGroup(), 0);
  EXPECT_EQ(t.Events(), "h00");
  EXPECT_EQ(t.model.doc().edit.slots[0].params[0].option2, 0);
  EXPECT_EQ(t.Stored(1), "a00");
  EXPECT_EQ(t.Stored(2), "b00");
  EXPECT_EQ(t.model.doc().runEnabled[0], 1);
  t.model.MoveDown();
  EXPECT_EQ(test::Titles(t.model.doc()), (Titles{"A", "C", "B"}));
  EXPECT_EQ(t.model.doc().runEnabled[1], 1);
}

// Dragging A from 0 to 2 shifts B and C up and keeps A open at index 2. Its flag and the unsaved
// wait of 77 in the buffer go with it. Dragging a group onto its own index changes nothing.
TEST(ModelGroupsTest, DraggingAGroupMovesItWithItsEventsAndFlag) {
  ModelTest t({"A", "B", "C", "D"}, {"a00", "b00", "c00", "d00"});
  t.model.doc().runEnabled = {1, 0, 0, 0};
  t.Group(0);
  t.model.doc().edit.slots[0].wait = 77;  // an unsaved edit of the open group travels along
  t.model.Drag(0, 2);
  EXPECT_EQ(test::Titles(t.model.doc()), (Titles{"B", "C", "A", "D"}));
  EXPECT_EQ(t.model.SelectedGroup(), 2);
  EXPECT_EQ(t.model.openGroup(), 2);
  EXPECT_EQ(t.model.doc().runEnabled[2], 1);
  EXPECT_EQ(t.model.doc().edit.slots[0].wait, 77);
  // Dragging a group that is not the open one opens it at its new place.
  t.model.Drag(3, 0);
  EXPECT_EQ(test::Titles(t.model.doc()), (Titles{"D", "B", "C", "A"}));
  EXPECT_EQ(t.Events(), "d00");
  EXPECT_EQ(t.Stored(3), "a00");
  t.model.Drag(1, 1);
  EXPECT_EQ(test::Titles(t.model.doc()), (Titles{"D", "B", "C", "A"}));
}

// Each toggle flips both enabled and runEnabled together, and no undo is recorded.
TEST(ModelGroupsTest, DoubleClickTogglesEnabledAndRunEnabledWithoutUndo) {
  ModelTest t({"A", "B"});
  t.Group(1);
  t.model.ToggleGroup();
  EXPECT_EQ(t.model.doc().groups[1].enabled, 1);
  EXPECT_EQ(t.model.doc().runEnabled[1], 1);
  EXPECT_FALSE(t.model.UndoAvailable());
  t.model.ToggleGroup();
  EXPECT_EQ(t.model.doc().groups[1].enabled, 0);
  EXPECT_EQ(t.model.doc().runEnabled[1], 0);
}

// With no group selected, the tree popup offers nothing. After a group copy, paste is offered on
// node 0 but not on the variables root. The Edit-menu Copy goes by focus. With edit mode off,
// every list-popup command is disabled and AddGroup does nothing.
TEST(ModelGroupsTest, MenusFollowSelectionClipboardsAndEditMode) {
  ModelTest t({"A"}, {"a00"});
  t.model.SelectNode(0);
  MenuState tree = t.model.TreePopupState();
  EXPECT_FALSE(tree.cut || tree.copy || tree.del || tree.paste || tree.undo);
  t.Group(0);
  t.model.Copy(CommandSource::Popup);
  t.model.SelectNode(0);
  EXPECT_TRUE(t.model.TreePopupState().paste);
  t.model.SelectNode(t.model.VariablesRootNode());
  EXPECT_FALSE(t.model.TreePopupState().paste);

  t.Group(0);
  MenuState list = t.model.ListPopupState();
  EXPECT_TRUE(list.add);
  EXPECT_FALSE(list.cut || list.paste);
  t.model.SelectLines({0});
  t.model.Copy(CommandSource::EditMenu);  // the tree has the focus: copies the group
  EXPECT_FALSE(t.model.eventClipboard().filled);
  t.model.SetFocus(View::List);
  t.model.Copy(CommandSource::EditMenu);
  list = t.model.EditMenuState();
  EXPECT_TRUE(list.cut && list.copy && list.del && list.paste && list.add);
  t.model.AddEvent(1);
  EXPECT_TRUE(t.model.EditMenuState().undo);
  t.model.SetEditMode(false);
  list = t.model.ListPopupState();
  EXPECT_FALSE(list.add || list.cut || list.copy || list.paste || list.del || list.undo);
  t.model.AddGroup();
  EXPECT_EQ(t.model.doc().groupCount(), 1);
}

}  // namespace
}  // namespace qv
