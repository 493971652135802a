// Running the engine against the simulated desktop on a simulated clock: RunTimer1 at every
// 100 ms, CurTim1 at every 20 ms while enabled. Used by the dry run and by the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/model.h"
#include "document/run_buffer.h"
#include "platform/sim_desktop.h"
#include "player/player.h"
#include "player/run_host.h"

namespace qv {

// A run's owner that keeps every group's run copy and records what it is told.
class SimRunHost : public RunHost {
 public:
  std::vector<RunBuffer> groups;  // index = group number; unused after UseDocument
  // The document whose enabled flags and runEnabled store a GroupCall enabling or disabling
  // writes: the same store the watcher reads, so a run's changes reach watch mode.
  MacroDocument* document = nullptr;
  bool runTimer = false, cursorTimer = false;
  bool minimized = false;
  std::string title;            // the application title, code page 932
  std::optional<RunEnd> ended;  // the reason the last run ended
  // Told of every title set and every variable change (type, entry); a long run keeps none.
  std::function<void(const std::string&)> onTitle;
  std::function<void(int type, int entry)> onVariableChanged;

  int GroupEventCount(int g) override;
  void LoadGroup(int g, RunBuffer& out) override;
  void SetGroupEnabled(int g, bool enabled) override;
  void SetApplicationTitle(const std::string& sjis) override;
  void MinimizeApplication() override { minimized = true; }
  void RestoreApplication() override { minimized = false; }
  void SetRunTimer(bool on) override { runTimer = on; }
  void SetCursorTimer(bool on) override { cursorTimer = on; }
  void VariableChanged(int type, int entry) override {
    if (onVariableChanged) onVariableChanged(type, entry);
  }
  void RunEnded(RunEnd reason) override { ended = reason; }

  // Takes the run copies from `doc` (which becomes `document` as well), each expanded when
  // its group is first loaded: a run of one group in a file of a hundred expands one.
  void UseDocument(MacroDocument& doc);
  int expandedGroups() const;  // how many groups were expanded so far

 private:
  std::vector<std::unique_ptr<RunBuffer>> expanded_;  // by group, after UseDocument
  bool fromDocument_ = false;
};

// Steps the clock in 20 ms steps from the desktop's current time until the run ends or the
// clock reaches `maxMs`. At a time where both timers are due, RunTimer1 goes first; CurTim1
// fires only when it was already on before that time's run tick. Returns the time it stopped.
std::uint64_t RunOnSimulatedClock(Player& player, SimDesktop& desk, SimRunHost& host,
                                  std::uint64_t maxMs);

// The name of an end reason as the dry run prints it.
const char* RunEndName(RunEnd reason);

}  // namespace qv
