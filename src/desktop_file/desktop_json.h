// Reading a simulated desktop from JSON (the dry run's --desktop file; the format is in the
// README under "Dry run").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sim_desktop.h"

namespace qv {

// What one desktop file may hold, so that a hostile file ends with a message instead of
// minutes of work or all the memory: windows (those listed and those that appear by changes
// together; a Windows session's default quota of window objects per process), timed changes,
// and the pixels painted by "pixels" and "fills" together, counted after clipping to the
// screen (four full screens of the largest size).
inline constexpr std::size_t kMaxDesktopWindows = 10000;
inline constexpr std::size_t kMaxDesktopChanges = 100000;
inline constexpr std::int64_t kMaxPaintedPixels = std::int64_t{4} * 8192 * 8192;

// Fills `desk` from JSON text. Returns an error message (UTF-8), empty on success; on an
// error `desk` may be partly filled and should not be used.
std::string LoadDesktopJson(const std::string& jsonText, SimDesktop& desk);

// The same from a file.
std::string LoadDesktopFile(const std::string& path, SimDesktop& desk);

}  // namespace qv
