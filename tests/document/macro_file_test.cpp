/*
 * Reads and writes the macro document file. It holds a 64-byte signature, a version for newer
 * files, one 589-byte record per group, and six event tables: index, branch, plain, short-text,
 * long-text and colour rows, joined by (group, position). Version 4 must load unchanged and save
 * back byte for byte. The older signature and version 0 must be converted. Refused or damaged
 * input must leave the document untouched. FileSaveOpen's open and save are checked for their
 * effects on currentFile, modified, runEnabled and the edit state.
 */
#include "document/macro_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "document/event_kind.h"
#include "document/store.h"
#include "platform/cp932.h"
#include "test_files.h"

namespace qv {
namespace {

using testing::Bytes;
using testing::TempDir;

// The older signature is a prefix of the current one, and only the version field that follows
// tells the layouts apart.
constexpr std::string_view kCurrent = "Quorvandelix macro document file, versioned layout.";
constexpr std::string_view kOlder = "Quorvandelix macro document file";

// A file of one group and four events assembled field by field, its rows out of order:
// index rows for positions 3, 0, 2, 1 and the two short-text rows in the order 3, 2.
// The numbers carry the +10000 offset and the categories of the oldest layout, so the
// same body tells a converted file from an unconverted one.
std::vector<std::uint8_t> HandMadeFile(std::string_view signature, std::optional<int> version) {
  // text(s, 64) fills a fixed 64-byte field. The group record adds up to 3 + 128 + 2 + 2 × 228 =
  // 589 bytes.
  Bytes f;
  f.text(signature, 64);
  // With no version the file has the older layout: the group count follows the signature at once.
  if (version) f.i16(*version);
  f.u8(1);                                      // N
  f.u8(4).u8(2).u8(2);                          // eventCount, symbol, enabled (2: not runnable)
  f.text(Sjis("古いｸﾞﾙｰﾌﾟ"), 64).text("", 64);  // title, comment
  f.u8(1).u8(0);                                // startMatch, stopMatch
  // Writes one block of three conditions column by column: each field for conditions 0, 1 and 2 in
  // turn. Only condition 0 gets the text and the x of 10002.
  auto conditions = [&](int c0, int c1, int c2) {
    f.u8(c0).u8(c1).u8(c2);  // category
    f.u8(1).u8(0).u8(0);     // detail
    f.u8(0).u8(1).u8(0);     // option3
    f.u8(0).u8(0).u8(3);     // option4
    f.text("Notepad", 64).text("", 64).text("", 64);
    for (int col = 0; col < 4; ++col) f.i16(10002).i16(0).i16(0);  // x, y, z, a
  };
  // The first block is the start conditions, the second the stop conditions.
  conditions(1, 5, 9);
  conditions(6, 0, 2);

  // EventIndexTable: positions 3, 0, 2, 1.
  f.i16(4);
  f.u8(0).u8(0).u8(0).u8(0);     // group
  f.u8(3).u8(0).u8(2).u8(1);     // position
  f.u8(0).u8(0).u8(1).u8(0);     // loopDepth
  f.u8(0).u8(0).u8(0).u8(0);     // branchDepth
  f.u8(26).u8(1).u8(31).u8(14);  // kind: Data, LeftClick, WindowResize, Branch
  // The class says which later table holds each event's details, so the branch, plain and
  // short-text rows below must match these positions.
  f.i16(kClassShortText).i16(kClassPlain).i16(kClassShortText).i16(kClassBranch);

  // BranchRows: the Branch at position 1.
  f.i16(1).u8(0).u8(1);
  // Set 0's option1 is the all-or-any choice (1). Sets 1 to 4 hold categories of the oldest
  // layout.
  for (int o1 : {1, 2, 5, 4, 0}) f.u8(o1);  // option1: all-or-any, then categories
  f.zeros(5 * 3);                           // option2..4
  // The x values carry the +10000 offset: converted, 10005 becomes 5 and 10001 becomes 1, while
  // 10000 becomes 0.
  for (int x : {10005, 10000, 10003, 10001, 0}) f.i16(x);
  f.zeros(5 * 2 * 3);  // y, z, a
  f.text("set0", 64).text("abc", 64).text("zz", 64).text("", 64).text("", 64);

  // PlainRows: the LeftClick at position 0.
  f.i16(1).i16(7).u8(0).u8(0).u8(2).u8(0).u8(0).u8(0);
  // x, y, z and a. Converted, 10100 becomes 100, -5 becomes -5 - 10000 = -10005, and 10000 becomes
  // 0.
  f.i16(10100).i16(0).i16(-5).i16(10000);

  // ShortTextRows: Data at 3, WindowResize at 2.
  f.i16(2);
  f.i16(3).i16(4);            // wait
  f.u8(0).u8(0);              // group
  f.u8(3).u8(2);              // position
  f.u8(1).u8(1);              // option1
  f.u8(3).u8(2);              // option2
  f.u8(0).u8(0).u8(0).u8(0);  // option3, option4
  f.i16(10001).i16(10050);    // x
  f.zeros(2 * 2 * 3);         // y, z, a
  f.text("v", 64).text("Calc", 64);

  // The long-text and colour tables are empty.
  f.i16(0).i16(0);  // LongTextRows, ColorRows
  return f.b;
}

// A version-4 file of n groups without events (every group column zero).
std::vector<std::uint8_t> EmptyGroupsFile(int n) {
  Bytes f;
  f.text(kCurrent, 64).i16(4).u8(n).zeros(static_cast<std::size_t>(n) * 589);
  for (int table = 0; table < 6; ++table) f.i16(0);
  return f.b;
}

// Returns a document only when parsing succeeds; the result is also handed out when asked for.
std::optional<MacroDocument> Parse(const std::vector<std::uint8_t>& bytes,
                                   FileResult* result = nullptr) {
  MacroDocument doc;
  FileResult r = ParseMacro(bytes, doc);
  if (result) *result = r;
  if (!r.ok()) return std::nullopt;
  return doc;
}

// Clears the edit slots before loading the group, so no earlier load leaks in, and returns a copy
// of one slot.
Event Slot(MacroDocument& doc, int group, int slot) {
  EditSlots(doc, SlotEdit::ClearAll);
  LoadGroup(doc, group);
  return doc.edit.slots[static_cast<std::size_t>(slot)];
}

// 668 = 64 signature + 2 version + 1 count + 589 group record + 6 × 2 table counts. The 51
// signature characters are followed by zeros, the version is 4 in little-endian at 64, and the
// count is 1 at 66.
TEST(MacroFileTest, OneEmptyGroupIs668Bytes) {
  MacroDocument doc;
  NewDocument(doc);
  auto bytes = SerializeMacro(doc);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 668u);
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 51), kCurrent);
  for (int i = 51; i < 64; ++i) EXPECT_EQ((*bytes)[static_cast<std::size_t>(i)], 0) << i;
  EXPECT_EQ((*bytes)[64], 4);
  EXPECT_EQ((*bytes)[65], 0);
  EXPECT_EQ((*bytes)[66], 1);
  for (std::size_t i = 656; i < 668; ++i) EXPECT_EQ((*bytes)[i], 0) << i;
}

