// Variable presets from the command line ("N12-500", "S3-abc", "Wb2-Memo", "P7-100,200").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/model.h"

namespace qv {

// Only this many parameters are read as presets.
inline constexpr std::size_t kMaxPresetParameters = 200;

// Applies one parameter when it fits a preset form and passes its checks; returns whether it
// changed the store. Parameters are code-page-932 bytes.
bool ApplyPreset(VariableBlock& vars, std::string_view parameter);

// Applies the first 200 parameters (the program name not included), each on its own;
// returns how many were applied.
int ApplyPresets(VariableBlock& vars, const std::vector<std::string>& parameters);

}  // namespace qv
