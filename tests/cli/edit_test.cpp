/*
 * Drives the built quorva edit command through the shell on a document the fixture writes, then
 * loads the written copy to check the result. SetUp gives each test a fresh folder. Save writes
 * in.qxd. Run applies a semicolon-separated --do script from in.qxd to out.qxd and captures the
 * exit status and stderr. Output loads out.qxd. Status 0 means the script ran, 1 a file that
 * cannot be read or written, and 2 a malformed script or command line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/macro_file.h"
#include "editor/model_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string err;  // stderr, UTF-8
};

class EditCommand : public ::testing::Test {
 protected:
  fs::path dir;
  std::string in, out;

  void SetUp() override {
    // Named after the current test so each test works in its own folder; anything left there by an
    // earlier run is removed before the folder is created again.
    dir =
        fs::temp_directory_path() /
        ("qv_edit_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    in = (dir / "in.qxd").string();
    out = (dir / "out.qxd").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  void Save(const std::vector<std::string>& titles, const std::vector<std::string>& lists) {
    MacroDocument doc = test::MakeDocument(titles, lists);
    // The stored titles are CP932 text, so each title is converted before the document is saved.
    for (Group& g : doc.groups) g.title.set(Utf8ToCp932(g.title.str()));
    ASSERT_TRUE(FileSaveOpen(doc, 1, in).ok());
  }

  Result Run(const std::string& ops, const std::string& files = "") {
    std::string err_path = (dir / "stderr.txt").string();
    // With no files argument the input is in.qxd and the output out.qxd. A given files string
    // replaces both and may leave out -o. The script sits inside one pair of single quotes, so it
    // must not contain a quote itself.
    std::string cmd = std::string(QV_BINARY_DIR "/src/cli/quorva edit ") +
                      (files.empty() ? in + " -o " + out : files) + " --do '" + ops + "' 2>" +
                      err_path;
    int raw = std::system(cmd.c_str());
    Result r;
    // A run that ended by a signal rather than an exit counts as -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream f(err_path);
    std::stringstream s;
    s << f.rdbuf();
    r.err = s.str();
    return r;
  }

  MacroDocument Output() {
    MacroDocument doc;
    EXPECT_TRUE(FileSaveOpen(doc, 0, out).ok());
    return doc;
  }
};

TEST_F(EditCommand, NestingMessageIsPrintedAndTheOperationsGoOn) {
  Save({"A"}, {"L00 L10 L20 a30"});
  Result r = Run("group 1; lines 4; add 8; add LeftClick");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "ﾙｰﾌﾟは3重までです\n");
  EXPECT_EQ(test::StoredList(Output(), 0), "L00 L10 L20 a30 a30");
}

TEST_F(EditCommand, EventsMoveBetweenGroupsThroughTheClipboard) {
  Save({"A", "B"}, {"a00 b00", "L00 c10 d10 e00"});
  Result r = Run("group 2; focus list; lines 1; cut; group 1; lines 2; paste; lines 1; down; down");
  EXPECT_EQ(r.status, 0) << r.err;
  MacroDocument doc = Output();
  EXPECT_EQ(test::StoredList(doc, 0), "L00 c10 a10 d10 b00");
  EXPECT_EQ(test::StoredList(doc, 1), "e00");
}

TEST_F(EditCommand, GroupOperationsAndUndo) {
  Save({"A", "B", "C"}, {"a00", "b00", "c00"});
  // add-group puts 新規ｸﾞﾙｰﾌﾟ4 after A, and drag 2 3 moves it behind B. The delete of group 1 is
  // then taken back by undo.
  EXPECT_EQ(Run("group 1; add-group; toggle; focus tree; drag 2 3; group 1; delete; undo").status,
            0);
  MacroDocument doc = Output();
  EXPECT_EQ(test::Titles(doc), (std::vector<std::string>{"A", "B", "新規ｸﾞﾙｰﾌﾟ4", "C"}));
  EXPECT_EQ(doc.groups[2].enabled, 1);
  EXPECT_EQ(test::StoredList(doc, 3), "c00");

  // This run starts again from in.qxd, not from the previous output. new replaces everything, so
  // only its own group and the one that add-group appends survive, numbered 1 and 2.
  EXPECT_EQ(Run("group 3; focus tree; edit-cut; root; edit-paste; new; add-group").status, 0);
  EXPECT_EQ(test::Titles(Output()), (std::vector<std::string>{"新規ｸﾞﾙｰﾌﾟ1", "新規ｸﾞﾙｰﾌﾟ2"}));
}

TEST_F(EditCommand, NothingToUndoAfterOpeningAndNothingToEditInTheVariables) {
  Save({"A", "B"}, {"a00 b00", "c00"});
  // undo has nothing to take back right after opening, and the list operations after variables
  // have no event to act on. Each of these is a no-op that still exits 0.
  EXPECT_EQ(Run("undo; variables; lines; focus list; delete; paste; up; group 2; focus tree; undo")
                .status,
            0);
  MacroDocument doc = Output();
  EXPECT_EQ(test::Titles(doc), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(test::StoredList(doc, 0), "a00 b00");
  EXPECT_EQ(test::StoredList(doc, 1), "c00");
}

TEST_F(EditCommand, MalformedOperationsChangeNothing) {
  Save({"A"}, {"a00"});
  for (const char* ops : {"jump", "group x", "group 0", "drag 1", "focus window", "add Foo",
                          // kinds outside 1..39
                          "group 1; add 0", "group 1; add 40", "group 1; add -3", "lines 1 -2",
                          "group 1; up 3", "group 2",
                          // lines and groups that do not exist
                          "group 1; lines 1 999; cut", "group 1; focus list; drag 1 2",
                          "group 1; focus list; drag 2 1", "lines 1", "variables; lines 1",
                          "group 1; focus tree; drag 1 2"}) {
    Result r = Run(ops);
    // out.qxd is checked after every case, so one case that wrote it would also fail every later
    // case.
    EXPECT_EQ(r.status, 2) << ops;
    EXPECT_FALSE(r.err.empty()) << ops;
    EXPECT_FALSE(fs::exists(out)) << ops;
  }
}

TEST_F(EditCommand, UnreadableOrUnwritableFilesAreRefused) {
  Save({"A"}, {"a00"});
  EXPECT_EQ(Run("group 1", (dir / "missing.qxd").string() + " -o " + out).status, 1);
  { std::ofstream(dir / "bad.qxd") << "not a macro"; }
  EXPECT_EQ(Run("group 1", (dir / "bad.qxd").string() + " -o " + out).status, 1);
  EXPECT_EQ(Run("group 1", in + " -o " + (dir / "no" / "such" / "out.qxd").string()).status, 1);
  // Leaving out -o is a usage error, so it exits 2, while the three file problems above exit 1.
  EXPECT_EQ(Run("group 1", in).status, 2);  // no -o
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace qv
