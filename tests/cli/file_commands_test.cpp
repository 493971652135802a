// Black-box tests of the quorva file commands: the built program, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "document/file_result.h"
#include "document/model.h"
#include "document/test_files.h"
#include "document/variable_file.h"
#include "platform/cp932.h"

namespace qv {
namespace {

using testing::Bytes;
using testing::TempDir;

// Exit code of one run, or -1 when the process did not exit normally, with its stdout and stderr
// kept as raw bytes.
struct Outcome {
  int exit = -1;
  std::string out, err;
};

// Wraps s in single quotes for the POSIX shell, turning each quote inside into '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s', and nothing is left for the shell
// to expand.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Quorva : public ::testing::Test {
 protected:
  // Runs quorva with the arguments; `prefix` is shell text put before the command.
  Outcome Run(const std::vector<std::string>& args, const std::string& prefix = "") {
    // The command is quoted once here and once more for sh -c, so a prefix such as trap or ulimit
    // changes only the shell that runs this one command.
    std::string cmd = prefix + Quote(QV_BINARY_DIR "/src/cli/quorva");
    // Appended piece by piece: a `"literal" + string` prepend trips GCC 12's -Wrestrict at -O3.
    for (const auto& a : args) cmd.append(" ").append(Quote(a));
    // Both streams go to files in the test folder, which each run overwrites, and are read back
    // once the command has ended.
    cmd.append(" >").append(Quote(dir_ / "stdout")).append(" 2>").append(Quote(dir_ / "stderr"));
    int status = std::system(std::string("sh -c ").append(Quote(cmd)).c_str());
    Outcome o;
    // A run killed by a signal shows as -1, so a test expecting 1 also fails on a crash.
    o.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto out = testing::ReadAll(dir_ / "stdout");
    auto err = testing::ReadAll(dir_ / "stderr");
    o.out.assign(out.begin(), out.end());
    o.err.assign(err.begin(), err.end());
    return o;
  }
  // Path("") names the test folder itself, which the folder test uses as one more folder argument.
  std::string Path(const std::string& name) { return dir_ / name; }
  void Write(const std::string& name, const std::string& text) {
    testing::WriteAll(Path(name), std::vector<std::uint8_t>(text.begin(), text.end()));
  }

  TempDir dir_;
};

// A version-4 file written field by field: one group of two events whose index rows are
// stored in reverse order and a second group without events.
std::vector<std::uint8_t> IndependentFile(int version = 4) {
  Bytes f;
  // The header text is padded to 64 bytes and followed by the version. Callers pass 5 to get a
  // file the reader must refuse.
  f.text("Quorvandelix macro document file, versioned layout.", 64).i16(version);
  f.u8(2);
  // Group fields are laid out field by field across all groups: each group's event count, then
  // each group's symbol, and so on.
  f.u8(2).u8(0);  // eventCount
  f.u8(3).u8(0);  // symbol
  f.u8(1).u8(0);  // enabled
  f.text(Sjis("手書き"), 64).text("second", 64);
  f.text(Sjis("コメント"), 64).text("", 64);
  f.u8(0).u8(1).u8(0).u8(0);  // startMatch, stopMatch
  f.zeros(2 * 2 * 228);       // conditions of both groups
  f.i16(2);                   // EventIndexTable
  f.u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0);
  // These rows name TextInput before Beep, yet the dump lists Beep first and resave keeps this
  // order, so event order comes from the stored positions, not from row order.
  f.u8(30).u8(27).i16(3).i16(1);  // TextInput at 1, Beep at 0
  f.i16(0);                       // BranchRows
  f.i16(1).i16(15).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i16(0).i16(0).i16(0).i16(0);  // Beep
  f.i16(0);  // ShortTextRows
  f.i16(1).i16(4).u8(0).u8(1).u8(0).u8(0).u8(0).u8(0).i16(0).i16(0).i16(0).i16(0);
  // Half-width katakana and kanji in Shift-JIS, padded to the 256-byte field.
  f.text(Sjis("ｶﾀｶﾅと漢字"), 256);
  f.i16(0);  // ColorRows
  return f.b;
}

TEST_F(Quorva, EveryCommandHasHelp) {
  for (const char* cmd : {"new", "dump", "build", "resave", "export-group", "check", "vars"}) {
    Outcome o = Run({cmd, "--help"});
    EXPECT_EQ(o.exit, 0) << cmd;
    // rfind at position 0 can only match at the start, so this checks that the help text begins
    // with the usage line for that command.
    EXPECT_EQ(o.out.rfind(std::string("usage: quorva ") + cmd, 0), 0u) << o.out;
  }
}

