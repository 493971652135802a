// The main program's flows on the simulated desktop with a fake window: start-up order and
// start-up document, closing, edit and watch mode with the stop keys, test runs, recording,
// the tray, the file commands in watch mode and the variable reset.
#include "editor/program_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "document/describe.h"
#include "document/file_access.h"
#include "document/group_file.h"
#include "document/macro_file.h"
#include "document/store.h"
#include "document/variable_file.h"
#include "editor/panel_controller.h"
#include "editor/panel_writes.h"
#include "main_view_fake.h"
#include "model_fixture.h"
#include "platform/sim_desktop.h"
#include "recorder/hook_messages.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The main window as the program controller sees it.
struct FakeProgramView : FakeMainView, ProgramView {
  // Set by Program so RestoreWindow and UserRestores can report to the controller; while it is
  // null, restores go unreported.
  ProgramController* program = nullptr;
  // The fields below record what the controller asked of the window, for the tests to check.
  bool visible = false, minimized = false, destroyed = false;
  Hwnd handedTo = 0;
  int broughtToFront = 0, flashes = 0;
  std::string windowIcon, trayIcon;
  int trayAdds = 0, trayDeletes = 0, trayPopups = 0, hookInstalls = 0, hookRemovals = 0;
  bool hookInstalled = false, watchSwitch = false, editingButtons = true;
  // One flag per ProgramTimer, indexed by its value; Program::Advance fires only the timers whose
  // flag is on.
  bool timers[kProgramTimers] = {};
  ShortcutCodes shortcuts;
  int versionDialogs = 0, helps = 0, groupDialogs = 0;
  bool optionsOk = false;
  std::function<void(Settings&)> editOptions;

  // The ProgramView versions of SetCaption and Ask pass straight to FakeMainView's, so what both
  // controllers show and ask is recorded in one place.
  void SetCaption(const std::string& text) override { FakeMainView::SetCaption(text); }
  Answer Ask(const std::string& q, bool withCancel) override {
    return FakeMainView::Ask(q, withCancel);
  }
  void SetWindowIcon(const char* r) override { windowIcon = r; }
  bool WindowVisible() override { return visible; }
  // Showing also restores, as a real window shown from the minimised state would, which may report
  // OnRestored.
  void ShowMainWindow() override {
    visible = true;
    RestoreWindow();
  }
  void HideMainWindow() override { visible = false; }
  void MinimizeWindow(Hwnd to) override {
    minimized = true;
    handedTo = to;
  }
  void BringToFront() override { ++broughtToFront; }
  void FlashWindow() override { ++flashes; }
  // Only a window that was minimised reports OnRestored, so showing a window that is already up
  // does not reach the controller.
  void RestoreWindow() override {
    if (!minimized) return;
    minimized = false;
    if (program) program->OnRestored();
  }
  // The user restores the minimised window from the task bar.
  void UserRestores() {
    if (program) program->OnRestoreCommand();
    RestoreWindow();
  }
  // Left 12 and top 34; closing stores these as WinLeft and WinTop.
  WindowPlace Place() override { return {12, 34}; }
  void DestroyMainWindow() override { destroyed = true; }
  void ShowWatchSwitch(bool w) override { watchSwitch = w; }
  void EnableEditingButtons(bool e) override { editingButtons = e; }
  void ApplyShortcuts(const ShortcutCodes& codes) override { shortcuts = codes; }
  void AddTrayIcon(const std::string& tip, const char* r) override {
    // Every tray icon added must carry this tip.
    EXPECT_EQ(tip, "QuorvandelixVer2.19");
    ++trayAdds;
    trayIcon = r;
  }
  void ModifyTrayIcon(const char* r) override { trayIcon = r; }
  void DeleteTrayIcon() override { ++trayDeletes; }
  void PopupTrayMenu() override { ++trayPopups; }
  void SetTimer(ProgramTimer t, bool on) override { timers[static_cast<int>(t)] = on; }
  void InstallHook() override {
    ++hookInstalls;
    hookInstalled = true;
  }
  void UninstallHook() override {
    ++hookRemovals;
    hookInstalled = false;
  }
  Hwnd WindowHandle() override { return 77; }
  // The test's edits are made to the settings before the answer is given, so a false answer checks
  // that the controller drops them.
  bool RunOptionsDialog(Settings& s) override {
    if (editOptions) editOptions(s);
    return optionsOk;
  }
  std::optional<GroupFileRequest> groupFile;  // the dialog's answer: nothing is a cancel
  std::optional<GroupFileRequest> AskGroupFile(std::int32_t) override {
    ++groupDialogs;
    return groupFile;
  }
  void RunVersionDialog() override { ++versionDialogs; }
  void OpenHelp() override { ++helps; }
};

// A group's events: kind, wait (tenths of a second).
struct Ev {
  EventKind kind;
  int wait;
  // Copied into params[0].text of the event by WriteMacro.
  const char* text = "";
};

// The program with a fake window; one per test or per case of a table.
struct Program {
  // A fresh temporary folder per Program, removed again by the destructor.
  fs::path dir;
  SimDesktop desk;
  MemorySettingsStore store;
  MemoryClassesRegistry classes;
  ModeFlag mode;
  FakeProgramView view;
  MainController main{view, store, mode};
  ProgramController program{main, mode, view, desk, store, classes};

