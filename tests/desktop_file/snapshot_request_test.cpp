#include "desktop_file/snapshot_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/event_kind.h"
#include "document/store.h"
#include "platform/cp932.h"
#include "support/event_builders.h"
#include "support/macro_of_groups.h"

namespace qv {
namespace {

Event Make(EventKind kind, int option1 = 0, int x = 0, int y = 0, int option2 = 0) {
  Event e;
  e.kind = static_cast<std::uint8_t>(kind);
  e.params[0] = test::Param(option1, x, y, 0, 0, option2);
  return e;
}

// A file event's two paths, each in its own 125 bytes of the text.
Event FileEvent(EventKind kind, const std::string& first, const std::string& second) {
  Event e = Make(kind);
  std::string text(250, '\0');
  text.replace(0, first.size(), first);
  text.replace(125, second.size(), second);
  std::copy(text.begin(), text.end(), e.params[0].text.bytes.begin());
  return e;
}

TEST(SnapshotRequest, NamesTheColourSearchAreasAndFilesOfTheGroupAndTheGroupsItCalls) {
  const std::string folder = Utf8ToCp932("C:\\作業");
  MacroDocument doc = test::MacroOf({
      {Make(EventKind::ColorSearch, 0, 300, 200), Make(EventKind::GroupCall, 3, 0, 0, 1),
       FileEvent(EventKind::FileCopy, "C:\\a\\*.txt", folder),
       Make(EventKind::GroupCall, 2, 0, 0, 0)},  // hands over to itself: read once
      {FileEvent(EventKind::FolderCreate, folder, "new"),
       FileEvent(EventKind::FileRename, "C:\\a\\b.txt", "c.txt"),
       Make(EventKind::GroupCall, 3, 0, 0, 2)},
      {Make(EventKind::ColorSearch, 1)},        // at the cursor: known only when it runs
      {Make(EventKind::ColorSearch, 0, 5, 5)},  // not called
  });
  const SnapshotRequest r = SnapshotRequestForGroup(doc, 0);
  ASSERT_EQ(r.pixelAreas.size(), 1u);
  EXPECT_EQ(r.pixelAreas[0], (Rect{120, 20, 480, 380}));
  EXPECT_TRUE(r.wholeScreen);
  // The new folder's name and the new file name are no paths; each path once, in the order
  // the run meets them.
  EXPECT_EQ(r.paths, (std::vector<std::string>{folder, "C:\\a\\b.txt", "C:\\a\\*.txt"}));

  const SnapshotRequest alone = SnapshotRequestForGroup(doc, 3);
  EXPECT_FALSE(alone.wholeScreen);
  EXPECT_TRUE(alone.paths.empty());
  EXPECT_TRUE(SnapshotRequestForGroup(doc, 7).pixelAreas.empty());  // no such group
}

// A file to run: the whole text and each leading part the run may take for the program.
TEST(SnapshotRequest, NamesTheProgramsAFileToRunMayBe) {
  Event plain = Make(EventKind::RunFile), withArgs = Make(EventKind::RunFile);
  plain.params[0].text.set("C:\\windows\\notepad.exe");
  withArgs.params[0].text.set("C:\\Program Files\\ed.exe  a.txt");
  const SnapshotRequest r = SnapshotRequestForGroup(test::MacroOf({{plain, withArgs, plain}}), 0);
  EXPECT_EQ(r.paths, (std::vector<std::string>{"C:\\windows\\notepad.exe",
                                               "C:\\Program Files\\ed.exe  a.txt", "C:\\Program",
                                               "C:\\Program Files\\ed.exe"}));
}

}  // namespace
}  // namespace qv
