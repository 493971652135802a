// Replacing saves on this system: long names, read-only targets, symbolic links, folders.
#include "document/file_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "document/file_result.h"
#include "document/macro_file.h"
#include "document/store.h"
#include "test_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const std::vector<std::uint8_t> kNew = {'n', 'e', 'w'};
const std::vector<std::uint8_t> kOld = {'o', 'l', 'd', '!'};

// Every name in the folder (a temporary file left behind would show here).
std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplacingSave, ALegalNameOf255BytesSaves) {
  TempDir dir;
  const std::string name = std::string(251, 'n') + ".qxd";
  ASSERT_EQ(WriteFileReplacing(dir / name, kNew), WriteStatus::Ok);
  EXPECT_EQ(testing::ReadAll(dir / name), kNew);
  ASSERT_EQ(WriteFileReplacing(dir / name, kOld), WriteStatus::Ok);  // over an existing file
  EXPECT_EQ(testing::ReadAll(dir / name), kOld);
  EXPECT_EQ(Names(dir), std::vector<std::string>{name});
}

// As Windows refuses to replace a read-only file, so does every build: the file and its
// folder stay as they were, and the save says why. (The mode decides, so that this holds
// for root as well.)
TEST(ReplacingSave, AReadOnlyFileIsReportedAndKept) {
  TempDir dir;
  testing::WriteAll(dir / "ro.qxd", kOld);
  ASSERT_EQ(::chmod((dir / "ro.qxd").c_str(), 0444), 0);
  EXPECT_EQ(WriteFileReplacing(dir / "ro.qxd", kNew), WriteStatus::ReadOnly);
  EXPECT_EQ(testing::ReadAll(dir / "ro.qxd"), kOld);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"ro.qxd"});

  MacroDocument doc;
  NewDocument(doc);
  FileResult r = FileSaveOpen(doc, 1, dir / "ro.qxd");
  EXPECT_EQ(r.status, FileStatus::IoError);
  EXPECT_EQ(r.message, ReadOnlyMessage());
  EXPECT_TRUE(doc.currentFile.empty());
}

TEST(ReplacingSave, APipeIsNotReplacedByAFile) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.qxd").c_str(), 0666), 0);
  EXPECT_EQ(WriteFileReplacing(dir / "pipe.qxd", kNew), WriteStatus::Error);
  EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe.qxd"));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"pipe.qxd"});
}

TEST(ReplacingSave, ASymbolicLinkStaysALinkAndItsFileIsReplaced) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  testing::WriteAll(dir / "real/m.qxd", kOld);
  ::chmod((dir / "real/m.qxd").c_str(), 0640);
  fs::create_symlink("real/m.qxd", dir.path() / "relative.qxd");
  fs::create_symlink(dir.path() / "relative.qxd", dir.path() / "chain.qxd");

  ASSERT_EQ(WriteFileReplacing(dir / "chain.qxd", kNew), WriteStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "chain.qxd"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "relative.qxd"));
  EXPECT_EQ(testing::ReadAll(dir / "real/m.qxd"), kNew);
  EXPECT_EQ(fs::status(dir.path() / "real/m.qxd").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"chain.qxd", "real", "relative.qxd"}));

  // A link to a file not made yet makes it.
  fs::create_symlink("real/later.qxd", dir.path() / "dangling.qxd");
  ASSERT_EQ(WriteFileReplacing(dir / "dangling.qxd", kNew), WriteStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.qxd"));
  EXPECT_EQ(testing::ReadAll(dir / "real/later.qxd"), kNew);

  // A link to a read-only file or to a folder is refused like the file or folder itself.
  ::chmod((dir / "real/m.qxd").c_str(), 0444);
  EXPECT_EQ(WriteFileReplacing(dir / "relative.qxd", kOld), WriteStatus::ReadOnly);
  fs::create_symlink("real", dir.path() / "folder.qxd");
  EXPECT_EQ(WriteFileReplacing(dir / "folder.qxd", kOld), WriteStatus::Folder);
  EXPECT_EQ(testing::ReadAll(dir / "real/m.qxd"), kNew);
}

}  // namespace
}  // namespace qv