TEST_F(Quorva, UsageErrorsExitTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"dump"},
      {"dump", "a.qxd", "b.qxd"},
      {"resave", "a.qxd"},
      {"build", "in.json", "--bogus", "x"},
      {"export-group", "a.qxd", "-o", "g.qgd"},
      {"export-group", "a.qxd", "--group", "0", "-o", "g.qgd"},
      {"export-group", "a.qxd", "--group", "1", "-o", "g.qgd", "--real-cursor", "2"},
      {"export-group", "a.qxd", "--group", "1", "-o", "g.qgd", "--stop-key", "1300"},
      {"resave", "a.qxd", "-o"},
  };
  // None of the named files exist, so exit 2 rather than 1 shows that arguments are checked before
  // any file is opened.
  for (const auto& args : cases) {
    Outcome o = Run(args);
    EXPECT_EQ(o.exit, 2) << args[0] << " " << args.size();
    EXPECT_NE(o.err.find("usage: quorva"), std::string::npos);
  }
}

TEST_F(Quorva, NewWritesTheOneGroupDocument) {
  ASSERT_EQ(Run({"new", Path("n.qxd")}).exit, 0);
  // 668 is the 67-byte header (64 text, 2 version, 1 count), plus one 589-byte group, plus six
  // empty 2-byte row counts. These are the same sizes groups101 below is built from.
  EXPECT_EQ(testing::ReadAll(Path("n.qxd")).size(), 668u);
  Outcome o = Run({"dump", Path("n.qxd")});
  ASSERT_EQ(o.exit, 0);
  auto j = nlohmann::json::parse(o.out);
  ASSERT_EQ(j["groups"].size(), 1u);
  EXPECT_EQ(j["groups"][0]["title"], "新規ｸﾞﾙｰﾌﾟ1");
  EXPECT_EQ(j["fileVersion"], 4);
}

TEST_F(Quorva, IndependentFileDumpsAndResavesByteForByte) {
  testing::WriteAll(Path("in.qxd"), IndependentFile());
  Outcome o = Run({"dump", Path("in.qxd")});
  ASSERT_EQ(o.exit, 0) << o.err;
  auto j = nlohmann::json::parse(o.out);
  const auto& g = j["groups"][0];
  EXPECT_EQ(g["title"], "手書き");
  EXPECT_EQ(g["comment"], "コメント");
  EXPECT_EQ(g["symbol"], 3);
  ASSERT_EQ(g["events"].size(), 2u);
  EXPECT_EQ(g["events"][0]["kindName"], "Beep");
  EXPECT_EQ(g["events"][0]["wait"], 15);
  EXPECT_EQ(g["events"][1]["kind"], 30);
  EXPECT_EQ(g["events"][1]["params"][0]["text"], "ｶﾀｶﾅと漢字");
  EXPECT_EQ(g["events"][1]["params"].size(), 5u);
  EXPECT_EQ(g["events"][1]["colorPattern"].size(), 16u);
  EXPECT_EQ(g["startConditions"].size(), 3u);
  EXPECT_EQ(j["groups"][1]["events"].size(), 0u);

  // The resave must reproduce exactly the bytes above, including the reversed index rows and the
  // zero padding of every text field.
  ASSERT_EQ(Run({"resave", Path("in.qxd"), "-o", Path("out.qxd")}).exit, 0);
  EXPECT_EQ(testing::ReadAll(Path("out.qxd")), IndependentFile());
  EXPECT_EQ(Run({"check", Path("out.qxd")}).exit, 0);
}

