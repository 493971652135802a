// The editor's dry run command: takes the desktop for the selected group through the view,
// starts a dry run of the document as it is in memory, steps it in short slices on the
// view's timer so the window never waits, and shows the rows in the result window.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "desktop_file/snapshot_request.h"
#include "editor/dry_run.h"
#include "editor/result_list.h"

namespace qv {

// What the dry run needs from the window.
class DryRunView : public ResultListView {
 public:
  // The desktop as it is now, with what `request` names of pixels and files, as the JSON
  // text of a desktop file.
  virtual std::string DesktopSnapshot(const SnapshotRequest& request) = 0;
  // Calls `DryRunController::Slice` about every 15 ms while on.
  virtual void SetDryRunTimer(bool on) = 0;
};

// Wall time of one slice: short enough that the window answers between slices.
inline constexpr std::chrono::milliseconds kDryRunSlice{30};

class DryRunController {
 public:
  DryRunOptions options;

  // Starts a dry run of `group` (a second start while one runs begins anew with the document
  // as it is now). Shows the rows at once when the run is short, else its progress.
  void Start(DryRunView& view, ResultList& results, const MacroDocument& doc, int group,
             const VariableBlock& vars);
  // One slice; shows the rows once the run has finished.
  void Slice(DryRunView& view, ResultList& results);
  // Drops a running dry run (another list takes the result window).
  void Cancel(DryRunView& view);
  bool running() const { return run_ != nullptr; }

 private:
  std::unique_ptr<DryRun> run_;
};

}  // namespace qv
