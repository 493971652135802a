/*
 * These tests cover the panel command and the edit command. The panel command prints the controls
 * shown for an event line, a group tab or a variable entry, with one tab-separated line per
 * element: the element's kind followed by its values. The edit command applies panel operations
 * given as a --do script and writes a new file. Each test builds a one-group macro titled G from
 * JSON and runs panel or edit on it. The branch test then dry-runs the edited file against a JSON
 * desktop and checks whether the Beep inside the branch sounds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_harness.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Appending 2>&1 merges stderr into out, so refusal messages such as "the panel shows no XText"
// can be searched for.
clitest::CommandOutput Quorva(const std::string& args) {
  return clitest::RunQuorva(std::string(args).append(" 2>&1"));
}

class PanelCommand : public clitest::CliTest {
 protected:
  // A macro built from the JSON form of its events.
  std::string Build(const std::string& events) {
    const std::string json =
        Write("m.json", "{\"groups\":[{\"title\":\"G\",\"events\":[" + events + "]}]}");
    const std::string qxd = (dir / "m.qxd").string();
    EXPECT_EQ(Quorva("build " + json + " -o " + qxd).status, 0);
    return qxd;
  }
};

TEST_F(PanelCommand, PrintsTheVisibleElementsInScreenOrder) {
  const std::string m = Build(R"({"kind":"LeftClick","wait":12,"params":[{"x":100,"y":-20}]},)"
                              R"({"kind":"KeyInput","params":[{"x":2,"text":"abc"}]},)"
                              R"({"kind":"GroupCall","params":[{"option1":3}]})");
  // The wait of 12 appears as BT 1 and BT2 2 around a "." label. y -20 appears as the magnitude 20
  // with a separate "-" field, and x 100 carries "+".
  EXPECT_EQ(Quorva("panel " + m + " --group 1 --line 1").out,
            "label\tｳｴｲﾄ      :\nBT\t1\nlabel\t.\nBT2\t2\nlabel\t秒\n"
            "label\t発生位置 :\nSCB2\t指定座標\t指定座標|実行時座標|ﾃﾞｰﾀ\n"
            "label\tX-Y座標  :\nXText\t100\t+\nYText\t20\t-\ntools\tIMZah JpSB\n");
  // Only fragments of the KeyInput panel are checked: x 2 appears in XText, and the text appears
  // quoted in HiLText1.
  const std::string key = Quorva("panel " + m + " --group 1 --line 2").out;
  EXPECT_NE(
      key.find("label\t押時間　 :\nXText\t2\nlabel\t 秒\nlabel\t入力ｷｰ   :\nHiLText1\t\"abc\"\n"),
      std::string::npos);
  EXPECT_NE(key.find("tokens\tShift|Ctrl|Alt|BS|Del|Tab|↑|↓|←|→|Win|単独\n"), std::string::npos);
  EXPECT_NE(Quorva("panel " + m + " --group 1 --line 3")
                .out.find("label\t処理内容 :\nSCB2\t呼び出し\t有効化|無効化|引継ぎ|呼び出し\n"
                          "label\tｸﾞﾙｰﾌﾟ名 :\nSCB3\tG\tG\n"),
            std::string::npos);
  // --tab selects a tab of the group panel; the first line lists the tab names followed by the
  // selected index, 1.
  const std::string group = Quorva("panel " + m + " --group 1 --tab 1").out;
  EXPECT_EQ(group.substr(0, group.find('\n')),
            "tabs\t基本情報|起動1|起動2|起動3|停止1|停止2|停止3\t1");
  EXPECT_NE(group.find("RBB1\toff\nRBB2\ton\n"), std::string::npos);
  // --variables with --entry prints a variable entry's panel; entry 3 of category 1 shows a zero
  // value with a "+" sign.
  EXPECT_EQ(Quorva("panel " + m + " --variables 1 --entry 3").out,
            "label\t記録数値 :\nXText\t0\t+\n");
  EXPECT_EQ(
      Quorva("panel " + m + " --group 1 --lines 1,2").out.find("label\tﾃｷｽﾄ     :\nWCB\t\"\"\n") !=
          std::string::npos,
      true);
  EXPECT_EQ(Quorva("panel " + m + " --group 2").status, 2);
  EXPECT_EQ(Quorva("panel " + m + " --group 1 --line 9").status, 2);
  EXPECT_EQ(Quorva("panel " + m + " --variables 5 --entry 1").status, 2);
  EXPECT_EQ(Quorva("panel " + m + " --group 1 --line 1 --tab 2").status, 2);  // no tabs
}

// A branch condition built through panel operations is true in a dry run exactly when its
// condition holds: the Beep inside the branch sounds or not.
TEST_F(PanelCommand, BranchConditionsBuiltInThePanelHoldInADryRunAsTheySay) {
  // The first desktop holds one Notepad-class window and a scripted message-box answer; the second
  // is empty.
  const std::string notepad = Write(
      "d.json",
      R"({"windows":[{"handle":500,"title":"メモ帳","class":"Notepad","rect":[0,0,300,200]}],)"
      R"("messageBoxAnswers":[1]})");
  const std::string empty = Write("e.json", "{}");
  // Each case puts the "before" events ahead of a Branch and a Beep nested one level inside it. It
  // applies ops on tab 2 of the branch line, then dry-runs the file against the desktop picked by
  // the first letter of desktop. The Beep is expected only when beeps is true.
  struct Case {
    const char* before;  // events ahead of the branch (JSON)
    const char* ops;     // on the branch's first condition tab
    const char* desktop;
    bool beeps;
  } cases[] = {
      // cursor (0, 0) left of and above point entry 3, which a Data event set
      {R"({"kind":"Data","params":[{"option1":2,"z":2,"x":500,"y":500}]},)",
       "set SCB2 4; set SCB3 2; set SCB5 2; set XText 3", "e", true},
      {R"({"kind":"Data","params":[{"option1":2,"z":2,"x":0,"y":0}]},)",
       "set SCB2 4; set SCB3 2; set SCB5 2; set XText 3", "e", false},
      // the window of window entry 2 exists
      {R"({"kind":"Data","params":[{"option1":3,"z":1,"text":"メモ"}]},)",
       "set SCB2 5; set SCB5 4; set XText 2", "d", true},
      {R"({"kind":"Data","params":[{"option1":3,"z":1,"text":"メモ"}]},)",
       "set SCB2 5; set SCB5 4; set XText 2", "e", false},
      // at least z seconds since the run started
      {R"({"kind":"SpecialWait","params":[{"x":1}]},)", "set SCB2 8; set ZText 1", "e", true},
      {R"({"kind":"SpecialWait","params":[{"x":1}]},)", "set SCB2 8; set ZText 5", "e", false},
      // the message box, with its text typed in the panel, answered OK
      {"", "set SCB2 6; set HiLText1 \"続けますか\"", "d", true},
      {"", "set SCB2 6; set SCB5 2; set HiLText1 \"続けますか\"", "d", false},
  };
  for (const Case& c : cases) {
    const std::string m = Build(std::string(c.before) +
                                R"({"kind":"Branch"},{"kind":"Beep","branchDepth":1,"wait":1})");
    const std::string line = *c.before ? "2" : "1";
    // Every case writes to the same b.qxd. ASSERT_EQ returns from the test when an edit fails, so
    // a file left by an earlier case is never dry-run.
    const std::string edited = (dir / "b.qxd").string();
    const clitest::CommandOutput edit =
        Quorva("edit " + m + " -o " + edited + " --do 'group 1; lines " + line + "; tab 2; " +
               c.ops + "'");
    ASSERT_EQ(edit.status, 0) << edit.out;
    const clitest::CommandOutput run = Quorva("dry-run " + edited + " --group 1 --desktop " +
                                              (*c.desktop == 'd' ? notepad : empty));
    // A beep is detected as MessageBeep in the dry-run output; on failure the ops and the whole
    // output are printed.
    EXPECT_EQ(run.out.find("MessageBeep") != std::string::npos, c.beeps) << c.ops << "\n"
                                                                         << run.out;
    // Cases that type a message-box text also check that the text reaches the dry-run output.
    if (std::string(c.ops).find("HiLText1") != std::string::npos) {
      EXPECT_NE(run.out.find("続けますか"), std::string::npos);
    }
  }
}

// A LeftClick with option1 1 gets a panel without XText, so setting XText is refused with status 2
// and a message naming the control.
TEST_F(PanelCommand, EditRefusesControlsThePanelDoesNotShow) {
  const std::string m = Build(R"({"kind":"LeftClick","params":[{"option1":1}]})");
  const clitest::CommandOutput o = Quorva("edit " + m + " -o " + (dir / "o.qxd").string() +
                                          " --do 'group 1; lines 1; set XText 5'");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.out.find("the panel shows no XText"), std::string::npos);
}

// A text the document cannot hold is refused, naming the character, and nothing is written.
TEST_F(PanelCommand, EditRefusesTextsWithoutAShiftJisForm) {
  // Each text is spliced as raw bytes into the --do script. The invalid byte is reported by its
  // 1-based position: 'A' is byte 1 and 0xFF is byte 2.
  const std::string m = Build(R"({"kind":"TextInput"})");
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"A\xF0\x9F\x98\x80"
       "B\xE2\x82\xAC"
       "C",
       "HiLText1 has the character \"\xF0\x9F\x98\x80\" (U+1F600), which has no Shift-JIS form"},
      {"A\xFF"
       "BC",
       "HiLText1 is not valid UTF-8 (byte 2)"},
  };
  // All cases share one output path, and each checks that the path was never created, so a refused
  // edit writes no file.
  const fs::path out = dir / "o.qxd";
  for (const Case& c : cases) {
    const clitest::CommandOutput o =
        Quorva("edit " + m + " -o " + out.string() + " --do 'group 1; lines 1; set HiLText1 \"" +
               c.text + "\"'");
    EXPECT_EQ(o.status, 2) << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << o.out;
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace qv