// Version 4 keeps the offset numbers (10002, 10100) and the old categories. The resaved bytes must
// equal the input, row order included.
TEST(MacroFileTest, VersionFourOpensUnconvertedAndResavesIdentically) {
  const auto bytes = HandMadeFile(kCurrent, 4);
  auto doc = Parse(bytes);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->groupCount(), 1);
  EXPECT_EQ(doc->groups[0].title.view(), Sjis("古いｸﾞﾙｰﾌﾟ"));
  EXPECT_EQ(doc->groups[0].startConditions[1].category, 5);
  EXPECT_EQ(doc->groups[0].startConditions[0].x, 10002);
  EXPECT_EQ(SerializeMacro(*doc), bytes);

  // Rows out of order still join by (group, position).
  EXPECT_EQ(Slot(*doc, 0, 0).params[0].x, 10100);
  EXPECT_EQ(Slot(*doc, 0, 0).wait, 7);
  EXPECT_EQ(Slot(*doc, 0, 1).params[1].text.view(), "abc");
  EXPECT_EQ(Slot(*doc, 0, 2).loopDepth, 1);
  EXPECT_EQ(Slot(*doc, 0, 2).params[0].text.view(), "Calc");
  EXPECT_EQ(Slot(*doc, 0, 3).params[0].text.view(), "v");
}

