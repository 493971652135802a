#include "script/key_player.h"

#include "script/key_tokens.h"

namespace qv {
namespace {

constexpr std::uint32_t kDownFlags = win::KEYEVENTF_EXTENDEDKEY;
constexpr std::uint32_t kUpFlags = win::KEYEVENTF_EXTENDEDKEY | win::KEYEVENTF_KEYUP;

// A byte the layout cannot produce reads as key 255 (the low byte of -1); it is skipped.
bool IsUnproducible(int code) {
  return (code & 0xFF) == 0xFF;
}

std::string_view ScriptOf(const EventParam& param) {
  return param.text.view();
}

bool AtEnd(std::string_view script, std::size_t pos) {
  return pos >= script.size();
}

// Hold ticks for the press time in whole seconds; a negative time holds nothing.
std::uint16_t HoldTicksFor(std::int16_t pressSeconds) {
  if (pressSeconds <= 0) return 0;
  const int ticks = pressSeconds * 10;
  return static_cast<std::uint16_t>(ticks > 0xFFFF ? 0xFFFF : ticks);
}

// The event is finished once the script is used up and nothing is held.
bool FinishIfDone(KeyPlayerState& state, std::string_view script) {
  if (!AtEnd(script, state.scriptPos) || state.holdTicks != 0) return false;
  state.scriptPos = 0;
  state.ClearLatches();
  return true;
}

// After a press: hold the key for the press time, or let go of the latches at once.
void StartHold(KeyPlayerState& state, const EventParam& param) {
  state.holdTicks = HoldTicksFor(param.x);
  if (state.holdTicks == 0) state.ClearLatches();
}

}  // namespace

KeyElement ReadKeyElement(Platform& platform, std::string_view script, std::size_t pos,
                          bool lookAhead, bool starIsNoKey) {
  if (script[pos] == '{' && (!lookAhead || pos + 4 < script.size())) {
    const std::string_view token = script.substr(pos, kKeyTokenLength);
    return KeyElement{KeySCXScan(platform, token), token.size()};
  }
  if (starIsNoKey && script[pos] == '*') return KeyElement{kNoKeyElement, 1};
  return KeyElement{KeySCXScan(platform, script.substr(pos, 1)), 1};
}

void PressKey(Platform& platform, int code, bool shift, bool ctrl, bool alt) {
  const auto key = static_cast<std::uint8_t>(code & 0xFF);
  if (shift) platform.keybd_event(kKeyShift, 0, kDownFlags, 0);
  if (ctrl) platform.keybd_event(kKeyCtrl, 0, kDownFlags, 0);
  if (alt) platform.keybd_event(kKeyAlt, 0, kDownFlags, 0);
  platform.keybd_event(key, 0, kDownFlags, 0);
  platform.keybd_event(key, 0, kUpFlags, 0);
  if (shift) platform.keybd_event(kKeyShift, 0, kUpFlags, 0);
  if (ctrl) platform.keybd_event(kKeyCtrl, 0, kUpFlags, 0);
  if (alt) platform.keybd_event(kKeyAlt, 0, kUpFlags, 0);
}

bool KeyPlayerStep(Platform& platform, KeyPlayerState& state, const EventParam& param) {
  state.holdTicks = 0;
  const std::string_view script = ScriptOf(param);
  if (AtEnd(script, state.scriptPos)) return FinishIfDone(state, script);
  state.keyCode = 0;
  const KeyElement element = ReadKeyElement(platform, script, state.scriptPos, true, true);
  state.scriptPos = static_cast<std::uint16_t>(state.scriptPos + element.length);
  state.keyCode = static_cast<std::int16_t>(element.code);
  if (element.code == kNoKeyElement || IsUnproducible(element.code))
    return FinishIfDone(state, script);

  const int code = element.code;
  if (code == kKeyShift || code == kKeyCtrl || code == kKeyAlt) {
    const bool alone = !AtEnd(script, state.scriptPos) && script[state.scriptPos] == '*';
    if (!alone) {
      (code == kKeyShift ? state.shift : code == kKeyCtrl ? state.ctrl : state.alt) = 1;
    } else {
      // The modifier pressed alone, with the other two latches around it.
      PressKey(platform, code, code != kKeyShift && state.shift, code != kKeyCtrl && state.ctrl,
               code != kKeyAlt && state.alt);
      StartHold(state, param);
    }
  } else {
    PressKey(platform, code, state.shift, state.ctrl, state.alt);
    StartHold(state, param);
  }
  return FinishIfDone(state, script);
}

bool KeyHoldStep(Platform& platform, KeyPlayerState& state, const EventParam& param) {
  if (state.holdTicks == 0) return FinishIfDone(state, ScriptOf(param));
  PressKey(platform, state.keyCode, state.shift, state.ctrl, state.alt);
  --state.holdTicks;
  if (state.holdTicks == 0) state.ClearLatches();
  return FinishIfDone(state, ScriptOf(param));
}

bool AllKeysDown(Platform& platform, std::string_view script) {
  std::size_t pos = 0;
  while (pos < kKeyTestLimit && pos < script.size()) {
    const KeyElement element = ReadKeyElement(platform, script, pos, false, false);
    if ((platform.GetAsyncKeyState(element.code) & 0x8000) == 0) return false;
    pos += element.length;
  }
  return true;
}

}  // namespace qv
