// Key codes of the shortcuts and stop keys: modifier * 1000 + virtual-key code, where the
// modifier names a combination of Shift, Ctrl and Alt; 0 means no key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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

// The stop keys as a timer sees them at its tick: a code counts as down when it is down now
// (IsKeyCodeDown) or when its key was pressed since the timer's previous tick with every
// modifier the code names held at that press. A tap shorter than the timer's interval is so
// never missed, and it counts at one tick only. The run, the watch timer and the recording
// each keep one.
class StopKeyReader {
 public:
  // From now on: presses before this moment never count (a run, watching or a recording
  // begins).
  void Arm(Platform& platform);
  // The tick: takes the presses since the previous tick (or since Arm). Once per tick,
  // before Down.
  void Take(Platform& platform);
  bool Down(Platform& platform, std::int32_t code) const;

 private:
  std::uint64_t seen_ = 0;
  std::vector<KeyPress> presses_;  // since the previous tick
};

}  // namespace qv