// The older signature (no version field) and version 0 in the field convert alike.
TEST(MacroFileTest, OlderContentIsConverted) {
  for (const auto& bytes : {HandMadeFile(kOlder, std::nullopt), HandMadeFile(kCurrent, 0)}) {
    auto doc = Parse(bytes);
    ASSERT_TRUE(doc);
    const Group& g = doc->groups[0];
    // Categories map 1→4, 5→1, 6→7 and 2→3; the lines below show 9 and 0 staying as they were.
    EXPECT_EQ(g.startConditions[0].category, 4);  // 1 -> 4
    EXPECT_EQ(g.startConditions[1].category, 1);  // 5 -> 1
    EXPECT_EQ(g.startConditions[2].category, 9);  // above 6 stays
    EXPECT_EQ(g.stopConditions[0].category, 7);   // 6 -> 7
    EXPECT_EQ(g.stopConditions[2].category, 3);   // 2 -> 3
    EXPECT_EQ(g.startConditions[0].x, 10002);     // conditions keep their numbers

    Event click = Slot(*doc, 0, 0);
    EXPECT_EQ(click.params[0].x, 100);
    EXPECT_EQ(click.params[0].z, -10005);  // every non-zero value loses the offset
    EXPECT_EQ(click.params[0].a, 0);
    EXPECT_EQ(click.params[0].option1, 2);

    Event branch = Slot(*doc, 0, 1);
    EXPECT_EQ(branch.params[0].x, 5);
    EXPECT_EQ(branch.params[0].option1, 1);  // set 0 is not a condition
    EXPECT_EQ(branch.params[1].option1, 4);  // 2 -> 4
    EXPECT_EQ(branch.params[1].text.view(), "abc");
    EXPECT_EQ(branch.params[2], EventParam{});  // category 5 is cleared
    EXPECT_EQ(branch.params[3].option1, 1);     // 4 -> 1
    EXPECT_EQ(branch.params[3].x, 1);

    EXPECT_EQ(Slot(*doc, 0, 2).params[0], EventParam{});  // WindowResize to a size variable
    EXPECT_EQ(Slot(*doc, 0, 2).wait, 4);

    Event data = Slot(*doc, 0, 3);
    EXPECT_EQ(data.params[0].option1, 2);
    EXPECT_EQ(data.params[0].option4, 2);
    EXPECT_EQ(data.params[0].x, 1);
    EXPECT_EQ(data.params[0].text.view(), "v");
  }
}

