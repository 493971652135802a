// What the player engine asks of the program that owns a run (main program, standalone
// player, dry run) and of the watcher. The engine decides; these carry the decisions out on
// the owner's window, timers and document.
#pragma once

#include <string>

#include "platform/platform.h"

namespace qv {

struct RunBuffer;

// Why a run ended, as the owner and the watcher are told.
enum class RunEnd {
  EndOfGroup,      // the group at depth 0 passed its last event
  EndOperation,    // an EndOperation event
  HandOver,        // a GroupCall hand-over to a missing or empty group
  StopKey,         // the manual-stop key (the standalone player's single stop key)
  EmergencyStop,   // the emergency-stop key
  StopConditions,  // the watched group's stop conditions held (watch runs only)
  Restored,        // the owner stopped the run (the user restored the main window, ...)
};

// The run's owner.
class RunHost {
 public:
  virtual ~RunHost() = default;

  // ---- The groups (the standalone player has only the group of its file) ----
  // Events of group g, or -1 when g is not a group.
  virtual int GroupEventCount(int g) = 0;
  // Loads group g into the run copy (RunDatSet).
  virtual void LoadGroup(int g, RunBuffer& out) = 0;
  // A GroupCall enabling (1) or disabling (0) group g: the document's enabled flag and its
  // runEnabled copy, the tree node's image and, in edit mode, the group panel's radio buttons.
  virtual void SetGroupEnabled(int g, bool enabled) = 0;

  // ---- The window and the timers ----
  // The application title (the test-run clock "H:M:S"), code page 932.
  virtual void SetApplicationTitle(const std::string& sjis) = 0;
  virtual void MinimizeApplication() = 0;
  // Restores the minimised application at the end of a test run (the engine has already
  // switched its timers off and cleared testRunActive; the title goes back to the program's).
  virtual void RestoreApplication() = 0;
  virtual void SetRunTimer(bool on) = 0;     // RunTimer1, 100 ms
  virtual void SetCursorTimer(bool on) = 0;  // CurTim1, 20 ms
  // The owner of shell operations and message boxes.
  virtual Hwnd MainWindow() { return 0; }

  // ---- Notifications ----
  // A Data event, a window loop or GetText changed entry `entry` of variable type `type`
  // (0 number, 1 text, 2 point, 3 window): refresh the variable view if it shows it.
  virtual void VariableChanged(int /*type*/, int /*entry*/) {}
  // A run ended (timers already off). For a watch run the watcher is told as well.
  virtual void RunEnded(RunEnd /*reason*/) {}
};

// The steps of a watch run the watcher carries out (BstRunStart and its modes 0..5).
enum class WatchStep {
  TimerOn,  // watching starts: the watch timer on
  Restore,  // the window restored by hand: watch timer off, the run stopped
  Start,    // start a run of a group unless one is active
  Restart,  // start a run of another group from inside the running one
  Call,     // call a group from the running one
  Return,   // return from the innermost call
};

// The watcher's side of a watch run. The engine calls these; the watcher implements them.
class WatchHooks {
 public:
  virtual ~WatchHooks() = default;
  // Restart, Call and Return (the watcher calls back into Player::StartWatchRun, CallGroup and
  // ReturnFromCall and sets its caption).
  virtual void RunWatchStep(WatchStep step, int group) = 0;
  // 1 when the stop conditions of the watched group hold.
  virtual int BstRunStops() = 0;
  // A watch run ended: RunTimer1 and CurTim1 are off and watchRunActive is cleared. The watcher
  // turns BstTimer on and sets the caption "[ 監視中 ]" — except for HandOver (no caption
  // change; the hook library's hooks are removed if installed) and EmergencyStop (leave watch
  // mode for edit mode instead).
  virtual void WatchRunEnded(RunEnd reason) = 0;
};

}  // namespace qv
