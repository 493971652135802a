/*
 * Keeps the latest presses in a ring indexed by serial modulo capacity; After returns only serials
 * still held.
 */
#include "platform/key_press_log.h"

namespace qv {

void KeyPressLog::Add(int vk, bool shift, bool ctrl, bool alt) {
  ++latest_;
  ring_[latest_ % kCapacity] = KeyPress{latest_, vk, shift, ctrl, alt};
}

std::vector<KeyPress> KeyPressLog::After(std::uint64_t serial) const {
  std::vector<KeyPress> out;
  // For example, latest 70 with capacity 64 keeps serials 7 to 70.
  const std::uint64_t first = latest_ > kCapacity ? latest_ - kCapacity + 1 : 1;
  for (std::uint64_t s = serial + 1 > first ? serial + 1 : first; s <= latest_; ++s)
    out.push_back(ring_[s % kCapacity]);
  return out;
}

}  // namespace qv
