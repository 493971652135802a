// Thin forms of the variable-store, expansion and key-script calls in the shapes that callers
// outside the engine (the watcher's conditions) were written against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/model.h"
#include "platform/platform.h"

namespace qv {

// GetIntDat: selector 0/1 screen x/y of point entry `entry`, 2 the window of window entry
// `entry` (0 when none). Entries outside 0..39 give 0.
std::int32_t EngineGetIntDat(Platform& os, const VariableBlock& vars, int selector, int entry);
// The key-state test of a key condition; `firstElementOnly` is the standalone player's form
// (only the first element, failing when its key code is 0).
bool EngineAllKeysDown(Platform& os, std::string_view script, bool firstElementOnly);

}  // namespace qv
