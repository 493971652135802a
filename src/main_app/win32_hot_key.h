// Shortcut codes (modifier * 1000 + virtual key) in and out of the hot-key control.
#pragma once

#include <cstdint>

#include "platform/win32_windows.h"

namespace qv::ui {

// HKM_GETHOTKEY's value as a shortcut code (0 for an empty field).
std::int32_t ShortcutFromHotKey(LRESULT hotKey);
// The value HKM_SETHOTKEY takes; 0 for no shortcut or a code that names no key.
WPARAM HotKeyFromShortcut(std::int32_t code);

}  // namespace qv::ui
