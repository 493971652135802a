// Writing what a platform shows of its desktop as a desktop file (the shape LoadDesktopJson
// reads): the rules of a snapshot, portable so that they are tested against the simulated
// desktop; the Windows snapshot (desktop_snapshot.h) runs them on the real one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "desktop_file/snapshot_request.h"
#include "platform/platform.h"

namespace qv {

// Bounds that keep a snapshot small and quick on any desktop.
inline constexpr std::size_t kSnapshotChildrenPerWindow = 500;
inline constexpr std::size_t kSnapshotListItems = 1000;       // per list or combo box
inline constexpr std::size_t kSnapshotFolderEntries = 2000;   // below the folders asked for
inline constexpr std::size_t kSnapshotTextBytes = 64 * 1024;  // a file's content up to this

// What the platform interface cannot say by itself, each with a default from it.
struct SnapshotSources {
  std::function<bool(Hwnd)> isOwn;  // one of this program's windows (Platform::IsOwnWindow)
  std::function<Hwnd()> focus;      // the focus on the whole desktop (Platform::GetFocus)
  // Up to `limit` bytes of a file; nothing when it cannot be read (no content is written).
  std::function<std::optional<std::string>(const std::string& path, std::size_t limit)> readFile;
};

// The desktop file's JSON text (UTF-8): screen, cursor, clipboard, local time, every
// top-level window in Z order (topmost first) with the children of the visible ones after it,
// foreground and focus, the pixels of `request` as fills of equal colour, and its files.
// A window that is gone by the end of its reading is left out.
std::string DesktopSnapshotJson(Platform& os, const SnapshotRequest& request,
                                const SnapshotSources& sources = {});

}  // namespace qv
