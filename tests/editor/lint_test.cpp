// The macro check: one tiny macro that has each finding and one that does not, and the
// project's own macros without any.
#include "editor/lint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "cli/doc_json.h"
#include "document/event_kind.h"
#include "document/macro_file.h"
#include "document/store.h"

namespace qv {
namespace {

using C = LintCode;

// Parses the JSON text into a document. A parse or conversion failure is only a non-fatal
// expectation that carries the error and the input. The document is still returned as
// DocumentFromJson left it, so the caller's own checks then fail as well.
MacroDocument FromJson(const std::string& groups) {
  MacroDocument doc;
  std::string error;
  EXPECT_TRUE(cli::DocumentFromJson(cli::Json::parse("{\"groups\": " + groups + "}"), doc, error))
      << error << " in " << groups;
  return doc;
}

// Formats every finding of LintDocument with LintLine, in the order LintDocument returns them. An
// empty result means the document has no findings of any code, which is what the clean-project
// test expects.
std::vector<std::string> Lines(const MacroDocument& doc) {
  std::vector<std::string> out;
  for (const LintFinding& f : LintDocument(doc)) out.push_back(LintLine(f));
  return out;
}

// "G:LINE code" of every finding with the given code.
std::set<std::string> Places(const MacroDocument& doc, LintCode code) {
  // A set, so duplicates collapse and order does not matter. Group and line are made one-based by
  // adding 1: group index 0, line index 1 becomes "1:2". A place such as "1:0" used by the
  // condition cases therefore comes from a finding whose line is -1.
  std::set<std::string> out;
  for (const LintFinding& f : LintDocument(doc))
    if (f.code == code) out.insert(std::to_string(f.group + 1) + ":" + std::to_string(f.line + 1));
  return out;
}

// A case asks for exactly one place of its code in `has` and for none of that code in `clean`.
// Findings of other codes may appear in either macro without failing the case.
struct Case {
  LintCode code;
  const char* where;  // the finding in `has`, "G:LINE"
  const char* has;    // the "groups" array of a macro with the finding
  const char* clean;  // a close macro without it
};

// Builds the array by string-literal concatenation, so the argument must itself be one or more
// adjacent string literals. The group gets enabled set to 1.
#define GROUP(events) "[{\"enabled\": 1, \"events\": [" events "]}]"
// An event given only by its kind, used as filler to put the event under test at a chosen line
// number.
#define BEEP "{\"kind\": \"Beep\"}"

// The two macros of a case differ in as few fields as possible. In the first case only the Label's
// x changes, from 2 to 1, so a failure points at the rule for that field. Every code in LintCodes
// needs at least one case here, or the coverage check below fails.
const Case kCases[] = {
    {C::LabelPastEnd, "1:1", GROUP("{\"kind\": \"Label\", \"params\": [{\"x\": 2}]}," BEEP),
     GROUP("{\"kind\": \"Label\", \"params\": [{\"x\": 1}]}," BEEP)},
    {C::LabelNumberMissing, "1:1",
     GROUP("{\"kind\": \"Label\", \"params\": [{\"option1\": 1, \"x\": 7}]}," BEEP
           ",{\"kind\": \"Label\", \"params\": [{\"option1\": 2, \"x\": 3}]}"),
     GROUP("{\"kind\": \"Label\", \"params\": [{\"option1\": 1, \"x\": 3}]}," BEEP
           ",{\"kind\": \"Label\", \"params\": [{\"option1\": 2, \"x\": 3}]}")},
    {C::LabelLineNumber, "1:2", GROUP(BEEP ",{\"kind\": \"Label\", \"params\": [{\"x\": 0}]}"),
     GROUP("{\"kind\": \"Label\", \"params\": [{\"option1\": 2, \"x\": 1}]}," BEEP
           ",{\"kind\": \"Label\", \"params\": [{\"option1\": 1, \"x\": 1}]}")},
    {C::CallMissingGroup, "1:1",
     GROUP("{\"kind\": \"GroupCall\", \"params\": [{\"option1\": 0, \"option2\": 1}]}"),
     "[{\"events\": [{\"kind\": \"GroupCall\", \"params\": [{\"option1\": 0, \"option2\": 1}]}]},"
     "{}]"},
    {C::CallEmptyGroup, "1:1",
     "[{\"events\": [{\"kind\": \"GroupCall\", \"params\": [{\"option1\": 2, \"option2\": 1}]}]},"
     "{}]",
     "[{\"events\": [{\"kind\": \"GroupCall\", \"params\": [{\"option1\": 1, \"option2\": 1}]}]},"
     "{}]"},
    // A hand-over to itself restarts the group: a way to repeat it, not a mistake.
    {C::CallSelfFirst, "1:2",
     GROUP(BEEP ",{\"kind\": \"GroupCall\", \"params\": [{\"option1\": 3, \"option2\": 0}]}"),
     GROUP(BEEP ",{\"kind\": \"GroupCall\", \"params\": [{\"option1\": 2, \"option2\": 0}]}")},
    {C::CallSelfFirst, "1:2",
     GROUP(BEEP ",{\"kind\": \"GroupCall\", \"params\": [{\"option1\": 3, \"option2\": 0}]}"),
     GROUP("{\"kind\": \"Branch\", \"params\": [{}, {\"option1\": 9}]},"
           "{\"kind\": \"GroupCall\", \"branchDepth\": 1,"
           " \"params\": [{\"option1\": 3, \"option2\": 0}]}")},
    {C::LoopEndlessInstant, "1:1",
     GROUP("{\"kind\": \"Loop\", \"params\": [{\"option1\": 3}]},"
           "{\"kind\": \"Data\", \"loopDepth\": 1}," BEEP),
     GROUP("{\"kind\": \"Loop\", \"params\": [{\"option1\": 3}]},"
           "{\"kind\": \"Data\", \"loopDepth\": 1},{\"kind\": \"Beep\", \"loopDepth\": 1}")},
    // A message box in a branch waits for the user: the loop does not spin.
    {C::LoopEndlessInstant, "1:1", GROUP("{\"kind\": \"Loop\", \"params\": [{\"option1\": 3}]}"),
     GROUP("{\"kind\": \"Loop\", \"params\": [{\"option1\": 3}]},"
           "{\"kind\": \"Branch\", \"loopDepth\": 1, \"params\": [{}, {\"option1\": 5}]}")},
    {C::Unreachable, "1:3", GROUP(BEEP ",{\"kind\": \"EndOperation\"}," BEEP "," BEEP),
     GROUP("{\"kind\": \"Label\", \"params\": [{\"option1\": 1, \"x\": 1}]},"
           "{\"kind\": \"EndOperation\"},"
           "{\"kind\": \"Label\", \"params\": [{\"option1\": 2, \"x\": 1}]}," BEEP)},
    // An EndOperation inside a branch may be skipped.
    {C::Unreachable, "1:4",
     GROUP("{\"kind\": \"Branch\"},{\"kind\": \"EndOperation\", \"branchDepth\": 1},"
           "{\"kind\": \"EndOperation\"}," BEEP),
     GROUP("{\"kind\": \"Branch\"},{\"kind\": \"EndOperation\", \"branchDepth\": 1}," BEEP)},
    {C::VariableOutOfRange, "1:1",
     GROUP("{\"kind\": \"LeftClick\", \"params\": [{\"option1\": 2, \"x\": 40}]}"),
     GROUP("{\"kind\": \"LeftClick\", \"params\": [{\"option1\": 2, \"x\": 39}]},"
           "{\"kind\": \"LeftClick\", \"params\": [{\"option1\": 0, \"x\": 500}]}")},
    {C::VariableOutOfRange, "1:0", "[{\"startConditions\": [{\"category\": 1, \"z\": 45}]}]",
     "[{\"startConditions\": [{\"category\": 1, \"z\": 39, \"x\": 45}]}]"},
    {C::VariableOutOfRange, "1:1",
     GROUP("{\"kind\": \"Branch\", \"params\": [{}, {\"option1\": 2, \"option4\": 1, \"x\": 40}]}"),
     GROUP(
         "{\"kind\": \"Branch\", \"params\": [{}, {\"option1\": 2, \"option4\": 0, \"x\": 40}]}")},
    {C::TextVariableOutOfRange, "1:1",
     GROUP("{\"kind\": \"TextInput\", \"params\": [{\"text\": \"No.{N41}\"}]}"),
     GROUP("{\"kind\": \"TextInput\", \"params\": [{\"text\": \"{N40}{Nab}{n41}{Min}\"}]}")},
    {C::TextVariableOutOfRange, "1:1",
     GROUP("{\"kind\": \"FileCopy\", \"params\": [{\"text\": \"C:\\\\a\", \"text2\": "
           "\"C:\\\\{s0}\"}]}"),
     GROUP("{\"kind\": \"FileCopy\", \"params\": [{\"text\": \"C:\\\\{n09}\", \"text2\": "
           "\"C:\\\\{s9}{x41}\"}]}")},
    {C::KeyTokenUnknown, "1:1",
     GROUP("{\"kind\": \"KeyInput\", \"params\": [{\"text\": \"{Ent}{Foo}\"}]}"),
     GROUP("{\"kind\": \"KeyInput\", \"params\": [{\"text\": \"{Ent}{F 1}a{En\"}]}")},
    {C::KeyTokenUnknown, "1:0",
     "[{\"stopConditions\": [{\"category\": 6, \"text\": \"{Ctl}{Xyz\"}]}]",
     "[{\"stopConditions\": [{\"category\": 6, \"text\": \"{Ctl}c\"}]}]"},
    {C::WindowTextEmpty, "1:1",
     GROUP("{\"kind\": \"WindowClose\", \"params\": [{\"option1\": 1}]}"),
     GROUP("{\"kind\": \"WindowClose\", \"params\": [{\"option1\": 3}]}")},
    {C::WindowTextEmpty, "1:0", "[{\"startConditions\": [{\"category\": 4, \"option4\": 0}]}]",
     "[{\"startConditions\": [{\"category\": 4, \"option4\": 3}]}]"},
    {C::FilePathEmpty, "1:1",
     GROUP("{\"kind\": \"FileMove\", \"params\": [{\"text\": \"C:\\\\a.txt\"}]}"),
     GROUP("{\"kind\": \"FileDelete\", \"params\": [{\"text\": \"C:\\\\a.txt\"}]}")},
    {C::ConditionTimeRange, "1:0",
     "[{\"startConditions\": [{\"category\": 7, \"x\": 24, \"z\": 1}]}]",
     "[{\"startConditions\": [{\"category\": 7, \"x\": 23, \"y\": 59, \"z\": 0}]}]"},
    {C::StartShadowed, "2:0",
     "[{\"enabled\": 1, \"startConditions\": [{\"category\": 5}], \"events\": [" BEEP "]},"
     " {\"enabled\": 1, \"startConditions\": [{}, {\"category\": 5}], \"events\": [" BEEP "]}]",
     "[{\"enabled\": 1, \"startConditions\": [{\"category\": 5}], \"events\": [" BEEP "]},"
     " {\"enabled\": 1, \"startConditions\": [{\"category\": 5}], \"events\": [{\"kind\": "
     "\"GroupCall\", \"params\": [{\"option1\": 1, \"option2\": 0}]}]}]"},
    {C::NestingJump, "1:2", GROUP(BEEP ",{\"kind\": \"Beep\", \"loopDepth\": 1}"),
     GROUP("{\"kind\": \"Loop\"},{\"kind\": \"Beep\", \"loopDepth\": 1}")},
    {C::NestingTooDeep, "1:4",
     GROUP("{\"kind\": \"Loop\"},{\"kind\": \"Loop\", \"loopDepth\": 1},"
           "{\"kind\": \"Loop\", \"loopDepth\": 2},{\"kind\": \"Loop\", \"loopDepth\": 3}"),
     GROUP("{\"kind\": \"Loop\"},{\"kind\": \"Loop\", \"loopDepth\": 1},"
           "{\"kind\": \"Loop\", \"loopDepth\": 2},{\"kind\": \"Beep\", \"loopDepth\": 3}")},
    {C::BranchEndOrphan, "1:2",
     GROUP("{\"kind\": \"Loop\"},{\"kind\": \"BranchEnd\", \"loopDepth\": 1}"),
     GROUP(
         "{\"kind\": \"Branch\"},{\"kind\": \"Beep\", \"branchDepth\": 1},"
         "{\"kind\": \"BranchEnd\", \"branchDepth\": 1},{\"kind\": \"Beep\", \"branchDepth\": 1}")},
};

TEST(Lint, EachCodeHasACaseThatShowsItAndOneThatDoesNot) {
  std::set<LintCode> covered;
  for (const Case& c : kCases) {
    // Adds the code's name to every failure of this iteration, since several cases share one code.
    SCOPED_TRACE(InfoOf(c.code).name);
    EXPECT_EQ(Places(FromJson(c.has), c.code), std::set<std::string>{c.where}) << c.has;
    EXPECT_TRUE(Places(FromJson(c.clean), c.code).empty()) << c.clean;
    covered.insert(c.code);
  }
  // `covered` holds distinct codes, so a code with two cases counts once. The sizes match only
  // when the cases reach as many codes as the table lists.
  EXPECT_EQ(covered.size(), LintCodes().size());
}

// Entry i of the table must describe enum value i, which makes the table indexable by code. A
// repeated name fails because set insertion reports false for a duplicate.
TEST(Lint, CodeTableIsInEnumOrderWithUniqueNames) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < LintCodes().size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(LintCodes()[i].code), i);
    EXPECT_TRUE(names.insert(LintCodes()[i].name).second);
  }
}

