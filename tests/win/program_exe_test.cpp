// The real Quorvandelix.exe as a user meets it, from another process: one instance only, the
// mode switch (caption, check mark), the tray icon's callback, a test run that creates a folder
// (minimised meanwhile, restored and its caption back afterwards), the close values in the
// registry, the variable backup in a read-only program folder, and pictures of the window in
// each mode.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "document/variable_file.h"
#include "program_exe_util.h"
// windows.h after the core headers.
#include "notepad_util.h"

namespace qvtest {
namespace {

TEST(ProgramExeTest, SecondStartLeavesOneWindowAndModeSwitchChangesCaptionAndButtons) {
  ProgramExe p(FolderMacro("C:\\", "unused"));
  ASSERT_TRUE(p.main);
  EXPECT_EQ(Caption(p.main), kEditing);
  Process second(ExePath(), L"");
  EXPECT_EQ(second.Wait(10000), 0);
  EXPECT_EQ(CountMainWindows(), 1);

  // The caption changes first, inside the same command: wait for the buttons as well. (The
  // check mark is looked at in-process: menus cannot be read from another process here.)
  HWND addGroup = GetDlgItem(p.main, qv::CommandId(qv::Command::AddGroup));
  p.Command(qv::Command::WatchSwitch);
  EXPECT_TRUE(WaitFor([&] { return Caption(p.main) == kWatching && !IsWindowEnabled(addGroup); }));
  p.Command(qv::Command::WatchSwitch);
  EXPECT_TRUE(WaitFor([&] { return Caption(p.main) == kEditing && IsWindowEnabled(addGroup); }));
}

// A running player's window class differs from the editor's only in case (and the system keeps
// one spelling for both): the editor still starts beside it, the player goes on, and a second
// start of the editor still finds the first.
TEST(ProgramExeTest, StartsBesideARunningPlayer) {
  TempDir tmp;
  std::filesystem::path busy = PlacePlayer(tmp.path(), L"Busy");
  ASSERT_TRUE(WriteGroup(busy, MakeGroupFile({{qv::EventKind::Beep, 600}})));
  Process player(busy.wstring(), L"");
  ASSERT_TRUE(WaitFor([&] { return WindowOfProcess(player.pid(), L"TQvdxMf", true) != nullptr; }));
  ProgramExe p(FolderMacro("C:\\", "unused"));
  ASSERT_TRUE(p.main);
  EXPECT_EQ(Caption(p.main), kEditing);
  EXPECT_EQ(p.exe->Wait(300), -1);
  EXPECT_EQ(player.Wait(0), -1);
  Process second(ExePath(), L"");
  EXPECT_EQ(second.Wait(10000), 0);
  EXPECT_EQ(CountMainWindows(), 1);
}

TEST(ProgramExeTest, TrayCallbackTogglesTheWindow) {
  ProgramExe p(FolderMacro("C:\\", "unused"));
  ASSERT_TRUE(p.main);
  constexpr UINT kTrayCallback = WM_USER + 109;
  PostMessageW(p.main, kTrayCallback, 1, WM_LBUTTONDOWN);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(p.main); }));
  PostMessageW(p.main, kTrayCallback, 1, WM_LBUTTONDOWN);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(p.main) != FALSE; }));
  p.Command(qv::Command::Hide);  // H1
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(p.main); }));
  PostMessageW(p.main, kTrayCallback, 1, WM_LBUTTONDOWN);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(p.main) != FALSE; }));
}

TEST(ProgramExeTest, TestRunMinimisesCreatesTheFolderAndRestoresTheCaption) {
  TempDir target;
  ProgramExe p(FolderMacro(Sj(target.path()), "made"));
  ASSERT_TRUE(p.main);
  p.SelectFirstGroup();
  p.Command(qv::Command::TestRun);
  EXPECT_TRUE(WaitFor([&] { return IsIconic(p.main) != FALSE; }, 3000));
  EXPECT_TRUE(WaitFor([&] { return Caption(p.main) == "0:0:1"; }, 3000));
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::is_directory(target.path() / "made"); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(p.main); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return Caption(p.main) == kEditing; }, 3000));
}