// The bundled examples and the full-size fuzzing seeds (100 groups x 100 events, written
// before the reader and writer were last changed) resave to the same bytes, and their dump
// builds back into them.
TEST_F(Quorva, ExamplesAndFullSizeFilesResaveByteForByte) {
  // Each file makes two round trips: a resave, and a dump to JSON built back into a file. Both
  // must give back its exact bytes.
  std::vector<std::string> files;
  for (const char* example : {"hello", "notepad_note"}) {
    const std::string qxd = Path(std::string(example) + ".qxd");
    ASSERT_EQ(
        Run({"build", QV_SOURCE_DIR "/examples/" + std::string(example) + ".json", "-o", qxd}).exit,
        0);
    files.push_back(qxd);
  }
  for (const char* seed : {"full_mixed.qxd", "full_plain.qxd"})
    files.push_back(QV_SOURCE_DIR "/fuzz/corpus/opened_file_fuzz/" + std::string(seed));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ASSERT_EQ(Run({"resave", file, "-o", Path("again.qxd")}).exit, 0);
    // EXPECT_TRUE on == keeps a mismatch from printing both large files byte by byte.
    EXPECT_TRUE(testing::ReadAll(Path("again.qxd")) == testing::ReadAll(file));
    Outcome dump = Run({"dump", file});
    ASSERT_EQ(dump.exit, 0);
    Write("dump.json", dump.out);
    ASSERT_EQ(Run({"build", Path("dump.json"), "-o", Path("rebuilt.qxd")}).exit, 0);
    EXPECT_TRUE(testing::ReadAll(Path("rebuilt.qxd")) == testing::ReadAll(file));
  }
}

TEST_F(Quorva, BuildStoresEventsAsTheEditorDoes) {
  Write("in.json", R"({"groups": [{"title": "ｸﾞﾙｰﾌﾟ", "events": [
      {"kind": "LeftClick", "wait": 10, "params": [{"option1": 300, "x": -4}, {"x": 9}]},
      {"kind": 14, "wait": 30, "params": [{}, {"option1": 1, "text": "abc"}]},
      {"kind": "FileCopy", "params": [{"text": "C:\\a.txt", "text2": "D:\\b.txt"}]}]}]})");
  Outcome b = Run({"build", Path("in.json"), "-o", Path("b.qxd")});
  ASSERT_EQ(b.exit, 0) << b.err;
  Outcome o = Run({"dump", Path("b.qxd")});
  ASSERT_EQ(o.exit, 0);
  auto events = nlohmann::json::parse(o.out)["groups"][0]["events"];
  ASSERT_EQ(events.size(), 3u);
  // An option1 of 300 comes back as 44, which is 300 − 256. The x of the second parameter comes
  // back as 0, and so does the wait of kind 14, while the texts are kept.
  EXPECT_EQ(events[0]["params"][0]["option1"], 44);
  EXPECT_EQ(events[0]["params"][0]["x"], -4);
  EXPECT_EQ(events[0]["params"][1]["x"], 0);
  EXPECT_EQ(events[1]["wait"], 0);
  EXPECT_EQ(events[1]["params"][1]["text"], "abc");
  EXPECT_EQ(events[2]["params"][0]["text"], "C:\\a.txt");
  EXPECT_EQ(events[2]["params"][0]["text2"], "D:\\b.txt");

  // The dump builds back into the same file.
  Write("again.json", o.out);
  ASSERT_EQ(Run({"build", Path("again.json"), "-o", Path("again.qxd")}).exit, 0);
  // Building the dump must give the same file as building the hand-written JSON, so the dump
  // carries everything the build uses.
  EXPECT_EQ(testing::ReadAll(Path("again.qxd")), testing::ReadAll(Path("b.qxd")));
}

TEST_F(Quorva, BuildRefusesBadInputWithoutWriting) {
  // The inputs are not JSON, use kind 40, give a title longer than its 64-byte field, give a wait
  // of 40000, and make groups an object instead of an array.
  const std::vector<std::string> inputs = {
      "not json",
      R"({"groups": [{"events": [{"kind": 40}]}]})",
      R"({"groups": [{"title": "this title is far too long for its field of sixty four bytes in all"}]})",
      R"({"groups": [{"events": [{"kind": "Beep", "wait": 40000}]}]})",
      R"({"groups": {}})",
  };
  for (const auto& text : inputs) {
    Write("bad.json", text);
    Outcome o = Run({"build", Path("bad.json"), "-o", Path("bad.qxd")});
    EXPECT_EQ(o.exit, 1) << text;
    EXPECT_FALSE(o.err.empty());
    // A refused build leaves no output file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(Path("bad.qxd")));
  }
}

