// Writing one group of a macro as a group file with the standalone player's run options: the
// one way the main program's group-file dialog and `quorva export-group` both write it.
#pragma once

#include <cstdint>
#include <string>

#include "document/file_result.h"
#include "document/model.h"

namespace qv {

struct GroupFileOptions {
  std::int32_t stopKey = 123;  // shortcut code of the player's stop key; 0 none
  bool realCursor = true;      // glide the visible cursor
  bool stopWindow = true;      // show the stop-button window
};

// Builds group `group` (0-based) as the run copy (RunDatSet) and writes it with the options,
// replacing the file only once the new one is complete. A group index outside the document
// writes nothing and is Refused (with no message: the caller knows which group it asked for).
FileResult ExportGroupFile(const MacroDocument& doc, int group, const GroupFileOptions& options,
                           const std::string& path);

}  // namespace qv