  Program() {
    // The process id and a counter keep the folders apart across test processes and across several
    // Program objects in one test.
    static int serial = 0;
    dir = fs::temp_directory_path() /
          ("qv_program_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    // Leftovers of an earlier run with the same name are removed first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Lets the fake window call back into the controller when it is restored.
    view.program = &program;
  }
  ~Program() { fs::remove_all(dir); }

  // Ends with a slash because Start and the tests append file names to it.
  std::string Folder() const { return dir.string() + "/"; }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // A file the program can see: on disk and on the simulated desktop.
  void Announce(const std::string& path) { desk.files[path] = SimFile{}; }

  // A macro file of groups titled `titles`, each with the events of `groups[i]`.
  std::string WriteMacro(const std::string& name, const std::vector<std::string>& titles,
                         const std::vector<std::vector<Ev>>& groups = {}) {
    // Each group is built in the edit buffer and copied into group g by StoreGroup, and the buffer
    // is emptied before saving; for example {{Beep, 50}, {Beep, 50}} makes group 0 hold two beeps
    // of five seconds each.
    MacroDocument doc = MakeDocument(titles, {});
    for (std::size_t g = 0; g < groups.size(); ++g) {
      doc.edit = EditBuffer{};
      doc.edit.count = 0;
      for (const Ev& e : groups[g]) {
        Event& ev = doc.edit.slots[doc.edit.count++];
        ev.kind = static_cast<std::uint8_t>(e.kind);
        ev.wait = static_cast<std::int16_t>(e.wait);
        ev.params[0].text.set(e.text);
      }
      StoreGroup(doc, static_cast<int>(g));
    }
    doc.edit = EditBuffer{};
    const std::string path = Path(name);
    // Mode 1 writes the file; later tests read such a file back with mode 0.
    EXPECT_TRUE(FileSaveOpen(doc, 1, path).ok());
    // Announcing the file lets the simulated desktop report it as existing.
    Announce(path);
    return path;
  }

  void Start(std::vector<std::string> params = {}, bool formVisible = true) {
    // The program is given its executable path, its folder and the command-line parameters.
    program.Start({Folder() + "Quorvandelix.exe", Folder(), std::move(params)}, formVisible);
  }

  // The simulated clock in 20 ms steps; each timer that is on fires at its interval.
  void Advance(std::uint64_t ms) {
    // Time moves in 20 ms steps: Cursor fires on every step, Run and Record when the clock is a
    // multiple of 100 ms, and Watch at multiples of 200 ms, so Advance(1000) from 0 gives 50
    // cursor, 10 run and 5 watch ticks.
    const std::uint64_t end = desk.nowMs + ms;
    while (desk.nowMs < end) {
      desk.AdvanceTo(desk.nowMs + 20);
      const std::uint64_t t = desk.nowMs;
      if (view.timers[static_cast<int>(ProgramTimer::Cursor)])
        program.OnTimer(ProgramTimer::Cursor);
      if (t % 100 == 0 && view.timers[static_cast<int>(ProgramTimer::Run)])
        program.OnTimer(ProgramTimer::Run);
      if (t % 100 == 0 && view.timers[static_cast<int>(ProgramTimer::Record)])
        program.OnTimer(ProgramTimer::Record);
      if (t % 200 == 0 && view.timers[static_cast<int>(ProgramTimer::Watch)])
        program.OnTimer(ProgramTimer::Watch);
    }
  }

  bool TimerOn(ProgramTimer t) const { return view.timers[static_cast<int>(t)]; }
  std::string Caption() const { return Cp932ToUtf8(view.caption); }
  void SelectGroup(int g) { main.TreeSelect(EditorModel::GroupNode(g)); }
};

// Tests that need a single program use this fixture; table tests build one Program per case.
struct ProgramTest : ::testing::Test, Program {};

// The expected captions in edit mode, in watch mode and during a watch run.
const char* const kEditing = "Quorvandelix Ver2.19  [ 編集中 ]";
const char* const kWatching = "Quorvandelix Ver2.19  [ 監視中 ]";
const char* const kWatchRun = "Quorvandelix Ver2.19  [ 実行中 ]";

// ---- Start-up ----

TEST_F(ProgramTest, FirstStartIsEditModeWithTrayIconFileTypeAndANewDocument) {
  // A first start with an empty store and no files gives edit mode, one tray icon, the registered
  // file type and a single new group, which is selected.
  Start();
  EXPECT_EQ(Caption(), kEditing);
  EXPECT_EQ(view.windowIcon, "NOTRUN");
  EXPECT_EQ(view.trayAdds, 1);
  EXPECT_EQ(view.trayIcon, "NOTRUN");
  EXPECT_TRUE(view.visible);
  EXPECT_FALSE(TimerOn(ProgramTimer::Watch));
  EXPECT_EQ(view.treeTexts.at(1), "新規ｸﾞﾙｰﾌﾟ1");
  EXPECT_EQ(view.selectedNode, 1);
  EXPECT_TRUE(main.model().doc().currentFile.empty());
  EXPECT_EQ(classes.defaults.at(".qxd"), "qxdFile");
  // "EdtSc0" .. 3 missing: F9 .. F12 on the menus and the stop keys.
  EXPECT_EQ(view.shortcuts.edit(kScTestRun), 120);
  EXPECT_EQ(program.player().options.stopKey, 122);
  EXPECT_EQ(program.watcher().emergencyStopKey, 123);
}

TEST_F(ProgramTest, StoredZeroTestRunShortcutGivesF9AgainAndOtherKeysAreKept) {
  // A stored "0" is not kept as the test-run key; F9 comes back both on the menus and in the
  // settings.
  store.values[{"ShortCut", "EdtSc0"}] = "0";
  store.values[{"ShortCut", "EdtSc2"}] = "2081";  // Ctrl+Q as the manual stop
  Start();
  EXPECT_EQ(view.shortcuts.edit(kScTestRun), 120);
  EXPECT_EQ(program.settings().shortcuts.edit(kScTestRun), 120);
  // The one manual stop key serves both the player and the recorder.
  EXPECT_EQ(program.player().options.stopKey, 2081);
  EXPECT_EQ(program.recorder().manualStopKey, 2081);
}

TEST_F(ProgramTest, StartupDocumentFollowsParameterThenPresetsAndLastFileThenNew) {
  struct Case {
    const char* name;
    bool lastFileExists;
    std::vector<std::string> params;  // "@" stands for the existing parameter file
    const char* firstGroup;           // title of the first group shown
    bool fromLastFile;
    int number1;  // number variable 1 after the start (backup holds 7)
  };
  const Case cases[] = {
      {"file parameter, presets after it ignored", true, {"@", "N1-500"}, "Param", false, 7},
      {"presets then LastFile", true, {"N1-500", "S3-abc"}, "Last", true, 500},
      {"missing parameter file is a preset that fits nothing",
       true,
       {"nofile.qxd"},
       "Last",
       true,
       7},
      {"LastFile missing gives a new document", false, {"N1-42"}, "新規ｸﾞﾙｰﾌﾟ1", false, 42},
      {"nothing at all", false, {}, "新規ｸﾞﾙｰﾌﾟ1", false, 7},
  };
  // Each case writes param.qxd, writes last.qxd only when asked, points LastFile at it either way
  // and stores a backup with numbers[0] = 7. Presets after a file parameter are ignored, so 7
  // stays; presets before LastFile or a new document override the backup, giving 500 or 42.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program t;  // a fresh program per case
    const std::string param = t.WriteMacro("param.qxd", {"Param"});
    const std::string last = t.Path("last.qxd");
    if (c.lastFileExists) t.WriteMacro("last.qxd", {"Last", "Two"});
    t.store.values[{"SecOption", "LastFile"}] = last;
    VariableBlock backup;
    backup.numbers[0] = 7;
    ASSERT_TRUE(WriteVariableFile(t.Folder() + "QvpSys.sdf", backup).ok());
    t.Announce(t.Folder() + "QvpSys.sdf");
    std::vector<std::string> params = c.params;
    // "@" is replaced with the real path of param.qxd.
    for (auto& p : params)
      if (p == "@") p = param;
    t.Start(params);
    EXPECT_EQ(t.view.treeTexts.at(1), c.firstGroup);
    EXPECT_EQ(t.main.model().openGroup(), 0);  // the first group's events are listed
    // The expected file is last.qxd when the document came from LastFile, param.qxd when the Param
    // group shows, and otherwise no file for a new document.
    EXPECT_EQ(t.main.model().doc().currentFile, c.fromLastFile ? last
                                                : c.firstGroup == std::string("Param")
                                                    ? param
                                                    : std::string());
    EXPECT_EQ(t.main.model().variables().numbers[0], c.number1);
    // In every case the start leaves the document unmodified.
    EXPECT_FALSE(t.main.model().modified());
  }
}