// A misspelt key or a character that Shift-JIS cannot hold would otherwise be dropped or
// turned into "?" without a word: the message names the place and the character.
TEST_F(Quorva, BuildRefusesUnknownKeysAndCharactersWithoutShiftJisForm) {
  using namespace std::literals;
  const struct {
    std::string_view json;
    const char* where;
  } cases[] = {
      {R"({"grups": []})", "grups"},
      {R"({"groups": [{"titel": "x"}]})", "groups[0].titel"},
      {R"({"groups": [{"events": [{"kind": "Beep", "wiat": 3}]}]})", "groups[0].events[0].wiat"},
      {R"({"groups": [{"events": [{"kind": 5, "params": [{}, {"txt": "a"}]}]}]})",
       "groups[0].events[0].params[1].txt"},
      {R"({"groups": [{"events": [{"kind": "Beep", "params": [{"text2": "a"}]}]}]})",
       "groups[0].events[0].params[0].text2"},
      {R"({"groups": [{"startConditions": [{}, {"categry": 1}]}]})",
       "groups[0].startConditions[1].categry"},
      {R"({"groups": [{"title": "Café"}]})", "groups[0].title has the character \"é\" (U+00E9)"},
      // What a lenient reader would take as absent, keep one of, or stop reading at.
      {R"({"groups": null})", "document.groups must not be null"},
      {R"({"groups": [{"title": null}]})", "groups[0].title must not be null"},
      {R"({"groups": [{"events": [{"kind": "Beep", "wait": null}]}]})",
       "groups[0].events[0].wait must not be null"},
      {R"({"groups": [], "groups": [{"title": "x"}]})", "groups is given twice"},
      {R"({"groups": [{"title": "a"}, {"events": [{}, {"kind": 1, "wait": 1, "wait": 2}]}]})",
       "groups[1].events[1].wait is given twice"},
      {"{\"groups\":[]}\0{\"garbage"sv, "a NUL byte at byte 13 (line 1)"},
      {"{\"groups\":\n[]\n\0"sv, "a NUL byte at byte 14 (line 3)"},
      {"{\"groups\": [}", "not valid JSON (byte 13)"},
      {R"({"groups": [{"events": [{"kind": 30, "params": [{"text": "a?b😀"}]}]}]})",
       "groups[0].events[0].params[0].text has the character \"😀\" (U+1F600)"},
  };
  for (const auto& c : cases) {
    Write("bad.json", std::string(c.json));
    Outcome o = Run({"build", Path("bad.json"), "-o", Path("bad.qxd")});
    EXPECT_EQ(o.exit, 1) << c.json;
    // The message must name the exact place, so a maintainer can check that each path format, such
    // as groups[0].events[0].params[1].txt, still appears in the output.
    EXPECT_NE(o.err.find(c.where), std::string::npos) << o.err;
    EXPECT_FALSE(std::filesystem::exists(Path("bad.qxd")));
  }
  // A '?' of its own, half-width katakana and the dump's own extra keys are fine.
  Write("ok.json", R"({"fileVersion": 4, "groups": [{"title": "ﾃｽﾄ?",
      "events": [{"kind": 37, "kindName": "FileCopy", "params": [{"text": "a", "text2": "b"}]}]}]})");
  Outcome ok = Run({"build", Path("ok.json"), "-o", Path("ok.qxd")});
  EXPECT_EQ(ok.exit, 0) << ok.err;
}

// A link loop has no file at its end: the save fails with the write error, the links stay.
TEST_F(Quorva, ResaveOntoASymbolicLinkLoopFailsAndKeepsTheLinks) {
  testing::WriteAll(Path("x.qxd"), IndependentFile());
  // a.qxd and b.qxd point at each other, so a write through either can never reach a real file.
  std::filesystem::create_symlink("b.qxd", Path("a.qxd"));
  std::filesystem::create_symlink("a.qxd", Path("b.qxd"));
  Outcome o = Run({"resave", Path("x.qxd"), "-o", Path("a.qxd")});
  EXPECT_EQ(o.exit, 1);
  // The write error text is CP932 while the tool prints UTF-8, so the text is converted before the
  // search.
  EXPECT_NE(o.err.find(Cp932ToUtf8(WriteErrorMessage())), std::string::npos) << o.err;
  EXPECT_TRUE(std::filesystem::is_symlink(Path("a.qxd")));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("b.qxd")));
}

