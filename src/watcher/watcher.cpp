/*
 * Switches the shared mode flag between edit and watch mode and shows each state on the view. On
 * each BstTimer tick it tests every group's start conditions through a per-tick cached platform
 * and starts the first group, in index order, that is enabled, has events and is satisfied. The
 * player calls back through WatchHooks: BstRunStops for the watched group's stop conditions,
 * RunWatchStep for starts, calls and returns, and WatchRunEnded to resume watching.
 */
#include "watcher/watcher.h"

#include "platform/cp932.h"
#include "script/key_code.h"
#include "watcher/conditions.h"

namespace qv {

Watcher::Watcher(Platform& os, const MacroDocument& doc, const VariableBlock& vars, Player& player,
                 WatchView& view, ModeFlag& mode)
    : os_(os), tick_(os), doc_(doc), vars_(vars), player_(player), view_(view), mode_(mode) {
  player_.SetWatchHooks(this);
}

bool Watcher::WatchRunActive() const {
  return player_.state().watchRunActive != 0;
}

void Watcher::StopWatchRun(RunEnd reason) {
  // The flag makes WatchRunEnded ignore the report this stop causes, so leaving watch mode does
  // not switch the watch timer back on.
  leavingWatchMode_ = true;
  player_.StopRun(reason);
  leavingWatchMode_ = false;
}

ProgramState Watcher::state() {
  if (mode_.editMode()) return ProgramState::Editing;
  return WatchRunActive() ? ProgramState::WatchRun : ProgramState::Watching;
}

void Watcher::SetWatchTimer(bool on) {
  // The stop-key reader is armed only on the off-to-on change, not when the timer is set on again
  // while already on.
  if (on && !watchTimer_) stopKeys_.Arm(os_);
  watchTimer_ = on;
  view_.SetWatchTimer(on);
}

void Watcher::ShowState(ProgramState s) {
  const StateLook& look = LookOf(s);
  view_.SetCaption(Sjis(look.captionUtf8));
  // The icon is left as it is for a watch run; LookOf gives Watching the same icon anyway.
  if (s != ProgramState::WatchRun) view_.SetIcon(look.icon);
}

bool Watcher::GroupHasEvents(int g) const {
  return g >= 0 && g < doc_.groupCount() && doc_.groups[g].eventCount > 0;
}

// ---- Modes ----

void Watcher::EnterWatchMode(bool atStartup) {
  if (!atStartup) view_.StoreEditedGroup();
  mode_.SetEditMode(false);
  ShowState(ProgramState::Watching);
  view_.ShowWatchSwitch(true);
  RunWatchStep(WatchStep::TimerOn, 0);
  view_.EnableEditingButtons(false);
  if (!atStartup) view_.EmptyEditPanel();
}

void Watcher::EnterEditMode() {
  mode_.SetEditMode(true);
  ShowState(ProgramState::Editing);
  view_.ShowWatchSwitch(false);
  RunWatchStep(WatchStep::Restore, 0);
  view_.EnableEditingButtons(true);
  view_.ShowSelectionInPanel();
}

void Watcher::ToggleMode() {
  if (mode_.editMode())
    EnterWatchMode();
  else
    EnterEditMode();
}

void Watcher::EmergencyStop() {
  if (mode_.editMode()) return;
  StopWatchRun(RunEnd::EmergencyStop);
  SetWatchTimer(false);
  EnterEditMode();
  view_.ShowMainWindow();
}

// ---- Scheduler ----

void Watcher::BstTimerTimer() {
  if (doc_.groupCount() > 0 && !WatchRunActive()) {
    // Window facts are fresh for each tick, and within the tick all groups share one window
    // enumeration.
    tick_.Reset();
    bool started = false;
    for (int g = 0; g < doc_.groupCount(); ++g) {
      const Group& group = doc_.groups[g];
      // Every group is tested, also after one has started in this tick.
      ConditionsResult r = TestConditions(tick_, vars_, group.startConditions, group.startMatch);
      if (r.anyPresent && !started && doc_.runEnabled[g] == 1 && group.eventCount > 0 &&
          r.satisfied) {
        started = true;
        SetWatchTimer(false);
        watchedGroup_ = g;
        RunWatchStep(WatchStep::Start, g);
      }
    }
  }
  // The stop keys are read on every tick, also while a run is active or when the document has no
  // group.
  stopKeys_.Take(os_);
  if (stopKeys_.Down(os_, emergencyStopKey)) EmergencyStop();
}

int Watcher::BstRunStops() {
  if (!WatchRunActive()) return 0;
  if (watchedGroup_ < 0 || watchedGroup_ >= doc_.groupCount()) return 0;
  tick_.Reset();
  const Group& group = doc_.groups[watchedGroup_];
  // With match mode 0 and no stop condition present, the result is not satisfied, so the run goes
  // on.
  return TestConditions(tick_, vars_, group.stopConditions, group.stopMatch).satisfied ? 1 : 0;
}

void Watcher::RunWatchStep(WatchStep step, int group) {
  switch (step) {
    case WatchStep::TimerOn:
      SetWatchTimer(true);
      break;
    case WatchStep::Restore:
      SetWatchTimer(false);
      StopWatchRun(RunEnd::Restored);
      break;
    case WatchStep::Start:
      // A start while a run is active is dropped; Restart starts regardless.
      if (WatchRunActive()) break;
      [[fallthrough]];
    case WatchStep::Restart:
      player_.StartWatchRun(group);
      ShowState(ProgramState::WatchRun);
      view_.WatchRunStarted(group);
      break;
    case WatchStep::Call:
      player_.CallGroup(group);
      break;
    case WatchStep::Return:
      player_.ReturnFromCall();
      break;
  }
}

void Watcher::ManualRun(int group) {
  view_.StoreEditedGroup();
  // The edited group is stored even when the run is then refused.
  if (WatchRunActive() || !GroupHasEvents(group)) return;
  SetWatchTimer(false);
  watchedGroup_ = group;
  RunWatchStep(WatchStep::Start, group);
}

void Watcher::WatchRunEnded(RunEnd reason) {
  // A report caused by leaving watch mode, or one that arrives in edit mode, changes nothing;
  // EmergencyStop's own stop therefore does not recurse.
  if (leavingWatchMode_ || mode_.editMode()) return;
  switch (reason) {
    case RunEnd::EmergencyStop:
      EmergencyStop();
      break;
    case RunEnd::HandOver:
      SetWatchTimer(true);
      view_.UninstallHookIfInstalled();
      break;
    default:
      SetWatchTimer(true);
      ShowState(ProgramState::Watching);
      break;
  }
}

}  // namespace qv