TEST_F(ProgramTest, BackupIsReadOnlyWithDatBUpAndWrittenAtCloseOnlyWithIt) {
  // With DatBUp "1" the backup's 99 is loaded at start and the later 5 is written at close; with
  // "0" the numbers start at 0 and the file keeps 99.
  for (const bool datBUp : {true, false}) {
    SCOPED_TRACE(datBUp);
    Program t;
    const std::string backup = t.Folder() + "QvpSys.sdf";
    VariableBlock stored;
    stored.numbers[4] = 99;
    ASSERT_TRUE(WriteVariableFile(backup, stored).ok());
    t.Announce(backup);
    t.store.values[{"SecOption", "DatBUp"}] = datBUp ? "1" : "0";
    t.Start();
    EXPECT_EQ(t.main.model().variables().numbers[4], datBUp ? 99 : 0);
    t.main.model().variables().numbers[4] = 5;
    // One Yes answers the exit question; the document is unmodified, so no save question follows.
    t.view.answers = {Answer::Yes};
    EXPECT_TRUE(t.program.CloseRequested());
    VariableBlock after;
    ReadVariableFile(backup, after);
    EXPECT_EQ(after.numbers[4], datBUp ? 5 : 99);
  }
}

TEST_F(ProgramTest, AnUnwritableProgramFolderKeepsTheVariablesInTheUserFolder) {
  // Unpacked where it may not write: the program folder's path runs through a plain file,
  // which stops every write (also root's).
  std::ofstream(Path("program.zip")) << "x";
  // The program folder lies below a plain file, so no path inside it can be written.
  const std::string folder = Path("program.zip") + "/";
  for (const bool userFolderWritable : {true, false}) {
    SCOPED_TRACE(userFolderWritable);
    fs::remove_all(Path("appdata"));
    // When the user folder must fail too, appdata is made a plain file, so the folder below it
    // cannot be created.
    if (userFolderWritable)
      fs::create_directories(Path("appdata"));
    else
      std::ofstream(Path("appdata")) << "x";
    const std::string appdata = Path("appdata") + "/";
    const std::string userFile = appdata + "Quorvandelix/QvpSys.sdf";
    Program first;
    // The fourth member is the user folder; the presets set numbers[0] to 77 and text 2, which is
    // texts[1], to "keep".
    first.program.Start({folder + "Quorvandelix.exe", folder, {"N1-77", "S2-keep"}, appdata}, true);
    ASSERT_EQ(first.main.model().variables().numbers[0], 77);
    first.view.answers = {Answer::Yes};
    EXPECT_TRUE(first.program.CloseRequested());
    // Saving the variables did not go to the program folder, yet the close still stored the window
    // position.
    EXPECT_EQ(first.store.values.count({"SecOption", "WinTop"}), 1u);  // closing went on
    if (!userFolderWritable) {
      // A single message names both places tried, the program folder first.
      EXPECT_EQ(first.view.messages,
                (std::vector<std::string>{"変数ﾃﾞｰﾀを保存できませんでした\n" + folder +
                                          "QvpSys.sdf\n" + userFile}));
      continue;
    }
    EXPECT_TRUE(first.view.messages.empty());
    // A second program with the same folders reads the variables back from the user folder.
    Program next;
    next.program.Start({folder + "Quorvandelix.exe", folder, {}, appdata}, true);
    EXPECT_EQ(next.main.model().variables().numbers[0], 77);
    EXPECT_EQ(next.main.model().variables().texts[1].str(), "keep");
  }
}