TEST_F(Quorva, AFolderWhereAFileIsExpectedIsSaidToBeAFolder) {
  const std::string folder = Path("folder.qxd");
  std::filesystem::create_directory(folder);
  testing::WriteAll(Path("in.qxd"), IndependentFile());
  // Each command that reads a file is given a folder, and the last case gives a folder as the
  // output. Every case must exit 1 with the folder message, and the folder must still be there
  // afterwards.
  const std::vector<std::vector<std::string>> cases = {
      {"dump", folder},
      {"resave", folder, "-o", Path("x.qxd")},
      {"export-group", folder, "--group", "1", "-o", Path("x.qgd")},
      {"check", folder},
      {"check", Path("")},
      {"vars", folder},
      {"describe", folder, "--group", "1"},
      {"dry-run", folder, "--group", "1"},
      {"watch", folder},
      {"edit", folder, "-o", Path("x.qxd"), "--do", "group 1"},
      {"build", folder, "-o", Path("x.qxd")},
      {"resave", Path("in.qxd"), "-o", folder},
  };
  for (const auto& args : cases) {
    Outcome o = Run(args);
    EXPECT_EQ(o.exit, 1) << args[0] << " " << args[1];
    EXPECT_NE(o.err.find("ﾌｫﾙﾀﾞが指定されています"), std::string::npos) << o.err;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(Quorva, RefusedFilesExitOneWithTheProgramsMessage) {
  testing::WriteAll(Path("v5.qxd"), IndependentFile(5));
  auto cut = IndependentFile();
  // Dropping the last 10 bytes leaves a file that ends before the data its counts declare.
  cut.resize(cut.size() - 10);
  testing::WriteAll(Path("cut.qxd"), cut);
  // This has the size of an exported group file but is all zero, so it is refused with the version
  // message rather than the I/O one.
  std::vector<std::uint8_t> group(142976, 0);
  testing::WriteAll(Path("zero.qgd"), group);
  testing::WriteAll(Path("short.sdf"), std::vector<std::uint8_t>(100, 0));
  // 101 groups: the count byte allows it, the group limit does not.
  Bytes many;
  many.text("Quorvandelix macro document file, versioned layout.", 64).i16(4).u8(101);
  // 101 zeroed groups of 589 bytes plus six empty row counts, so the layout is complete and only
  // the group count is out of bounds.
  many.zeros(101 * 589).zeros(6 * 2);
  testing::WriteAll(Path("groups101.qxd"), many.b);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"dump", Path("v5.qxd")}, "Quorvandelix Ver2.19に対応したﾌｧｲﾙではありません"},
      {{"check", Path("cut.qxd")}, "入出力ｴﾗｰ"},
      {{"check", Path("zero.qgd")}, "対応ﾊﾞｰｼﾞｮﾝで作成されたﾌｧｲﾙではありません"},
      {{"check", Path("short.sdf")}, "入出力ｴﾗｰ"},
      {{"check", Path("groups101.qxd")}, "入出力ｴﾗｰ"},
      {{"resave", Path("groups101.qxd"), "-o", Path("x.qxd")}, "入出力ｴﾗｰ"},
      {{"vars", Path("none.sdf")}, "ファイルが見つかりません"},
      {{"resave", Path("none.qxd"), "-o", Path("x.qxd")}, "ファイルが見つかりません"},
  };
  for (const Case& c : cases) {
    Outcome o = Run(c.args);
    EXPECT_EQ(o.exit, 1) << c.args[1];
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // Neither refused resave may have created x.qxd.
  EXPECT_FALSE(std::filesystem::exists(Path("x.qxd")));
}

TEST_F(Quorva, ExportGroupWritesTheRunOptions) {
  testing::WriteAll(Path("in.qxd"), IndependentFile());
  ASSERT_EQ(Run({"export-group", Path("in.qxd"), "--group", "1", "-o", Path("d.qgd")}).exit, 0);
  auto d = testing::ReadAll(Path("d.qgd"));
  ASSERT_EQ(d.size(), 142976u);
  EXPECT_EQ(d[66], 123);  // F12
  // Without options the bytes at 70 and 71 are both 1. Byte 72 holds the event count 2, followed
  // by the kinds in list order: Beep (27), then TextInput (30).
  EXPECT_EQ(d[70], 1);
  EXPECT_EQ(d[71], 1);
  EXPECT_EQ(d[72], 2);
  EXPECT_EQ(d[72 + 1], 27);
  EXPECT_EQ(d[72 + 2], 30);

  ASSERT_EQ(Run({"export-group", Path("in.qxd"), "--group=2", "-o", Path("o.qgd"), "--stop-key",
                 "2065", "--real-cursor", "0", "--stop-window", "0"})
                .exit,
            0);
  auto o = testing::ReadAll(Path("o.qgd"));
  // The stop key is stored little-endian. 2065 is the bytes 17 and 8, and 17 | 8 << 8 = 2065.
  EXPECT_EQ(o[66] | (o[67] << 8), 2065);
  EXPECT_EQ(o[70], 0);
  EXPECT_EQ(o[71], 0);
  // Group 2 has no events, so its count byte is 0. The bytes at 70 and 71 drop to 0 with
  // --real-cursor 0 and --stop-window 0.
  EXPECT_EQ(o[72], 0);
  EXPECT_EQ(Run({"check", Path("o.qgd")}).exit, 0);
  // Group 3 does not exist in the two-group file, which is a refusal with exit 1, not a usage
  // error like group 0.
  EXPECT_EQ(Run({"export-group", Path("in.qxd"), "--group", "3", "-o", Path("x.qgd")}).exit, 1);
}

