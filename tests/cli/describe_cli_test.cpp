// quorva describe against macro files written to a private folder.
#include <gtest/gtest.h>

#include <string>

#include "cli/commands.h"
#include "document/macro_file.h"
#include "document/store.h"
#include "document/test_files.h"
#include "platform/cp932.h"
#include "support/event_builders.h"

namespace qv {
namespace {

// Holds the exit code and what the command printed on each stream.
struct Outcome {
  int code;
  std::string out, err;
};

Outcome Describe(const cli::Args& args) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  int code = cli::CmdDescribe(args);
  std::string out = ::testing::internal::GetCapturedStdout();
  return {code, out, ::testing::internal::GetCapturedStderr()};
}

using test::Nested;

// Two groups; the second holds a loop with a branch inside and has two conditions set.
std::string WriteSample(const testing::TempDir& dir) {
  MacroDocument doc;
  NewDocument(doc);
  NewGroup(doc);
  // The events are written into the edit buffer while group 1 is open; the tests read them back
  // under --group 2 after GoEvents has moved to group 0.
  GoEvents(doc, 1);
  const Event events[] = {Nested(8, 0, 0, 0), Nested(14, 1, 0, 0),    Nested(12, 1, 1, 2, 1),
                          Nested(15, 1, 1),   Nested(26, 0, 0, 1, 2), Nested(38, 0, 0)};
  doc.edit.count = static_cast<std::uint8_t>(std::size(events));
  for (std::size_t i = 0; i < std::size(events); ++i) doc.edit.slots[i] = events[i];
  GoEvents(doc, 0);
  Group& g = doc.groups[1];
  // Start slot 1 and stop slot 0 are set; option3 1 is the sense that negates the stop condition.
  g.startConditions[1].category = 4;
  g.startConditions[1].detail = 1;
  g.startConditions[1].option4 = 2;
  g.stopConditions[0].category = 5;
  g.stopConditions[0].option3 = 1;
  std::string path = dir / "sample.qxd";
  EXPECT_TRUE(FileSaveOpen(doc, 1, path).ok());
  return path;
}

TEST(DescribeCommand, PrintsEveryEventLineOfTheGroupInUtf8) {
  testing::TempDir dir;
  const std::string path = WriteSample(dir);
  // --group counts from 1, so 2 names groups[1]. Each line carries the event number, the second
  // argument given to Nested, and two texts.
  Outcome r = Describe({path, "--group", "2"});
  EXPECT_EQ(r.code, cli::kExitOk) << r.err;
  EXPECT_EQ(r.out,
            "No: 1\t0\tﾙｰﾌﾟ\t指定回数ほどｲﾍﾞﾝﾄを繰り返す\n"
            "No: 2\t1\t条件分岐\tすべての条件に適合している場合に実行する\n"
            "No: 3\t2\tｳｨﾝﾄﾞｳ移動\t同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳを現在の位置から移動\n"
            "No: 4\t1\t分岐外\tすべての条件に適合している場合に実行する\n"
            "No: 5\t0\tﾃﾞｰﾀ\t指定された文字列を末尾に追加する\n"
            "No: 6\t0\t移動\t\n");

  // The first group has no events: nothing is printed.
  r = Describe({"--group=1", path});
  // The option also works in the --group=N form and ahead of the path.
  EXPECT_EQ(r.code, cli::kExitOk);
  EXPECT_EQ(r.out, "");
}

TEST(DescribeCommand, ConditionsPrintsStartThenStopSentences) {
  testing::TempDir dir;
  const std::string path = WriteSample(dir);
  Outcome r = Describe({path, "--group", "2", "--conditions"});
  EXPECT_EQ(r.code, cli::kExitOk) << r.err;
  EXPECT_EQ(r.out,
            "設定されていません\n"
            "同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳが最大化している場合\n"
            "設定されていません\n"
            "ﾏｳｽの右ﾎﾞﾀﾝが押されていない場合\n"
            "設定されていません\n"
            "設定されていません\n");
}

TEST(DescribeCommand, UsageErrorsAndRefusedFiles) {
  testing::TempDir dir;
  const std::string path = WriteSample(dir);
  testing::WriteAll(dir / "junk.qxd", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'a', 'c', 'r', 'o'});
  struct Case {
    cli::Args args;
    int code;
  } cases[] = {
      {{}, cli::kExitUsage},
      {{path}, cli::kExitUsage},
      {{path, "--group"}, cli::kExitUsage},
      {{path, "--group", "0"}, cli::kExitUsage},
      {{path, "--group", "2x"}, cli::kExitUsage},
      {{path, "--group", "3"}, cli::kExitUsage},
      {{path, "--group", "1", "--verbose"}, cli::kExitUsage},
      {{path, path, "--group", "1"}, cli::kExitUsage},
      {{dir / "absent.qxd", "--group", "1"}, cli::kExitRefused},
      {{dir / "junk.qxd", "--group", "1"}, cli::kExitRefused},
  };
  // Each refused call leaves stdout empty and writes a message to stderr; group 3 is past the two
  // groups, and 0 is below the first.
  for (const Case& c : cases) {
    Outcome r = Describe(c.args);
    EXPECT_EQ(r.code, c.code) << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
  // --help alone exits ok and lists the --conditions option.
  Outcome help = Describe({"--help"});
  EXPECT_EQ(help.code, cli::kExitOk);
  EXPECT_NE(help.out.find("--conditions"), std::string::npos);
}

}  // namespace
}  // namespace qv
