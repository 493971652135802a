// Reading a simulated desktop from JSON (the dry run's --desktop file; the format is in the
// README under "Dry run").
#pragma once

#include <string>

#include "platform/sim_desktop.h"

namespace qv::cli {

// Fills `desk` from JSON text. Returns an error message (UTF-8), empty on success; on an
// error `desk` may be partly filled and should not be used.
std::string LoadDesktopJson(const std::string& jsonText, SimDesktop& desk);

// The same from a file.
std::string LoadDesktopFile(const std::string& path, SimDesktop& desk);

}  // namespace qv::cli
