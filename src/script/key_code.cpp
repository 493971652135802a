#include "script/key_code.h"

#include <algorithm>

namespace qv {
namespace {

bool Down(Platform& platform, int vk) {
  return (platform.GetAsyncKeyState(vk) & 0x8000) != 0;
}

}  // namespace

std::optional<KeyCodeParts> SplitKeyCode(std::int32_t code) {
  if (code < 0) return std::nullopt;
  const std::int32_t modifier = code / 1000;
  if (modifier >= static_cast<std::int32_t>(kKeyCodeModifiers.size())) return std::nullopt;
  return KeyCodeParts{static_cast<int>(code % 1000), kKeyCodeModifiers[modifier]};
}

std::int32_t MakeKeyCode(int virtualKey, ModifierSet modifiers) {
  auto it = std::find(kKeyCodeModifiers.begin(), kKeyCodeModifiers.end(), modifiers);
  return static_cast<std::int32_t>(it - kKeyCodeModifiers.begin()) * 1000 + virtualKey;
}

bool IsKeyCodeDown(Platform& platform, std::int32_t code) {
  std::optional<KeyCodeParts> parts = SplitKeyCode(code);
  if (!parts || parts->virtualKey == 0) return false;
  const ModifierSet& m = parts->modifiers;
  if (m.shift && !Down(platform, win::VK_SHIFT)) return false;
  if (m.ctrl && !Down(platform, win::VK_CONTROL)) return false;
  if (m.alt && !Down(platform, win::VK_MENU)) return false;
  return Down(platform, parts->virtualKey);
}

void StopKeyReader::Arm(Platform& platform) {
  seen_ = platform.LatestKeyPress();
  presses_.clear();
}

void StopKeyReader::Take(Platform& platform) {
  presses_ = platform.KeyPressesAfter(seen_);
  if (!presses_.empty()) seen_ = presses_.back().serial;
}

bool StopKeyReader::Down(Platform& platform, std::int32_t code) const {
  if (IsKeyCodeDown(platform, code)) return true;
  std::optional<KeyCodeParts> parts = SplitKeyCode(code);
  if (!parts || parts->virtualKey == 0) return false;
  const ModifierSet& m = parts->modifiers;
  return std::any_of(presses_.begin(), presses_.end(), [&](const KeyPress& p) {
    return p.vk == parts->virtualKey && (!m.shift || p.shift) && (!m.ctrl || p.ctrl) &&
           (!m.alt || p.alt);
  });
}

}  // namespace qv
