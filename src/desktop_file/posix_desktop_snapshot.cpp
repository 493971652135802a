#include "desktop_file/desktop_snapshot.h"

namespace qv {

// Only Windows has a desktop to read.
std::string TakeDesktopSnapshot(const SnapshotRequest&) {
  return {};
}

}  // namespace qv
