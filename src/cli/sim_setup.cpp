/*
 * Opens the macro and, when a path is given, the desktop file for a simulation command, reports
 * failures under the command's name, and sends trace lines to stdout.
 */
#include "cli/sim_setup.h"

#include <cstdio>

#include "cli/cli_util.h"
#include "cli/commands.h"
#include "desktop_file/desktop_json.h"

namespace qv::cli {

std::optional<int> OpenSimulation(const char* command, const std::string& macroPath,
                                  const std::string& desktopPath, MacroDocument& doc,
                                  SimDesktop& desk) {
  if (!OpenMacroFile(macroPath, doc)) return kExitRefused;
  if (!desktopPath.empty()) {
    // A non-empty message means failure, and the desktop may then be partly filled.
    if (std::string error = LoadDesktopFile(desktopPath, desk); !error.empty()) {
      std::fprintf(stderr, "quorva %s: %s\n", command, error.c_str());
      return kExitRefused;
    }
  }
  desk.onTrace = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
  return std::nullopt;
}

}  // namespace qv::cli
