// The group file (.qgd) that the standalone player runs: a signature, the version, three run
// options and one group as a RunBuffer, 142976 bytes in all.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/file_result.h"
#include "document/run_buffer.h"

namespace qv {

inline constexpr std::size_t kGroupFileBytes = 142976;
inline constexpr std::int16_t kGroupFileVersion = 4;
inline constexpr std::string_view kGroupFileSignature =
    "Quorvandelix group file, versioned layout.";

struct GroupFile {
  std::int32_t stopKey = 123;   // shortcut code: modifier x 1000 + virtual key; 0 none
  std::uint8_t realCursor = 1;  // 1: glide the visible cursor
  std::uint8_t stopWindow = 1;  // 1: show the stop-button window
  RunBuffer run;
  bool operator==(const GroupFile&) const = default;
};

// The RunBuffer in its file layout (kRunBufferBytes) and back. Reading needs exactly that
// many bytes; it refuses an event count above 100.
std::vector<std::uint8_t> SerializeRunBuffer(const RunBuffer& run);
bool ParseRunBuffer(std::span<const std::uint8_t> bytes, RunBuffer& run);

std::vector<std::uint8_t> SerializeGroupFile(const GroupFile& file);
// Checks signature, version 4 and length, in that order. `out` is changed only on success.
FileResult ParseGroupFile(std::span<const std::uint8_t> bytes, GroupFile& out);

// Writing replaces the file only once the new one is complete. Reading a path with no file
// reports Missing with the player's message for that case.
FileResult WriteGroupFile(const std::string& path, const GroupFile& file);
FileResult ReadGroupFile(const std::string& path, GroupFile& out);

}  // namespace qv
