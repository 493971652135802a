// The editor's dry run: one group of the document as it is in memory, run by the real engine
// against a simulated desktop (a snapshot of the real one) on a simulated clock. It touches
// nothing real: the document, its variables and the desktop are copies. It runs in slices of
// a given wall time, so a window can step it on a timer without ever waiting for it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/model.h"
#include "platform/sim_desktop.h"
#include "platform/trace_lines.h"
#include "player/run_host.h"

namespace qv {

// The default bound of simulated time, and the most calls one dry run keeps.
inline constexpr std::uint64_t kDryRunDefaultLimitMs = 60000;
inline constexpr std::size_t kDryRunMaxCalls = 2000;

struct DryRunOptions {
  std::uint64_t limitMs = kDryRunDefaultLimitMs;
  bool realCursor = true;  // the run glides the cursor, as the test run with the same setting
};

// One acting call: its simulated time, the group and line (0-based) of the event that made
// it (-1 when no event did) and the call with its arguments (UTF-8, as the trace prints it).
using DryRunCall = TraceRecord;

struct DryRunOutcome {
  std::vector<DryRunCall> calls;                      // the first kDryRunMaxCalls
  std::size_t droppedCalls = 0;                       // calls after those
  std::uint64_t endMs = 0;                            // when the run ended or the limit stopped it
  std::optional<RunEnd> end;                          // nothing: the limit stopped it
  VariableBlock before, after;                        // the variables at the start and at the end
  std::vector<std::pair<int, int>> changedVariables;  // (category, entry) whose value changed
};

class DryRun {
 public:
  // Copies `doc` (its edit buffer written back into the copy) and `vars`.
  DryRun(const MacroDocument& doc, int group, const VariableBlock& vars, DryRunOptions options);
  ~DryRun();
  DryRun(const DryRun&) = delete;
  DryRun& operator=(const DryRun&) = delete;

  // The desktop the run sees: fill it before the first step.
  SimDesktop& desktop();
  // Runs for about `budget` of wall time; true once the run has ended or reached the limit.
  bool Step(std::chrono::steady_clock::duration budget);
  bool done() const { return done_; }
  int group() const { return group_; }
  const DryRunOptions& options() const { return options_; }
  std::uint64_t simulatedMs() const;  // how far the simulated clock has come
  const DryRunOutcome& outcome() const { return outcome_; }
  const MacroDocument& document() const;  // the copy that runs

 private:
  void AddCall(const DryRunCall& call);
  void Start();
  void Finish();

  struct State;
  std::unique_ptr<State> state_;
  int group_;
  DryRunOptions options_;
  DryRunOutcome outcome_;
  bool started_ = false, done_ = false;
};

}  // namespace qv
