/*
 * Splits a shortcut code into a modifier combination and a virtual key, then checks the key and
 * each modifier that combination names against the platform's asynchronous key state.
 */
#include "player/shortcut_key.h"

#include <array>

namespace qv {
namespace {

// The modifiers of combinations 0..7: Shift, Ctrl, Alt.
struct Modifiers {
  bool shift, ctrl, alt;
};
// Indexed by code / 1000, so the order is part of the code format: combination 4, for example,
// means Shift and Ctrl.
constexpr std::array<Modifiers, 8> kCombinations{{
    {false, false, false},
    {true, false, false},
    {false, true, false},
    {false, false, true},
    {true, true, false},
    {true, false, true},
    {false, true, true},
    {true, true, true},
}};

// Bit 0x8000 of the asynchronous key state is set while the key is held.
bool Down(Platform& os, int vk) {
  return (os.GetAsyncKeyState(vk) & 0x8000) != 0;
}

}  // namespace

bool IsShortcutDown(Platform& os, std::int32_t code) {
  if (code <= 0) return false;
  // For example, 4065 splits into combination 4 and key 65.
  int combination = code / 1000, key = code % 1000;
  if (combination > 7) return false;
  const Modifiers& m = kCombinations[static_cast<std::size_t>(combination)];
  // The main key is tested first, and a modifier the combination does not name may be up or down.
  if (!Down(os, key)) return false;
  if (m.shift && !Down(os, win::VK_SHIFT)) return false;
  if (m.ctrl && !Down(os, win::VK_CONTROL)) return false;
  if (m.alt && !Down(os, win::VK_MENU)) return false;
  return true;
}

}  // namespace qv
