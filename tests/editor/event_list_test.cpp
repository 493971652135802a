#include "editor/event_list.h"

#include <gtest/gtest.h>

#include "list_fixture.h"

namespace qv {
namespace {

using test::ListText;
using test::MakeList;

struct AddCase {
  const char* list;
  LineSelection selected;
  char kind;
  AddOutcome outcome;
  const char* after;  // list afterwards
  int line;           // new line, -1 when nothing was added
};

TEST(EventListTest, AddPlacesByTheSelectedLine) {
  const AddCase cases[] = {
      {"", {}, 'a', AddOutcome::Added, "a00", 0},
      {"a00 L00 b10", {}, 'c', AddOutcome::Added, "a00 L00 b10 c00", 3},
      {"a00 L00 b10", {}, 'E', AddOutcome::Refused, "a00 L00 b10", -1},
      {"", {}, 'E', AddOutcome::Refused, "", -1},
      {"B00", {}, 'E', AddOutcome::Added, "B00 E01", 1},
      {"L00 B10 a11", {}, 'E', AddOutcome::Added, "L00 B10 a11 E11", 3},
      // after a Loop: at the end of its block
      {"L00 a10 a10 b00", {0}, 'c', AddOutcome::Added, "L00 a10 a10 c10 b00", 3},
      // after a Branch: before its BranchEnd, past a nested block
      {"B00 B01 a02 E02 a01 E01 b01",
       {0},
       'c',
       AddOutcome::Added,
       "B00 B01 a02 E02 a01 c01 E01 b01",
       5},
      // after a BranchEnd: directly after it
      {"B00 a01 E01 b01 c00", {2}, 'd', AddOutcome::Added, "B00 a01 E01 d01 b01 c00", 3},
      // after a plain event: directly after, same depths
      {"L00 a10 b10", {1}, 'c', AddOutcome::Added, "L00 a10 c10 b10", 2},
      // a BranchEnd takes the open Branch's depths, not those of an inner closed Branch
      {"B00 B01 a02 E02 b01", {4}, 'E', AddOutcome::Added, "B00 B01 a02 E02 b01 E01", 5},
      {"B00 L01 a11", {2}, 'E', AddOutcome::Added, "B00 L01 a11 E01", 3},
      {"B00 a01", {0}, 'E', AddOutcome::Added, "B00 a01 E01", 2},
      {"a00 b00", {0}, 'E', AddOutcome::Refused, "a00 b00", -1},
      // nesting limits
      {"L00 L10 L20 a30", {3}, 'L', AddOutcome::LoopTooDeep, "L00 L10 L20 a30", -1},
      {"L00 L10 L20 a30", {2}, 'L', AddOutcome::LoopTooDeep, "L00 L10 L20 a30", -1},
      {"L00 L10 a20", {1}, 'L', AddOutcome::Added, "L00 L10 a20 L20", 3},
      {"L00 L10 a20", {2}, 'L', AddOutcome::Added, "L00 L10 a20 L20", 3},
      {"B00 B01 B02 a03", {3}, 'B', AddOutcome::BranchTooDeep, "B00 B01 B02 a03", -1},
      {"B00 B01 B02 a03", {2}, 'B', AddOutcome::BranchTooDeep, "B00 B01 B02 a03", -1},
      {"B00 B01 a02", {1}, 'B', AddOutcome::Added, "B00 B01 a02 B02", 3},
      // several lines selected: nothing
      {"a00 b00", {0, 1}, 'c', AddOutcome::Refused, "a00 b00", -1},
  };
  for (const AddCase& c : cases) {
    EditBuffer b = MakeList(c.list);
    AddResult r = AddEventToList(b, c.selected, test::KindOfLetter(c.kind), 10);
    EXPECT_EQ(r.outcome, c.outcome) << c.list << " + " << c.kind;
    EXPECT_EQ(ListText(b), c.after) << c.list << " + " << c.kind;
    EXPECT_EQ(r.line, c.line) << c.list << " + " << c.kind;
    if (r.line >= 0) {
      EXPECT_EQ(b.slots[r.line].wait, 10);
    }
  }
}

TEST(EventListTest, AddRefusesTheHundredthAndFirstEvent) {
  EditBuffer b = MakeList("");
  for (int i = 0; i < kMaxEvents; ++i)
    ASSERT_EQ(AddEventToList(b, {}, 1, 0).outcome, AddOutcome::Added);
  EXPECT_EQ(AddEventToList(b, {}, 1, 0).outcome, AddOutcome::Refused);
  EXPECT_EQ(AddEventToList(b, {50}, 1, 0).outcome, AddOutcome::Refused);
  EXPECT_EQ(b.count, kMaxEvents);
}

struct CopyCase {
  const char* list;
  LineSelection selected;
  const char* clipboard;
};

TEST(EventListTest, CopyTakesBlocksAndNormalisesDepths) {
  const CopyCase cases[] = {
      {"L00 a10 a10 b00", {0}, "L00 a10 a10"},
      {"L00 L10 a20 a20 a20 b00", {2, 3, 4}, "a00 a00 a00"},
      {"L00 a10 L10 a20 b00", {1, 2}, "a00 L00 a10"},
      // a deeper line without its opener is lowered to the blocks open in the copy
      {"a00 L00 b10 c10 d00", {0, 2}, "a00 b00"},
      {"B00 a01 E01 b01 c00", {2}, "E00 b00"},
      {"B00 a01 E01 b01 c00", {0}, "B00 a01 E01 b01"},
      // the last line opens nothing, even a Loop
      {"a00 L00", {1}, "L00"},
  };
  for (const CopyCase& c : cases) {
    EditBuffer b = MakeList(c.list);
    EventClipboard clip;
    ASSERT_TRUE(CopyEventLines(b, c.selected, clip));
    EditBuffer copied;
    copied.count = static_cast<std::uint8_t>(clip.count);
    std::copy(clip.events.begin(), clip.events.begin() + clip.count, copied.slots.begin());
    EXPECT_EQ(ListText(copied), c.clipboard) << c.list;
    EXPECT_TRUE(clip.filled);
  }
}

TEST(EventListTest, CopyClearsTheClipboardWithUnsetCoordinates) {
  EditBuffer b = MakeList("a00 b00 c00");
  b.slots[0].params[0].x = 7;
  EventClipboard clip;
  ASSERT_TRUE(CopyEventLines(b, {0, 1, 2}, clip));
  ASSERT_TRUE(CopyEventLines(b, {0}, clip));
  EXPECT_EQ(clip.count, 1);
  EXPECT_EQ(clip.events[0].params[0].x, 7);
  EXPECT_EQ(clip.events[1].kind, 0);
  EXPECT_EQ(clip.events[1].params[3].a, 10000);
  EXPECT_EQ(clip.events[1].params[0].option1, 0);
  EXPECT_FALSE(CopyEventLines(b, {}, clip));
}

struct PasteCase {
  const char* list;
  LineSelection selected;
  const char* clipboard;
  const char* after;
};

TEST(EventListTest, PasteUsesTheAnchorsDepthsAndSkipsWhatCannotNest) {
  const PasteCase cases[] = {
      {"", {}, "a00 b00", "a00 b00"},
      {"c00", {}, "a00 b00", "c00 a00 b00"},
      // before a plain event at loop depth 1, one level deeper than copied
      {"L00 c10 d10", {1}, "a00 L00 b10", "L00 a10 L10 b20 c10 d10"},
      // into the block of a Loop or Branch anchor, after a BranchEnd anchor
      {"L00 c10", {0}, "a00", "L00 a10 c10"},
      {"B00 E01", {0}, "a00", "B00 a01 E01"},
      {"B00 E01 c01", {1}, "a00", "B00 E01 a01 c01"},
      // multi-selection: the first selected line is the anchor
      {"c00 d00 e00", {1, 2}, "a00", "c00 a00 d00 e00"},
      // pasted at level 2, a Loop or Branch is skipped with its body; the rest is pasted
      {"L00 L10 c20", {2}, "L00 a10 b00", "L00 L10 b20 c20"},
      {"L00 L10 c20", {2}, "a00 L00 L10 d20 b00", "L00 L10 a20 b20 c20"},
      {"L00 c10", {1}, "L00 L10 a20 b00", "L00 L10 b10 c10"},
      {"L00 c10", {1}, "L00 a10 b00", "L00 L10 a20 b10 c10"},
      {"B00 B01 c02", {2}, "B00 a01 b00", "B00 B01 b02 c02"},
      // a BranchEnd that would stand outside a branch is skipped with its else part
      {"c00", {}, "E00 a00 b00", ""},
      {"c00", {0}, "a00 E00 b00", "a00 c00"},
      {"B00 c01", {}, "E00 a00", "B00 c01 E00 a00"},
  };
  for (const PasteCase& c : cases) {
    EditBuffer src = MakeList(c.clipboard);
    EventClipboard clip;
    clip.filled = true;
    clip.count = src.count;
    std::copy(src.slots.begin(), src.slots.begin() + src.count, clip.events.begin());
    EditBuffer b = MakeList(c.list);
    bool inserted = PasteEventLines(b, c.selected, clip);
    std::string expected = *c.after ? c.after : c.list;
    EXPECT_EQ(ListText(b), expected) << c.list << " <- " << c.clipboard;
    EXPECT_EQ(inserted, *c.after != 0) << c.list << " <- " << c.clipboard;
  }
}

TEST(EventListTest, PasteRefusesWhatWouldNotFitAsAWhole) {
  EditBuffer b = MakeList("");
  for (int i = 0; i < 50; ++i) AddEventToList(b, {}, 1, 0);
  EventClipboard clip;
  clip.filled = true;
  clip.count = 60;
  for (int i = 0; i < 60; ++i) clip.events[i].kind = 2;
  EXPECT_FALSE(PasteEventLines(b, {}, clip));
  EXPECT_EQ(b.count, 50);
  clip.count = 50;
  EXPECT_TRUE(PasteEventLines(b, {}, clip));
  EXPECT_EQ(b.count, 100);
  EXPECT_FALSE(PasteEventLines(b, {}, EventClipboard{}));
}

struct DeleteCase {
  const char* list;
  LineSelection selected;
  const char* after;
};

TEST(EventListTest, DeleteRemovesBlocksAndCompacts) {
  const DeleteCase cases[] = {
      {"L00 a10 a10 b00", {0}, "b00"},
      {"L00 a10 b00", {0, 1}, "b00"},
      {"a00 b00 c00", {0, 2}, "b00"},
      {"L00 L10 a20 b10 c00", {1}, "L00 b10 c00"},
      // a BranchEnd takes its else part, nested blocks included, up to the next BranchEnd
      {"B00 a01 E01 b01 B01 c02 E02 d02 e01 f00", {2}, "B00 a01 f00"},
      {"B00 B01 a02 E02 b02 E01 c01", {3}, "B00 B01 a02 E01 c01"},
      {"a00 L00", {1}, "a00"},
  };
  for (const DeleteCase& c : cases) {
    EditBuffer b = MakeList(c.list);
    EXPECT_TRUE(DeleteEventLines(b, c.selected)) << c.list;
    EXPECT_EQ(ListText(b), c.after) << c.list;
    for (int i = b.count; i < kMaxEvents; ++i)
      ASSERT_EQ(b.slots[i], Event{}) << c.list << " slot " << i;
  }
  EditBuffer b = MakeList("a00");
  EXPECT_FALSE(DeleteEventLines(b, {}));
}

struct MoveCase {
  const char* list;
  int line;
  bool up;
  MoveCheck check;
  const char* after;
  int new_line;
};

TEST(EventListTest, MoveUpAndDownFollowTheBlocks) {
  const MoveCase cases[] = {
      // the first body event leaves its Loop upward, and comes back downward
      {"L00 a10 b10", 1, true, MoveCheck::Move, "a00 L00 b10", 0},
      {"a00 L00 b10", 0, false, MoveCheck::Move, "L00 a10 b10", 1},
      // a plain event after a block enters it and keeps its line
      {"L00 a10 b00", 2, true, MoveCheck::Move, "L00 a10 b10", 2},
      {"B00 a01 E01 b01 c00", 4, true, MoveCheck::Move, "B00 a01 E01 b01 c01", 4},
      // an empty block is entered in place
      {"L00 a00", 1, true, MoveCheck::Move, "L00 a10", 1},
      // plain swaps
      {"a00 b00", 1, true, MoveCheck::Move, "b00 a00", 0},
      {"a00 b00", 0, false, MoveCheck::Move, "b00 a00", 1},
      // leaving a block downward: as the last line, or before a shallower line
      {"L00 a10", 1, false, MoveCheck::Move, "L00 a00", 1},
      {"L00 a10 b00", 1, false, MoveCheck::Move, "L00 a00 b00", 1},
      {"L00 B10 a11", 2, false, MoveCheck::Move, "L00 B10 a10", 2},
      {"a00", 0, false, MoveCheck::StayPut, "a00", 0},
      // a depth that does not match its opener never drops below 0
      {"L00 a01", 1, false, MoveCheck::Move, "L00 a01", 1},
      // refusals
      {"a00 b00", 0, true, MoveCheck::Refused, "a00 b00", 0},
      {"a00 L00 b10", 1, true, MoveCheck::Refused, "a00 L00 b10", 1},
      {"a00 L00 b10", 1, false, MoveCheck::Refused, "a00 L00 b10", 1},
      {"L00 L10 L20 L00", 3, true, MoveCheck::Refused, "L00 L10 L20 L00", 3},
      {"L00 L10 L20 a30 B00", 4, true, MoveCheck::Move, "L00 L10 L20 a30 B10", 4},
      {"L00 L10 L20 a30 L00", 4, true, MoveCheck::Refused, "L00 L10 L20 a30 L00", 4},
      {"B00 E01", 1, true, MoveCheck::Refused, "B00 E01", 1},
      {"B00 a01 E01", 2, false, MoveCheck::Refused, "B00 a01 E01", 2},
      {"B00 E01 a00", 1, false, MoveCheck::Refused, "B00 E01 a00", 1},
  };
  for (const MoveCase& c : cases) {
    EditBuffer b = MakeList(c.list);
    MoveCheck check = c.up ? CheckMoveEventUp(b, c.line) : CheckMoveEventDown(b, c.line);
    EXPECT_EQ(check, c.check) << c.list << (c.up ? " up " : " down ") << c.line;
    int line = c.line;
    if (check == MoveCheck::Move) line = c.up ? MoveEventUp(b, c.line) : MoveEventDown(b, c.line);
    EXPECT_EQ(ListText(b), c.after) << c.list << (c.up ? " up " : " down ") << c.line;
    EXPECT_EQ(line, c.new_line) << c.list << (c.up ? " up " : " down ") << c.line;
  }
}

TEST(EventListTest, MovedEventKeepsItsFields) {
  EditBuffer b = MakeList("L00 a10 b10");
  b.slots[1].wait = 33;
  b.slots[1].params[0].text.set("x");
  ASSERT_EQ(MoveEventUp(b, 1), 0);
  EXPECT_EQ(b.slots[0].wait, 33);
  EXPECT_EQ(b.slots[0].params[0].text.str(), "x");
  EXPECT_EQ(b.slots[1].wait, 0);
}

struct DragCase {
  const char* list;
  int source, target;
  const char* after;  // empty: refused
  int land;
};

TEST(EventListTest, DragLandsByTheTargetLine) {
  const DragCase cases[] = {
      {"a00 b00 c00", 0, 2, "b00 c00 a00", 2},
      {"a00 b00 c00", 2, 0, "c00 a00 b00", 0},
      {"a00 L00 b10", 0, 1, "L00 a10 b10", 1},
      {"a00 B00 b01", 0, 1, "B00 a01 b01", 1},
      {"L00 b10 a00", 2, 1, "L00 a10 b10", 1},
      {"B00 a01 c00", 2, 0, "B00 c01 a01", 1},
      {"B00 L01 a11 c00", 3, 0, "B00 L01 c11 a11", 2},
      {"B00 E01 a01 c00", 3, 1, "B00 E01 c02 a01", 2},
      // refusals
      {"a00 b00", 1, 1, "", -1},
      {"L00 a10 b00", 0, 2, "", -1},
      {"L00 L10 L20 a30 L00", 4, 3, "", -1},
      {"B00 B01 B02 a03 B00", 4, 3, "", -1},
      {"B00 E01 a00", 1, 2, "", -1},
  };
  for (const DragCase& c : cases) {
    EditBuffer b = MakeList(c.list);
    bool can = CanDragEvent(b, c.source, c.target);
    EXPECT_EQ(can, *c.after != 0) << c.list << " " << c.source << "->" << c.target;
    if (!can) continue;
    EXPECT_EQ(DragEvent(b, c.source, c.target), c.land) << c.list;
    EXPECT_EQ(ListText(b), c.after) << c.list << " " << c.source << "->" << c.target;
  }
}

TEST(EventListTest, TopLineFollowsATenLineWindow) {
  EXPECT_EQ(TopLineFollowing(5, 3), 3);
  EXPECT_EQ(TopLineFollowing(5, 14), 5);
  EXPECT_EQ(TopLineFollowing(5, 15), 6);
}

}  // namespace
}  // namespace qv
