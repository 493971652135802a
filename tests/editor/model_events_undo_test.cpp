/*
 * Tests EditorModel's event-list editing, its undo, and the new and close flows of the document.
 * Each test builds a ModelTest over a small document and drives the model as the commands would.
 * Events() reads the open group's edit buffer, while Stored() writes the open group back first so
 * the store itself can be checked. Undo swaps the current state with the recorded one, so a second
 * Undo redoes. The scripted FakeUi answers questions and decides whether a save succeeds, and its
 * recorded questions, messages and caption show what the model told the user.
 */
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace qv {
namespace {

using test::ModelTest;

TEST(ModelEventsTest, AddingShowsTheNewLineOrTheNestingMessage) {
  ModelTest t({"A"}, {"L00 L10 L20 a30"});
  t.Group(0);
  t.model.SelectLines({3});
  t.model.AddEvent(8);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{"ﾙｰﾌﾟは3重までです"});
  EXPECT_EQ(t.Events(), "L00 L10 L20 a30");
  t.model.AddEvent(1);
  EXPECT_EQ(t.Events(), "L00 L10 L20 a30 a30");
  EXPECT_EQ(t.model.selectedLines(), LineSelection{4});
  EXPECT_EQ(t.model.panelState(), PanelShows::Event);
  EXPECT_EQ(t.model.panelIndex(), 4);
  EXPECT_EQ(t.model.doc().edit.slots[4].wait, 10);
  t.model.SelectLines({});
  t.model.AddEvent(14);
  t.model.AddEvent(14);
  t.model.AddEvent(14);
  t.model.SelectLines({7});
  t.model.AddEvent(14);
  EXPECT_EQ(t.ui.messages.back(), "条件分岐は3重までです");
  t.model.AddEvent(40);
  EXPECT_EQ(t.ui.caption, "Events Add Error!!");
  EXPECT_EQ(t.model.doc().edit.count, 8);
}

// Eleven adds into an empty group put the last line at index 10, and the top line moves from 0 to
// 1.
TEST(ModelEventsTest, AddingScrollsWhenTheNewLineIsTenBelowTheTop) {
  ModelTest t({"A"});
  t.Group(0);
  for (int i = 0; i < 11; ++i) t.model.AddEvent(1);
  EXPECT_EQ(t.model.topLine(), 1);
}

TEST(ModelEventsTest, TheEventClipboardTravelsBetweenGroups) {
  ModelTest t({"A", "B"}, {"L00 a10 b10 c00", "d00 e00"});
  t.Group(0);
  t.model.SetFocus(View::List);
  t.model.SelectLines({0});
  t.model.Cut(CommandSource::Popup);
  EXPECT_EQ(t.Events(), "c00");
  EXPECT_EQ(t.model.selectedLines(), LineSelection{0});
  t.Group(1);
  t.model.SelectLines({1});
  t.model.Paste(CommandSource::Popup);
  EXPECT_EQ(t.Events(), "d00 L00 a10 b10 e00");
  EXPECT_EQ(t.Stored(0), "c00");
  t.model.SelectLines({1, 4});
  t.model.Delete(CommandSource::EditMenu);
  EXPECT_EQ(t.Events(), "d00");
  EXPECT_EQ(t.model.selectedLines(), LineSelection{0});
}

TEST(ModelEventsTest, MovingAndDraggingFollowTheSelection) {
  ModelTest t({"A"}, {"L00 a10 b10 c00"});
  t.Group(0);
  t.model.SetFocus(View::List);
  t.model.SelectLines({1});
  t.model.MoveUp();
  EXPECT_EQ(t.Events(), "a00 L00 b10 c00");
  EXPECT_EQ(t.model.selectedLines(), LineSelection{0});
  t.model.MoveDown();
  EXPECT_EQ(t.Events(), "L00 a10 b10 c00");
  t.model.SelectLines({0});
  t.model.MoveDown();  // a Loop with a body stays
  t.model.Drag(0, 3);
  EXPECT_EQ(t.Events(), "L00 a10 b10 c00");
  t.model.Drag(3, 0);
  EXPECT_EQ(t.Events(), "c00 L00 a10 b10");
  EXPECT_EQ(t.model.selectedLines(), LineSelection{0});
  EXPECT_EQ(t.model.panelIndex(), 0);
}

// Group B is deleted while it is open, then A is opened. Undo restores all three titles and
// reopens B with its events. The panel index 2 is B's node, since group g sits at node g+1, and
// C's stored events survive.
TEST(ModelUndoTest, UndoAfterDeletingAGroupBringsItBackSelectedAndShown) {
  ModelTest t({"A", "B", "C"}, {"a00", "b00 L00 c10", "d00"});
  t.Group(1);
  t.model.Delete(CommandSource::Popup);
  t.Group(0);
  t.model.Undo();
  EXPECT_EQ(test::Titles(t.model.doc()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(t.model.SelectedGroup(), 1);
  EXPECT_EQ(t.model.openGroup(), 1);
  EXPECT_EQ(t.Events(), "b00 L00 c10");
  EXPECT_EQ(t.model.panelState(), PanelShows::Group);
  EXPECT_EQ(t.model.panelIndex(), 2);
  EXPECT_EQ(t.Stored(2), "d00");
}

TEST(ModelUndoTest, UndoTwiceAfterAddingAnEventIsRedo) {
  ModelTest t({"A"}, {"a00 b00"});
  t.Group(0);
  t.model.SetFocus(View::List);
  t.model.SelectLines({0});
  t.model.AddEvent(3);
  ASSERT_EQ(t.Events(), "a00 c00 b00");
  t.model.Undo();
  EXPECT_EQ(t.Events(), "a00 b00");
  EXPECT_EQ(t.model.selectedLines(), LineSelection{0});
  t.model.Undo();
  EXPECT_EQ(t.Events(), "a00 c00 b00");
  EXPECT_EQ(t.model.selectedLines(), LineSelection{1});
  EXPECT_EQ(t.model.panelState(), PanelShows::Event);
  EXPECT_EQ(t.model.panelIndex(), 1);
}

// The value 321 is written into the buffer without a snapshot. Undo goes back to before the add,
// dropping both changes, and the second Undo brings back a state that still holds 321, so the
// first Undo saved the buffer as edited.
TEST(ModelUndoTest, UndoAfterAddThenEditRemovesBothAndRedoKeepsTheEdit) {
  ModelTest t({"A"}, {"a00"});
  t.Group(0);
  t.model.AddEvent(3);
  t.model.doc().edit.slots[1].params[0].x = 321;  // an edit in the panel changes the buffer only
  t.model.Undo();
  EXPECT_EQ(t.Events(), "a00");
  t.model.Undo();
  EXPECT_EQ(t.Events(), "a00 c00");
  EXPECT_EQ(t.model.doc().edit.slots[1].params[0].x, 321);
}

// Deleting group A shifts B's flag to index 0 and clears index 1. Undo puts runEnabled[1] back to
// 1, but the cleared modified flag stays false and the group clipboard filled by Copy stays
// filled.
TEST(ModelUndoTest, UndoRestoresRunEnabledAndNotTheDirtyFlagOrClipboards) {
  ModelTest t({"A", "B"});
  t.model.doc().runEnabled = {1, 1};
  t.Group(0);
  t.model.Copy(CommandSource::Popup);
  t.model.Delete(CommandSource::Popup);
  EXPECT_EQ(t.model.doc().runEnabled[0], 1);
  EXPECT_EQ(t.model.doc().runEnabled[1], 0);
  t.model.doc().modified = false;
  t.model.Undo();
  EXPECT_EQ(t.model.doc().runEnabled[1], 1);
  EXPECT_FALSE(t.model.modified());
  EXPECT_TRUE(t.model.groupClipboard().filled);
}

// Only the popup Delete records a snapshot. Undo therefore goes back past the Edit-menu Cut as
// well, to all three lines.
TEST(ModelUndoTest, EditMenuCommandsRecordNoSnapshot) {
  ModelTest t({"A"}, {"a00 b00 c00"});
  t.Group(0);
  t.model.SetFocus(View::List);
  t.model.SelectLines({0});
  t.model.Delete(CommandSource::Popup);  // snapshot: a b c
  t.model.SelectLines({0});
  t.model.Cut(CommandSource::EditMenu);  // no snapshot
  ASSERT_EQ(t.Events(), "c00");
  t.model.Undo();
  EXPECT_EQ(t.Events(), "a00 b00 c00");
}

// After AfterOpen there is nothing to undo, and Undo leaves the opened document as it is. New on a
// modified document asks about saving. With No it makes one empty new group and clears the
// modified flag. Undo then gives that same new document, so the snapshot was recorded after the
// reset.
TEST(ModelUndoTest, OpenDisablesUndoAndNewRecordsAfterTheReset) {
  ModelTest t({"A", "B"}, {"a00"});
  t.Group(0);
  t.model.AddEvent(2);
  EXPECT_TRUE(t.model.UndoAvailable());
  t.model.doc() = test::MakeDocument({"X"}, {"b00"});
  t.model.AfterOpen();
  EXPECT_FALSE(t.model.UndoAvailable());
  EXPECT_FALSE(t.model.ListPopupState().undo);
  t.model.Undo();
  EXPECT_EQ(test::Titles(t.model.doc()), std::vector<std::string>{"X"});

  t.model.MarkDirty();
  t.ui.answers = {Answer::No};
  t.model.New();
  EXPECT_EQ(t.ui.questions.back(), "ﾃﾞｰﾀが変更されています。保存しますか？");
  EXPECT_EQ(test::Titles(t.model.doc()), std::vector<std::string>{"新規ｸﾞﾙｰﾌﾟ1"});
  EXPECT_FALSE(t.model.modified());
  EXPECT_EQ(t.model.SelectedGroup(), 0);
  t.model.Undo();
  EXPECT_EQ(test::Titles(t.model.doc()), std::vector<std::string>{"新規ｸﾞﾙｰﾌﾟ1"});
  EXPECT_EQ(t.model.doc().groups[0].eventCount, 0);
}

// An unmodified document is asked whether to initialise, and No keeps it, though a snapshot is
// still recorded. When the document is modified, Cancel keeps it. Yes tries one save: if the save
// fails, the document stays and is still modified, and if it succeeds, the document is replaced on
// the second save.
TEST(ModelDocumentTest, NewAsksAndCancelKeepsTheDocument) {
  ModelTest t({"A"}, {"a00"});
  t.ui.answers = {Answer::No};
  t.model.New();
  EXPECT_EQ(t.ui.questions.back(), "ﾃﾞｰﾀを初期化しますか？");
  EXPECT_EQ(test::Titles(t.model.doc()), std::vector<std::string>{"A"});
  EXPECT_TRUE(t.model.UndoAvailable());  // recorded all the same
  t.model.MarkDirty();
  t.ui.answers = {Answer::Cancel};
  t.model.New();
  EXPECT_EQ(test::Titles(t.model.doc()), std::vector<std::string>{"A"});
  // Yes with a save that fails or is cancelled: the unsaved document stays, still modified.
  t.ui.saveSucceeds = false;
  t.ui.answers = {Answer::Yes};
  t.model.New();
  EXPECT_EQ(t.ui.saves, 1);
  EXPECT_EQ(test::Titles(t.model.doc()), std::vector<std::string>{"A"});
  EXPECT_TRUE(t.model.modified());
  t.ui.saveSucceeds = true;
  t.ui.answers = {Answer::Yes};
  t.model.New();
  EXPECT_EQ(t.ui.saves, 2);
  EXPECT_EQ(test::Titles(t.model.doc()), std::vector<std::string>{"新規ｸﾞﾙｰﾌﾟ1"});
}

// One row per scenario: whether the document is modified, the scripted answer, whether
// SaveDocument succeeds, the expected QueryClose result and the expected number of saves.
struct CloseCase {
  bool modified;
  Answer answer;
  bool saveSucceeds;
  bool closes;
  int saves;
};

TEST(ModelDocumentTest, ClosingAModifiedDocumentOffersToSave) {
  const CloseCase cases[] = {
      {false, Answer::Cancel, true, true, 0}, {true, Answer::No, true, true, 0},
      {true, Answer::Cancel, true, false, 0}, {true, Answer::Yes, true, true, 1},
      {true, Answer::Yes, false, false, 1},  // the save did not happen: stay open
  };
  // An unmodified document closes without asking, so its scripted Cancel is never used. No closes
  // without saving, and Cancel keeps the window open. Yes saves and closes unless the save fails.
  // The wait of 5 in the buffer proves the open group reaches plainRows before the save.
  for (const CloseCase& c : cases) {
    ModelTest t({"A"}, {"a00"});
    t.Group(0);
    t.model.doc().edit.slots[0].wait = 5;
    t.model.doc().modified = c.modified;
    t.ui.answers = {c.answer};
    t.ui.saveSucceeds = c.saveSucceeds;
    EXPECT_EQ(t.model.QueryClose(), c.closes);
    EXPECT_EQ(t.ui.saves, c.saves);
    EXPECT_EQ(t.ui.questions.size(), c.modified ? 1u : 0u);
    if (c.saves) {
      EXPECT_EQ(t.model.doc().store.plainRows.at(0).wait, 5);  // written back before saving
    }
  }
}

}  // namespace
}  // namespace qv
