// Key codes of the shortcuts and stop keys: modifier * 1000 + virtual-key code, where the
// modifier names a combination of Shift, Ctrl and Alt; 0 means no key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace qv {

struct ModifierSet {
  bool shift = false, ctrl = false, alt = false;
  bool operator==(const ModifierSet&) const = default;
};

// Modifier number 0..7 -> the keys it names.
inline constexpr std::array<ModifierSet, 8> kKeyCodeModifiers{{
    {false, false, false},  // 0 none
    {true, false, false},   // 1 Shift
    {false, true, false},   // 2 Ctrl
    {false, false, true},   // 3 Alt
    {true, true, false},    // 4 Shift + Ctrl
    {true, false, true},    // 5 Shift + Alt
    {false, true, true},    // 6 Ctrl + Alt
    {true, true, true},     // 7 Shift + Ctrl + Alt
}};

struct KeyCodeParts {
  int virtualKey = 0;
  ModifierSet modifiers;
};

// The key and modifiers of a code; nothing for a modifier number outside 0..7.
std::optional<KeyCodeParts> SplitKeyCode(std::int32_t code);
// The code of a key with a set of modifiers (a menu shortcut into a stored code).
std::int32_t MakeKeyCode(int virtualKey, ModifierSet modifiers);

// Down when the key and every modifier the code names are down now (high bit of the
// asynchronous key state); modifiers it does not name are not looked at. A code of 0 and a
// modifier number above 7 are never down.
bool IsKeyCodeDown(Platform& platform, std::int32_t code);

}  // namespace qv
