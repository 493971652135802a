/*
 * Drives a watcher, player and view over a simulated desktop in fixed 20 ms steps, firing each
 * timer only at the times its real counterpart would, and reports watch-run starts and ends with
 * the simulated time through onStart and onEnd.
 */
#include "watcher/sim_watch.h"

namespace qv {
namespace {

constexpr std::uint64_t kCursorStep = kCursorTickMs, kRunStep = kRunTickMs,
                        kWatchStep = kWatchTickMs;

}  // namespace

WatchSimulation::WatchSimulation(SimDesktop& d, MacroDocument& document, VariableBlock& vars)
    : desk(d),
      doc(document),
      view(d),
      player(d, host, vars),
      watcher(d, document, vars, player, view, mode) {
  host.UseDocument(doc);
  host.onRunEnded = [this](RunEnd reason) {
    if (onEnd) onEnd(desk.nowMs, reason);
  };
  view.onRunStarted = [this](int group) {
    if (onStart) onStart(desk.nowMs, group);
  };
}

bool WatchSimulation::Step() {
  if (watcher.editMode()) return false;
  // Goes to the next multiple of 20 strictly after now: at 45 ms the step goes to 60, and at 60 it
  // goes to 80.
  const std::uint64_t t = desk.nowMs - desk.nowMs % kCursorStep + kCursorStep;
  desk.AdvanceTo(t);
  // The timers are sampled before any tick runs, so a timer switched on by this step's RunTick or
  // watch tick first fires on a later step.
  const bool cursorWasOn = host.cursorTimer;
  const bool watchWasOn = view.watchTimer;
  if (t % kRunStep == 0 && host.runTimer) player.RunTick();
  if (cursorWasOn && host.cursorTimer) player.CursorTick();
  // BstTimer counts its interval from the moment it was switched on.
  if (watchWasOn && view.watchTimer && t > view.watchTimerOnAt &&
      (t - view.watchTimerOnAt) % kWatchStep == 0)
    watcher.BstTimerTimer();
  return !watcher.editMode();
}

std::uint64_t WatchSimulation::Run(std::uint64_t maxMs) {
  watcher.EnterWatchMode(true);
  while (desk.nowMs + kCursorStep <= maxMs) {
    if (!Step()) break;
  }
  return desk.nowMs;
}

}  // namespace qv
