// A snapshot of the real desktop, written as a desktop file (the shape the dry run reads):
// the screen, the cursor, the clipboard, the local time, the windows in Z order with what the
// player asks of them, the foreground and focus, and what `request` names of pixels and files.
// A window that closes while it is read is left out.
#pragma once

#include <string>

#include "desktop_file/snapshot_request.h"

namespace qv {

// The desktop file's JSON text (UTF-8). Windows only; elsewhere it returns an empty text.
std::string TakeDesktopSnapshot(const SnapshotRequest& request);

}  // namespace qv
