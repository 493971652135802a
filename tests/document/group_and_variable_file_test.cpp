/*
 * Checks the fixed-size group export file and the variable block file: fields at their byte
 * offsets, round trips through disk, and the status for damaged or missing input. A group file is
 * made by filling a group's edit slots, storing them, and copying the stored events into
 * GroupFile.run with FillRunBuffer. Bytes are read back as little-endian 16-bit values. A failed
 * group parse must leave its output untouched, while a failed variable read zeroes the block.
 */
#include <gtest/gtest.h>

#include "document/event_kind.h"
#include "document/group_file.h"
#include "document/store.h"
#include "document/variable_file.h"
#include "test_files.h"

namespace qv {
namespace {

using testing::TempDir;

// The cast to int16_t makes bytes FE FF read as -2 rather than 65534.
int Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

GroupFile ThreeEventGroup() {
  MacroDocument doc;
  NewDocument(doc);
  // GoEvents(doc, 0) opens group 0 in the edit buffer, and GoEvents(doc, -1) stores it and leaves,
  // so FillRunBuffer reads the stored events.
  GoEvents(doc, 0);
  doc.edit.count = 3;
  doc.edit.slots[0].kind = static_cast<std::uint8_t>(EventKind::RunFile);
  doc.edit.slots[0].params[0].text.set("notepad.exe");
  doc.edit.slots[1].kind = static_cast<std::uint8_t>(EventKind::Branch);
  doc.edit.slots[1].params[4].option2 = 3;
  doc.edit.slots[1].params[4].text.set("cond");
  doc.edit.slots[2].kind = static_cast<std::uint8_t>(EventKind::ColorSearch);
  doc.edit.slots[2].wait = -2;
  doc.edit.slots[2].colorPattern[7] = -1;
  GoEvents(doc, -1);
  GroupFile f;
  f.stopKey = 2065;
  f.realCursor = 0;
  FillRunBuffer(doc, 0, f.run);
  return f;
}

TEST(GroupFileTest, LayoutPutsEachFieldAtItsOffset) {
  const auto b = SerializeGroupFile(ThreeEventGroup());
  ASSERT_EQ(b.size(), kGroupFileBytes);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 42), kGroupFileSignature);
  // The version is at 64 and the stop key at 66. The run buffer starts at 72 with the event count,
  // and its kinds follow one byte per slot.
  EXPECT_EQ(Le16(b, 64), 4);
  EXPECT_EQ(Le16(b, 66), 2065);
  EXPECT_EQ(b[70], 0);
  EXPECT_EQ(b[71], 1);
  const std::size_t run = 72;
  EXPECT_EQ(b[run], 3);
  EXPECT_EQ(b[run + 1 + 1], static_cast<int>(EventKind::Branch));
  // Waits start at run + 302, two bytes per slot, so slot 2's wait is at + 4.
  EXPECT_EQ(Le16(b, run + 302 + 2 * 2), -2);
  EXPECT_EQ(Le16(b, run + 1502 + 2 * (5 * 1 + 4)), 3);  // option2, slot 1, set 4
  // Colour entries are 4 bytes wide, 16 per slot: slot 2, entry 7 is entry 39, at byte 156. Its
  // lowest byte holds 0xFF for -1.
  EXPECT_EQ(b[run + 8504 + 4 * (16 * 2 + 7)], 0xFF);
  // Texts start at run + 14904, 1280 bytes per slot (five sets of 256), so slot 1, set 4 is at +
  // 1280 + 1024.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[run + 14904]), 11), "notepad.exe");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[run + 14904 + 1280 + 256 * 4]), 4),
            "cond");
  // Slots 3..99 are zero: nothing but zeros after slot 2's texts.
  for (std::size_t i = run + 14904 + 1280 * 3; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << i;
}

TEST(GroupFileTest, WritesAndReadsBack) {
  TempDir dir;
  const GroupFile f = ThreeEventGroup();
  ASSERT_TRUE(WriteGroupFile(dir / "g.qgd", f).ok());
  GroupFile back;
  ASSERT_TRUE(ReadGroupFile(dir / "g.qgd", back).ok());
  EXPECT_EQ(back, f);
}

