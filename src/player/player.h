// The player engine: runs one group event by event on the 100 ms tick RunTimer1 and performs
// every event kind through the platform layer. The same engine serves the main program (test
// and watch runs), the standalone player and the dry run; what differs is told by the options
// and carried out by the RunHost.
#pragma once

#include <cstdint>
#include <string>

#include "document/event_kind.h"
#include "document/model.h"
#include "document/run_buffer.h"
#include "platform/platform.h"
#include "player/run_host.h"
#include "player/run_state.h"
#include "script/key_code.h"

namespace qv {

struct PlayerOptions {
  bool realCursor = false;     // the visible cursor glide
  std::int32_t stopKey = 122;  // manual stop (shortcut code); the standalone player's only key
  std::int32_t emergencyStopKey = 123;  // main program only
  bool standalone = false;              // the standalone player's mode of the engine
};

// Upper bound of instant passes in one tick. A loop whose body holds only instant events
// would otherwise keep one tick going for ever; after this many passes the tick stops and
// the next tick continues where this one left off.
inline constexpr int kMaxInstantPassesPerTick = 1000;
// Timer periods of a run: the player's tick (RunTimer1) and the real-cursor glide (CurTim1).
inline constexpr unsigned kRunTickMs = 100;
inline constexpr unsigned kCursorTickMs = 20;

class Player {
 public:
  Player(Platform& os, RunHost& host, VariableBlock& vars);

  PlayerOptions options;
  void SetWatchHooks(WatchHooks* hooks) { watch_ = hooks; }

  const RunState& state() const { return st_; }
  RunState& state() { return st_; }
  const RunBuffer& buffer() const { return buf_; }
  bool running() const { return st_.testRunActive || st_.watchRunActive; }

  // ---- Starting and stopping ----
  // TestRunStart mode 0: starts a test run of `group`; does nothing for a group without
  // events. (Its modes 1 and 2 are CallGroup and ReturnFromCall below.)
  void StartTestRun(int group);
  // The state changes of a new watch run of `group` (WatchStep Start and Restart; the watcher
  // sets its caption). Enables RunTimer1.
  void StartWatchRun(int group);
  // Group call and return, shared by test and watch runs.
  void CallGroup(int group);
  void ReturnFromCall();
  // The standalone player's one run of the group in `run`; `group` is the number its events
  // are traced under (0-based, -1 for none).
  void StartStandalone(const RunBuffer& run, int group = -1);
  // Stops the run from outside (the restore handler, WatchStep::Restore): timers off, run
  // flags cleared, the owner told with `reason`. Neither the application is restored nor the
  // watcher told: the caller is the one stopping the run.
  void StopRun(RunEnd reason);

  // ---- Timers ----
  void RunTick();     // RunTimer1Timer: one step of the run
  void CursorTick();  // CurTim1Timer: one step of the cursor glide
  // The editor's cursor jump: ten steps of CurTim1 from the cursor to `target` (outside a run).
  void StartCursorPreview(Point target);

 private:
  // Run controller.
  void ResetForGroup(int group);  // step 1 of a start: load and clear the per-event state
  void ClearLoopsAndBranches();
  void ClearClockAndCalls(int group);
  void NotTimeEvents();
  void StepMachine();
  void PerformCurrent();
  void Advance();
  void EndRun(RunEnd reason);
  void CheckStopKeys();
  bool AtEndOfGroup() const;
  const Event* Slot(int index) const;  // nullptr outside 0..99
  const Event& Current() const;        // an empty event outside 0..99
  std::string TitleClock() const;
  // Tells the platform which event the calls that follow come from.
  void MarkEvent() { os_.SetCurrentEvent(group_, st_.currentEvent); }

  // Event kinds (one handler per kind; the table in player_dispatch.cpp names them).
  void DoNothing() {}
  void DoMouse();
  void DoKeyInput();
  void DoMenuSelect();
  void DoWindow();
  void DoGroupCall();
  void DoLabel();
  void DoColorSearch();
  void DoEndOperation();
  void DoBeep();
  void DoSpecialWait();
  void DoRunFile();
  void DoTextInput();
  void DoGetText();
  void DoMessageBox();
  void DoOpenUrl();
  void DoFileOperation();

  // Mouse and glide.
  bool ResolvePoint(int mode, const EventParam& p, Point* out, bool relativeToCursor);
  void SetUpGlide();
  // Flow control.
  bool InstantPass();  // one pass; true when it handled a branch, a loop end or a Data event
  bool LoopEndDue(int level) const;  // the current event lies past the body of loop `level`
  bool AnyLoopEndDue() const;
  void SetUpLoop(int level, const Event& e);
  bool EndLoopIteration(int level, bool* jumped);
  void RepeatLoop(int level);
  void HandleBranch();
  bool BranchClauseTaken(const Event& e);
  int EvaluateCondition(const EventParam& p);  // 1 matched, 0 failed
  bool MessageBoxCondition(const EventParam& p);
  bool KeysDown(std::string_view script);
  void SpecialWaitStep();
  void CollectLoopWindow(int index);
  void PerformData(const Event& e);
  // Windows.
  Hwnd FindTarget(const EventParam& p);
  // A window by the four lookup modes: 0 similar title, 1 same title, 2 same class, 3 entry.
  Hwnd LookUpWindow(int mode, const std::string& text, int entry);
  int ScreenWidth();
  int ScreenHeight();

  Platform& os_;
  RunHost& host_;
  VariableBlock& vars_;
  WatchHooks* watch_ = nullptr;
  RunBuffer buf_;
  RunState st_;
  StopKeyReader stopKeys_;           // armed when a run begins (not at a hand-over or call)
  bool instantWorkPending_ = false;  // the pass bound stopped this tick's instant work
  bool previewActive_ = false;
  int group_ = -1;  // the group whose events run now, for the trace
  Point previewStart_, previewTarget_;
};

}  // namespace qv