// VarChanger(doc, 1) converts a built document directly. (option1, option2) becomes (option1,
// option4): (1,0)→(2,0), (1,3)→(2,2), (2,1)→(3,0), (4,1)→(0,0). (0,1) and (3,1) clear the whole
// set, and y 10007 loses its offset to become 7.
TEST(MacroFileTest, DataConversionTable) {
  struct Case {
    int option1, option2;
    int want1, want4;
    bool cleared;
  };
  const Case cases[] = {
      {1, 0, 2, 0, false}, {1, 3, 2, 2, false}, {2, 1, 3, 0, false},
      {4, 1, 0, 0, false}, {0, 1, 0, 0, true},  {3, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    MacroDocument doc;
    NewDocument(doc);
    GoEvents(doc, 0);
    doc.edit.count = 1;
    doc.edit.slots[0].kind = static_cast<std::uint8_t>(EventKind::Data);
    doc.edit.slots[0].params[0].option1 = static_cast<std::int16_t>(c.option1);
    doc.edit.slots[0].params[0].option2 = static_cast<std::int16_t>(c.option2);
    doc.edit.slots[0].params[0].y = 10007;
    GoEvents(doc, -1);
    VarChanger(doc, 1);
    const EventParam p = Slot(doc, 0, 0).params[0];
    // The trace shows option1 and option2 as one number: (1,3) shows as 13.
    SCOPED_TRACE(c.option1 * 10 + c.option2);
    if (c.cleared) {
      EXPECT_EQ(p, EventParam{});
    } else {
      EXPECT_EQ(p.option1, c.want1);
      EXPECT_EQ(p.option4, c.want4);
      EXPECT_EQ(p.y, 7);
    }
  }
}

// A hundred groups is the largest count that is saved. With a 101st, SerializeMacro returns no
// bytes.
TEST(MacroFileTest, AHundredGroupsOpenAndSaveBack) {
  auto doc = Parse(EmptyGroupsFile(100));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->groupCount(), 100);
  EXPECT_EQ(*SerializeMacro(*doc), EmptyGroupsFile(100));
  doc->groups.emplace_back();
  EXPECT_FALSE(SerializeMacro(*doc));
}

TEST(MacroFileTest, SignatureFillerAfterTheZeroIsIgnored) {
  auto bytes = HandMadeFile(kCurrent, 4);
  // Bytes after the signature's terminating zero are set to 0xA5 and must not affect parsing.
  for (std::size_t i = kCurrent.size() + 1; i < 64; ++i) bytes[i] = 0xA5;
  EXPECT_TRUE(Parse(bytes));
}

// Each case is either refused, with the not-supported message, or a read error. After each one,
// groups, store and editedGroup (0, from GoEvents) must be unchanged.
TEST(MacroFileTest, RefusalsAndReadErrorsLeaveTheDocumentAlone) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    FileStatus want;
  };
  std::vector<Case> cases;
  cases.push_back({"version 5", HandMadeFile(kCurrent, 5), FileStatus::Refused});
  cases.push_back({"other signature", HandMadeFile("Quorvandelix macro", 4), FileStatus::Refused});
  cases.push_back({"empty", {}, FileStatus::Refused});
  cases.push_back({"signature only", HandMadeFile(kOlder, std::nullopt), FileStatus::IoError});
  // Cut to 40 bytes, the data ends inside the 64-byte signature field of a signature that is
  // otherwise accepted, so this is a read error rather than a refusal.
  cases.back().bytes.resize(40);
  auto bad_position = HandMadeFile(kCurrent, 4);
  // 66 bytes of header, 1 of count, 589 of group record, 2 of table count and 4 of the group
  // column give 662, where the position column starts. The + 1 below sets row 1's position to 100.
  const std::size_t index_positions = 66 + 1 + 589 + 2 + 4;
  bad_position[index_positions + 1] = 100;
  cases.push_back({"position 100", bad_position, FileStatus::IoError});
  auto bad_count = HandMadeFile(kCurrent, 4);
  // Byte 67 is group 0's event count.
  bad_count[67] = 101;
  cases.push_back({"101 events", bad_count, FileStatus::IoError});
  cases.push_back({"101 groups", EmptyGroupsFile(101), FileStatus::IoError});
  cases.push_back({"255 groups", EmptyGroupsFile(255), FileStatus::IoError});
  const auto whole = HandMadeFile(kCurrent, 4);
  // The cuts fall inside the header, the group record and the event tables.
  for (std::size_t cut : {66u, 67u, 300u, 655u, 660u, 700u, 1000u}) {
    cases.push_back(
        {"cut", std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)),
         FileStatus::IoError});
  }
  cases.push_back({"last byte missing", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1),
                   FileStatus::IoError});

  MacroDocument doc;
  NewDocument(doc);
  GoEvents(doc, 0);
  doc.currentFile = "keep.qxd";
  const auto before_groups = doc.groups;
  const auto before_store = doc.store;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileResult r = ParseMacro(c.bytes, doc);
    EXPECT_EQ(r.status, c.want);
    EXPECT_EQ(r.message,
              c.want == FileStatus::Refused ? MacroNotSupportedMessage() : ReadErrorMessage());
    EXPECT_EQ(doc.groups, before_groups);
    EXPECT_TRUE(doc.store == before_store);
    EXPECT_EQ(doc.editedGroup, 0);
  }
}

