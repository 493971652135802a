/*
 * Provides a run host for the simulated desktop that serves group run copies from a plain vector
 * or, after UseDocument, from a document. In document mode each group is expanded on its first
 * load and cached, so later loads copy the cached buffer. RunOnSimulatedClock drives a Player by
 * stepping the desktop's clock and firing the run and cursor ticks the host's timer flags allow.
 */
#include "player/sim_run.h"

#include <algorithm>

namespace qv {

// Returns -1 for an unknown group, and in document mode the document's count is capped at
// kMaxEvents.
int SimRunHost::GroupEventCount(int g) {
  if (fromDocument_) {
    if (!document || g < 0 || g >= document->groupCount()) return -1;
    return std::min<int>(document->groups[static_cast<std::size_t>(g)].eventCount, kMaxEvents);
  }
  if (g < 0 || g >= static_cast<int>(groups.size())) return -1;
  return groups[static_cast<std::size_t>(g)].eventCount;
}

void SimRunHost::LoadGroup(int g, RunBuffer& out) {
  if (fromDocument_) {
    if (!document || g < 0 || g >= document->groupCount()) {
      out = RunBuffer{};
      return;
    }
    // The cache is resized to the document's group count on every load, and entries within that
    // count are kept, so each group expands once until UseDocument clears the cache.
    expanded_.resize(static_cast<std::size_t>(document->groupCount()));
    std::unique_ptr<RunBuffer>& copy = expanded_[static_cast<std::size_t>(g)];
    if (!copy) {
      copy = std::make_unique<RunBuffer>();
      FillRunBuffer(*document, g, *copy);
    }
    out = *copy;
    return;
  }
  if (g < 0 || g >= static_cast<int>(groups.size()))
    out = RunBuffer{};
  else
    out = groups[static_cast<std::size_t>(g)];
}

void SimRunHost::UseDocument(MacroDocument& doc) {
  document = &doc;
  fromDocument_ = true;
  groups.clear();
  expanded_.clear();
}

int SimRunHost::expandedGroups() const {
  return static_cast<int>(std::count_if(expanded_.begin(), expanded_.end(),
                                        [](const auto& p) { return p != nullptr; }));
}

// This works in both modes because it needs only document, and it does nothing without one or for
// an out-of-range group.
void SimRunHost::SetGroupEnabled(int g, bool enabled) {
  if (!document || g < 0 || g >= document->groupCount()) return;
  const std::uint8_t flag = enabled ? 1 : 0;
  document->groups[static_cast<std::size_t>(g)].enabled = flag;
  document->runEnabled[static_cast<std::size_t>(g)] = flag;
}

void SimRunHost::SetApplicationTitle(const std::string& sjis) {
  title = sjis;
  if (onTitle) onTitle(sjis);
}

std::uint64_t RunOnSimulatedClock(Player& player, SimDesktop& desk, SimRunHost& host,
                                  std::uint64_t maxMs) {
  constexpr std::uint64_t kCursorStep = kCursorTickMs, kRunStep = kRunTickMs;
  // The start is rounded down to a cursor step, so a desktop at 1234 ms starts from 1220 and its
  // first step lands on 1240.
  std::uint64_t t = desk.nowMs - desk.nowMs % kCursorStep;
  while (player.running() || host.cursorTimer) {
    t += kCursorStep;
    // Overshooting maxMs returns maxMs itself without advancing the desktop to it.
    if (t > maxMs) return maxMs;
    desk.AdvanceTo(t);
    // If RunTick switches the cursor timer off, this step's cursor tick is skipped, because the
    // flag must be on both before and after.
    bool cursorWasOn = host.cursorTimer;
    // Run ticks fall only on multiples of kRunStep, for example every fifth 20 ms step when that
    // is 100 ms.
    if (t % kRunStep == 0 && host.runTimer) player.RunTick();
    if (cursorWasOn && host.cursorTimer) player.CursorTick();
    if (!player.running()) return t;
  }
  return t;
}

const char* RunEndName(RunEnd reason) {
  switch (reason) {
    case RunEnd::EndOfGroup:
      return "end-of-group";
    case RunEnd::EndOperation:
      return "EndOperation";
    case RunEnd::HandOver:
      return "hand-over";
    case RunEnd::StopKey:
      return "stop-key";
    case RunEnd::EmergencyStop:
      return "emergency-stop";
    case RunEnd::StopConditions:
      return "stop-conditions";
    case RunEnd::Restored:
      return "restored";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

}  // namespace qv