// Each line reads one-based group, colon, one-based line, then severity, name and message
// separated by tabs. The Beep yields nothing. The WindowClose and FileCopy with default parameters
// and the start condition with an out-of-range time each yield one finding. They come sorted by
// group and then by line, so the condition's "2:0" precedes the event at "2:1".
TEST(Lint, LinesAreInGroupAndLineOrderWithOneBasedNumbers) {
  const MacroDocument doc = FromJson(
      "[{\"events\": [{\"kind\": \"Beep\"}, {\"kind\": \"WindowClose\"}]},"
      " {\"startConditions\": [{\"category\": 7, \"a\": 60}],"
      "  \"events\": [{\"kind\": \"FileCopy\"}]}]");
  EXPECT_EQ(
      Lines(doc),
      (std::vector<std::string>{
          "1:2\terror\twindow-text-empty\t検索するﾀｲﾄﾙ名またはｸﾗｽ名が空です",
          "2:0\twarning\tcondition-time-range\t時刻の条件に0時～23時59分の範囲外の時刻があります",
          "2:1\terror\tfile-path-empty\tﾌｧｲﾙ操作のﾊﾟｽまたは名称が空です"}));
}

// The edited group is checked as the edit buffer holds it, before it is written back.
TEST(Lint, TheEditedGroupIsReadFromTheEditBuffer) {
  // After GoEvents loads group 0 into the edit buffer, only the buffer's slot is changed to a
  // WindowClose. The stored group still holds the Beep, so a finding at "1:1" shows that
  // LintDocument reads the buffer.
  MacroDocument doc = FromJson(GROUP(BEEP));
  GoEvents(doc, 0);
  doc.edit.slots[0].kind = static_cast<std::uint8_t>(EventKind::WindowClose);
  EXPECT_EQ(Places(doc, C::WindowTextEmpty), std::set<std::string>{"1:1"});
}

TEST(Lint, TheProjectsMacrosAreClean) {
  // directory_iterator does not descend, so subdirectories are never searched. The extension check
  // also skips them, along with any other non-JSON entry. Each example must parse and produce no
  // finding at all.
  for (const auto& entry : std::filesystem::directory_iterator(QV_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".json") continue;  // desktops/ holds the tests' desktops
    std::ifstream in(entry.path());
    MacroDocument doc;
    std::string error;
    ASSERT_TRUE(cli::DocumentFromJson(cli::Json::parse(in), doc, error)) << error;
    EXPECT_EQ(Lines(doc), std::vector<std::string>{}) << entry.path();
  }
  // These corpus files are read through the file loader instead of JSON, so documents that come
  // from binary files are linted too. Each must open and lint clean.
  for (const char* name : {"hello.qxd", "older.qxd", "new.qxd"}) {
    MacroDocument doc;
    const std::string path = std::string(QV_SOURCE_DIR "/fuzz/corpus/opened_file_fuzz/") + name;
    ASSERT_TRUE(FileSaveOpen(doc, 0, path).ok()) << path;
    EXPECT_EQ(Lines(doc), std::vector<std::string>{}) << path;
  }
}

}  // namespace
}  // namespace qv
