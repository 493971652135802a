// The main window's controller with a fake view: what the views show, the enable rules,
// the questions of closing and the file commands, and that every window command does what
// the same operation of an edit script does.
#include "editor/main_controller.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "document/file_access.h"
#include "document/macro_file.h"
#include "editor/edit_script.h"
#include "main_controller_fixture.h"
#include "script/presets.h"  // with settings/startup.h and describe.h: no clashing names
#include "settings/settings.h"
#include "settings/startup.h"

namespace qv::test {
namespace {

using ControllerTest = MainControllerFixture<FakeMainView>;

// Node 0 is the root and node 1 the single new group, which is selected with an empty list.
// Nothing has been recorded yet, so Undo is off.
TEST_F(ControllerTest, StartShowsTheTreeWithOneOpenGroupAndEmptyStatus) {
  c.StartNewDocument();
  EXPECT_EQ(view.treeTexts, (std::vector<std::string>{"ﾌﾟﾛｼﾞｪｸﾄﾃﾞｰﾀ", "新規ｸﾞﾙｰﾌﾟ1", "変数ﾃﾞｰﾀ",
                                                      "数値", "文字列", "座標", "ｳｨﾝﾄﾞｳ"}));
  EXPECT_EQ(view.selectedNode, 1);
  EXPECT_TRUE(view.listTexts.empty());
  EXPECT_EQ(view.status[0], "No: 1");
  EXPECT_EQ(view.status[1], "");
  EXPECT_FALSE(c.Enabled(Command::Undo));
}

TEST_F(ControllerTest, SelectingLinesShowsNumberAndSentenceAndTheTreeIsRebuiltOnlyOnChange) {
  Load({"A", "B"}, {"a00 L00 b10", "c00"});
  c.TreeSelect(1);
  EXPECT_EQ(view.listTexts, (std::vector<std::string>{"左ｸﾘｯｸ", "ﾙｰﾌﾟ", "右ｸﾘｯｸ"}));
  const int builds = view.treeBuilds;
  c.ListSelect({0});
  EXPECT_EQ(view.status[0], "No: 1");
  EXPECT_EQ(view.status[2], "指定した座標上で左ｸﾘｯｸ");
  c.ListSelect({0, 2});
  EXPECT_EQ(view.status[0], "");
  EXPECT_EQ(view.status[2], "");
  c.TreeSelect(2);
  EXPECT_EQ(view.listTexts, (std::vector<std::string>{"左ﾀﾞﾌﾞﾙｸﾘｯｸ"}));
  EXPECT_EQ(view.status[0], "No: 2");
  EXPECT_EQ(view.treeBuilds, builds);  // only the selection moved
  c.TreeDoubleClick(2);                // enables group B: its image changes
  EXPECT_EQ(view.treeBuilds, builds + 1);
  EXPECT_EQ(view.status[1], "変更あり");
  c.TreeSelect(c.model().CategoryNode(0));
  ASSERT_EQ(view.listTexts.size(), 40u);
  EXPECT_EQ(view.status[0], "");
}

TEST_F(ControllerTest, EnableRulesFollowTheFocusedViewAndTheClipboards) {
  Load({"A", "B"}, {"a00 b00", ""});
  struct Case {
    const char* what;
    std::function<void()> step;
    std::set<Command> on;
  };
  // Every command in this set is checked in each case: on exactly when listed in the case's `on`
  // and off otherwise.
  const std::set<Command> edits{Command::Undo,       Command::Cut,       Command::Copy,
                                Command::Paste,      Command::Delete,    Command::TreeUndo,
                                Command::TreeCut,    Command::TreeCopy,  Command::TreePaste,
                                Command::TreeDelete, Command::ListUndo,  Command::ListCut,
                                Command::ListCopy,   Command::ListPaste, Command::ListDelete};
  // The steps run one after another on the same controller, so state carries over. TreePaste stays
  // on in the later cases because a group was copied earlier. Paste turns off once lines are
  // selected, until an event has been copied.
  const std::vector<Case> cases = {
      {"root selected", [&] { c.TreeSelect(0); }, {}},
      {"a group",
       [&] { c.TreeSelect(1); },
       {Command::Cut, Command::Copy, Command::Delete, Command::TreeCut, Command::TreeCopy,
        Command::TreeDelete}},
      {"group copied",
       [&] { c.Execute(Command::TreeCopy); },
       {Command::Cut, Command::Copy, Command::Paste, Command::Delete, Command::TreeCut,
        Command::TreeCopy, Command::TreePaste, Command::TreeDelete}},
      {"lines selected",
       [&] { c.ListSelect({1}); },
       {Command::Cut, Command::Copy, Command::Delete, Command::TreeCut, Command::TreeCopy,
        Command::TreePaste, Command::TreeDelete, Command::ListCut, Command::ListCopy,
        Command::ListDelete}},
      {"event copied",
       [&] { c.Execute(Command::ListCopy); },
       {Command::Cut, Command::Copy, Command::Paste, Command::Delete, Command::TreeCut,
        Command::TreeCopy, Command::TreePaste, Command::TreeDelete, Command::ListCut,
        Command::ListCopy, Command::ListPaste, Command::ListDelete}},
  };
  for (const Case& k : cases) {
    k.step();
    for (Command cmd : edits)
      EXPECT_EQ(c.Enabled(cmd), k.on.count(cmd) == 1)
          << k.what << " item " << FindCommand(cmd)->name;
  }
  // Adding a group records an undo step, so Undo turns on. Clearing the shared ModeFlag then turns
  // Undo, TreeCopy and AddGroup off with no call on the controller, because it reads the flag each
  // time.
  c.Execute(Command::AddGroup);  // records undo
  EXPECT_TRUE(c.Enabled(Command::Undo));
  mode.SetEditMode(false);  // the watcher's switch: the editor sees it at once
  EXPECT_FALSE(c.Enabled(Command::Undo));
  EXPECT_FALSE(c.Enabled(Command::TreeCopy));
  EXPECT_FALSE(c.Enabled(Command::AddGroup));
  EXPECT_FALSE(c.model().editMode());
}

// The same operations through the window's commands and through an edit script give the
// same document.
TEST_F(ControllerTest, WindowCommandsEqualTheEditScript) {
  struct Case {
    const char* script;
    std::function<void(MainController&)> window;
  };
  const std::vector<Case> cases = {
      {"group 1; add-group",
       [](MainController& m) {
         m.TreeSelect(1);
         m.Execute(Command::AddGroup);
       }},
      {"group 2; focus list; lines 1 2; copy; lines 3; paste",
       [](MainController& m) {
         m.TreeSelect(2);
         m.ListSelect({0, 1});
         m.Execute(Command::ListCopy);
         m.ListSelect({2});
         m.Execute(Command::ListPaste);
       }},
      {"group 2; focus list; lines 2; edit-cut; undo",
       [](MainController& m) {
         m.TreeSelect(2);
         m.ListSelect({1});
         m.Execute(Command::Cut);
         m.Execute(Command::Undo);
       }},
      {"group 3; up; up",
       [](MainController& m) {
         m.TreeSelect(3);
         m.Execute(Command::MoveUp);
         m.Execute(Command::MoveUp);
       }},
      {"group 2; focus list; lines 3; down; down",
       [](MainController& m) {
         m.TreeSelect(2);
         m.ListSelect({2});
         m.Execute(Command::MoveDown);
         m.Execute(Command::MoveDown);
       }},
      {"group 2; focus list; lines 1; drag 1 4",
       [](MainController& m) {
         m.TreeSelect(2);
         m.ListSelect({0});
         m.ListDrop(0, 3);
       }},
      {"group 1; drag 1 3; toggle",
       [](MainController& m) {
         m.TreeSelect(1);
         m.TreeDrop(1, 3);
         m.TreeDoubleClick(m.model().selectedNode());
       }},
      {"group 2; focus list; lines 1; add 15; add 8; add 14; delete; undo",
       [](MainController& m) {
         m.TreeSelect(2);
         m.ListSelect({0});
         m.ExecuteId(AddEventId(15));
         m.ExecuteId(AddEventId(8));
         m.ExecuteId(AddEventId(14));
         m.Execute(Command::ListDelete);
         m.Execute(Command::ListUndo);
       }},
      {"group 1; cut; group 2; paste; group 3; delete",
       [](MainController& m) {
         m.TreeSelect(1);
         m.Execute(Command::TreeCut);
         m.TreeSelect(2);
         m.Execute(Command::TreePaste);
         m.TreeSelect(3);
         m.Execute(Command::TreeDelete);
       }},
  };
  // Each case starts from a fresh controller, view, settings and flag and from the same three
  // groups, so no case sees another's clipboard or undo steps.
  for (const Case& k : cases) {
    FakeMainView v;
    MemorySettingsStore s;
    ModeFlag f;
    MainController window(v, s, f);
    const std::vector<std::string> titles{"A", "B", "C"};
    const std::vector<std::string> lists{"a00 b00", "B01 a01 E02 b01 L00 c10 d00", "e00"};
    window.model().doc() = MakeDocument(titles, lists);
    window.model().AfterOpen();
    k.window(window);
    // The edited group is only in the edit buffer until it is written back. Without this, the
    // serialized document would miss the window's last edits.
    window.model().WriteBack();

    FakeUi ui;
    EditorModel script(ui);
    script.doc() = MakeDocument(titles, lists);
    script.AfterOpen();
    std::vector<EditOp> ops;
    ASSERT_EQ(ParseEditScript(k.script, ops), "") << k.script;
    // Both parsing and applying report success with an empty string; any other text is the error
    // and stops the case.
    for (const EditOp& op : ops) ASSERT_EQ(ApplyEditOp(script, op), "") << k.script;
    script.WriteBack();
    // Titles are compared as well as the serialized macro, so renamed or reordered groups must
    // also agree.
    EXPECT_EQ(SerializeMacro(window.model().doc()), SerializeMacro(script.doc())) << k.script;
    EXPECT_EQ(Titles(window.model().doc()), Titles(script.doc())) << k.script;
  }
}

// The window first asks whether to quit, and No keeps it open. Yes leads to the save question,
// where Cancel also keeps it open. Yes to saving followed by a cancelled save dialog keeps it open
// too. Only Yes and then No to saving lets it close without saving.
TEST_F(ControllerTest, ClosingAsksToEndThenOffersToSave) {
  Load({"A"}, {"a00"});
  c.Execute(Command::AddGroup);
  view.answers = {Answer::No};
  EXPECT_FALSE(c.QueryClose());
  EXPECT_EQ(view.questions.back(), "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？");
  view.answers = {Answer::Yes, Answer::Cancel};
  EXPECT_FALSE(c.QueryClose());
  EXPECT_EQ(view.questions.back(), "ﾃﾞｰﾀが変更されています。保存しますか？");
  view.answers = {Answer::Yes, Answer::Yes};
  view.savePaths = {std::nullopt};  // the save dialog cancelled: stay open
  EXPECT_FALSE(c.QueryClose());
  view.answers = {Answer::Yes, Answer::No};
  EXPECT_TRUE(c.QueryClose());
  c.Execute(Command::Exit);  // answers Yes, Yes, then the save dialog has no name
  // Exit goes through the same questions, and here the view is not closed.
  EXPECT_EQ(view.closed, 0);
}

// With no current file, Save takes its name from the save dialog. Afterwards the status shows the
// check's count and the path is stored under SecOption/LastFile in the memory settings.
TEST_F(ControllerTest, FileCommandsSaveOpenAndReport) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "qv_main_controller_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "a.qxd").string();
  Load({"A", "B"}, {"a00 b00", "c00"});
  c.Execute(Command::AddGroup);
  view.savePaths = {path};
  c.Execute(Command::Save);  // no current file: asks for a name
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(view.status[1], "指摘なし");  // the check's count after the save
  const auto lastFile = std::make_pair(std::string("SecOption"), std::string("LastFile"));
  EXPECT_EQ(store.values[lastFile], path);

