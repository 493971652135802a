// What the simulation commands (dry-run, watch) share: opening the macro and the desktop file
// with the commands' messages, and the trace printed as it happens.
#pragma once

#include <optional>
#include <string>

#include "document/model.h"
#include "platform/sim_desktop.h"

namespace qv::cli {

// The longest simulated time a command runs: 100 days.
inline constexpr long long kMaxSimulatedMs = 100LL * 24 * 3600 * 1000;

// Opens `macroPath` into `doc` and, unless `desktopPath` is empty, the desktop file into
// `desk`; from then on the desktop's trace lines go to stdout as they happen. On failure the
// reason is on stderr and the command's exit status is returned.
std::optional<int> OpenSimulation(const char* command, const std::string& macroPath,
                                  const std::string& desktopPath, MacroDocument& doc,
                                  SimDesktop& desk);

}  // namespace qv::cli
