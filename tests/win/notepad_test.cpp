// A real program that none of us wrote: the player starts Wine's Notepad, types through
// KeyInput (capitals by "{Sft}", "{Ent}") and TextInput (the year and a number variable
// preset on the command line), saves through the keyboard, and the saved file is read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "notepad_util.h"

namespace {

using qv::EventKind;
using qvtest::CloseNotepads;
using qvtest::Ev;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  if (t.rfind("\xEF\xBB\xBF", 0) == 0) t.erase(0, 3);  // a UTF-8 byte order mark
  return t;
}

TEST(Notepad, TypesADatedLineAndSavesItThroughTheKeyboard) {
  qvtest::TempDir tmp;
  const fs::path saved = tmp.path() / L"note.txt";
  SYSTEMTIME now;
  GetLocalTime(&now);

  ASSERT_EQ(qvtest::RunGroupFile(
                tmp.path(),
                qvtest::MakeGroupFile(
                    {
                        {EventKind::RunFile, 0, 0, 0, 0, 0, 0, 0, 0, "C:\\windows\\notepad.exe"},
                        {EventKind::WindowToFront, 15, 2, 0, 0, 0, 0, 0, 0, "Notepad"},
                        {EventKind::KeyInput, 2, 0, 0, 0, 0, 0, 0, 0, "{Sft}hello {Sft}world{Ent}"},
                        {EventKind::TextInput, 2, 0, 0, 0, 0, 0, 0, 0, "year {4Ye} n={N01}"},
                        {EventKind::KeyInput, 2, 0, 0, 0, 0, 0, 0, 0, "{Ent}{Ctl}s"},
                        {EventKind::TextInput, 20, 0, 0, 0, 0, 0, 0, 0, qvtest::Sj(saved)},
                        {EventKind::KeyInput, 3, 0, 0, 0, 0, 0, 0, 0, "{Ent}"},
                        {EventKind::SpecialWait, 0, 0, 0, 1},
                    },
                    0, false),
                L"N1-42", 60000),
            0);
  bool written =
      qvtest::WaitFor([&] { return fs::exists(saved) && fs::file_size(saved) > 0; }, 5000);
  CloseNotepads();
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadText(saved), "Hello World\r\nyear " + std::to_string(now.wYear) + " n=42\r\n");
}

}  // namespace
