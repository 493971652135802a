// The key-state test of the engine's branch key condition, in its two forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/model.h"
#include "platform/platform.h"

namespace qv {

// The key-state test of a key condition; `firstElementOnly` is the standalone player's form
// (only the first element, failing when its key code is 0).
bool EngineAllKeysDown(Platform& os, std::string_view script, bool firstElementOnly);

}  // namespace qv
