#include "desktop_file/snapshot_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/event_kind.h"
#include "document/store.h"
#include "platform/cp932.h"

namespace qv {
namespace {

Event Make(EventKind kind, int option1 = 0, int x = 0, int y = 0, int option2 = 0) {
  Event e;
  e.kind = static_cast<std::uint8_t>(kind);
  e.params[0].option1 = static_cast<std::int16_t>(option1);
  e.params[0].option2 = static_cast<std::int16_t>(option2);
  e.params[0].x = static_cast<std::int16_t>(x);
  e.params[0].y = static_cast<std::int16_t>(y);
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

MacroDocument Document(const std::vector<std::vector<Event>>& groups) {
  MacroDocument doc;
  NewDocument(doc);
  for (std::size_t g = 1; g < groups.size(); ++g) NewGroup(doc);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    EditSlots(doc, SlotEdit::ClearAll);
    doc.edit.count = static_cast<std::uint8_t>(groups[g].size());
    for (std::size_t i = 0; i < groups[g].size(); ++i) doc.edit.slots[i] = groups[g][i];
    StoreGroup(doc, static_cast<int>(g));
  }
  return doc;
}

TEST(SnapshotRequest, NamesTheColourSearchAreasAndFilesOfTheGroupAndTheGroupsItCalls) {
  const std::string folder = Utf8ToCp932("C:\\作業");
  MacroDocument doc = Document({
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
  const SnapshotRequest r = SnapshotRequestForGroup(Document({{plain, withArgs, plain}}), 0);
  EXPECT_EQ(r.paths, (std::vector<std::string>{"C:\\windows\\notepad.exe",
                                               "C:\\Program Files\\ed.exe  a.txt", "C:\\Program",
                                               "C:\\Program Files\\ed.exe"}));
}

}  // namespace
}  // namespace qv