// Opening replaces both groups with the file's one group. runEnabled is 0 both for stored enabled
// 2 and for the index 1 that no longer exists. The edit state is left: count kNoGroupLoaded and
// editedGroup -1. A failed open keeps currentFile and the loaded document.
TEST(FileSaveOpenTest, OpenSetsRunEnabledAndForgetsTheEditedGroup) {
  TempDir dir;
  testing::WriteAll(dir / "a.qxd", HandMadeFile(kCurrent, 4));
  MacroDocument doc;
  NewDocument(doc);
  NewGroup(doc);
  doc.groups[1].enabled = 1;
  RunEnabledFromEnabled(doc);
  GoEvents(doc, 1);
  doc.modified = true;
  // The second argument 0 opens and 1 saves, as every call here uses it.
  ASSERT_TRUE(FileSaveOpen(doc, 0, dir / "a.qxd").ok());
  EXPECT_EQ(doc.groupCount(), 1);
  EXPECT_EQ(doc.runEnabled[0], 0);  // stored enabled 2
  EXPECT_EQ(doc.runEnabled[1], 0);
  EXPECT_EQ(doc.edit.count, kNoGroupLoaded);
  EXPECT_EQ(doc.editedGroup, -1);
  EXPECT_EQ(doc.currentFile, dir / "a.qxd");
  EXPECT_FALSE(doc.modified);

  EXPECT_EQ(FileSaveOpen(doc, 0, dir / "missing.qxd").status, FileStatus::Missing);
  EXPECT_EQ(doc.currentFile, dir / "a.qxd");

  testing::WriteAll(dir / "v5.qxd", HandMadeFile(kCurrent, 5));
  FileResult r = FileSaveOpen(doc, 0, dir / "v5.qxd");
  EXPECT_EQ(r.status, FileStatus::Refused);
  EXPECT_EQ(doc.currentFile, dir / "a.qxd");
  EXPECT_EQ(doc.groups[0].eventCount, 4);
}

TEST(FileSaveOpenTest, SaveReplacesTheFileAndReportsFailure) {
  TempDir dir;
  MacroDocument doc;
  NewDocument(doc);
  GoEvents(doc, 0);
  doc.edit.count = 1;
  doc.edit.slots[0].kind = static_cast<std::uint8_t>(EventKind::TextInput);
  doc.edit.slots[0].params[0].text.set(Sjis("こんにちは"));
  GoEvents(doc, -1);
  // A larger file already there shows that the save replaces it rather than writing over its
  // start.
  testing::WriteAll(dir / "m.qxd", std::vector<std::uint8_t>(5000, 'x'));
  doc.modified = true;
  ASSERT_TRUE(FileSaveOpen(doc, 1, dir / "m.qxd").ok());
  EXPECT_EQ(doc.currentFile, dir / "m.qxd");
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(testing::ReadAll(dir / "m.qxd"), *SerializeMacro(doc));
  // Only the saved file is left in the folder: no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  MacroDocument reopened;
  ASSERT_TRUE(FileSaveOpen(reopened, 0, dir / "m.qxd").ok());
  EXPECT_EQ(Slot(reopened, 0, 0).params[0].text.view(), Sjis("こんにちは"));

  doc.modified = true;
  // A missing folder is a write error, and currentFile and modified stay as they were.
  FileResult r = FileSaveOpen(doc, 1, dir / "no/such/folder.qxd");
  EXPECT_EQ(r.status, FileStatus::IoError);
  EXPECT_EQ(r.message, WriteErrorMessage());
  EXPECT_EQ(doc.currentFile, dir / "m.qxd");
  EXPECT_TRUE(doc.modified);
}

}  // namespace
}  // namespace qv