TEST_F(ProgramTest, WatchModesZeroStartsWatchingWithFileCommandsLimited) {
  // WatchModes "0" starts in watch mode, with the Watch timer on, the watch caption and icons and
  // the editing buttons off; New, Open and Record are disabled while both saves stay enabled.
  store.values[{"SecOption", "WatchModes"}] = "0";
  Start();
  EXPECT_FALSE(program.watcher().editMode());
  EXPECT_FALSE(mode.editMode());
  EXPECT_TRUE(TimerOn(ProgramTimer::Watch));
  EXPECT_EQ(Caption(), kWatching);
  EXPECT_EQ(view.windowIcon, "RUN");
  EXPECT_EQ(view.trayIcon, "RUN");
  EXPECT_TRUE(view.watchSwitch);
  EXPECT_FALSE(view.editingButtons);
  EXPECT_FALSE(program.Enabled(Command::New));
  EXPECT_FALSE(program.Enabled(Command::Open));
  EXPECT_FALSE(program.Enabled(Command::Record));
  EXPECT_TRUE(program.Enabled(Command::Save));
  EXPECT_TRUE(program.Enabled(Command::SaveAs));
  view.openPaths = {WriteMacro("other.qxd", {"Other"})};
  // Open is disabled, so Execute does nothing: the prepared path is not taken and the tree still
  // shows the new group.
  program.Execute(Command::Open);
  EXPECT_EQ(view.treeTexts.at(1), "新規ｸﾞﾙｰﾌﾟ1");  // nothing asked, nothing opened
  EXPECT_EQ(view.openPaths.size(), 1u);
}

// ---- Modes, stop keys, tray ----

TEST_F(ProgramTest, VariablesStayViewableAndEditableInWatchModeTheGroupPanelDoesNot) {
  // Entering watch mode keeps the variable panel and its writes, and another variable line keeps
  // it too; selecting a group shows nothing until edit mode returns, which brings up the group
  // panel.
  Start();
  main.TreeSelect(main.model().CategoryNode(0));
  main.ListSelect({3});
  program.Execute(Command::WatchSwitch);  // entering watch mode keeps the variable panel
  EXPECT_EQ(main.model().panelState(), PanelShows::Variable);
  PanelWriter panel(main.model());
  panel.SpinChanged(Control::XText, 42);
  EXPECT_EQ(main.model().variables().numbers[3], 42);
  main.ListSelect({5});
  EXPECT_EQ(main.model().panelState(), PanelShows::Variable);
  SelectGroup(0);
  EXPECT_EQ(main.model().panelState(), PanelShows::Nothing);
  program.Execute(Command::WatchSwitch);
  EXPECT_EQ(main.model().panelState(), PanelShows::Group);
}

// The panel's jump button glides the cursor through the player's preview on the cursor timer;
// while a watch run drives the cursor the glide is refused (the variable panel stays editable
// in watch mode).
TEST_F(ProgramTest, ThePanelsCursorGlideWaitsForNoRun) {
  // Two five-second beeps, so the watch run below is still playing while the glide is tried.
  store.values[{"SecOption", "LastFile"}] =
      WriteMacro("g.qxd", {"Slow"}, {{{EventKind::Beep, 50}, {EventKind::Beep, 50}}});
  store.values[{"SecOption", "WatchModes"}] = "0";
  Start();
  PanelController panel(main.model(), desk);
  // The panel controller uses the program as its glide handler.
  panel.SetGlide(&program);
  main.TreeSelect(main.model().CategoryNode(2));  // points
  main.ListSelect({1});
  ASSERT_TRUE(panel.SetNumber("XText", 40).ok);
  ASSERT_TRUE(panel.SetNumber("YText", 7).ok);
  desk.SetCursorPos(5, 5);
  // The press starts the Cursor timer; within 300 ms the cursor reaches 40, 7 and the timer stops.
  ASSERT_TRUE(panel.Press("JpSB").ok);
  EXPECT_TRUE(TimerOn(ProgramTimer::Cursor));
  Advance(300);
  EXPECT_EQ(desk.GetCursorPos().x, 40);
  EXPECT_EQ(desk.GetCursorPos().y, 7);
  EXPECT_FALSE(TimerOn(ProgramTimer::Cursor));

  desk.SetCursorPos(5, 5);
  SelectGroup(0);
  program.Execute(Command::TestRun);  // a watch run of the group
  ASSERT_TRUE(program.player().running());
  main.TreeSelect(main.model().CategoryNode(2));
  main.ListSelect({1});
  ASSERT_EQ(main.model().panelState(), PanelShows::Variable);
  // The press still succeeds, but the glide is refused: 300 ms later the cursor is still at 5, 5.
  ASSERT_TRUE(panel.Press("JpSB").ok);
  Advance(300);
  EXPECT_EQ(desk.GetCursorPos().x, 5);
  EXPECT_EQ(desk.GetCursorPos().y, 5);
}

TEST_F(ProgramTest, SwitchingModesChangesCaptionIconsButtonsAndWatchTimer) {
  // Switching to watch mode and back changes the caption, the icons, the Watch timer and whether
  // AddGroup is enabled, each way.
  Start();
  program.Execute(Command::WatchSwitch);
  EXPECT_EQ(Caption(), kWatching);
  EXPECT_EQ(view.trayIcon, "RUN");
  EXPECT_TRUE(TimerOn(ProgramTimer::Watch));
  EXPECT_FALSE(main.Enabled(Command::AddGroup));
  program.Execute(Command::WatchSwitch);
  EXPECT_EQ(Caption(), kEditing);
  EXPECT_EQ(view.windowIcon, "NOTRUN");
  EXPECT_EQ(view.trayIcon, "NOTRUN");
  EXPECT_FALSE(TimerOn(ProgramTimer::Watch));
  EXPECT_TRUE(view.editingButtons);
  EXPECT_TRUE(main.Enabled(Command::AddGroup));
}

