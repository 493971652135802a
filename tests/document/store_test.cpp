/*
 * Tests the macro document's event store: fresh documents and groups, writing a group's edit slots
 * back into per-class storage rows and expanding them again, compaction of deleted rows, slot
 * shifting, group switching and the run-enabled flags. Most tests go from the edit buffer through
 * StoreGroup into the store's index and detail tables, then back through LoadGroup. Each test
 * builds its own document; TwoGroups is NewDocument followed by one NewGroup.
 */
#include "document/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/event_kind.h"
#include "document/run_buffer.h"
#include "platform/cp932.h"

namespace qv {
namespace {

// Only kind and wait are set; the kind is stored as its byte value, and callers fill parameters
// afterwards.
Event MakeEvent(EventKind kind, std::int16_t wait = 0) {
  Event e;
  e.kind = static_cast<std::uint8_t>(kind);
  e.wait = wait;
  return e;
}

// A document of `groups` groups with the given events loaded into group g and written back.
void StoreGroup(MacroDocument& doc, int g, const std::vector<Event>& events) {
  // Clearing first leaves every slot past events.size() zero, which the storage-class test relies
  // on when it checks slot 5.
  EditSlots(doc, SlotEdit::ClearAll);
  doc.edit.count = static_cast<std::uint8_t>(events.size());
  std::copy(events.begin(), events.end(), doc.edit.slots.begin());
  StoreGroup(doc, g);
}

Event Reload(MacroDocument& doc, int g, int slot) {
  // Clearing before each load means a reloaded event can never keep fields from an earlier load;
  // the slot is returned by value.
  EditSlots(doc, SlotEdit::ClearAll);
  LoadGroup(doc, g);
  return doc.edit.slots[static_cast<std::size_t>(slot)];
}

MacroDocument TwoGroups() {
  MacroDocument doc;
  NewDocument(doc);
  NewGroup(doc);
  return doc;
}

TEST(NewDocumentTest, HoldsOneNamedGroupAndNothingLoaded) {
  MacroDocument doc;
  // The document is dirtied first (file name, modified flag, a stray index row) so each check
  // below proves NewDocument resets that field.
  doc.currentFile = "old.qxd";
  doc.modified = true;
  doc.store.index.push_back({});
  NewDocument(doc);
  ASSERT_EQ(doc.groupCount(), 1);
  EXPECT_EQ(doc.groups[0].title.view(), Sjis("新規ｸﾞﾙｰﾌﾟ1"));
  EXPECT_EQ(doc.groups[0], MakeNewGroup(1));
  EXPECT_TRUE(doc.groups[0].comment.empty());
  EXPECT_TRUE(doc.store == EventStore{});
  EXPECT_EQ(doc.edit.count, kNoGroupLoaded);
  EXPECT_EQ(doc.editedGroup, -1);
  EXPECT_TRUE(doc.currentFile.empty());
  EXPECT_FALSE(doc.modified);
}

TEST(NewGroupTest, InsertingMovesLaterGroupsWithTheirRowsAndFlags) {
  MacroDocument doc = TwoGroups();
  // Group 1 gets a stored row, a run flag and the edited mark, so the insertion below can be seen
  // to carry all three along to index 2.
  StoreGroup(doc, 1, {MakeEvent(EventKind::Beep, 7)});
  doc.runEnabled[1] = 1;
  doc.editedGroup = 1;
  EXPECT_EQ(NewGroup(doc, 1), 1);
  ASSERT_EQ(doc.groupCount(), 3);
  // The new group sits at index 1 but is titled 3, the group count after insertion, so the number
  // does not follow the position.
  EXPECT_EQ(doc.groups[1].title.view(), Sjis("新規ｸﾞﾙｰﾌﾟ3"));
  EXPECT_EQ(doc.groups[1].eventCount, 0);
  EXPECT_EQ(doc.groups[2].eventCount, 1);
  EXPECT_EQ(doc.runEnabled[1], 0);
  EXPECT_EQ(doc.runEnabled[2], 1);
  EXPECT_EQ(doc.editedGroup, 2);
  EXPECT_EQ(Reload(doc, 2, 0).wait, 7);
}

TEST(NewGroupTest, RefusesTheHundredAndFirst) {
  MacroDocument doc;
  NewDocument(doc);
  while (doc.groupCount() < kMaxGroups) ASSERT_NE(NewGroup(doc), -1);
  EXPECT_EQ(doc.groups[99].title.view(), Sjis("新規ｸﾞﾙｰﾌﾟ100"));
  EXPECT_EQ(NewGroup(doc), -1);
  EXPECT_EQ(doc.groupCount(), kMaxGroups);
}

// What each storage class keeps when it is written back and expanded again.
TEST(GroupLoadStoreTest, WriteBackNarrowsByStorageClass) {
  MacroDocument doc = TwoGroups();
  const std::string long_text(100, 'T');
  std::vector<Event> events;

  Event click = MakeEvent(EventKind::LeftClick, 12);
  click.params[0].option1 = 300;  // only the low byte survives
  click.params[0].x = -5;
  click.params[1].x = 9;  // lost: plain kinds keep parameter set 0 only
  events.push_back(click);

  Event front = MakeEvent(EventKind::WindowToFront);
  front.params[0].text.set(long_text);  // class 2 keeps 63 bytes
  events.push_back(front);

  Event branch = MakeEvent(EventKind::Branch, 30);  // the wait is lost
  branch.branchDepth = 1;
  branch.params[2].option1 = 4;
  branch.params[2].text.set(long_text);  // condition texts keep 64 bytes, no terminator
  events.push_back(branch);

  Event typing = MakeEvent(EventKind::TextInput, 5);
  std::string full(250, 'x');
  typing.params[0].text.set(full);
  events.push_back(typing);

  Event color = MakeEvent(EventKind::ColorSearch, 2);
  color.colorPattern[15] = 0x00FFEEDD;
  events.push_back(color);

  StoreGroup(doc, 1, events);
  EXPECT_EQ(doc.groups[1].eventCount, 5);

  Event got = Reload(doc, 1, 0);
  // 300 is 0x12C, so keeping the low byte 0x2C gives 44.
  EXPECT_EQ(got.params[0].option1, 44);
  EXPECT_EQ(got.params[0].x, -5);
  EXPECT_EQ(got.params[1].x, 0);
  EXPECT_EQ(got.wait, 12);

  got = Reload(doc, 1, 1);
  EXPECT_EQ(got.params[0].text.view(), long_text.substr(0, 63));

  got = Reload(doc, 1, 2);
  EXPECT_EQ(got.wait, 0);
  EXPECT_EQ(got.branchDepth, 1);
  EXPECT_EQ(got.params[2].option1, 4);
  EXPECT_EQ(got.params[2].text.view(), long_text.substr(0, 64));

  got = Reload(doc, 1, 3);
  EXPECT_EQ(got.params[0].text.view(), full);
  EXPECT_EQ(got.wait, 5);

  got = Reload(doc, 1, 4);
  EXPECT_EQ(got.colorPattern[15], 0x00FFEEDD);
  EXPECT_EQ(got.kind, static_cast<int>(EventKind::ColorSearch));

  // One index row per event, and each detail table holds exactly one row, so the five events
  // landed in five different storage classes.
  EXPECT_EQ(doc.store.index.size(), 5u);
  EXPECT_EQ(doc.store.branchRows.size(), 1u);
  EXPECT_EQ(doc.store.plainRows.size(), 1u);
  EXPECT_EQ(doc.store.shortRows.size(), 1u);
  EXPECT_EQ(doc.store.longRows.size(), 1u);
  EXPECT_EQ(doc.store.colorRows.size(), 1u);
  // Slots past the count stay zero.
  EXPECT_EQ(doc.edit.slots[5], Event{});
}

TEST(GroupLoadStoreTest, WritingBackTwiceKeepsTheSameRowsAndOthersInOrder) {
  MacroDocument doc = TwoGroups();
  StoreGroup(doc, 0, {MakeEvent(EventKind::Beep, 1), MakeEvent(EventKind::Beep, 2)});
  StoreGroup(doc, 1, {MakeEvent(EventKind::Beep, 3)});
  // Rewriting a group drops its old rows and appends new ones, so group 1's row (wait 3) now comes
  // first.
  StoreGroup(doc, 0, {MakeEvent(EventKind::Beep, 1), MakeEvent(EventKind::Beep, 2)});
  // Group 0 was rewritten: its rows moved behind group 1's.
  ASSERT_EQ(doc.store.plainRows.size(), 3u);
  EXPECT_EQ(doc.store.plainRows[0].wait, 3);
  EXPECT_EQ(doc.store.plainRows[1].wait, 1);
  EXPECT_EQ(doc.store.plainRows[2].wait, 2);
  const EventStore before = doc.store;
  EditSlots(doc, SlotEdit::ClearAll);
  LoadGroup(doc, 0);
  // Group 0's rows are already last, so loading and storing it unchanged rebuilds them in the same
  // place and the store compares equal.
  StoreGroup(doc, 0);
  EXPECT_TRUE(doc.store == before);
}

TEST(GroupLoadStoreTest, DeletingTheLastEventLeavesNoRows) {
  MacroDocument doc = TwoGroups();
  StoreGroup(doc, 0, {MakeEvent(EventKind::KeyInput)});
  StoreGroup(doc, 1, {MakeEvent(EventKind::Beep)});
  // Storing an empty list removes the group's index rows and its long-text row, while group 1's
  // plain row is left alone.
  StoreGroup(doc, 0, {});
  EXPECT_EQ(doc.groups[0].eventCount, 0);
  for (const IndexRow& r : doc.store.index) EXPECT_NE(r.group, 0);
  EXPECT_TRUE(doc.store.longRows.empty());
  EXPECT_EQ(doc.store.plainRows.size(), 1u);
}

TEST(GroupLoadStoreTest, ExpandsRowsStoredInAnyOrder) {
  MacroDocument doc = TwoGroups();
  doc.groups[1].eventCount = 2;
  // Index rows and detail rows of group 1 in reverse order, mixed with a group-0 row.
  doc.store.index.push_back(
      {1, 1, 0, 0, static_cast<std::uint8_t>(EventKind::RunFile), kClassLongText});
  doc.store.index.push_back({0, 0, 0, 0, static_cast<std::uint8_t>(EventKind::Beep), kClassPlain});
  doc.store.index.push_back({1, 0, 2, 0, static_cast<std::uint8_t>(EventKind::Beep), kClassPlain});
  PlainRow other;
  other.wait = 99;
  // LoadGroup must pick detail rows by their group field: the default-constructed `other` belongs
  // to group 0 and must not appear as group 1's first event.
  PlainRow mine;
  mine.group = 1;
  mine.wait = 4;
  doc.store.plainRows = {mine, other};
  LongTextRow file;
  file.group = 1;
  file.position = 1;
  file.text.set("notepad.exe");
  doc.store.longRows = {file};

  Event first = Reload(doc, 1, 0);
  EXPECT_EQ(doc.edit.count, 2);
  EXPECT_EQ(first.wait, 4);
  EXPECT_EQ(first.loopDepth, 2);
  EXPECT_EQ(Reload(doc, 1, 1).params[0].text.view(), "notepad.exe");

  RunBuffer run;
  // FillRunBuffer expands the same rows, so its slots must match the edit buffer that LoadGroup
  // just produced.
  FillRunBuffer(doc, 1, run);
  EXPECT_EQ(run.eventCount, 2);
  EXPECT_TRUE(std::equal(run.slots.begin(), run.slots.end(), doc.edit.slots.begin()));
}

TEST(PurgeDeletedRowsTest, CompactionDropsDeletedRowsAndKeepsTheOrderOfTheRest) {
  MacroDocument doc = TwoGroups();
  NewGroup(doc);
  for (int g = 0; g < 3; ++g) {
    std::vector<Event> events;
    for (int k = 0; k < 3; ++k)
      events.push_back(MakeEvent(EventKind::Beep, static_cast<std::int16_t>(10 * g + k)));
    StoreGroup(doc, g, events);
  }
  // Index rows follow storage order, three per group, so index 1 is group 0 position 1 and index 4
  // is group 1 position 1; kind 0 marks a row as deleted.
  doc.store.index[1].kind = 0;  // group 0, position 1
  doc.store.index[4].kind = 0;  // group 1, position 1
  PurgeDeletedRows(doc);
  std::vector<int> waits;
  for (const PlainRow& r : doc.store.plainRows) waits.push_back(r.wait);
  // The deleted waits 1 and 11 are gone, and the remaining seven keep their order.
  EXPECT_EQ(waits, (std::vector<int>{0, 2, 10, 12, 20, 21, 22}));
  EXPECT_EQ(doc.store.index.size(), 7u);
  for (const IndexRow& r : doc.store.index) EXPECT_NE(r.kind, 0);
}

TEST(EditSlotsTest, ShiftsOpenAndCloseGapsWithoutChangingTheCount) {
  EditBuffer edit;
  EditSlots(edit, SlotEdit::ClearAll);
  EXPECT_EQ(edit.count, 0);
  edit.count = 3;
  for (int i = 0; i < 3; ++i)
    edit.slots[static_cast<std::size_t>(i)].wait = static_cast<std::int16_t>(i + 1);
  auto waits = [&] {
    std::vector<int> w;
    for (int i = 0; i < 5; ++i) w.push_back(edit.slots[static_cast<std::size_t>(i)].wait);
    return w;
  };
  EditSlots(edit, SlotEdit::ShiftDown, 3, 2);  // free slot 1 for an insertion
  // From {1,2,3,0,0}, slots 2..3 get the old 1..2, duplicating 2 and leaving slot 1 to be
  // overwritten.
  EXPECT_EQ(waits(), (std::vector<int>{1, 2, 2, 3, 0}));
  EditSlots(edit, SlotEdit::ClearSlot, 1);
  EXPECT_EQ(waits(), (std::vector<int>{1, 0, 2, 3, 0}));
  EditSlots(edit, SlotEdit::ShiftUp, 1, 3);  // close the gap again
  EXPECT_EQ(waits(), (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_EQ(edit.count, 3);
  // Edges read as empty slots and never write outside the buffer.
  edit.slots[99].wait = 5;
  // Reading past the last slot gives an empty event, so slot 99 becomes zero instead of taking
  // data from outside the buffer.
  EditSlots(edit, SlotEdit::ShiftUp, 99, 99);
  EXPECT_EQ(edit.slots[99].wait, 0);
  // At the top edge the shift likewise reads an empty slot into slot 0.
  EditSlots(edit, SlotEdit::ShiftDown, 0, 0);
  EXPECT_EQ(edit.slots[0].wait, 0);
}

TEST(GoEventsTest, WritesBackLoadsAndMarksEmpty) {
  MacroDocument doc = TwoGroups();
  // GoEvents writes back the group being edited before loading the next one, so the beep typed
  // into group 0 survives the switch to group 1.
  GoEvents(doc, 0);
  EXPECT_EQ(doc.edit.count, 0);  // a group without events: loaded, count 0
  EXPECT_EQ(doc.editedGroup, 0);
  doc.edit.count = 1;
  doc.edit.slots[0] = MakeEvent(EventKind::Beep, 8);
  GoEvents(doc, 1);
  EXPECT_EQ(doc.groups[0].eventCount, 1);
  EXPECT_EQ(doc.edit.count, 0);
  GoEvents(doc, 0);
  EXPECT_EQ(doc.edit.count, 1);
  EXPECT_EQ(doc.edit.slots[0].wait, 8);
  // -1 unloads: count becomes kNoGroupLoaded and nothing is edited, but group 0's stored count
  // stays 1.
  GoEvents(doc, -1);
  EXPECT_EQ(doc.edit.count, kNoGroupLoaded);
  EXPECT_EQ(doc.editedGroup, -1);
  EXPECT_EQ(doc.groups[0].eventCount, 1);
}

TEST(RunEnabledTest, OnlyOneMeansRunnable) {
  MacroDocument doc = TwoGroups();
  NewGroup(doc);
  doc.groups[0].enabled = 1;
  // Only enabled == 1 gives a runnable flag; 2 gives 0, and entry 50, beyond the three groups, is
  // cleared.
  doc.groups[1].enabled = 2;
  doc.runEnabled[50] = 1;
  RunEnabledFromEnabled(doc);
  EXPECT_EQ(doc.runEnabled[0], 1);
  EXPECT_EQ(doc.runEnabled[1], 0);
  EXPECT_EQ(doc.runEnabled[2], 0);
  EXPECT_EQ(doc.runEnabled[50], 0);
}

TEST(FixedTextSet, NeverKeepsHalfADoubleByteCharacter) {
  FixedText<64> t;
  std::string s(62, 'a');
  // 62 single bytes plus a two-byte character make 64, but the default limit leaves 63 before the
  // terminator, so the whole character is dropped.
  t.set(s + Sjis("漢"));  // 64 bytes: the character does not fit before the terminator
  EXPECT_EQ(t.view(), s);
  t.set(s + Sjis("漢"), 64);  // a full-width field keeps it
  EXPECT_EQ(t.view().size(), 64u);
  // With a 3-byte limit the first two-byte character fits and the second would be split, so only
  // the first is kept.
  t.set(Sjis("漢字"), 3);
  EXPECT_EQ(t.view(), Sjis("漢"));
}

}  // namespace
}  // namespace qv
