// Whole-file reading and replacing saves. A save writes a temporary file in the target's
// folder and moves it over the target only once every byte is written and flushed, so a
// failed save leaves the previous file as it was. Paths are code-page-932 bytes, as the
// document keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

enum class ReadStatus { Ok, Missing, Error, Folder };

bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);

// Reads at most `limit` bytes from the start of the file. A folder at the path is Folder.
ReadStatus ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out,
                         std::size_t limit);

enum class WriteStatus { Ok, Error, Folder, ReadOnly };

// Replaces (or creates) the file at `path` with `bytes`; through a symbolic link, the file
// the link leads to (the link stays). On any failure the previous file is untouched and no
// temporary file is left behind. A folder at the path is Folder; a file that may not be
// written (read-only) is ReadOnly and is not replaced.
WriteStatus WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes);
inline bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteFileReplacing(path, bytes) == WriteStatus::Ok;
}

}  // namespace qv
