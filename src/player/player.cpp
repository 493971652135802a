// The run controller: starting, calling, returning, the tick and every way a run ends.
#include "player/player.h"

#include "script/key_player.h"

namespace qv {
namespace {
// Current returns this for an index outside the slots, so callers can read kind, wait and params
// of a value-initialised event without testing for null.
const Event kEmptyEvent{};
}  // namespace

// Only references are kept, so the platform, the host and the variable block must outlive the
// Player.
Player::Player(Platform& os, RunHost& host, VariableBlock& vars)
    : os_(os), host_(host), vars_(vars) {}

// Negative indices and indices from kMaxEvents up give nullptr; the scans over the buffer stop
// below kMaxEvents before dereferencing.
const Event* Player::Slot(int index) const {
  if (index < 0 || index >= kMaxEvents) return nullptr;
  return &buf_.slots[static_cast<std::size_t>(index)];
}

const Event& Player::Current() const {
  const Event* e = Slot(st_.currentEvent);
  return e ? *e : kEmptyEvent;
}

// Both sides are int so that an empty group (eventCount 0) puts event 0 already past the end; with
// eventCount 3 the end is reached at currentEvent 3.
bool Player::AtEndOfGroup() const {
  return static_cast<int>(st_.currentEvent) > static_cast<int>(buf_.eventCount) - 1;
}

// The next event's wait is counted from zero.
void Player::Advance() {
  ++st_.currentEvent;
  st_.waitedTicks = 0;
}

// ---- Starting ----

void Player::ResetForGroup(int group) {
  st_.waitedTicks = 0;
  st_.currentEvent = 0;
  st_.specialWaitTicks = 0;
  st_.glide.steps = 0;
  group_ = group;
  // Only the per-event state is reset here; the callers clear loops, branches and the call stack,
  // because a call first saves the caller's loops and branches in its frame.
  host_.LoadGroup(group, buf_);
  // The hold count goes with the latches: a run stopped during a held key must not make the
  // next run begin by pressing it again.
  st_.keys = KeyPlayerState{};
  instantWorkPending_ = false;
}

void Player::ClearLoopsAndBranches() {
  st_.loopCounters.fill(0);
  st_.loopKinds.fill(0);
  st_.branchTaken.fill(0);
}

// The run clock restarts and the call stack empties; levelGroups[0] records the starting group so
// that a return to depth 0 reloads it.
void Player::ClearClockAndCalls(int group) {
  st_.tickCount = 0;
  st_.runMinutes = 0;
  ClearLoopsAndBranches();
  st_.callStack.fill(CallFrame{});
  st_.levelGroups.fill(0);
  st_.callDepth = 0;
  st_.levelGroups[0] = static_cast<std::int16_t>(group);
}

// A hand-over from within a run arrives here while running, so the stop-key reader is armed only
// for a fresh run; the title starts at zero in TitleClock's format.
void Player::StartTestRun(int group) {
  if (host_.GroupEventCount(group) <= 0) return;
  if (!running()) stopKeys_.Arm(os_);
  ResetForGroup(group);
  ClearClockAndCalls(group);
  host_.SetApplicationTitle("0:0:0");
  st_.testRunActive = 1;
  host_.SetRunTimer(true);
  host_.MinimizeApplication();
}

void Player::StartWatchRun(int group) {
  if (!running()) stopKeys_.Arm(os_);
  ResetForGroup(group);
  ClearClockAndCalls(group);
  st_.watchRunActive = 1;
  host_.SetRunTimer(true);
}

// The whole RunState returns to its defaults and buf_ is copied from `run` without the host
// loading a group; the reader is armed whether or not a run was active.
void Player::StartStandalone(const RunBuffer& run, int group) {
  st_ = RunState{};
  group_ = group;
  stopKeys_.Arm(os_);
  buf_ = run;
  instantWorkPending_ = false;
  st_.testRunActive = 1;
  host_.SetRunTimer(true);
}

// Example: calling group 5 at depth 0 writes 5 to levelGroups[1], saves the current event and the
// loop and branch state in callStack[0] and makes the depth 1. The clock is kept; the callee
// starts with no loops or branches.
void Player::CallGroup(int group) {
  if (st_.callDepth >= kMaxCallDepth) return;
  int depth = st_.callDepth;
  if (depth < kMaxCallDepth - 1)
    st_.levelGroups[static_cast<std::size_t>(depth + 1)] = static_cast<std::int16_t>(group);
  CallFrame& frame = st_.callStack[static_cast<std::size_t>(depth)];
  frame.returnEvent = st_.currentEvent;
  frame.loopCounters = st_.loopCounters;
  frame.loopKinds = st_.loopKinds;
  frame.branchTaken = st_.branchTaken;
  ++st_.callDepth;
  ResetForGroup(group);
  ClearLoopsAndBranches();
}

// The frame at the decremented depth is the caller's, and levelGroups at that depth names the
// caller's group, reloaded because buf_ holds the callee. Resuming at returnEvent + 1 passes over
// the GroupCall event, which the dispatch table does not advance; a key hold, special wait or
// glide of the callee is dropped.
void Player::ReturnFromCall() {
  if (st_.callDepth <= 0) return;
  int depth = --st_.callDepth;
  const CallFrame& frame = st_.callStack[static_cast<std::size_t>(depth)];
  group_ = st_.levelGroups[static_cast<std::size_t>(depth)];
  host_.LoadGroup(group_, buf_);
  st_.currentEvent = static_cast<std::uint16_t>(frame.returnEvent + 1);
  st_.loopCounters = frame.loopCounters;
  st_.loopKinds = frame.loopKinds;
  st_.branchTaken = frame.branchTaken;
  st_.waitedTicks = 0;
  st_.specialWaitTicks = 0;
  st_.glide.steps = 0;
  st_.keys = KeyPlayerState{};
  instantWorkPending_ = false;
}

// ---- Ending ----

void Player::EndRun(RunEnd reason) {
  // The run kinds are read before the flags are cleared, since they decide whether the application
  // is restored and whether the watcher is told; the watcher hears before the host.
  bool wasWatch = st_.watchRunActive != 0;
  bool wasTest = st_.testRunActive != 0;
  host_.SetRunTimer(false);
  host_.SetCursorTimer(false);
  st_.testRunActive = 0;
  st_.watchRunActive = 0;
  if (wasTest && !options.standalone) host_.RestoreApplication();
  if (wasWatch && watch_) watch_->WatchRunEnded(reason);
  host_.RunEnded(reason);
}

// Returns at once when no run is active, so a second stop does not tell the host again.
void Player::StopRun(RunEnd reason) {
  if (!running()) return;
  host_.SetRunTimer(false);
  host_.SetCursorTimer(false);
  st_.testRunActive = 0;
  st_.watchRunActive = 0;
  host_.RunEnded(reason);
}

// The standalone player reads its key at the end of RunTick instead. The manual stop key wins when
// both are down, and the return keeps EndRun from running twice.
void Player::CheckStopKeys() {
  if (!running() || options.standalone) return;
  stopKeys_.Take(os_);
  if (stopKeys_.Down(os_, options.stopKey)) {
    EndRun(RunEnd::StopKey);
    return;
  }
  if (stopKeys_.Down(os_, options.emergencyStopKey)) EndRun(RunEnd::EmergencyStop);
}

// ---- The tick ----

std::string Player::TitleClock() const {
  // tickCount counts 100 ms ticks within the current minute (0 to 599), so tickCount / 10 is the
  // seconds: 75 minutes and 230 ticks show "1:15:23".
  return std::to_string(st_.runMinutes / 60) + ":" + std::to_string(st_.runMinutes % 60) + ":" +
         std::to_string(st_.tickCount / 10);
}

void Player::RunTick() {
  if (!running()) return;
  // 600 ticks of kRunTickMs make one minute.
  if (++st_.tickCount >= 600) {
    ++st_.runMinutes;
    st_.tickCount = 0;
  }
  // Once a second the title shows the run clock.
  if (st_.testRunActive && !options.standalone && st_.tickCount % 10 == 0)
    host_.SetApplicationTitle(TitleClock());
  // Instant work comes first and may end the run or leave work for the next tick; a timed step
  // follows only when neither happened.
  NotTimeEvents();
  if (running() && !instantWorkPending_) {
    MarkEvent();
    // A key hold, then a special wait, take the tick before the current event's own wait and
    // action.
    if (st_.keys.holdTicks != 0) {
      if (KeyHoldStep(os_, st_.keys, Current().params[0])) Advance();
    } else if (st_.specialWaitTicks != 0) {
      SpecialWaitStep();
    } else {
      StepMachine();
    }
  }
  // The standalone player tests its single stop key after the engine's work.
  if (options.standalone && running()) {
    stopKeys_.Take(os_);
    if (stopKeys_.Down(os_, options.stopKey)) EndRun(RunEnd::StopKey);
  }
}

// InstantPass repeats while it handles something; after kMaxInstantPassesPerTick handled passes
// the rest waits for the next tick and no glide is set up. If the run ends below, CheckStopKeys
// does nothing.
void Player::NotTimeEvents() {
  if (!running()) return;
  instantWorkPending_ = false;
  for (int pass = 1;; ++pass) {
    if (!InstantPass() || st_.currentEvent > kMaxEvents) break;
    if (pass >= kMaxInstantPassesPerTick) {
      instantWorkPending_ = true;
      break;
    }
  }
  if (!running()) return;
  if (!instantWorkPending_) SetUpGlide();
  // While the pass bound holds instant work back, the group has not been left: a loop end
  // may still be due at its last slot. Only the next tick's passes may end it.
  const bool atEnd = !instantWorkPending_ && AtEndOfGroup();

  if (st_.watchRunActive) {
    if (atEnd) {
      // At the end of a called group the run returns to the caller; only the end of the starting
      // group ends it.
      if (st_.callDepth == 0)
        EndRun(RunEnd::EndOfGroup);
      else if (watch_)
        watch_->RunWatchStep(WatchStep::Return, 0);
      else
        ReturnFromCall();
    } else if (watch_ && watch_->BstRunStops() == 1) {
      EndRun(RunEnd::StopConditions);
    }
  } else if (atEnd) {
    if (st_.callDepth == 0)
      EndRun(RunEnd::EndOfGroup);
    else
      ReturnFromCall();
  }
  CheckStopKeys();
}

// With wait 3, the first three ticks raise waitedTicks to 1, 2 and 3, and the fourth performs the
// event.
void Player::StepMachine() {
  const Event& e = Current();
  if (static_cast<int>(st_.waitedTicks) < e.wait) {
    ++st_.waitedTicks;
    return;
  }
  PerformCurrent();
}

// ---- Kinds that belong to the run controller ----

void Player::DoKeyInput() {
  // The key script may take several ticks; the event is left only when KeyPlayerStep reports it
  // finished.
  if (KeyPlayerStep(os_, st_.keys, Current().params[0])) Advance();
}

void Player::DoGroupCall() {
  const EventParam& p = Current().params[0];
  int group = p.option2;
  if (options.standalone) {  // the standalone player has no other groups
    Advance();
    return;
  }
  switch (p.option1) {
    case 0:  // enable
    case 1:  // disable
      // A negative event count leaves the enabled state alone; the event is passed either way.
      if (host_.GroupEventCount(group) >= 0) host_.SetGroupEnabled(group, p.option1 == 0);
      Advance();
      return;
    case 2:  // hand over: end this group and run another
      // A hand-over to a group without events ends the run. Otherwise the new group replaces this
      // one from its first event with a reset clock, so there is no advance.
      if (host_.GroupEventCount(group) <= 0) {
        EndRun(RunEnd::HandOver);
        Advance();
      } else if (st_.watchRunActive) {
        if (watch_)
          watch_->RunWatchStep(WatchStep::Restart, group);
        else
          StartWatchRun(group);
      } else {
        StartTestRun(group);
      }
      return;
    case 3:  // call and come back
      // A full call stack or an empty group passes over the call; otherwise the current event
      // stays put until ReturnFromCall resumes after it.
      if (st_.callDepth >= kMaxCallDepth || host_.GroupEventCount(group) <= 0) {
        Advance();
      } else if (st_.watchRunActive && watch_) {
        watch_->RunWatchStep(WatchStep::Call, group);
      } else {
        CallGroup(group);
      }
      return;
    default:
      Advance();
      return;
  }
}

void Player::DoEndOperation() {
  // The dispatch table still advances afterwards, but RunTick takes no further step once running()
  // is false.
  EndRun(RunEnd::EndOperation);
}

}  // namespace qv
