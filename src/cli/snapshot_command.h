// quorva snapshot's arguments and output, with the snapshot itself handed in: the real one on
// Windows (TakeDesktopSnapshot), any other in tests.
#pragma once

#include <functional>
#include <string>

#include "cli/commands.h"
#include "desktop_file/snapshot_request.h"

namespace qv::cli {

using SnapshotTaker = std::function<std::string(const SnapshotRequest&)>;

int RunSnapshot(const Args& args, const SnapshotTaker& take);

}  // namespace qv::cli