TEST(ProgramExeTest, RestoringByHandStopsATestRun) {
  TempDir target;
  qv::MacroDocument doc = FolderMacro(Sj(target.path()), "late");
  ProgramExe p(doc);
  ASSERT_TRUE(p.main);
  p.SelectFirstGroup();
  p.Command(qv::Command::TestRun);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(p.main) != FALSE; }, 3000));
  PostMessageW(p.main, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(p.main) && Caption(p.main) == kEditing; }, 3000));
  WaitFor([] { return false; }, 1500);  // past the folder's second
  EXPECT_FALSE(std::filesystem::exists(target.path() / "late"));
}

TEST(ProgramExeTest, CloseAnsweredNoGoesOnYesWritesTheCloseValues) {
  ProgramExe p(FolderMacro("C:\\", "unused"));
  ASSERT_TRUE(p.main);
  p.Command(qv::Command::WatchSwitch);
  ASSERT_TRUE(WaitFor([&] { return Caption(p.main) == kWatching; }));
  RECT r;
  GetWindowRect(p.main, &r);
  PostMessageW(p.main, WM_CLOSE, 0, 0);
  EXPECT_EQ(AnswerBox(p.exe->pid(), IDNO), "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？");
  EXPECT_EQ(p.exe->Wait(500), -1);  // No: the program goes on
  EXPECT_EQ(ReadSetting(L"WatchModes"), L"(missing)");
  PostMessageW(p.main, WM_CLOSE, 0, 0);
  EXPECT_EQ(AnswerBox(p.exe->pid(), IDYES), "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？");
  ASSERT_EQ(p.exe->Wait(10000), 0);
  EXPECT_EQ(ReadSetting(L"WatchModes"), L"0");
  EXPECT_EQ(ReadSetting(L"FormVisible"), L"1");
  EXPECT_EQ(ReadSetting(L"WinLeft"), std::to_wstring(r.left));
  EXPECT_EQ(ReadSetting(L"WinTop"), std::to_wstring(r.top));
  EXPECT_EQ(ReadSetting(L"LastFile"), p.file);
  HKEY key;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\.qxd", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(ProgramExeTest, F10RecordsClicksAndKeysInNotepadInsertedOnRestore) {
  qv::MacroDocument doc = FolderMacro("C:\\", "unused");
  ProgramExe p(doc, {{L"RecMov", L"0"}});  // cursor rests depend on timing
  ASSERT_TRUE(p.main);
  p.SelectFirstGroup();
  Notepad pad;
  ASSERT_TRUE(pad.window);

  SetForegroundWindow(p.main);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == p.main; }));
  PressKeys({VK_F10});
  ReleaseKeys({VK_F10});
  ASSERT_TRUE(WaitFor([&] { return IsIconic(p.main) && Caption(p.main) == "記録中"; }));

  pad.PointAtMiddle();
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  WaitFor([] { return false; }, 300);
  for (BYTE vk : {BYTE('A'), BYTE('B'), BYTE('C')}) {
    PressKeys({vk});
    ReleaseKeys({vk});
  }
  WaitFor([] { return false; }, 500);
  // Restoring the window by hand ends the recording and inserts the events.
  PostMessageW(p.main, WM_SYSCOMMAND, SC_RESTORE, 0);
  HWND list = GetDlgItem(p.main, qv::ui::kIdList);
  ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 4; }));
  EXPECT_EQ(Caption(p.main), kEditing);

  p.Command(qv::Command::Save);  // to the open file, no question
  qv::MacroDocument saved;
  ASSERT_TRUE(WaitFor([&] {
    return qv::FileSaveOpen(saved, 0, qv::SjisFromWide(p.file)).ok() &&
           saved.groups[0].eventCount == 4;
  }));
  qv::LoadGroup(saved, 0);
  EXPECT_EQ(saved.edit.slots[2].kind, static_cast<std::uint8_t>(qv::EventKind::LeftClick));
  EXPECT_EQ(saved.edit.slots[3].kind, static_cast<std::uint8_t>(qv::EventKind::KeyInput));
  EXPECT_EQ(saved.edit.slots[3].params[0].text.str(), "abc");
}

