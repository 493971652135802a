// Every bundled example macro builds, has no lint finding and, run against the small desktop
// beside it (examples/desktops/), reaches the end its comment promises, doing the things that
// make it worth showing on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace qv::clitest {
namespace {

struct Example {
  const char* name;
  const char* run;  // the command and its options after the macro file; {D} is the desktop
  std::vector<const char*> lines;  // lines the output holds, in this order
  const char* end;                 // the last line
};

const Example kExamples[] = {
    {"form_fill",
     "dry-run --group 1 --desktop {D}",
     {"SetForegroundWindow 700", "SetCursorPos 260 150", "SetClipboardText \"山田 太郎\"",
      "keybd_event 9 0 1 0", "SetClipboardText \"No.1  2026-12-13\"", "keybd_event 83 0 1 0"},
     "end 2800 end-of-group"},
    // Watch mode: the group starts when the dialog appears and stops when it has gone.
    {"watch_dialog",
     "watch --desktop {D} --max-ms 6000",
     {"start 1600 1", "SetForegroundWindow 600", "keybd_event 13 0 1 0"},
     "end 4000 stop-conditions"},
    {"numbered_files",
     "dry-run --group 1 --desktop {D}",
     {"CreateDirectoryA \"C:\\work\\済\"",
      "CopyFileA \"C:\\work\\report1.txt\" \"C:\\work\\済\\report1.txt\" 0",
      "MoveFileA \"C:\\work\\report1.txt\" \"C:\\work\\old1.txt\"",
      "CopyFileA \"C:\\work\\report3.txt\" \"C:\\work\\済\\report3.txt\" 0",
      "MoveFileA \"C:\\work\\report3.txt\" \"C:\\work\\old3.txt\"",
      "MessageBox 0 \"3件を整理しました\""},
     "end 2300 end-of-group"},
    {"colour_wait",
     "dry-run --group 1 --desktop {D}",
     {"SetCursorPos 0 0", "SetCursorPos 522 422", "mouse_event 2 0 0 0 0"},
     "end 1100 EndOperation"},
    // Without the green point the loop searches for a minute, then says so.
    {"colour_wait",
     "dry-run --group 1",
     {"SetCursorPos 0 0", "60300 MessageBox 0 \"1分待っても緑の点は出ませんでした\""},
     "end 60400 end-of-group"},
    {"call_group",
     "dry-run --group 1 --desktop {D}",
     {"ShellExecuteA 0 \"\" \"C:\\Windows\\notepad.exe\"", "SetForegroundWindow 500",
      "SetClipboardText \"2026/12/13 の日報\""},
     "end 2100 end-of-group"},
    {"player_presets",
     "dry-run --group 1 --desktop {D} --as-player --preset S1-佐藤 --preset N1-3",
     {"SetClipboardText \"佐藤 様  3 回目のご案内\"", "MessageBox 0 \"3回目以上です\""},
     "end 1300 end-of-group"},
    // A first run (N1-1) types its count and skips the message.
    {"player_presets",
     "dry-run --group 1 --desktop {D} --as-player --preset S1-佐藤 --preset N1-1",
     {"SetClipboardText \"佐藤 様  1 回目のご案内\""},
     "end 1100 end-of-group"},
};

class Examples : public CliTest {};

TEST_F(Examples, BuildLintAndRunToTheirDocumentedEnd) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(std::string(e.name) + ": " + e.run);
    const std::string src = std::string(QV_SOURCE_DIR "/examples/") + e.name + ".json";
    const std::string qxd = (dir / (std::string(e.name) + ".qxd")).string();
    ASSERT_EQ(RunQuorva("build '" + src + "' -o '" + qxd + "'").status, 0);
    CommandOutput lint = RunQuorva("lint '" + qxd + "'");
    EXPECT_EQ(lint.status, 0) << lint.out;

    std::string run = e.run;
    const std::string desktop = std::string(QV_SOURCE_DIR "/examples/desktops/") + e.name + ".json";
    if (auto at = run.find("{D}"); at != std::string::npos) run.replace(at, 3, "'" + desktop + "'");
    const std::string command = run.substr(0, run.find(' '));
    CommandOutput out = RunQuorva(command + " '" + qxd + "'" + run.substr(command.size()));
    ASSERT_EQ(out.status, 0) << out.out;
    std::size_t from = 0;
    for (const char* line : e.lines) {
      const std::size_t at = out.out.find(line, from);
      EXPECT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << out.out;
      if (at != std::string::npos) from = at;
    }
    const std::string last = out.out.substr(out.out.rfind('\n', out.out.size() - 2) + 1);
    EXPECT_EQ(last, std::string(e.end) + "\n") << out.out;
  }
}

// A preset that fits no form is refused before anything runs.
TEST_F(Examples, DryRunRefusesABadPreset) {
  const std::string qxd = (dir / "p.qxd").string();
  ASSERT_EQ(
      RunQuorva("build '" QV_SOURCE_DIR "/examples/player_presets.json' -o '" + qxd + "'").status,
      0);
  CommandOutput out = RunQuorva("dry-run '" + qxd + "' --group 1 --preset X9-1 2>&1");
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.out.find("--preset X9-1 is not a variable preset"), std::string::npos) << out.out;
}

}  // namespace
}  // namespace qv::clitest
