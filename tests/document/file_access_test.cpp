// Replacing saves on this system: long names, read-only targets, symbolic links, folders.
#include "document/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

// A loop has no file at its end: the save fails with the write error and both links stay.
TEST(ReplacingSave, ASymbolicLinkLoopIsAWriteErrorAndStaysALoop) {
  TempDir dir;
  fs::create_symlink("b.qxd", dir.path() / "a.qxd");
  fs::create_symlink("a.qxd", dir.path() / "b.qxd");
  fs::create_symlink("self.qxd", dir.path() / "self.qxd");
  for (const char* name : {"a.qxd", "self.qxd"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteFileReplacing(dir / name, kNew), WriteStatus::Error);
    EXPECT_TRUE(fs::is_symlink(dir.path() / name));
  }
  EXPECT_EQ(fs::read_symlink(dir.path() / "a.qxd"), "b.qxd");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.qxd", "b.qxd", "self.qxd"}));
  MacroDocument doc;
  NewDocument(doc);
  EXPECT_EQ(FileSaveOpen(doc, 1, dir / "a.qxd").message, WriteErrorMessage());
}

// A save killed in the middle of writing (here by the file-size limit's signal turned into
// SIGKILL) leaves no temporary file where the file system can hold an unnamed one.
TEST(ReplacingSave, ASaveKilledWhileWritingLeavesNothingBehind) {
  TempDir dir;
  const int probe = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "no unnamed files on this file system";
  ::close(probe);
  testing::WriteAll(dir / "m.qxd", kOld);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    const rlimit limit{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    WriteFileReplacing(dir / "m.qxd", std::vector<std::uint8_t>(1 << 20, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(testing::ReadAll(dir / "m.qxd"), kOld);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"m.qxd"});
}

// Temporary files of our naming that an earlier killed save left behind go with the next
// save in their folder once old; a young one (a save still writing) and other names stay.
TEST(ReplacingSave, StaleTemporaryFilesOfOurOwnNamingAreRemoved) {
  TempDir dir;
  const auto age = [&](const char* name, int seconds) {
    testing::WriteAll(dir / name, kOld);
    fs::last_write_time(dir.path() / name,
                        fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  };
  age(".qv0a1b2c03.tmp", kStaleTempSeconds + 60);  // stale: removed
  age(".qvFFFFFF00.tmp", kStaleTempSeconds * 10);  // stale: removed
  age(".qv0a1b2c04.tmp", 5);                       // a save still writing
  age(".qv0a1b2c0.tmp", kStaleTempSeconds * 10);   // not our pattern
  age(".qvzzzzzzzz.tmp", kStaleTempSeconds * 10);
  age("notes.tmp", kStaleTempSeconds * 10);
  fs::create_directory(dir.path() / ".qv0a1b2c05.tmp");  // not a file
  ASSERT_EQ(WriteFileReplacing(dir / "m.qxd", kNew), WriteStatus::Ok);
  EXPECT_EQ(Names(dir),
            (std::vector<std::string>{".qv0a1b2c0.tmp", ".qv0a1b2c04.tmp", ".qv0a1b2c05.tmp",
                                      ".qvzzzzzzzz.tmp", "m.qxd", "notes.tmp"}));
}

}  // namespace
}  // namespace qv
