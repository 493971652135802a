// The main program's flows without a window: start-up and closing, edit and watch mode,
// test runs, recording, the tray, the variable reset and the dialogs. It uses the editor's
// controller for the document and owns the player, the watcher and the recorder, and is their
// host: their requests become calls on the ProgramView.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/main_controller.h"
#include "editor/panel_controller.h"
#include "editor/program_view.h"
#include "platform/platform.h"
#include "player/player.h"
#include "recorder/recorder.h"
#include "settings/file_type.h"
#include "settings/settings.h"
#include "settings/startup.h"
#include "settings/variable_backup.h"
#include "watcher/watcher.h"

namespace qv {

// Where the program runs from and what it was started with.
struct ProgramEnvironment {
  std::string programPath;              // the program file (code page 932)
  std::string programFolder;            // its folder, ending with a separator
  std::vector<std::string> parameters;  // the command line without the program name
  std::string userDataFolder;  // the user's local application data, ending with a separator
};

// The buttons that follow the mode: the five editing buttons, the two file commands and the
// test run. When the mode changes, the view enables each as Enabled says.
std::span<const Command> ModeButtons();

// The tray icon's pop-up menu MemPop1.
enum class TrayItem { Show, Exit };
struct TrayMenuItem {
  TrayItem item;
  int id;               // window command identifier
  const char* name;     // N10, E3
  const char* caption;  // UTF-8
};
std::span<const TrayMenuItem> TrayMenuItems();

class ProgramController : public CursorGlide,
                          private RunHost,
                          private WatchView,
                          private RecorderHost,
                          private RestoreHost,
                          private MainFormSteps {
 public:
  ProgramController(MainController& main, ModeFlag& mode, ProgramView& view, Platform& os,
                    SettingsStore& store, ClassesRegistry& classes);

  // ---- Start-up and closing ----
  // The main window's creation and the start-up document; shows the window when
  // `formVisible`.
  void Start(const ProgramEnvironment& env, bool formVisible);
  // The close request and MExit1/E3: the questions, then the close work. False keeps the
  // program open.
  bool CloseRequested();
  // Windows asks before logging off or shutting down: a modified document is offered for
  // saving (Cancel or a save that does not happen refuses the end). No "exit?" question.
  bool QueryEndSession();
  // What closing writes and removes (also when the window ends without the questions).
  void Shutdown();

  // ---- Commands ----
  // Every window command: the program's own (runs, modes, hiding, dialogs, help) here, the
  // editor's through MainController.
  void Execute(Command c);
  void ExecuteId(int id);
  bool Enabled(Command c) const;
  void OnTrayMenu(TrayItem item);
  // The edit panel's jump button: the player's cursor preview, refused while a run is active.
  void GlideCursor(Point to) override;

  // ---- What the window reports ----
  void OnTimer(ProgramTimer t);
  void OnRestored();  // the window left the minimised state (AppRestore)
  // SC_RESTORE arrived: during a test run the step timer goes off at once.
  void OnRestoreCommand();
  void OnTrayCallback(std::intptr_t lParam);
  void OnTaskbarCreated();  // the task bar was re-created: the tray icon is added again
  // The program was started again: the window comes to the front, except during a run or a
  // recording, where it only flashes (the foreground stays with the macro's windows).
  void OnSecondStart();
  void OnHookMessage(std::uint32_t captured, std::intptr_t lParam);

  // ---- State ----
  MainController& main() { return main_; }
  Player& player() { return player_; }
  Watcher& watcher() { return watcher_; }
  Recorder& recorder() { return recorder_; }
  const Settings& settings() const { return settings_; }
  bool timerOn(ProgramTimer t) const { return timers_[static_cast<int>(t)]; }
  const std::string& applicationTitle() const { return appTitle_; }
  const std::string& caption() const { return shownCaption_; }
  bool trayAdded() const { return trayAdded_; }
  VariableBackupPlaces backupPlaces() const;

 private:
  // RunHost
  int GroupEventCount(int g) override;
  void LoadGroup(int g, RunBuffer& out) override;
  void SetGroupEnabled(int g, bool enabled) override;
  void SetApplicationTitle(const std::string& sjis) override;
  void MinimizeApplication() override;
  void RestoreApplication() override;
  void SetRunTimer(bool on) override;
  void SetCursorTimer(bool on) override;
  Hwnd MainWindow() override;
  void VariableChanged(int type, int entry) override;
  // WatchView
  void SetWatchTimer(bool on) override;
  void SetCaption(const std::string& sjis) override;
  void SetIcon(const char* resource) override;
  void ShowWatchSwitch(bool watchMode) override;
  void EnableEditingButtons(bool enabled) override;
  void StoreEditedGroup() override;
  void EmptyEditPanel() override;
  void ShowSelectionInPanel() override;
  void ShowMainWindow() override;
  void UninstallHookIfInstalled() override;
  // RecorderHost
  void InstallHook() override;
  void UninstallHook() override;
  void SetRecordTimer(bool on) override;
  // RestoreHost
  bool EditMode() override;
  bool TestRunActive() override;
  bool RunTimerOn() override;
  void StopTestRun() override;
  std::string ApplicationTitle() override;
  EditBuffer& Edit() override;
  std::vector<int> SelectedEventRows() override;
  void ShowRecordedEvents(int row) override;
  // MainFormSteps
  void ClearVariables() override;
  void EnterWatchModeAtStart() override;
  void ApplyShortcuts(const ShortcutCodes& codes) override;
  void ReadVariableBackup() override;
  void RegisterFileType() override;
  void SizeMainWindow(int width, int height) override;
  void EmptyDocument() override;

  void ApplySettings();
  void OpenStartupDocument();
  void TestRun();
  void Record();
  void ResetVariables();
  void Options();
  void SaveGroup();
  void ShowCaption();
  void Timer(ProgramTimer t, bool on);

  MainController& main_;
  ModeFlag& mode_;
  ProgramView& view_;
  Platform& os_;
  SettingsStore& store_;
  ClassesRegistry& classes_;
  Player player_;
  Watcher watcher_;
  Recorder recorder_;

  ProgramEnvironment env_;
  Settings settings_;
  bool timers_[kProgramTimers] = {};
  std::string appTitle_;     // the application title: the run clock, "記録中" or the program's
  std::string modeCaption_;  // the caption of the mode
  std::string shownCaption_;
  bool trayAdded_ = false;
  const char* icon_ = "NOTRUN";
  bool shutDown_ = false;
  int eventsBeforeRecording_ = 0;  // the open group's event count when a recording started
};

}  // namespace qv
