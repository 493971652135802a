// A dry run's outcome as a result list (texts in code page 932): one row per call with its
// time, its group and line and, where the status bar has a sentence for that event, the
// sentence; then the end with its reason and the variables that changed.
#pragma once

#include <cstdint>
#include <string>

#include "editor/dry_run.h"
#include "editor/result_list.h"

namespace qv {

// The finished run of `run.group()`.
ResultListContent DryRunResults(const DryRun& run);

// While it runs: the limit and how far the simulated clock has come.
ResultListContent DryRunProgress(const DryRun& run);

// When it could not start: the reason (code page 932).
ResultListContent DryRunFailure(const MacroDocument& doc, int group, std::uint64_t limitMs,
                                const std::string& reason);

}  // namespace qv
