// Replacing saves on Windows (under Wine here): a read-only file is reported and kept, as
// Windows itself refuses to move over it; a folder is named as such; no temporary file stays,
// and stale ones of a killed save are removed.
#include "document/file_access.h"
#include "document/file_result.h"
#include "platform/cp932.h"
#include "win_test_util.h"
// The declarations above come first.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string Sj(const fs::path& p) {
  return qv::SjisFromWide(p.wstring());
}

std::string Content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Entries(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

TEST(ReplacingSave, ReadOnlyFileIsReportedAndKeptAndAFolderIsNamed) {
  qvtest::TempDir tmp;
  const std::vector<std::uint8_t> bytes = {'n', 'e', 'w'};
  const fs::path file = tmp.path() / L"読み取り専用.qxd";
  std::ofstream(file, std::ios::binary) << "old";
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(qv::WriteFileReplacing(Sj(file), bytes), qv::WriteStatus::ReadOnly);
  EXPECT_EQ(qv::SaveResult(qv::WriteStatus::ReadOnly).message, qv::ReadOnlyMessage());
  EXPECT_EQ(Content(file), "old");
  EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);

  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(qv::WriteFileReplacing(Sj(file), bytes), qv::WriteStatus::Ok);
  EXPECT_EQ(Content(file), "new");

  fs::create_directory(tmp.path() / L"folder.qxd");
  EXPECT_EQ(qv::WriteFileReplacing(Sj(tmp.path() / L"folder.qxd"), bytes), qv::WriteStatus::Folder);
  EXPECT_EQ(Entries(tmp.path()), 2u);  // the file and the folder: no temporary file
}

// Temporary files of our naming that a killed save left behind go with the next save in
// their folder once old; a young one (a save still writing) and other names stay.
TEST(ReplacingSave, StaleTemporaryFilesOfOurOwnNamingAreRemoved) {
  qvtest::TempDir tmp;
  const auto place = [&](const wchar_t* name, int ageSeconds) {
    const fs::path p = tmp.path() / name;
    std::ofstream(p, std::ios::binary) << "left";
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    t.QuadPart -= static_cast<ULONGLONG>(ageSeconds) * 10000000u;
    const FILETIME then{t.LowPart, t.HighPart};
    HANDLE h = CreateFileW(p.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &then));
    CloseHandle(h);
  };
  place(L"~qv0a1b2c03.tmp", qv::kStaleTempSeconds + 60);  // stale: removed
  place(L"~qv0a1b2c04.tmp", 5);                           // a save still writing
  place(L"~qvzzzzzzzz.tmp", qv::kStaleTempSeconds * 10);  // not our pattern
  place(L"notes.tmp", qv::kStaleTempSeconds * 10);
  const std::vector<std::uint8_t> bytes = {'n'};
  ASSERT_EQ(qv::WriteFileReplacing(Sj(tmp.path() / L"m.qxd"), bytes), qv::WriteStatus::Ok);
  EXPECT_FALSE(fs::exists(tmp.path() / L"~qv0a1b2c03.tmp"));
  EXPECT_TRUE(fs::exists(tmp.path() / L"~qv0a1b2c04.tmp"));
  EXPECT_TRUE(fs::exists(tmp.path() / L"~qvzzzzzzzz.tmp"));
  EXPECT_TRUE(fs::exists(tmp.path() / L"notes.tmp"));
  EXPECT_EQ(Entries(tmp.path()), 4u);
}

}  // namespace
