/*
 * Runs one group of a private copy of the document on a simulated desktop and clock, gathering an
 * outcome as it goes. The constructor copies the document and variables; Start attaches the trace
 * and variable-change hooks and begins the test run. Step advances the simulated clock in fixed
 * slices until the run stops, the simulated limit is reached or the wall-time budget runs out.
 * Finish then fills in the end reason and the changed variables.
 */
#include "editor/dry_run.h"

#include <algorithm>

#include "document/describe_variables.h"
#include "document/store.h"
#include "player/player.h"
#include "player/sim_run.h"

namespace qv {

// Member order matters: player is built from desk, host and vars, so they must be declared before
// it.
struct DryRun::State {
  MacroDocument doc;
  VariableBlock vars;
  SimDesktop desk;
  SimRunHost host;
  Player player{desk, host, vars};
  // One flag per variable, 4 categories of kVariableEntries entries, indexed category *
  // kVariableEntries + entry.
  std::vector<char> touched = std::vector<char>(4 * kVariableEntries, 0);
};

namespace {

constexpr std::uint64_t kSliceMs = 100;  // simulated time between looks at the wall clock

}  // namespace

DryRun::DryRun(const MacroDocument& doc, int group, const VariableBlock& vars,
               DryRunOptions options)
    : state_(std::make_unique<State>()), group_(group), options_(options) {
  state_->doc = doc;
  // The group being edited runs as the list shows it, saved or not.
  if (state_->doc.editedGroup >= 0) StoreGroup(state_->doc, state_->doc.editedGroup);
  state_->vars = vars;
  // Kept for Finish, which compares each touched variable against this copy.
  outcome_.before = vars;
}

DryRun::~DryRun() = default;

SimDesktop& DryRun::desktop() {
  return state_->desk;
}

const MacroDocument& DryRun::document() const {
  return state_->doc;
}

std::uint64_t DryRun::simulatedMs() const {
  return state_->desk.nowMs;
}

void DryRun::AddCall(const DryRunCall& call) {
  // Calls past the cap are only counted, so memory stays bounded however long the run goes.
  if (outcome_.calls.size() < kDryRunMaxCalls)
    outcome_.calls.push_back(call);
  else
    ++outcome_.droppedCalls;
}

void DryRun::Start() {
  started_ = true;
  State& s = *state_;
  s.desk.onTraceRecord = [this](const TraceRecord& r) { AddCall(r); };
  s.host.UseDocument(s.doc);
  s.host.onVariableChanged = [&s](int type, int entry) {
    if (type >= 0 && type < 4 && entry >= 0 && entry < kVariableEntries)
      s.touched[static_cast<std::size_t>(type * kVariableEntries + entry)] = 1;
  };
  s.player.options.realCursor = options_.realCursor;
  // An out-of-range group never starts the player, so the first Step finishes at once.
  if (group_ >= 0 && group_ < s.doc.groupCount()) s.player.StartTestRun(group_);
}

bool DryRun::Step(std::chrono::steady_clock::duration budget) {
  if (done_) return true;
  // The deadline is taken before Start, so the start-up cost counts against the first budget.
  const auto deadline = std::chrono::steady_clock::now() + budget;
  if (!started_) Start();
  State& s = *state_;
  while (s.player.running()) {
    // Each slice ends at the next 100 ms of simulated time or at the limit: at 59950 ms with a
    // 60000 limit it runs to 60000.
    const std::uint64_t until = std::min(options_.limitMs, s.desk.nowMs + kSliceMs);
    outcome_.endMs = RunOnSimulatedClock(s.player, s.desk, s.host, until);
    if (!s.player.running() || outcome_.endMs >= options_.limitMs) break;
    // The wall clock is checked only between slices, so at least one slice runs even with a zero
    // budget.
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
  Finish();
  return true;
}

void DryRun::Finish() {
  State& s = *state_;
  done_ = true;
  // A group without events does not start: it ends at once at its end.
  outcome_.end =
      s.player.running() ? std::nullopt : std::optional(s.host.ended.value_or(RunEnd::EndOfGroup));
  // Detached so the trace cannot call into this run once it has finished.
  s.desk.onTraceRecord = nullptr;
  outcome_.after = s.vars;
  // A variable written back with the same value was touched but is not listed.
  for (int category = 0; category < 4; ++category)
    for (int entry = 0; entry < kVariableEntries; ++entry)
      if (s.touched[static_cast<std::size_t>(category * kVariableEntries + entry)] &&
          VariableLineText(outcome_.before, category, entry, VariableLineForm::SingleLine) !=
              VariableLineText(outcome_.after, category, entry, VariableLineForm::SingleLine))
        outcome_.changedVariables.emplace_back(category, entry);
}

}  // namespace qv
