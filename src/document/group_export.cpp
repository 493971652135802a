/*
 * Exports one group as a group file. It checks the index, fills a heap-allocated GroupFile from
 * the options and the group's run copy, and passes it to WriteGroupFile, whose replacing write
 * decides the result.
 */
#include "document/group_export.h"

#include <memory>

#include "document/group_file.h"
#include "document/run_buffer.h"

namespace qv {

FileResult ExportGroupFile(const MacroDocument& doc, int group, const GroupFileOptions& options,
                           const std::string& path) {
  if (group < 0 || group >= doc.groupCount()) return FileResult{FileStatus::Refused, {}};
  auto file = std::make_unique<GroupFile>();  // 140 kB: not on the stack
  file->stopKey = options.stopKey;
  // The flags are stored as 1 or 0 bytes in GroupFile's uint8 fields.
  file->realCursor = options.realCursor ? 1 : 0;
  file->stopWindow = options.stopWindow ? 1 : 0;
  FillRunBuffer(doc, group, file->run);
  return WriteGroupFile(path, *file);
}

}  // namespace qv
