/*
 * These tests cover the watch command, which checks the enabled groups' start conditions over
 * simulated time. When a group begins it prints "start <ms> <group>", then the run's acting calls
 * prefixed with their time, then "end <ms> <reason>". The macro is built through the document API
 * and saved with FileSaveOpen, so start conditions can be set directly. Watch runs the command and
 * splits stdout into lines, and Schedule keeps only the start and end lines for comparison.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_harness.h"
#include "document/event_kind.h"
#include "document/macro_file.h"
#include "document/store.h"
#include "support/event_builders.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct Output {
  int status = -1;
  std::vector<std::string> lines;
};

// stderr is dropped; only the status and the stdout lines are kept.
Output Watch(const std::string& args) {
  const clitest::CommandOutput run =
      clitest::RunQuorva(std::string("watch ").append(args).append(" 2>/dev/null"));
  Output o;
  o.status = run.status;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) o.lines.push_back(line);
  return o;
}

// The start and end lines only.
std::vector<std::string> Schedule(const Output& o) {
  std::vector<std::string> out;
  for (const std::string& l : o.lines)
    if (l.rfind("start ", 0) == 0 || l.rfind("end ", 0) == 0) out.push_back(l);
  return out;
}

using test::Cond;

class WatchCommand : public clitest::CliTest {
 protected:
  // Group 1 clicks once while "Memo" exists; group 2 beeps during the minute 9:00; group 3
  // would too but is disabled.
  std::string SaveMacro() {
    // NewDocument followed by two NewGroup calls gives three groups, indexes 0 to 2.
    MacroDocument doc;
    NewDocument(doc);
    NewGroup(doc);
    NewGroup(doc);
    const EventKind kinds[] = {EventKind::LeftClick, EventKind::Beep, EventKind::Beep};
    for (int g = 0; g < 3; ++g) {
      // Each group is filled through the edit buffer: it is cleared, one slot is set, and
      // StoreGroup copies the buffer into group g. The store has to happen before the next pass
      // clears the buffer.
      EditSlots(doc, SlotEdit::ClearAll);
      doc.edit.count = 1;
      doc.edit.slots[0].kind = static_cast<std::uint8_t>(kinds[g]);
      doc.edit.slots[0].params[0].x = 10;
      doc.edit.slots[0].params[0].y = 20;
      StoreGroup(doc, g);
      // The third group is disabled, so its condition, the same as the second group's, never
      // starts a run.
      doc.groups[g].enabled = g < 2 ? 1 : 0;
    }
    // The conditions sit in different slots of startConditions: 0, 1 and 2.
    doc.groups[0].startConditions[0] = Cond(4, 0, 1, 0, 0, 0, 0, "Memo");
    doc.groups[1].startConditions[1] = Cond(7, 0, 0, 9, 0, 9, 0);
    doc.groups[2].startConditions[2] = Cond(7, 0, 0, 9, 0, 9, 0);
    std::string path = (dir / "m.qxd").string();
    EXPECT_TRUE(FileSaveOpen(doc, 1, path).ok());
    return path;
  }
};

TEST_F(WatchCommand, PrintsWhichGroupRunsWhenAndWhy) {
  std::string macro = SaveMacro();
  // The Memo window exists from 1000 ms to 1300 ms.
  std::string desk = Write("d.json", R"({"changes": [
      {"at": 1000, "windowAppears": {"handle": 600, "title": "Memo", "rect": [0, 0, 200, 100]}},
      {"at": 1300, "windowCloses": 600}]})");
  Output o = Watch(macro + " --desktop " + desk + " --max-ms 1600");
  ASSERT_EQ(o.status, 0);
  // Each run lasts 200 ms, and the next start comes 200 ms after the previous end. At 1000 ms,
  // while Memo exists, group 1 is started. --max-ms 1600 makes the last end fall at 1600.
  EXPECT_EQ(Schedule(o),
            (std::vector<std::string>{
                "start 200 2", "end 400 end-of-group", "start 600 2", "end 800 end-of-group",
                "start 1000 1", "end 1200 end-of-group", "start 1400 2", "end 1600 end-of-group"}));
  // The run's acting calls come between its start and end lines.
  auto at = [&](const std::string& l) {
    // Returns the index of the line, or lines.size() when it is absent.
    return std::find(o.lines.begin(), o.lines.end(), l) - o.lines.begin();
  };
  const auto start = at("start 1000 1"), end = at("end 1200 end-of-group");
  bool clicked = false;
  for (auto i = start + 1; i < end; ++i)
    clicked |= o.lines[static_cast<std::size_t>(i)].rfind("1100 ", 0) == 0;
  EXPECT_TRUE(clicked);
}

TEST_F(WatchCommand, EmergencyStopEndsWatchingAndMaxMsEndsARun) {
  std::string macro = SaveMacro();
  std::string f12 = Write("f12.json", R"({"changes": [{"at": 300, "keyDown": 123}]})");
  Output o = Watch(macro + " --desktop " + f12);
  ASSERT_EQ(o.status, 0);
  // The key-down at 300 ms ends the running group then, with reason emergency-stop, and no further
  // run starts.
  EXPECT_EQ(Schedule(o), (std::vector<std::string>{"start 200 2", "end 300 emergency-stop"}));
  // F12 already down when the watch tick starts the run: the tick's own key test stops it.
  std::string early = Write("f12early.json", R"({"changes": [{"at": 150, "keyDown": 123}]})");
  // The key goes down at 150 ms, before the first start at 200 ms; the run still starts and ends
  // at the same 200 ms.
  EXPECT_EQ(Schedule(Watch(macro + " --desktop " + early)),
            (std::vector<std::string>{"start 200 2", "end 200 emergency-stop"}));

  // Without a desktop file, --max-ms 300 cuts the first run at 300 ms.
  Output cut = Watch(macro + " --max-ms 300");
  EXPECT_EQ(Schedule(cut), (std::vector<std::string>{"start 200 2", "end 300 max-ms"}));
}

// Usage errors give 2 (no macro, a non-numeric --max-ms, an unknown option). An unreadable macro
// or a rejected desktop file gives 1, and --help gives 0.
TEST_F(WatchCommand, RefusesBadArguments) {
  EXPECT_EQ(Watch("").status, 2);
  EXPECT_EQ(Watch((dir / "missing.qxd").string()).status, 1);
  EXPECT_EQ(Watch(Write("bad.qxd", "not a macro")).status, 1);
  std::string macro = SaveMacro();
  EXPECT_EQ(Watch(macro + " --max-ms x").status, 2);
  EXPECT_EQ(Watch(macro + " --frobnicate").status, 2);
  EXPECT_EQ(Watch(macro + " --desktop " + Write("d.json", "{\"nope\": 1}")).status, 1);
  EXPECT_EQ(Watch("--help").status, 0);
}

}  // namespace
}  // namespace qv