TEST_F(ProgramTest, EmergencyStopWhileWatchingReturnsToEditModeAndShowsTheWindow) {
  store.values[{"SecOption", "WatchModes"}] = "0";
  // FormVisible "0" together with formVisible false makes the start hidden.
  store.values[{"SecOption", "FormVisible"}] = "0";
  Start({}, false);
  EXPECT_FALSE(view.visible);
  desk.keysDown.insert(123);  // F12
  // F12 held for 400 ms spans two Watch ticks; the emergency stop returns to edit mode and shows
  // the window.
  Advance(400);
  EXPECT_TRUE(program.watcher().editMode());
  EXPECT_TRUE(mode.editMode());
  EXPECT_EQ(Caption(), kEditing);
  EXPECT_FALSE(TimerOn(ProgramTimer::Watch));
  EXPECT_TRUE(view.visible);
}

TEST_F(ProgramTest, ManualStopInAWatchRunReturnsToWatching) {
  // Each beep waits 50 tenths, five seconds, so the run is still playing when F11 is pressed after
  // 500 ms.
  store.values[{"SecOption", "LastFile"}] =
      WriteMacro("w.qxd", {"Slow"}, {{{EventKind::Beep, 50}, {EventKind::Beep, 50}}});
  store.values[{"SecOption", "WatchModes"}] = "0";
  Start();
  SelectGroup(0);
  program.Execute(Command::TestRun);  // in watch mode: a watch run of the selected group
  EXPECT_EQ(Caption(), kWatchRun);
  EXPECT_TRUE(TimerOn(ProgramTimer::Run));
  EXPECT_FALSE(TimerOn(ProgramTimer::Watch));
  // A watch run does not minimise the window.
  EXPECT_FALSE(view.minimized);
  Advance(500);
  desk.keysDown.insert(122);  // F11
  // F11 held for 200 ms ends the run, which goes back to watching rather than to edit mode.
  Advance(200);
  desk.keysDown.clear();
  EXPECT_EQ(Caption(), kWatching);
  EXPECT_FALSE(TimerOn(ProgramTimer::Run));
  EXPECT_TRUE(TimerOn(ProgramTimer::Watch));
  EXPECT_FALSE(program.watcher().editMode());
}

TEST_F(ProgramTest, TrayLeftButtonTogglesTheWindowRightButtonOpensItsMenu) {
  Start();
  // Two calls with 513 hide and then show the window; 516 opens the tray menu.
  program.OnTrayCallback(513);
  EXPECT_FALSE(view.visible);
  program.OnTrayCallback(513);
  EXPECT_TRUE(view.visible);
  program.OnTrayCallback(516);
  EXPECT_EQ(view.trayPopups, 1);
  program.OnTrayCallback(512);  // a move does nothing
  EXPECT_TRUE(view.visible);
  program.Execute(Command::Hide);
  EXPECT_FALSE(view.visible);
  program.ExecuteId(TrayMenuItems()[0].id);  // "編集ｳｨﾝﾄﾞｳを表示(&D)"
  EXPECT_TRUE(view.visible);
  // After switching to watch mode, the re-added tray icon shows the watch icon.
  program.Execute(Command::WatchSwitch);
  program.OnTaskbarCreated();  // the shell restarted: the icon comes back as it was
  EXPECT_EQ(view.trayAdds, 2);
  EXPECT_EQ(view.trayIcon, "RUN");
}

// ---- Test runs ----

TEST_F(ProgramTest, TestRunMinimisesShowsTheClockAndARestoreByHandStopsIt) {
  // Two three-second beeps, so the run is still playing when the user restores after one second.
  store.values[{"SecOption", "LastFile"}] =
      WriteMacro("t.qxd", {"Slow"}, {{{EventKind::Beep, 30}, {EventKind::Beep, 30}}});
  Start();
  SelectGroup(0);
  program.Execute(Command::TestRun);
  EXPECT_TRUE(view.minimized);
  // The caption shows the run's elapsed time, "0:0:0" at the start and "0:0:1" after 1000 ms.
  EXPECT_EQ(Caption(), "0:0:0");
  EXPECT_TRUE(TimerOn(ProgramTimer::Run));
  EXPECT_FALSE(program.Enabled(Command::TestRun));
  Advance(1000);
  EXPECT_EQ(Caption(), "0:0:1");
  // A restore by hand ends the run, stops the Run timer and brings back the normal title and
  // caption.
  view.UserRestores();
  EXPECT_FALSE(program.player().running());
  EXPECT_FALSE(TimerOn(ProgramTimer::Run));
  EXPECT_EQ(program.applicationTitle(), "Quorvandelix Ver2.19");
  EXPECT_EQ(Caption(), kEditing);
  Advance(5000);  // the run does not go on after the restore
  EXPECT_TRUE(desk.trace.empty());
}

// Minimising for a run or a recording hands the foreground to the frontmost window that is not
// ours and not minimised; a second start during a run or a recording only flashes the window.
TEST_F(ProgramTest, MinimisingHandsTheForegroundOnAndASecondStartDuringARunOnlyFlashes) {
  store.values[{"SecOption", "LastFile"}] =
      WriteMacro("t.qxd", {"Slow"}, {{{EventKind::Beep, 30}}});
  // The program's own window and the minimised one are passed over, so the foreground goes to
  // Memo.
  desk.AddWindow({.title = "Mine", .own = true});
  desk.AddWindow({.title = "Small", .minimized = true});
  Hwnd pad = desk.AddWindow({.title = "Memo"});
  Start();
  // With no run going, a second start brings the window to the front.
  program.OnSecondStart();
  EXPECT_EQ(view.broughtToFront, 1);
  SelectGroup(0);
  program.Execute(Command::TestRun);
  EXPECT_EQ(view.handedTo, pad);
  // During the run a second start only flashes the window, and broughtToFront stays at 1.
  program.OnSecondStart();
  EXPECT_EQ(view.flashes, 1);
  EXPECT_EQ(view.broughtToFront, 1);
  view.UserRestores();

  // handedTo is cleared so that the recording's hand-over is checked on its own.
  view.handedTo = 0;
  program.Execute(Command::Record);
  EXPECT_EQ(view.handedTo, pad);
  program.OnSecondStart();
  EXPECT_EQ(view.flashes, 2);
}

