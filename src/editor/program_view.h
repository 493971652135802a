// What the program controller needs from the main window beyond the editor's view: the
// window's own state (shown, hidden, minimised), its icon and caption, the tray icon, the
// timers, the input hook, the dialogs and the help. The window carries these out; it decides
// nothing. Texts are code-page-932 bytes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "document/group_export.h"
#include "document/model.h"
#include "editor/editor_model.h"
#include "platform/platform.h"
#include "player/player.h"
#include "settings/settings.h"
#include "settings/shortcuts.h"
#include "watcher/modes.h"

namespace qv {

// The main window's timers.
enum class ProgramTimer {
  Run,     // RunTimer1: the player's tick
  Cursor,  // CurTim1: the real-cursor glide
  Watch,   // BstTimer: the watch scheduler
  Record,  // EvnRecT: the recorder
};
inline constexpr int kProgramTimers = 4;
inline constexpr unsigned kRecordTickMs = 100;
// Period of each timer, in ProgramTimer order.
inline constexpr std::array<unsigned, kProgramTimers> kProgramTimerMs = {
    kRunTickMs, kCursorTickMs, kWatchTickMs, kRecordTickMs};

// What the group-file dialog collects: the player's options and where the file goes.
struct GroupFileRequest {
  GroupFileOptions options;
  std::string path;  // code page 932
};

struct WindowPlace {
  int left = 0, top = 0;
};

class ProgramView {
 public:
  virtual ~ProgramView() = default;

  // ---- The window (the first two as in MainView: the window implements them once) ----
  virtual void SetCaption(const std::string& sjis) = 0;
  virtual Answer Ask(const std::string& question, bool withCancel) = 0;
  virtual void SetWindowIcon(const char* resource) = 0;  // "RUN" or "NOTRUN"
  virtual bool WindowVisible() = 0;
  virtual void ShowMainWindow() = 0;  // shown, restored when minimised, in front
  virtual void HideMainWindow() = 0;
  // Minimising and restoring. The window reports every return from the minimised state,
  // by hand or by RestoreWindow, through ProgramController::OnRestored. Minimising gives the
  // foreground to `handTo` (0: none), so the keys of a run or a recording do not go to the
  // minimised window.
  virtual void MinimizeWindow(Hwnd handTo) = 0;
  // A second start of the program: to the foreground, or only a flash of the window.
  virtual void BringToFront() = 0;
  virtual void FlashWindow() = 0;
  virtual void RestoreWindow() = 0;
  virtual WindowPlace Place() = 0;
  // Ends the window once the close questions were answered and the close values written.
  virtual void DestroyMainWindow() = 0;

  // ---- Controls that follow the mode ----
  virtual void ShowWatchSwitch(bool watchMode) = 0;  // MPWatch checked, AllWCls up
  virtual void EnableEditingButtons(bool enabled) = 0;
  virtual void ApplyShortcuts(const ShortcutCodes& codes) = 0;  // SetSC: menus and keys

  // ---- The tray icon ----
  virtual void AddTrayIcon(const std::string& tipSjis, const char* resource) = 0;
  virtual void ModifyTrayIcon(const char* resource) = 0;
  virtual void DeleteTrayIcon() = 0;
  virtual void PopupTrayMenu() = 0;  // MemPop1 at the cursor

  // ---- Timers and the hook ----
  virtual void SetTimer(ProgramTimer timer, bool on) = 0;
  virtual void InstallHook() = 0;  // InstallHookProc with the main window
  virtual void UninstallHook() = 0;
  virtual Hwnd WindowHandle() = 0;

  // ---- Dialogs and help ----
  // The options dialog; on OK it has written the option values and updated `s`.
  virtual bool RunOptionsDialog(Settings& s) = 0;
  // The group-file dialog: the options and the file name the user chose, nothing when
  // cancelled; `stopKey` is its default stop key. The program writes the file.
  virtual std::optional<GroupFileRequest> AskGroupFile(std::int32_t stopKey) = 0;
  virtual void RunVersionDialog() = 0;
  virtual void OpenHelp() = 0;
};

}  // namespace qv
