// What a snapshot of the real desktop reads beyond the windows: screen pixels and files. A
// dry run of a group against the snapshot sees what a real run would only when the snapshot
// holds the pixels its colour searches scan and the files and folders its file events name.
#pragma once

#include <string>
#include <vector>

#include "document/model.h"
#include "platform/platform.h"

namespace qv {

struct SnapshotRequest {
  std::vector<Rect> pixelAreas;  // screen rectangles (right and bottom excluded)
  // The whole screen's pixels: a colour search whose centre is known only at run time (the
  // cursor, a point variable).
  bool wholeScreen = false;
  // Files and folders (code page 932): each one's state; a folder's entries below it; a
  // pattern's matches in its folder; and the folder holding each.
  std::vector<std::string> paths;
};

// The pixels and paths group `group` (0-based) may read, with the groups it calls or hands
// over to. A colour search at a fixed point asks for the square it scans widened by the
// square's side on each edge (the search shifts its square inward at the screen's edge).
SnapshotRequest SnapshotRequestForGroup(const MacroDocument& doc, int group);

}  // namespace qv