TEST_F(ProgramTest, EveryEndOfATestRunRestoresTheWindowAndTheTitle) {
  struct Case {
    const char* name;
    std::vector<Ev> events;
    int key;  // held from the start, 0 none
  };
  const Case cases[] = {
      {"end of group", {{EventKind::Beep, 1}}, 0},
      {"EndOperation", {{EventKind::EndOperation, 1}, {EventKind::Beep, 50}}, 0},
      {"stop key", {{EventKind::Beep, 50}}, 122},
      {"emergency stop", {{EventKind::Beep, 50}}, 123},
  };
  // Each run must end within 1.5 s: a one-tenth-second beep ends the group, EndOperation ends it
  // before a five-second beep, and a held 122 or 123 stops a five-second beep; every case ends in
  // edit mode with the window restored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program t;
    t.store.values[{"SecOption", "LastFile"}] = t.WriteMacro("e.qxd", {"G"}, {c.events});
    t.Start();
    t.SelectGroup(0);
    t.program.Execute(Command::TestRun);
    ASSERT_TRUE(t.view.minimized);
    if (c.key) t.desk.keysDown.insert(c.key);
    t.Advance(1500);
    EXPECT_FALSE(t.view.minimized);
    EXPECT_FALSE(t.program.player().running());
    EXPECT_FALSE(t.TimerOn(ProgramTimer::Run));
    EXPECT_EQ(t.Caption(), kEditing);
    EXPECT_TRUE(t.program.watcher().editMode());
  }
}

TEST_F(ProgramTest, GroupCallEnablingDuringARunChangesTheTreeImage) {
  // A GroupCall with wait 1; its options are set in the saved file below.
  Ev disable{EventKind::GroupCall, 1};
  store.values[{"SecOption", "LastFile"}] =
      WriteMacro("g.qxd", {"Caller", "Target"}, {{disable}, {{EventKind::Beep, 1}}});
  // GroupCall option1 1 disables option2's group: set the fields in the stored file.
  MacroDocument doc;
  // Mode 0 reads back the file WriteMacro wrote, so that the call's options can be set.
  ASSERT_TRUE(FileSaveOpen(doc, 0, Path("g.qxd")).ok());
  doc.edit.count = 0;
  LoadGroup(doc, 0);
  doc.edit.slots[0].params[0].option1 = 1;
  doc.edit.slots[0].params[0].option2 = 1;
  StoreGroup(doc, 0);
  // Every group is stored enabled, so the run's change to group 1 is the only one.
  for (Group& g : doc.groups) g.enabled = 1;
  ASSERT_TRUE(FileSaveOpen(doc, 1, Path("g.qxd")).ok());
  Start();
  // The image of group 1's node while it is enabled, taken before the run.
  const int enabledImage = GroupNodeImage(main.model().doc().groups[1]);
  SelectGroup(0);
  // The tree build count before the run, to show that the run rebuilt the tree.
  const int builds = view.treeBuilds;
  program.Execute(Command::TestRun);
  Advance(500);
  EXPECT_EQ(main.model().doc().runEnabled[1], 0);
  EXPECT_GT(view.treeBuilds, builds);
  // Node 2 of the rebuilt tree is group 1, since node 1 holds the first group; its image now
  // differs from the enabled one and matches the image computed from group 1 after the run.
  const auto tree = BuildGroupTree(main.model().doc());
  EXPECT_NE(tree.at(2).image, enabledImage);
  EXPECT_EQ(tree.at(2).image, GroupNodeImage(main.model().doc().groups[1]));
}

TEST_F(ProgramTest, DataEventsDuringARunRefreshTheShownVariableLines) {
  store.values[{"SecOption", "LastFile"}] =
      WriteMacro("d.qxd", {"Count"}, {{{EventKind::Data, 5}, {EventKind::Beep, 20}}});
  // Data: number variable 1 += 1.
  MacroDocument doc;
  ASSERT_TRUE(FileSaveOpen(doc, 0, Path("d.qxd")).ok());
  LoadGroup(doc, 0);
  doc.edit.slots[0].params[0].x = 1;
  doc.edit.slots[0].params[0].option2 = 1;
  StoreGroup(doc, 0);
  ASSERT_TRUE(FileSaveOpen(doc, 1, Path("d.qxd")).ok());
  Start();
  SelectGroup(0);
  program.Execute(Command::TestRun);
  // The number category is shown while the run goes on, so its first listed line can be compared
  // before and after.
  main.TreeSelect(main.model().CategoryNode(0));  // the numbers shown meanwhile
  const std::string before = view.listTexts.at(0);
  Advance(1000);
  EXPECT_EQ(main.model().variables().numbers[0], 1);
  // Number 1 became 1 and the shown line changed with it, without the test refreshing the view.
  EXPECT_NE(view.listTexts.at(0), before);
}

// ---- Recording ----

TEST_F(ProgramTest, RecordingInsertsTheEventsAtTheSelectionOnRestore) {
  store.values[{"SecOption", "LastFile"}] =
      WriteMacro("r.qxd", {"Rec"}, {{{EventKind::Beep, 1}, {EventKind::Beep, 2}}});
  Start();
  SelectGroup(0);
  main.ListSelect({1});
  // Record installs the hook, minimises the window, sets the recording caption and starts the
  // Record timer.
  program.Execute(Command::Record);
  EXPECT_TRUE(view.hookInstalled);
  EXPECT_TRUE(view.minimized);
  EXPECT_EQ(Caption(), "記録中");
  EXPECT_TRUE(TimerOn(ProgramTimer::Record));
  EXPECT_FALSE(program.Enabled(Command::Record));
  Advance(300);
  // Button down and up at 40, 50 with 100 ms between them, then the keys A, B and C.
  program.OnHookMessage(hookmsg::LButtonDown, PackPosition(40, 50));
  Advance(100);
  program.OnHookMessage(hookmsg::LButtonUp, PackPosition(40, 50));
  for (int vk : {'A', 'B', 'C'}) program.OnHookMessage(hookmsg::KeyDown, vk);
  Advance(200);
  desk.keysDown.insert(122);  // F11 ends the recording
  Advance(100);
  EXPECT_FALSE(view.minimized);
  EXPECT_FALSE(view.hookInstalled);
  EXPECT_FALSE(TimerOn(ProgramTimer::Record));
  EXPECT_EQ(Caption(), kEditing);
  EXPECT_EQ(view.listTexts, (std::vector<std::string>{"警告音", "左ｸﾘｯｸ", "ｷｰ入力", "警告音"}));
  const Event& click = main.model().doc().edit.slots[1];
  EXPECT_EQ(click.params[0].x, 40);
  EXPECT_EQ(click.params[0].y, 50);
  EXPECT_EQ(main.model().doc().edit.slots[2].params[0].text.str(), "abc");
  EXPECT_EQ(view.selectedLines, (LineSelection{1}));
  EXPECT_TRUE(main.model().modified());
  EXPECT_EQ(view.status[1], "変更あり");
}