// A wrong signature or version is refused with the not-supported message. Short data, or an event
// count over 100, is a read error. stopKey 77 shows that a failed parse leaves the output as it
// was.
TEST(GroupFileTest, RefusesWithTheMessageForEachFault) {
  const auto good = SerializeGroupFile(ThreeEventGroup());
  auto wrong_sig = good;
  wrong_sig[0] = 'q';
  auto version3 = good;
  version3[64] = 3;
  auto count101 = good;
  count101[72] = 101;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    FileStatus want;
  } cases[] = {
      {"signature", wrong_sig, FileStatus::Refused},
      {"version", version3, FileStatus::Refused},
      {"one byte short", std::vector<std::uint8_t>(good.begin(), good.end() - 1),
       FileStatus::IoError},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 66),
       FileStatus::IoError},
      {"too short for a signature", std::vector<std::uint8_t>(good.begin(), good.begin() + 20),
       FileStatus::IoError},
      {"event count 101", count101, FileStatus::IoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupFile out;
    out.stopKey = 77;
    FileResult r = ParseGroupFile(c.bytes, out);
    EXPECT_EQ(r.status, c.want);
    EXPECT_EQ(r.message,
              c.want == FileStatus::Refused ? GroupFileNotSupportedMessage() : ReadErrorMessage());
    EXPECT_EQ(out.stopKey, 77);
  }
  TempDir dir;
  GroupFile out;
  // A missing file has its own status and message, apart from read errors.
  FileResult missing = ReadGroupFile(dir / "Macro2.qgd", out);
  EXPECT_EQ(missing.status, FileStatus::Missing);
  EXPECT_EQ(missing.message, GroupFileMissingMessage());
}

// Numbers begin at byte 2, two bytes each, so numbers[1] is at 4. Window modes start at 160, one
// byte each. Texts start at 2800, pointY at 13120, and the window texts at 13320, 64 bytes each.
TEST(VariableFileTest, LayoutAndShortFiles) {
  VariableBlock v;
  v.numbers[1] = -7;
  v.windowMode[39] = 2;
  v.texts[0].set("hello");
  v.pointY[2] = 300;
  v.pointWindowText[39].set("Class");
  const auto b = SerializeVariables(v);
  ASSERT_EQ(b.size(), kVariableBlockBytes);
  EXPECT_EQ(Le16(b, 4), -7);
  EXPECT_EQ(b[160 + 39], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[2800]), 5), "hello");
  EXPECT_EQ(Le16(b, 13120 + 4), 300);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[13320 + 39 * 64]), 5), "Class");

  TempDir dir;
  ASSERT_TRUE(WriteVariableFile(dir / "QvpSys.sdf", v).ok());
  VariableBlock back;
  ASSERT_TRUE(ReadVariableFile(dir / "QvpSys.sdf", back).ok());
  EXPECT_EQ(back, v);

  // A longer file: the first 15880 bytes count.
  auto longer = b;
  // Bytes past kVariableBlockBytes are ignored.
  longer.resize(20000, 0xEE);
  testing::WriteAll(dir / "long.sdf", longer);
  ASSERT_TRUE(ReadVariableFile(dir / "long.sdf", back).ok());
  EXPECT_EQ(back, v);

  // Short or missing: the store is zeroed and the caller learns why.
  testing::WriteAll(dir / "short.sdf", std::vector<std::uint8_t>(b.begin(), b.end() - 1));
  // A short file zeroes the whole block, not just its missing tail.
  EXPECT_EQ(ReadVariableFile(dir / "short.sdf", back).status, FileStatus::IoError);
  EXPECT_EQ(back, VariableBlock{});
  // The block is refilled so that zeroing on a missing file can be seen.
  back = v;
  EXPECT_EQ(ReadVariableFile(dir / "none.sdf", back).status, FileStatus::Missing);
  EXPECT_EQ(back, VariableBlock{});
}

}  // namespace
}  // namespace qv
