// Replacing saves on Windows (under Wine here): a read-only file is reported and kept, as
// Windows itself refuses to move over it; a folder is named as such; no temporary file stays.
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

}  // namespace