TEST_F(ProgramTest, ARecordingThatDoesNotFitIsReportedAndLeavesTheDocumentUnmodified) {
  // Ninety-nine events leave one free slot, while the click and the keys make two entries.
  const std::vector<Ev> full(99, Ev{EventKind::Beep, 1});
  store.values[{"SecOption", "LastFile"}] = WriteMacro("full.qxd", {"Full"}, {full});
  Start();
  SelectGroup(0);
  program.Execute(Command::Record);
  Advance(300);
  program.OnHookMessage(hookmsg::LButtonDown, PackPosition(40, 50));
  Advance(100);
  program.OnHookMessage(hookmsg::LButtonUp, PackPosition(40, 50));
  program.OnHookMessage(hookmsg::KeyDown, 'A');
  Advance(200);
  desk.keysDown.insert(122);  // F11 ends the recording: two entries for one free slot
  Advance(100);
  EXPECT_FALSE(view.minimized);
  // The list keeps its 99 lines, the document stays unmodified, and a single message reports that
  // nothing was added.
  EXPECT_EQ(view.listTexts.size(), 99u);
  EXPECT_FALSE(main.model().modified());
  EXPECT_EQ(view.status[1], "");
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0],
            "記録したｲﾍﾞﾝﾄはｸﾞﾙｰﾌﾟのｲﾍﾞﾝﾄ数が100を超えるため追加できませんでした");
}

// ---- Files, variables, dialogs ----

// The document did not change, so its unsaved edits stay marked; the variables are cleared.
TEST_F(ProgramTest, OpenOfARefusedFileClearsVariablesAndKeepsTheModifiedFlag) {
  Start();
  // A file whose content is not a macro document.
  std::ofstream(Path("bad.qxd"), std::ios::binary) << "not a macro file at all";
  main.model().variables().numbers[3] = 8;
  main.model().MarkDirty();
  view.answers = {Answer::No};  // the save question
  view.openPaths = {Path("bad.qxd")};
  program.Execute(Command::Open);
  // One error message, the variables cleared, the modified flag and status kept, the tree still
  // showing the new group and LastFile not written.
  EXPECT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(main.model().variables().numbers[3], 0);
  EXPECT_TRUE(main.model().modified());
  EXPECT_EQ(view.status[1], "変更あり");
  EXPECT_EQ(view.treeTexts.at(1), "新規ｸﾞﾙｰﾌﾟ1");
  EXPECT_FALSE(store.values.count({"SecOption", "LastFile"}));
}

TEST_F(ProgramTest, OpenAndSaveWriteLastFileAndClearTheModifiedStatus) {
  Start();
  // Opening writes the file's path to LastFile; after AddGroup marks a change, SaveAs writes the
  // new path.
  const std::string other = WriteMacro("other.qxd", {"Other"});
  view.openPaths = {other};
  program.Execute(Command::Open);
  EXPECT_EQ((store.values[{"SecOption", "LastFile"}]), other);
  main.Execute(Command::AddGroup);
  EXPECT_EQ(view.status[1], "変更あり");
  view.savePaths = {Path("saved.qxd")};
  program.Execute(Command::SaveAs);
  EXPECT_EQ((store.values[{"SecOption", "LastFile"}]), Path("saved.qxd"));
  EXPECT_EQ(view.status[1], "指摘なし");  // "変更あり" gives way to the check's count
}

// The reset asks first, and a No leaves number 1 at 12; the next call resets it to 0 and the
// listed line changes.
TEST_F(ProgramTest, VariableResetAsksAndRefreshesTheShownCategory) {
  Start();
  main.TreeSelect(main.model().CategoryNode(0));
  main.model().variables().numbers[0] = 12;
  main.Refresh();
  const std::string before = view.listTexts.at(0);
  view.answers = {Answer::No};
  program.Execute(Command::ResetVariables);
  EXPECT_EQ(view.questions.back(), "記録している変数ﾃﾞｰﾀを初期化しますか？");
  EXPECT_EQ(main.model().variables().numbers[0], 12);
  program.Execute(Command::ResetVariables);
  EXPECT_EQ(main.model().variables().numbers[0], 0);
  EXPECT_NE(view.listTexts.at(0), before);
}

TEST_F(ProgramTest, OptionsOkAppliesTheNewKeysAndWaitCancelChangesNothing) {
  Start();
  // The same edits are made in both dialogs: with optionsOk false they are dropped, and with true
  // the emergency stop 2123 reaches the watcher, the player and the shortcuts, 25 becomes the
  // default wait and key recording is turned off.
  view.editOptions = [](Settings& s) {
    s.times = 25;
    s.shortcuts.codes[EditShortcutEntry(kScEmergencyStop)] = 2123;
    s.record.keys = false;
  };
  program.Execute(Command::Options);  // cancelled
  EXPECT_EQ(program.watcher().emergencyStopKey, 123);
  view.optionsOk = true;
  program.Execute(Command::Options);
  EXPECT_EQ(program.watcher().emergencyStopKey, 2123);
  EXPECT_EQ(program.player().options.emergencyStopKey, 2123);
  EXPECT_EQ(view.shortcuts.edit(kScEmergencyStop), 2123);
  EXPECT_EQ(main.model().defaultWait(), 25);
  EXPECT_FALSE(program.recorder().options.keys);
}

