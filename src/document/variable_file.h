// The variable backup file ("QvpSys.sdf"): the 15880-byte VariableBlock, byte for byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/file_result.h"
#include "document/model.h"

namespace qv {

inline constexpr std::string_view kVariableFileName = "QvpSys.sdf";

std::vector<std::uint8_t> SerializeVariables(const VariableBlock& vars);
// Reads the first 15880 bytes. A shorter input is refused with the read error and leaves
// `vars` zeroed, so the store stays usable whatever the file held.
FileResult ParseVariables(std::span<const std::uint8_t> bytes, VariableBlock& vars);

// A missing, short or unreadable file leaves `vars` zeroed; the result says which.
FileResult ReadVariableFile(const std::string& path, VariableBlock& vars);
// Replaces the file only once the new one is complete.
FileResult WriteVariableFile(const std::string& path, const VariableBlock& vars);

}  // namespace qv
