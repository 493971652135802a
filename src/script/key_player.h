// The key player: types a key script one element per player tick, with latched modifiers,
// "*" for a modifier pressed alone, and a press time that repeats each key.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/model.h"
#include "platform/platform.h"

namespace qv {

// Key code of the "*" element that presses nothing.
inline constexpr int kNoKeyElement = 9000;
// AllKeysDown looks at the script only up to this position.
inline constexpr std::size_t kKeyTestLimit = 16;

// The key player's state between ticks; the player engine owns it and zeroes it at every run
// start, group call and return.
struct KeyPlayerState {
  std::uint16_t scriptPos = 0;
  std::int16_t keyCode = 0;
  std::uint16_t holdTicks = 0;
  std::uint8_t shift = 0, ctrl = 0, alt = 0;

  void ClearLatches() { shift = ctrl = alt = 0; }
  bool operator==(const KeyPlayerState&) const = default;
};

// One element of a script at `pos`. `lookAhead`: a "{" starts a token only when four more
// bytes follow (the key player); without it a "{" always starts one (the key-state test).
struct KeyElement {
  int code = 0;            // key code, kNoKeyElement for "*" when `starIsNoKey`
  std::size_t length = 0;  // bytes consumed (1 or up to 5)
};
KeyElement ReadKeyElement(Platform& platform, std::string_view script, std::size_t pos,
                          bool lookAhead, bool starIsNoKey);

// Presses and releases `code` (its low byte) with the latched modifiers around it.
void PressKey(Platform& platform, int code, bool shift, bool ctrl, bool alt);

// One step of the KeyInput event `param` (its text and its press time `x` in seconds).
// Returns true when the event is finished.
bool KeyPlayerStep(Platform& platform, KeyPlayerState& state, const EventParam& param);

// One repetition of a held key; called on every tick while holdTicks is not 0, before
// anything else. Returns true when the event is finished.
bool KeyHoldStep(Platform& platform, KeyPlayerState& state, const EventParam& param);

// Whether every key of the script's first 16 bytes is down now (GetAsyncKeyState).
bool AllKeysDown(Platform& platform, std::string_view script);

}  // namespace qv
