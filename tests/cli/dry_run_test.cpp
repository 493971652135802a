/*
 * Runs the built quorva dry-run on macro files and desktop files written to each test's own
 * folder, and compares what it prints: one line per acting call with its simulated time in
 * milliseconds, then an end line with the time and the reason. Exit status 2 marks bad arguments
 * and 1 a file that cannot be used. Standard error is dropped unless a test redirects it to read
 * the message. The last test loads the README's JSON example straight into a SimDesktop.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_harness.h"
#include "desktop_file/desktop_json.h"
#include "document/event_kind.h"
#include "document/macro_file.h"
#include "document/store.h"
#include "platform/cp932.h"
#include "script/text_capture.h"
#include "support/event_builders.h"
#include "support/macro_of_groups.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using clitest::CommandOutput;

CommandOutput RunDryRun(const std::string& args) {
  // Standard error is discarded, so out holds only the call lines and the end line.
  return clitest::RunQuorva(std::string("dry-run ").append(args).append(" 2>/dev/null"));
}

class DryRun : public clitest::CliTest {
 protected:
  // Saves a document whose groups hold the given events; returns its path.
  std::string Save(const std::vector<std::vector<Event>>& groups) {
    // Every save goes to the same m.qxd, so a later Save in one test replaces the file an earlier
    // path points to.
    MacroDocument doc = test::MacroOf(groups);
    std::string path = (dir / "m.qxd").string();
    EXPECT_TRUE(FileSaveOpen(doc, 1, path).ok());
    return path;
  }
};

// Builds one event with only its first parameter set: option1, the point x and y, and the text
// converted from UTF-8 to code page 932.
Event Make(EventKind kind, int wait, int option1 = 0, int x = 0, int y = 0, const char* text = "") {
  Event e;
  e.kind = static_cast<std::uint8_t>(kind);
  e.wait = static_cast<std::int16_t>(wait);
  e.params[0] = test::Param(option1, x, y, 0, 0, 0, 0, 0, Utf8ToCp932(text));
  return e;
}

TEST_F(DryRun, PrintsEveryActingCallWithItsTimeAndTheEnd) {
  std::string qxd = Save({{Make(EventKind::LeftClick, 2, 0, 10, 20), Make(EventKind::Beep, 0),
                           Make(EventKind::WindowClose, 0, 1, 0, 0, "メモ帳")}});
  std::string desk = Write(
      "d.json", R"({"windows": [{"handle": 500, "title": "メモ帳", "rect": [0, 0, 100, 100]}]})");
  CommandOutput o = RunDryRun(qxd + " --group 1 --desktop " + desk);
  EXPECT_EQ(o.status, 0);
  // The click's wait puts it at 300; each following event comes 100 later, and the run ends 100
  // after the last one.
  EXPECT_EQ(o.out,
            "300 SetCursorPos 10 20\n"
            "300 mouse_event 2 0 0 0 0\n"
            "300 mouse_event 4 0 0 0 0\n"
            "400 MessageBeep 0\n"
            "500 PostMessageA 500 16 0 0\n"
            "end 600 end-of-group\n");
}

// --lines names the event behind each call: its group and line, in the called group too, and
// the glide's steps under the event that glides.
TEST_F(DryRun, LinesNameTheEventBehindEachCall) {
  Event call = Make(EventKind::GroupCall, 0, 3);
  call.params[0].option2 = 1;  // call group 2
  std::string qxd = Save({{Make(EventKind::Beep, 0), call, Make(EventKind::Beep, 0)},
                          {Make(EventKind::CursorMove, 2, 0, 40, 40)}});
  // Calls are tagged group:line, both counted from 1. The called CursorMove's glide steps and its
  // final set are all marked 2:1, and the caller's third event, 1:3, follows the return.
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --lines --real-cursor 1").out,
            "1:1 100 MessageBeep 0\n"
            "2:1 320 SetCursorPos 20 20\n"
            "2:1 340 SetCursorPos 40 40\n"
            "2:1 500 SetCursorPos 40 40\n"
            "1:3 600 MessageBeep 0\n"
            "end 700 end-of-group\n");
}

TEST_F(DryRun, RealCursorGlidesOnTheTwentyMillisecondTimer) {
  std::string qxd = Save({{Make(EventKind::CursorMove, 3, 0, 30, 60)}});
  CommandOutput o = RunDryRun(qxd + " --group 1 --real-cursor 1");
  // A wait of 3 glides in three steps of a third of the distance each, 20 ms apart, and the event
  // sets the end point once more at 400.
  EXPECT_EQ(o.out,
            "120 SetCursorPos 10 20\n"
            "140 SetCursorPos 20 40\n"
            "160 SetCursorPos 30 60\n"
            "400 SetCursorPos 30 60\n"
            "end 500 end-of-group\n");
}

TEST_F(DryRun, TimedKeysStopTheRunAndMaxMsCutsItShort) {
  std::string qxd = Save({{Make(EventKind::LeftClick, 100)}});
  std::string desk = Write("d.json", R"({"changes": [{"at": 450, "keyDown": 123}]})");
  // Key 123 goes down at 450, and the tick at 500 ends the run as an emergency stop.
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --desktop " + desk).out, "end 500 emergency-stop\n");
  // A 30 ms tap between two ticks is caught by the next one.
  std::string tap =
      Write("tap.json", R"({"changes": [{"at": 730, "keyDown": 122}, {"at": 760, "keyUp": 122}]})");
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --desktop " + tap).out, "end 800 stop-key\n");
  // --max-ms ends the run at exactly that time, well before the click is due.
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --max-ms 250").out, "end 250 max-ms\n");
  std::string end = Save({{Make(EventKind::EndOperation, 1)}});
  // EndOperation ends the run itself, with its own name as the reason.
  EXPECT_EQ(RunDryRun(end + " --group 1").out, "end 200 EndOperation\n");
}

// --as-player follows the standalone player's rules: GroupCall only goes on, one stop key
// (F12 unless told), its window is one of the program's own (no title search finds it).
TEST_F(DryRun, AsPlayerIgnoresGroupCallsAndHasOneStopKey) {
  Event call = Make(EventKind::GroupCall, 1, 3);
  call.params[0].option2 = 1;  // call group 2
  std::string qxd =
      Save({{call, Make(EventKind::WindowClose, 1, 0, 0, 0, "操作中"), Make(EventKind::Beep, 1)},
            {Make(EventKind::LeftClick, 0, 0, 10, 20)}});
  // Without --as-player the call runs group 2's click at 300, so the beep comes at 700; the window
  // close prints no call.
  EXPECT_EQ(RunDryRun(qxd + " --group 1").out,
            "300 SetCursorPos 10 20\n"
            "300 mouse_event 2 0 0 0 0\n"
            "300 mouse_event 4 0 0 0 0\n"
            "700 MessageBeep 0\n"
            "end 800 end-of-group\n");
  // The player skips the call, so the beep moves 100 earlier, to 600.
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --as-player").out,
            "600 MessageBeep 0\n"
            "end 700 end-of-group\n");

  std::string f11 =
      Write("f11.json", R"({"changes": [{"at": 130, "keyDown": 122}, {"at": 160, "keyUp": 122}]})");
  std::string f12 =
      Write("f12.json", R"({"changes": [{"at": 130, "keyDown": 123}, {"at": 160, "keyUp": 123}]})");
  const std::string player = qxd + " --group 1 --as-player --desktop ";
  EXPECT_EQ(RunDryRun(player + f11).out, "600 MessageBeep 0\nend 700 end-of-group\n");
  // As player, only key 123 stops the run by default; the tap of key 122 leaves it running.
  EXPECT_EQ(RunDryRun(player + f12).out, "end 200 stop-key\n");
  // --stop-key 122 makes that tap stop the run at the same 200 ms.
  EXPECT_EQ(RunDryRun(player + f11 + " --stop-key 122 --stop-window 0").out, "end 200 stop-key\n");
  // --stop-key 0 leaves no stop key, so key 123 no longer stops the run.
  EXPECT_EQ(RunDryRun(player + f12 + " --stop-key 0").out,
            "600 MessageBeep 0\nend 700 end-of-group\n");
  // --stop-key is refused with 2 without --as-player, and also for the value 8122.
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --stop-key 122").status, 2);  // needs --as-player
  EXPECT_EQ(RunDryRun(player + f11 + " --stop-key 8122").status, 2);
}

TEST_F(DryRun, EveryPathOfGetTextAgainstTheDesktopFile) {
  std::string desk = Write("d.json", R"({
    "windows": [
      {"handle": 500, "title": "List", "class": "ListBox", "rect": [0, 0, 200, 100],
       "listItems": ["a", "b", "c"], "listItemHeight": 16, "listTopIndex": 1},
      {"handle": 501, "title": "Combo", "class": "ComboBox", "rect": [300, 0, 500, 30],
       "listItems": ["x", "y"], "comboBox": true, "comboSelection": 1},
      {"handle": 502, "title": "Nothing chosen", "rect": [300, 50, 500, 80],
       "listItems": ["x"], "comboBox": true},
      {"handle": 503, "title": "Plain", "class": "Edit", "rect": [600, 0, 800, 100]}],
    "browsers": [{"service": "Iexplore", "address": "https://example.org/", "title": "Ex"},
                 {"service": "netscape"}]})");
  struct Case {
    int mode, option4, x, y;
    const char* copied;
  };
  // The list line is the top index plus y over the item height: 1 + 20 / 16 = 2 gives "c", while 1
  // + 60 / 16 = 4 lies past the three items.
  const Case cases[] = {
      {2, 0, 10, 20, "c"},                // list line: top index 1 + 20 / 16
      {2, 0, 10, 60, "なし"},             // below the last item
      {2, 0, 310, 10, "y"},               // the combo box's selection
      {2, 0, 310, 60, "Nothing chosen"},  // a combo box without a selection: its text
      {2, 0, 610, 10, "Plain"},
      {0, 0, 610, 10, "Plain"},              // the window's title
      {1, 0, 610, 10, "Edit"},               // its class
      {3, 0, 0, 0, "https://example.org/"},  // the browser that answers
      {3, 1, 0, 0, ""},                      // the browser whose request fails
  };
  std::vector<Event> events;
  std::string expected;
  for (const Case& c : cases) {
    Event e = Make(EventKind::GetText, 0, c.mode, c.x, c.y);
    e.params[0].option2 = 1;  // to the clipboard
    e.params[0].option4 = static_cast<std::int16_t>(c.option4);
    events.push_back(e);
    // Every event should produce exactly one clipboard call, in case order.
    expected += std::string("SetClipboardText \"") + c.copied + "\"\n";
  }
  CommandOutput o = RunDryRun(Save({events}) + " --group 1 --desktop " + desk);
  ASSERT_EQ(o.status, 0) << o.out;
  std::string copied;
  std::istringstream lines(o.out);
  // Only the clipboard lines are kept, each without its leading time, so the nine copies are
  // compared in order regardless of timing.
  for (std::string line; std::getline(lines, line);)
    if (line.find(" SetClipboardText ") != std::string::npos)
      copied += line.substr(line.find(' ') + 1) + "\n";
  EXPECT_EQ(copied, expected);
}

TEST_F(DryRun, RefusesBadArgumentsAndBadDesktopFiles) {
  std::string qxd = Save({{Make(EventKind::Beep, 0)}});
  // A missing --group, a group past the document's only one, and --real-cursor 2 are argument
  // errors with status 2; a missing macro file gives 1.
  EXPECT_EQ(RunDryRun(qxd).status, 2);
  EXPECT_EQ(RunDryRun(qxd + " --group 2").status, 2);
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --real-cursor 2").status, 2);
  EXPECT_EQ(RunDryRun((dir / "missing.qxd").string() + " --group 1").status, 1);
  // A wrong field type, a misspelt key and bytes that are not JSON are each refused with 1.
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --desktop " + Write("bad.json", "{\"windows\": 3}")).status,
            1);
  EXPECT_EQ(
      RunDryRun(qxd + " --group 1 --desktop " + Write("typo.json", "{\"windws\": []}")).status, 1);
  EXPECT_EQ(RunDryRun(qxd + " --group 1 --desktop " + Write("junk.json", "\x01\xff{")).status, 1);
  // A folder given as the desktop file is named as one.
  const std::string folder = (dir / "desk.json").string();
  std::filesystem::create_directories(folder);
  const clitest::CommandOutput folderRun =
      clitest::RunQuorva("dry-run " + qxd + " --group 1 --desktop " + folder + " 2>&1");
  EXPECT_EQ(folderRun.status, 1);
  EXPECT_NE(folderRun.out.find("is a folder"), std::string::npos);
  // Each text is valid JSON that the loader refuses for its content, such as a misspelt field name
  // or an oversized screen.
  const char* refused[] = {
      R"({"windows": [{"listItems": ["a"], "comboBox": true, "comboSelection": 1}]})",
      R"({"windows": [{"comboSelection": -2}]})",
      R"({"windows": [{"listItemHeight": 16, "comboBox": true}]})",
      R"({"browsers": [{"address": "x"}]})",
      R"({"browsers": [{"service": "Iexplore", "adress": "x"}]})",
      R"({"screen": {"width": 100000, "height": 100000}})",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_EQ(RunDryRun(qxd + " --group 1 --desktop " + Write("r.json", text)).status, 1);
  }
}

// `item` n times, comma-separated.
std::string Repeat(const std::string& item, std::size_t n) {
  std::string out;
  // The reserve is an upper bound for n items and n - 1 commas; an n of 0 gives an empty string.
  out.reserve((item.size() + 1) * n);
  for (std::size_t i = 0; i < n; ++i) out.append(i ? "," : "").append(item);
  return out;
}

// A hostile desktop file ends at once with a message naming the limit, not after minutes of
// work or with all the memory; a file at the limits runs.
TEST_F(DryRun, DesktopFilesBeyondTheLimitsAreRefusedByName) {
  const std::string qxd = Save({{Make(EventKind::Beep, 0)}});
  const std::string appears = R"({"at": 5, "windowAppears": {}})";
  const std::string fullFill = R"({"rect": [-1, -1, 9000, 9000]})";
  // Four fills covering the whole 8192 by 8192 screen paint 4 × 67108864 = 268435456 pixels, the
  // limit itself, so the one extra pixel is what goes past it.
  const std::string bigScreen = R"("screen": {"width": 8192, "height": 8192})";
  const char* const kTooManyWindows =
      "more than 10000 windows (those listed and those that appear by changes together)";
  // 9999 listed windows plus two that appear make 10001, over the limit of 10000 counted together.
  // The case that runs has 9999 + 1 = 10000 windows and 1 + 99999 = 100000 changes, both exactly
  // at the limits.
  const struct {
    std::string json;
    const char* message;  // empty: runs
  } cases[] = {
      {"{\"windows\": [" + Repeat("{}", kMaxDesktopWindows + 1) + "]}", kTooManyWindows},
      {"{\"windows\": [" + Repeat("{}", kMaxDesktopWindows - 1) + "], \"changes\": [" +
           Repeat(appears, 2) + "]}",
       kTooManyWindows},
      {R"({"changes": [)" + Repeat(R"({"at": 1, "keyDown": 65})", kMaxDesktopChanges + 1) + "]}",
       "more than 100000 changes"},
      {"{" + bigScreen + R"(, "fills": [)" + Repeat(fullFill, 4) + R"(], "pixels": [[0, 0, 1]]})",
       "pixels and fills paint more than 268435456 pixels"},
      // At the limits of windows and changes.
      {"{\"windows\": [" + Repeat("{}", kMaxDesktopWindows - 1) + "], \"changes\": [" +
           Repeat(appears, 1) + "," +
           Repeat(R"({"at": 7, "cursor": [1, 2]})", kMaxDesktopChanges - 1) + "]}",
       ""},
      // Corners at the ends of the int range.
      {R"({"fills": [{"rect": [-2147483648, -2147483648, 2147483647, 2147483647]},
        {"rect": [0, 0, 0, 0]}], "pixels": [[0, 2147483647, 1], [2147483647, 0, 1], [-5, 3, 1]]})",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const clitest::CommandOutput o = clitest::RunQuorva("dry-run " + qxd + " --group 1 --desktop " +
                                                        Write("hostile.json", c.json) + " 2>&1");
    // An empty message marks a case that must run to the end.
    if (*c.message == 0) {
      EXPECT_EQ(o.status, 0) << o.out.substr(0, 300);
      continue;
    }
    EXPECT_EQ(o.status, 1);
    // The whole output must be the one message, so the refusal comes before any call is printed.
    EXPECT_EQ(o.out, std::string("quorva dry-run: desktop file: ") + c.message + "\n");
  }
  // Handles are checked for duplicates among ten thousand windows.
  std::string handles;
  for (std::size_t h = 1; h <= kMaxDesktopWindows; ++h)
    handles.append(h > 1 ? "," : "").append("{\"handle\": " + std::to_string(h % 9999 + 1) + "}");
  const clitest::CommandOutput twice =
      clitest::RunQuorva("dry-run " + qxd + " --group 1 --desktop " +
                         Write("twice.json", "{\"windows\": [" + handles + "]}") + " 2>&1");
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.out.find("two windows have the same handle"), std::string::npos);
}

// Input that needs more memory than there is, within every limit, ends with a message.
TEST_F(DryRun, RunningOutOfMemoryIsAMessageAndExitOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  const std::string qxd = Save({{Make(EventKind::Beep, 0)}});
  const std::string desk =
      Write("items.json", R"({"windows": [{"listItems": [)" + Repeat(R"("")", 4000000) + "]}]}");
  // ulimit -v caps the shell's virtual memory in kilobytes, about 300 MB, and exec hands that cap
  // and the exit status straight to quorva.
  const std::string cmd = "ulimit -v 300000; exec " QV_BINARY_DIR "/src/cli/quorva dry-run " + qxd +
                          " --group 1 --desktop " + desk + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int raw = pclose(p);
  // A crash or a kill by signal fails here, so only a normal exit with status 1 and the one
  // message passes.
  ASSERT_TRUE(WIFEXITED(raw)) << out;
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(out, "quorva dry-run: not enough memory for this input\n");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(DesktopJson, TheReadmeExampleLoadsAsDescribed) {
  std::ifstream in(QV_SOURCE_DIR "/README.md");
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = readme.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // Skips the 8 characters of the opening fence line; the example ends at the next fence.
  start += 8;
  std::string example = readme.substr(start, readme.find("```", start) - start);
  SimDesktop d;
  // An empty string from LoadDesktopJson means the example loaded.
  ASSERT_EQ(LoadDesktopJson(example, d), "");
  ASSERT_EQ(d.windows.size(), 1u);
  EXPECT_EQ(d.windows[0].title, Utf8ToCp932("メモ帳"));
  EXPECT_EQ(d.windows[0].style, win::WS_CAPTION);
  EXPECT_EQ(d.GetMenu(500), 9000u);
  EXPECT_EQ(d.foreground, 500u);
  EXPECT_EQ(d.timedChanges.size(), 6u);
  EXPECT_TRUE(d.DirectoryExists("C:\\work"));
  EXPECT_TRUE(d.FileExists("C:\\work\\a.txt"));
  EXPECT_EQ(d.CopyScreenRect(200, 200, 1, 1)[0], 65280u);
  EXPECT_EQ(GetBrowserURL(d, "iexplore"), "https://example.org/");
  // Advancing to 1600 ms applies the example's timed changes up to then: the foreground moves to
  // window 600, and no key is left down.
  d.AdvanceTo(1600);
  EXPECT_EQ(d.foreground, 600u);
  EXPECT_TRUE(d.keysDown.empty());
}

}  // namespace
}  // namespace qv
