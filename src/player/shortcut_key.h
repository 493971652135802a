// Shortcut codes (modifier × 1000 + virtual key) and the test whether one is held down.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {

// True when the key of `code` and every modifier its combination names are down (asynchronous
// key state); modifiers it does not name are not looked at. 0 and combinations above 7 are
// never down.
bool IsShortcutDown(Platform& os, std::int32_t code);

}  // namespace qv