// ---- Closing ----

TEST_F(ProgramTest, TheGroupFileIsWrittenByTheProgramAndAFailureIsReported) {
  Start();
  SelectGroup(0);
  const std::size_t before = view.messages.size();
  // Cancelled: nothing written, nothing said.
  program.Execute(Command::SaveGroup);
  EXPECT_EQ(view.groupDialogs, 1);
  EXPECT_EQ(view.messages.size(), before);

  GroupFileRequest request;
  // stopWindow off in the request is read back as 0 from the written file.
  request.options.stopWindow = false;
  request.path = Path("one.qgd");
  view.groupFile = request;
  program.Execute(Command::SaveGroup);
  GroupFile read;
  EXPECT_TRUE(ReadGroupFile(request.path, read).ok());
  EXPECT_EQ(read.stopWindow, 0);
  EXPECT_EQ(view.messages.size(), before);

  // A folder that does not exist: the export's own message, as an error.
  view.groupFile->path = Path("missing/two.qgd");
  program.Execute(Command::SaveGroup);
  // Exactly one message, which is not empty, and no folder is created.
  ASSERT_EQ(view.messages.size(), before + 1);
  EXPECT_FALSE(view.messages.back().empty());
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(ProgramTest, CloseSequenceWithAndWithoutModifications) {
  struct Case {
    const char* name;
    bool modified;
    std::vector<Answer> answers;
    bool closes;
    std::vector<std::string> questions;
  };
  const std::string exitQ = "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？";
  const std::string saveQ = "ﾃﾞｰﾀが変更されています。保存しますか？";
  const Case cases[] = {
      {"unmodified, Yes", false, {Answer::Yes}, true, {exitQ}},
      {"unmodified, No", false, {Answer::No}, false, {exitQ}},
      {"modified, Yes then No", true, {Answer::Yes, Answer::No}, true, {exitQ, saveQ}},
      {"modified, Yes then Cancel", true, {Answer::Yes, Answer::Cancel}, false, {exitQ, saveQ}},
      {"modified, save dialog cancelled", true, {Answer::Yes, Answer::Yes}, false, {exitQ, saveQ}},
  };
  // Each case starts in watch mode and hides the window, so a close stores WatchModes "0" and
  // FormVisible "0"; the store is emptied first, so every value counted afterwards was written by
  // the close. A close destroys the window, removes the tray icon, writes the variable backup and
  // stops the Watch timer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program t;
    t.store.values[{"SecOption", "WatchModes"}] = "0";
    t.Start();
    t.program.Execute(Command::Hide);
    if (c.modified) t.main.model().MarkDirty();
    t.store.values.clear();
    t.view.answers.assign(c.answers.begin(), c.answers.end());
    t.view.questions.clear();
    t.program.Execute(Command::Exit);
    EXPECT_EQ(t.view.questions, c.questions);
    EXPECT_EQ(t.view.destroyed, c.closes);
    EXPECT_EQ(t.view.trayDeletes, c.closes ? 1 : 0);
    EXPECT_EQ(t.store.values.count({"SecOption", "WinTop"}), c.closes ? 1u : 0u);
    EXPECT_EQ(fs::exists(t.Folder() + "QvpSys.sdf"), c.closes);
    if (!c.closes) continue;
    // The window place comes from Place: top 34 and left 12.
    EXPECT_EQ((t.store.values[{"SecOption", "WinTop"}]), "34");
    EXPECT_EQ((t.store.values[{"SecOption", "WinLeft"}]), "12");
    EXPECT_EQ((t.store.values[{"SecOption", "WatchModes"}]), "0");
    EXPECT_EQ((t.store.values[{"SecOption", "FormVisible"}]), "0");
    EXPECT_FALSE(t.TimerOn(ProgramTimer::Watch));
  }
}

TEST_F(ProgramTest, LoggingOffOffersToSaveAModifiedDocumentAndCancelRefusesIt) {
  const std::string saveQ = "ﾃﾞｰﾀが変更されています。保存しますか？";
  Start();
  view.questions.clear();
  // An unmodified document lets the session end without asking.
  EXPECT_TRUE(program.QueryEndSession());  // nothing to lose: no question
  EXPECT_TRUE(view.questions.empty());
  main.model().MarkDirty();
  // Cancel at the save question refuses the end; a Yes followed by a cancelled save dialog refuses
  // it as well and keeps the document modified.
  view.answers = {Answer::Cancel};
  EXPECT_FALSE(program.QueryEndSession());
  view.answers = {Answer::Yes};
  view.savePaths = {std::nullopt};  // the save dialog cancelled
  EXPECT_FALSE(program.QueryEndSession());
  EXPECT_EQ(view.questions, (std::vector<std::string>{saveQ, saveQ}));
  EXPECT_TRUE(main.model().modified());
  view.answers = {Answer::Yes};
  view.savePaths = {Path("kept.qxd")};
  // A Yes with a path saves the file and lets the session end.
  EXPECT_TRUE(program.QueryEndSession());
  EXPECT_TRUE(fs::exists(Path("kept.qxd")));
  EXPECT_FALSE(view.destroyed);  // the session's end, not this question, closes the window
}

TEST_F(ProgramTest, ClosingDuringARecordingRemovesTheHook) {
  // Shutdown during a recording removes the hook, stops the Record timer and deletes the tray
  // icon.
  Start();
  SelectGroup(0);
  program.Execute(Command::Record);
  ASSERT_TRUE(view.hookInstalled);
  program.Shutdown();
  EXPECT_FALSE(view.hookInstalled);
  EXPECT_FALSE(TimerOn(ProgramTimer::Record));
  EXPECT_EQ(view.trayDeletes, 1);
}

}  // namespace
}  // namespace qv::test