  c.StartNewDocument();
  view.openPaths = {(dir / "missing.qxd").string()};
  // Opening a missing path reports a message and leaves the new document in place.
  c.Execute(Command::Open);
  EXPECT_EQ(view.messages.back(), "ファイルが見つかりません");
  view.openPaths = {path};
  c.Execute(Command::Open);
  // The saved file holds three groups: A, B and the added one. Undo is off because opening starts
  // a fresh history.
  EXPECT_EQ(c.model().doc().groupCount(), 3);
  EXPECT_FALSE(c.Enabled(Command::Undo));  // undo items off right after Open
  EXPECT_EQ(view.treeTexts[1], "A");

  c.TreeSelect(1);
  c.ListSelect({0});
  c.ExecuteId(AddEventId(27));
  EXPECT_EQ(view.status[1], "変更あり");
  c.Execute(Command::Save);  // to the current file, no dialog
  MacroDocument back;
  ASSERT_TRUE(FileSaveOpen(back, 0, path).ok());
  EXPECT_EQ(StoredList(back, 0), "a00 ?00 b00");
  fs::remove_all(dir);
}

// Yes to saving followed by a cancelled save dialog stops the Open before its dialog, so the one
// queued path is never taken. The document keeps both groups and stays marked modified.
TEST_F(ControllerTest, OpenKeepsAModifiedDocumentWhoseSaveDidNotHappen) {
  Load({"A"}, {"a00"});
  c.Execute(Command::AddGroup);
  view.answers = {Answer::Yes};
  view.savePaths = {std::nullopt};  // the save dialog cancelled
  view.openPaths = {"never-asked.qxd"};
  c.Execute(Command::Open);
  EXPECT_EQ(view.openPaths.size(), 1u);  // no open dialog
  EXPECT_EQ(c.model().doc().groupCount(), 2);
  EXPECT_TRUE(c.model().modified());
  EXPECT_EQ(view.status[1], "変更あり");
}

// A refused file replaces nothing, so the unsaved edits stay shown, marked and undoable.
TEST_F(ControllerTest, ARefusedOpenKeepsTheUnsavedEdits) {
  namespace fs = std::filesystem;
  const fs::path bad = fs::temp_directory_path() / "qv_main_controller_refused.qxd";
  // A file that exists but is not a macro, so Open reaches the loader and is refused there rather
  // than as a missing file.
  std::FILE* f = std::fopen(bad.string().c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a macro file", f);
  std::fclose(f);
  Load({"A"}, {"a00"});
  c.TreeSelect(1);
  c.ListSelect({0});
  c.ExecuteId(AddEventId(27));
  const auto listBefore = view.listTexts;
  view.answers = {Answer::No};  // do not save first
  view.openPaths = {bad.string()};
  // A single message, and the document, the list, the modified mark and the undo history are left
  // as before the refused open.
  c.Execute(Command::Open);
  EXPECT_EQ(view.messages.size(), 1u);
  EXPECT_TRUE(c.model().modified());
  EXPECT_EQ(view.status[1], "変更あり");
  EXPECT_EQ(view.listTexts, listBefore);
  EXPECT_TRUE(c.Enabled(Command::Undo));
  EXPECT_EQ(StoredList(c.model().doc(), 0), "a00 ?00");
  fs::remove(bad);
}

TEST_F(ControllerTest, TheListTopLineComesFromTheView) {
  Load({"A"}, {"a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00"});
  c.TreeSelect(1);
  // The view reports its top line and the model adopts it. 99 is clamped to 13, the index of the
  // last of the 14 lines.
  c.ListScrolled(5);
  EXPECT_EQ(c.model().topLine(), 5);
  c.ListScrolled(99);
  EXPECT_EQ(c.model().topLine(), 13);
  c.ListSelect({13});
  // The new line falls inside the ten-line window starting at the current top, so the top line the
  // view gets stays 13.
  c.ExecuteId(AddEventId(1));  // line 14 is 9 below the top: no scroll
  EXPECT_EQ(view.topLine, 13);
}

// The check lists every finding; choosing one selects its group and line, scrolled into view.
// From then on the tree marks the groups with errors; a save reports the count.
TEST_F(ControllerTest, CheckListsFindingsAndChoosingOneSelectsItsLine) {
  Load({"A", "B"}, {"a00 g00", "a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 a00 g00"});
  c.TreeSelect(1);
  EXPECT_EQ(view.treeTexts[1], "A");  // no marks before a check
  c.Execute(Command::Check);
  ASSERT_EQ(view.resultShows, 1);
  ASSERT_EQ(view.results.rows.size(), 2u);
  std::vector<std::string> first;
  // The results view holds CP932 bytes, so cells are converted before they are compared with UTF-8
  // literals.
  for (const std::string& cell : view.results.rows[0].cells) first.push_back(Cp932ToUtf8(cell));
  EXPECT_EQ(first,
            (std::vector<std::string>{"1: A", "2", "ｴﾗｰ", "検索するﾀｲﾄﾙ名またはｸﾗｽ名が空です"}));
  EXPECT_EQ(Cp932ToUtf8(view.results.title), "ﾁｪｯｸ結果 - 2件");
  EXPECT_EQ(view.treeTexts[1], "×A");
  EXPECT_EQ(view.treeTexts[2], "×B");

  c.ResultChosen(1);
  EXPECT_EQ(view.selectedNode, 2);
  EXPECT_EQ(view.selectedLines, (LineSelection{12}));
  EXPECT_EQ(view.topLine, 12);
  EXPECT_EQ(view.status[0], "No: 13");
  c.ResultChosen(7);  // no such row: nothing moves
  EXPECT_EQ(view.selectedNode, 2);

  c.ListSelect({12});
  c.Execute(Command::ListDelete);  // the error of group B goes: its mark follows
  EXPECT_EQ(view.treeTexts[2], "B");
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "qv_main_controller_check_test";
  fs::create_directories(dir);
  view.savePaths = {(dir / "c.qxd").string()};
  c.Execute(Command::Save);
  // The save reports one remaining finding, group A's. The next edit replaces that count with the
  // modified mark.
  EXPECT_EQ(view.status[1], "指摘1件");
  c.ExecuteId(AddEventId(27));
  EXPECT_EQ(view.status[1], "変更あり");
  fs::remove_all(dir);

  Load({"C"}, {"a00"});
  // A document without findings still gets one row, with no place to jump to, that reports nothing
  // was found.
  c.Execute(Command::Check);
  ASSERT_EQ(view.results.rows.size(), 1u);
  EXPECT_FALSE(view.results.rows[0].place);
  EXPECT_EQ(Cp932ToUtf8(view.results.rows[0].cells[3]), "問題は見つかりませんでした");
}

TEST(MainCommandsTest, TabAndF6CycleThePanesBothWays) {
  struct Case {
    Pane from;
    bool back, panel;
    Pane to;
  } const cases[] = {
      {Pane::Tree, false, true, Pane::List},   {Pane::List, false, true, Pane::Panel},
      {Pane::Panel, false, true, Pane::Tree},  {Pane::Tree, true, true, Pane::Panel},
      {Pane::Panel, true, true, Pane::List},   {Pane::List, true, true, Pane::Tree},
      {Pane::List, false, false, Pane::Tree},  {Pane::Tree, true, false, Pane::List},
      {Pane::Panel, false, false, Pane::Tree},
  };
  // With the panel shown, forward goes Tree, List, Panel, Tree and backward reverses it. Without
  // the panel, Tree and List alternate and Panel leads forward to Tree.
  for (const Case& k : cases)
    EXPECT_EQ(NextPane(k.from, k.back, k.panel), k.to)
        << static_cast<int>(k.from) << k.back << k.panel;
}

// Command names must be unique, and every command survives the round trip through CommandId and
// CommandOfId. Add-event ids stand apart from commands: kind 39 comes back from its id, 40 gives
// 0, and CommandOfId maps them to None.
TEST(MainCommandsTest, TableIsConsistentAndShortcutTextsRead) {
  std::set<std::string> names;
  for (const CommandInfo& info : CommandTable()) {
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    EXPECT_EQ(CommandOfId(CommandId(info.command)), info.command);
  }
  EXPECT_EQ(KindOfId(AddEventId(39)), 39);
  EXPECT_EQ(KindOfId(AddEventId(40)), 0);
  EXPECT_EQ(CommandOfId(AddEventId(1)), Command::None);
  const std::pair<int, const char*> texts[] = {{0, ""},
                                               {120, "F9"},
                                               {2090, "Ctrl+Z"},
                                               {46, "Del"},
                                               {7065, "Shift+Ctrl+Alt+A"},
                                               {1123, "Shift+F12"},
                                               {8065, ""},
                                               {3048, "Alt+0"}};
  // Codes that ShortcutText cannot read, 0 and 8065, give an empty string.
  for (auto [code, text] : texts) EXPECT_EQ(ShortcutText(code), text) << code;
}

}  // namespace
}  // namespace qv::test
