/*
 * Drives one dry run at a time for the window. Start takes a desktop snapshot through the view and
 * loads it into a new run; Slice then runs on the view's timer until the run finishes. The result
 * list shows progress, failure or the final rows.
 */
#include "editor/dry_run_controller.h"

#include "desktop_file/desktop_json.h"
#include "editor/dry_run_results.h"
#include "platform/cp932.h"

namespace qv {

void DryRunController::Start(DryRunView& view, ResultList& results, const MacroDocument& doc,
                             int group, const VariableBlock& vars) {
  auto run = std::make_unique<DryRun>(doc, group, vars, options);
  // The snapshot request is built from the run's copy, which already holds the edited group.
  const std::string desktop = view.DesktopSnapshot(SnapshotRequestForGroup(run->document(), group));
  if (std::string error = LoadDesktopJson(desktop, run->desktop()); !error.empty()) {
    // A failed start also drops any earlier run, so Slice afterwards does nothing.
    run_.reset();
    view.SetDryRunTimer(false);
    results.Show(view, DryRunFailure(doc, group, options.limitMs,
                                     Utf8ToCp932("ﾃﾞｽｸﾄｯﾌﾟを読み取れません: " + error)));
    return;
  }
  run_ = std::move(run);
  Slice(view, results);
}

void DryRunController::Slice(DryRunView& view, ResultList& results) {
  if (!run_) return view.SetDryRunTimer(false);
  if (!run_->Step(kDryRunSlice)) {
    view.SetDryRunTimer(true);
    results.Show(view, DryRunProgress(*run_));
    return;
  }
  view.SetDryRunTimer(false);
  results.Show(view, DryRunResults(*run_));
  // Dropped after its rows are shown, so running() turns false and later slices stop.
  run_.reset();
}

void DryRunController::Cancel(DryRunView& view) {
  if (!run_) return;
  run_.reset();
  view.SetDryRunTimer(false);
}

}  // namespace qv
