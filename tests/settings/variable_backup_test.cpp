// Where the variable backup goes when the program's folder cannot be written, and which file
// is read back at the next start.
#include "settings/variable_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "document/variable_file.h"
#include "platform/cp932.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary tree holding a "program" and an "appdata" folder. The tree's
// name joins the process id and the test name, so tests running side by side and reruns never
// share files.
struct BackupFolders : ::testing::Test {
  fs::path root;
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("qv_backup_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers from an aborted earlier run are cleared first, so create_directories always starts
    // from an empty tree.
    fs::remove_all(root);
    fs::create_directories(root / "program");
    fs::create_directories(root / "appdata");
  }
  void TearDown() override {
    // Owner write permission is added back before removal because one blocking way makes "program"
    // read-only. Without it, remove_all could fail to delete the files inside.
    fs::permissions(root / "program", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  // The trailing "/" matches how BackupPlaces takes folders, so its paths compare directly: for
  // example, Dir("program") + "QvpSys.sdf" is the expected program file.
  std::string Dir(const char* name) const { return (root / name).string() + "/"; }
  // A plain file where a folder is expected: nothing can be created below it, not even by root.
  std::string UnderAFile(const char* name) const {
    std::ofstream(root / name) << "x";
    return (root / name).string() + "/";
  }
  // Distinct values go into number 0 and text 1, so reading back checks both a number entry and a
  // text entry.
  static VariableBlock Vars(std::int32_t n1) {
    VariableBlock v;
    v.numbers[0] = n1;
    v.texts[1].set("keep");
    return v;
  }
  // EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a value. On
  // a failed read, whatever a fresh block holds is returned, and the caller's comparison fails
  // too.
  static std::int32_t ReadN1(const std::string& path) {
    VariableBlock v;
    EXPECT_TRUE(ReadVariableFile(path, v).ok()) << path;
    return v.numbers[0];
  }
};

TEST_F(BackupFolders, AWritableProgramFolderKeepsTheBackupAndMakesNoUserFolder) {
  const VariableBackupPlaces p = BackupPlaces(Dir("program"), Dir("appdata"));
  EXPECT_EQ(p.programFile, Dir("program") + "QvpSys.sdf");
  EXPECT_EQ(p.userFile, Dir("appdata") + "Quorvandelix/QvpSys.sdf");
  // WriteVariableBackup returns the path it actually wrote, and that path is compared with the
  // place expected to win.
  EXPECT_EQ(WriteVariableBackup(p, Vars(77)), p.programFile);
  EXPECT_EQ(ReadN1(p.programFile), 77);
  // A successful write to the program folder must not create the per-user folder as a side effect.
  EXPECT_FALSE(fs::exists(p.userFolder));
  VariableBlock back;
  EXPECT_EQ(ReadVariableBackup(p, back), p.programFile);
  EXPECT_EQ(back.numbers[0], 77);
  EXPECT_EQ(back.texts[1].str(), "keep");
}

TEST_F(BackupFolders, AnUnwritableProgramFolderFallsBackToTheUserFolderAndReadsItBack) {
  enum class Blocked { ReadOnlyBackupFile, FolderUnderAFile, ReadOnlyFolder };
  for (const Blocked how :
       {Blocked::ReadOnlyBackupFile, Blocked::FolderUnderAFile, Blocked::ReadOnlyFolder}) {
    SCOPED_TRACE(static_cast<int>(how));
    // TearDown and then SetUp give each blocking way a fresh tree. This also restores the program
    // folder's permissions left behind by the ReadOnlyFolder pass.
    TearDown();
    SetUp();
    std::string program = Dir("program");
    if (how == Blocked::FolderUnderAFile) program = UnderAFile("program.zip");
    const VariableBackupPlaces p = BackupPlaces(program, Dir("appdata"));
    if (how == Blocked::ReadOnlyBackupFile) {
      ASSERT_TRUE(WriteVariableFile(p.programFile, Vars(1)).ok());
      // Left by an earlier session: older than the fallback written below, whatever the
      // file system's timestamp granularity.
      fs::last_write_time(p.programFile,
                          fs::last_write_time(p.programFile) - std::chrono::hours(1));
      fs::permissions(p.programFile, fs::perms::owner_read | fs::perms::group_read);
    }
    if (how == Blocked::ReadOnlyFolder) {
      fs::permissions(root / "program", fs::perms::owner_read | fs::perms::owner_exec);
      // A process running as root can still write the read-only folder, so the fallback cannot be
      // observed and that pass is skipped.
      if (::access(program.c_str(), W_OK) == 0) continue;  // root writes anyway
    }
    EXPECT_EQ(WriteVariableBackup(p, Vars(77)), p.userFile);  // the folder is made
    EXPECT_EQ(ReadN1(p.userFile), 77);
    VariableBlock back;
    // An older file in the program's folder does not shadow the newer fallback.
    EXPECT_EQ(ReadVariableBackup(p, back), p.userFile);
    EXPECT_EQ(back.numbers[0], 77);
    EXPECT_EQ(back.texts[1].str(), "keep");
  }
}

TEST_F(BackupFolders, NeitherPlaceWritableSavesNothingAndTheMessageNamesBoth) {
  for (const bool knownUserFolder : {true, false}) {
    SCOPED_TRACE(knownUserFolder);
    const VariableBackupPlaces p =
        BackupPlaces(UnderAFile("program.zip"), knownUserFolder ? UnderAFile("appdata.lnk") : "");
    EXPECT_EQ(WriteVariableBackup(p, Vars(77)), "");
    const std::string expected = "変数ﾃﾞｰﾀを保存できませんでした\n" + p.programFile +
                                 (knownUserFolder ? "\n" + p.userFile : "");
    EXPECT_EQ(Cp932ToUtf8(BackupNotSavedMessage(p)), expected);
  }
}

TEST_F(BackupFolders, AtStartTheNewerOfTwoFilesWinsAndAnUnreadableOneIsPassedOver) {
  const VariableBackupPlaces p = BackupPlaces(Dir("program"), Dir("appdata"));
  fs::create_directories(p.userFolder);
  // One shared "now" makes every file age an exact offset from the same instant.
  const auto now = fs::file_time_type::clock::now();
  struct Case {
    const char* name;
    int programAge, userAge;  // seconds; -1 no file, -2 a short file
    std::int32_t n1;          // 0: nothing read
  };
  const Case cases[] = {
      {"program newer", 10, 20, 1},    {"user newer", 20, 10, 2}, {"same age", 10, 10, 1},
      {"only program", 10, -1, 1},     {"only user", -1, 10, 2},  {"short program", -2, 20, 2},
      {"short user newer", 20, -2, 1}, {"neither", -1, -1, 0},    {"both short", -2, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(p.programFile);
    fs::remove(p.userFile);
    const auto place = [&](const std::string& path, int age, std::int32_t n1) {
      if (age == -1) return;
      if (age == -2)
        std::ofstream(path) << "short";
      else
        ASSERT_TRUE(WriteVariableFile(path, Vars(n1)).ok());
      // A short file gets age 0 (now), so it is the newest. For "short program", program is now
      // and user is 20 s old, yet the readable user file wins with n1 2.
      fs::last_write_time(path, now - std::chrono::seconds(age < 0 ? 0 : age));
    };
    place(p.programFile, c.programAge, 1);
    place(p.userFile, c.userAge, 2);
    // The block is pre-filled with 99. The cases with n1 0 then show that when no file can be
    // read, number 0 ends at 0 rather than keeping the caller's old value.
    VariableBlock back = Vars(99);
    const std::string read = ReadVariableBackup(p, back);
    EXPECT_EQ(back.numbers[0], c.n1);
    // Equal ages ("same age", 10 and 10) resolve to the program file.
    EXPECT_EQ(read, c.n1 == 1 ? p.programFile : c.n1 == 2 ? p.userFile : "");
  }
}

}  // namespace
}  // namespace qv::test