TEST(ProgramExeTest, WatchModeStartsAGroupWhenItsWindowAppearsAndF12ReturnsToEditing) {
  TempDir target;
  const std::wstring title = UniqueTitle(L"QvWatchTarget");
  qv::MacroDocument doc = FolderMacro(Sj(target.path()), "watched");
  qv::Condition& when = doc.groups[0].startConditions[0];
  when.category = 4;  // a window
  when.detail = 0;    // exists
  when.option4 = 1;   // by the same title
  when.text.set(qv::SjisFromWide(title));
  doc.runEnabled[0] = 1;
  ProgramExe p(doc, {{L"WatchModes", L"0"}});
  ASSERT_TRUE(p.main);
  EXPECT_EQ(Caption(p.main), kWatching);
  WaitFor([] { return false; }, 600);
  EXPECT_FALSE(std::filesystem::exists(target.path() / "watched"));

  Process window(ProgramDir() + L"testwin.exe", L"\"" + title + L"\"");
  EXPECT_TRUE(WaitFor([&] { return Caption(p.main) == "Quorvandelix Ver2.19  [ 実行中 ]"; }));
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::is_directory(target.path() / "watched"); }));
  PressKeys({VK_F12});
  EXPECT_TRUE(WaitFor([&] { return Caption(p.main) == kEditing; }));
  ReleaseKeys({VK_F12});
  EXPECT_TRUE(IsWindowVisible(p.main));
}

// ---- The variable backup when the program's folder cannot be written ----
// scripts/wine-readonly-folder.sh puts a copy of the program in a folder mounted read-only
// and names it (with a trailing separator) in QV_READONLY_PROGRAM_DIR; skipped without it.

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(value, n) : std::wstring();
}

// %LOCALAPPDATA% for the programs started meanwhile; the old value comes back afterwards.
struct LocalAppData {
  std::wstring old = Environment(L"LOCALAPPDATA");
  explicit LocalAppData(const std::wstring& folder) {
    SetEnvironmentVariableW(L"LOCALAPPDATA", folder.c_str());
  }
  ~LocalAppData() { SetEnvironmentVariableW(L"LOCALAPPDATA", old.empty() ? nullptr : old.c_str()); }
};

// Starts the program in `folder` with `args` and closes it with Yes to the close question;
// returns the text of a message box shown after that ("" when the program ended without one),
// of which a picture goes to `picture` when one is named.
std::string StartAndClose(const std::wstring& folder, const std::wstring& args,
                          const std::string& picture = "") {
  Process exe(folder + L"Quorvandelix.exe", args);
  EXPECT_TRUE(exe.started());
  HWND main = nullptr;
  EXPECT_TRUE(
      WaitFor([&] { return (main = FindWindowW(L"TQvdxMF", nullptr)) && IsWindowVisible(main); }));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(AnswerBox(exe.pid(), IDYES), "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？");
  std::string message;
  if (exe.Wait(3000) != 0) {
    HWND box = WindowOfProcess(exe.pid(), L"#32770");
    if (box && !picture.empty()) {
      Settle(box);
      EXPECT_TRUE(WriteWindowBmp(box, picture));
    }
    message = AnswerBox(exe.pid(), IDOK);
  }
  EXPECT_EQ(exe.Wait(10000), 0);
  return message;
}