TEST_F(Quorva, VarsPrintsTheStore) {
  VariableBlock v;
  v.numbers[0] = 42;
  // Texts are stored in Shift-JIS, and vars must print this one as UTF-8 for the JSON comparison
  // below.
  v.texts[39].set(Sjis("値"));
  v.pointX[1] = -3;
  v.pointRelative[1] = 1;
  v.windowMode[2] = 2;
  v.windowText[2].set("Notepad");
  ASSERT_TRUE(WriteVariableFile(Path("QvpSys.sdf"), v).ok());
  Outcome o = Run({"vars", Path("QvpSys.sdf")});
  ASSERT_EQ(o.exit, 0);
  auto j = nlohmann::json::parse(o.out);
  EXPECT_EQ(j["numbers"][0], 42);
  EXPECT_EQ(j["texts"][39], "値");
  EXPECT_EQ(j["points"][1]["x"], -3);
  EXPECT_EQ(j["points"][1]["relative"], 1);
  EXPECT_EQ(j["windows"][2]["mode"], 2);
  EXPECT_EQ(j["windows"][2]["text"], "Notepad");
  EXPECT_EQ(Run({"check", Path("QvpSys.sdf")}).exit, 0);
}

// A save that cannot be completed (here: the file-size limit is hit half way) is reported
// and leaves the previous file exactly as it was, whether or not the caller ignored the
// signal that the limit raises.
TEST_F(Quorva, FailedSaveKeepsThePreviousFile) {
  testing::WriteAll(Path("in.qxd"), IndependentFile());
  const std::vector<std::uint8_t> old(300, 'o');
  // The file-size limit makes the write stop partway through the resaved file. The first prefix
  // ignores the signal the limit raises, and the second keeps its inherited action; both must
  // still end in exit 1, not the -1 of a kill.
  for (const char* prefix : {"trap '' XFSZ; ulimit -f 1; ", "ulimit -f 1; "}) {
    // The old file is rewritten before each pass by this test process, which the ulimit in the
    // prefix does not reach.
    testing::WriteAll(Path("out.qxd"), old);
    Outcome o = Run({"resave", Path("in.qxd"), "-o", Path("out.qxd")}, prefix);
    EXPECT_EQ(o.exit, 1) << prefix;
    EXPECT_NE(o.err.find("元のﾌｧｲﾙは変更されていません"), std::string::npos) << o.err;
    EXPECT_EQ(testing::ReadAll(Path("out.qxd")), old);
    std::size_t files = 0;
    // No file ending in .tmp may be left in the folder after the failed save.
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
      if (e.path().extension() == ".tmp") ++files;
    EXPECT_EQ(files, 0u) << prefix;
  }
}

TEST_F(Quorva, AReadOnlyTargetIsReportedNotReplaced) {
  testing::WriteAll(Path("in.qxd"), IndependentFile());
  const std::vector<std::uint8_t> old(300, 'o');
  testing::WriteAll(Path("ro.qxd"), old);
  // Only read permission is left for everyone, so opening the target for writing is refused.
  std::filesystem::permissions(Path("ro.qxd"), std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
  Outcome o = Run({"resave", Path("in.qxd"), "-o", Path("ro.qxd")});
  EXPECT_EQ(o.exit, 1);
  EXPECT_NE(o.err.find("読み取り専用"), std::string::npos) << o.err;
  // The read-only file must keep its old 300 bytes, not be replaced by a new file of the same
  // name.
  EXPECT_EQ(testing::ReadAll(Path("ro.qxd")), old);
}

}  // namespace
}  // namespace qv
