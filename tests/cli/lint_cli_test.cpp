// quorva lint: its lines, its JSON, --group and the exit status.
#include <gtest/gtest.h>

#include "cli/doc_json.h"
#include "cli_harness.h"

namespace qv::clitest {
namespace {

// Every test builds its macro from JSON with the build command into the fixture's dir and then
// lints the built file; a failed build is only recorded by EXPECT_EQ, and Sample still returns the
// path.
class LintCli : public CliTest {
 protected:
  // A macro of two groups: an empty window title in group 1, a missing call target in group 2.
  std::string Sample() {
    const std::string json = Write("m.json", R"({"groups": [
      {"events": [{"kind": "Beep"}, {"kind": "WindowClose", "params": [{"option1": 1}]}]},
      {"events": [{"kind": "GroupCall", "params": [{"option1": 3, "option2": 7}]}]}]})");
    const std::string qxd = (dir / "m.qxd").string();
    EXPECT_EQ(RunQuorva("build " + json + " -o " + qxd).status, 0);
    return qxd;
  }
};

// Status 3 is what lint returns when it reports findings; the clean file in the next test gives 0.
TEST_F(LintCli, PrintsFindingsInOrderAndExits3) {
  const std::string qxd = Sample();
  // Plain output has one tab-separated line per finding (group:line, level, code, message), in
  // group then line order.
  const CommandOutput all = RunQuorva("lint " + qxd);
  EXPECT_EQ(all.status, 3);
  EXPECT_EQ(all.out,
            "1:2\terror\twindow-text-empty\t検索するﾀｲﾄﾙ名またはｸﾗｽ名が空です\n"
            "2:1\terror\tcall-missing-group\t指定したｸﾞﾙｰﾌﾟがありません\n");
  // --group 2 keeps only that group's finding, and the status still reports that findings exist.
  const CommandOutput second = RunQuorva("lint " + qxd + " --group 2 --json");
  EXPECT_EQ(second.status, 3);
  const cli::Json j = cli::Json::parse(second.out);
  ASSERT_EQ(j["findings"].size(), 1u);
  EXPECT_EQ(j["findings"][0]["group"], 2);
  EXPECT_EQ(j["findings"][0]["line"], 1);
  EXPECT_EQ(j["findings"][0]["level"], "error");
  EXPECT_EQ(j["findings"][0]["code"], "call-missing-group");
}

// Status 1 is for a file that cannot be read as a macro; status 2 is for a group the one-group
// file lacks and for a missing file argument.
TEST_F(LintCli, ExitStatusOfACleanFileARefusedFileAndUsage) {
  const std::string json = Write("c.json", R"({"groups": [{"events": [{"kind": "Beep"}]}]})");
  const std::string qxd = (dir / "c.qxd").string();
  ASSERT_EQ(RunQuorva("build " + json + " -o " + qxd).status, 0);
  const CommandOutput clean = RunQuorva("lint " + qxd + " --json");
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(cli::Json::parse(clean.out)["findings"].size(), 0u);
  // stderr is discarded because only the status is checked.
  EXPECT_EQ(RunQuorva("lint " + Write("bad.qxd", "not a macro") + " 2>/dev/null").status, 1);
  EXPECT_EQ(RunQuorva("lint " + qxd + " --group 2 2>/dev/null").status, 2);
  EXPECT_EQ(RunQuorva("lint 2>/dev/null").status, 2);
}

}  // namespace
}  // namespace qv::clitest
