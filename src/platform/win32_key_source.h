// The user's key presses on Windows, for the stop keys: a low-level keyboard hook on a thread
// of its own, so every press is seen whichever window has the focus and however busy the
// user-interface thread is between its ticks. One per process, started at the first call.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace qv {

// Marks the keys this program sends itself (keybd_event's extra information): the hook
// leaves them out of the presses.
inline constexpr std::uintptr_t kOwnKeyTag = 0x51764B65;

std::vector<KeyPress> Win32KeyPressesAfter(std::uint64_t serial);
std::uint64_t Win32LatestKeyPress();

}  // namespace qv
