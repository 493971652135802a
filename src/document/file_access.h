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
// The time of the file's last write, in units only comparable with each other; false when
// there is no file at the path.
bool FileWriteTime(const std::string& path, std::int64_t& time);
// Creates the folder when it is missing (its parent must exist); true when it is there now.
bool MakeFolder(const std::string& path);

// Reads at most `limit` bytes from the start of the file. A folder at the path is Folder.
ReadStatus ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out,
                         std::size_t limit);

enum class WriteStatus { Ok, Error, Folder, ReadOnly };

// A save first removes the temporary files of its own naming that an earlier save, killed
// before its end, left in the target's folder and that nobody wrote to for this long.
inline constexpr int kStaleTempSeconds = 300;

// Replaces (or creates) the file at `path` with `bytes`; through a symbolic link, the file
// the link leads to (the link stays; a link loop is a write error). On any failure the
// previous file is untouched and no temporary file is left behind; once Ok, the new file
// and its name are on the disk. A folder at the path is Folder; a file that may not be
// written (read-only) is ReadOnly and is not replaced.
WriteStatus WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes);
inline bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteFileReplacing(path, bytes) == WriteStatus::Ok;
}

}  // namespace qv
