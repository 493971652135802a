/*
 * Checks that ExportGroupFile writes a stored group's run copy, together with the chosen options,
 * exactly as SerializeGroupFile lays out a GroupFile built the same way. A group index that does
 * not exist is refused and no file is created.
 */
#include "document/group_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/event_kind.h"
#include "document/group_file.h"
#include "document/store.h"
#include "test_files.h"

namespace qv {
namespace {

TEST(ExportGroupFile, WritesTheRunCopyWithTheOptionsAndNothingForAMissingGroup) {
  MacroDocument doc;
  NewDocument(doc);
  GoEvents(doc, 0);
  doc.edit.count = 2;
  doc.edit.slots[0].kind = static_cast<std::uint8_t>(EventKind::RunFile);
  doc.edit.slots[0].params[0].text.set("notepad.exe");
  doc.edit.slots[1].kind = static_cast<std::uint8_t>(EventKind::Beep);
  doc.edit.slots[1].wait = 7;
  GoEvents(doc, -1);

  testing::TempDir dir;
  struct Case {
    GroupFileOptions options;
    std::uint8_t realCursor, stopWindow;
  } cases[] = {{{123, true, true}, 1, 1}, {{2065, false, true}, 0, 1}, {{0, true, false}, 1, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ExportGroupFile(doc, 0, c.options, dir / "g.qgd").ok());
    GroupFile expected;
    expected.stopKey = c.options.stopKey;
    expected.realCursor = c.realCursor;
    expected.stopWindow = c.stopWindow;
    FillRunBuffer(doc, 0, expected.run);
    EXPECT_EQ(testing::ReadAll(dir / "g.qgd"), SerializeGroupFile(expected)) << c.options.stopKey;
  }

  // The document has only group 0, so -1 and 1 both name no group.
  for (int group : {-1, 1}) {
    FileResult r = ExportGroupFile(doc, group, {}, dir / "none.qgd");
    EXPECT_EQ(r.status, FileStatus::Refused);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.qgd"));
  }
}

}  // namespace
}  // namespace qv