TEST(ReadOnlyProgramFolder, TheVariablesGoToTheUserFolderAndComeBackAtTheNextStart) {
  const std::wstring folder = Environment(L"QV_READONLY_PROGRAM_DIR");
  if (folder.empty()) GTEST_SKIP() << "run by scripts/wine-readonly-folder.sh";
  RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
  TempDir appdata;
  LocalAppData local(appdata.path().wstring() + L"\\");
  const std::filesystem::path backup = appdata.path() / L"Quorvandelix" / L"QvpSys.sdf";

  EXPECT_EQ(StartAndClose(folder, L"N1-77 S2-keep"), "");
  EXPECT_FALSE(std::filesystem::exists(folder + L"QvpSys.sdf"));
  qv::VariableBlock vars;
  ASSERT_TRUE(qv::ReadVariableFile(Sj(backup), vars).ok());
  EXPECT_EQ(vars.numbers[0], 77);
  EXPECT_EQ(vars.texts[1].str(), "keep");

  // Started without presets, the program reads them back and writes them again at its close.
  // File times read here have whole seconds only: the first file is dated back an hour, so a
  // rewrite within the same second still shows.
  const auto written = std::filesystem::last_write_time(backup) - std::chrono::hours(1);
  std::filesystem::last_write_time(backup, written);
  EXPECT_EQ(StartAndClose(folder, L""), "");
  EXPECT_GT(std::filesystem::last_write_time(backup), written);
  ASSERT_TRUE(qv::ReadVariableFile(Sj(backup), vars).ok());
  EXPECT_EQ(vars.numbers[0], 77);
  EXPECT_EQ(vars.texts[1].str(), "keep");
  RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
}

TEST(ReadOnlyProgramFolder, WithNoPlaceToWriteTheCloseSaysSoAndStillEnds) {
  const std::wstring folder = Environment(L"QV_READONLY_PROGRAM_DIR");
  if (folder.empty()) GTEST_SKIP() << "run by scripts/wine-readonly-folder.sh";
  RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
  LocalAppData local(folder + L"appdata\\");  // inside the read-only folder too
  const std::string message =
      StartAndClose(folder, L"N1-77", QV_BINARY_DIR "/backup_not_saved_message.bmp");
  const std::string expected = "変数ﾃﾞｰﾀを保存できませんでした\n" + Sj(folder) + "QvpSys.sdf\n";
  EXPECT_EQ(message.substr(0, expected.size()), expected);
  EXPECT_NE(message.find("Quorvandelix\\QvpSys.sdf"), std::string::npos) << message;
  EXPECT_EQ(ReadSetting(L"WatchModes"), L"1");  // the close values are written all the same
  EXPECT_EQ(ReadSetting(L"FormVisible"), L"1");
  RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
}

// Pictures for a person: the window in edit mode, in watch mode and during a watch run.
TEST(MainWindowShot, ProgramModes) {
  qv::MacroDocument doc = ExampleDocument("window_tour.json");
  ProgramExe p(doc);
  ASSERT_TRUE(p.main);
  const std::string stem = std::string(QV_BINARY_DIR) + "/main_window_" +
                           std::to_string(GetDpiForWindow(p.main)) + "dpi_mode_";
  p.SelectFirstGroup();
  Settle(p.main);
  EXPECT_TRUE(WriteWindowBmp(p.main, stem + "edit.bmp"));
  p.Command(qv::Command::WatchSwitch);
  ASSERT_TRUE(WaitFor([&] { return Caption(p.main) == kWatching; }));
  Settle(p.main);
  EXPECT_TRUE(WriteWindowBmp(p.main, stem + "watch.bmp"));
  p.Command(qv::Command::TestRun);  // in watch mode: a watch run of the selected group
  if (WaitFor([&] { return Caption(p.main) == "Quorvandelix Ver2.19  [ 実行中 ]"; }, 2000)) {
    Settle(p.main);
    EXPECT_TRUE(WriteWindowBmp(p.main, stem + "watchrun.bmp"));
  }
  keybd_event(VK_F12, 0, 0, 0);
  WaitFor([&] { return Caption(p.main) == kEditing; }, 3000);
  keybd_event(VK_F12, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_EQ(Caption(p.main), kEditing);
}

}  // namespace
}  // namespace qvtest
