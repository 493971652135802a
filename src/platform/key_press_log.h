// The most recent key presses of the user, each numbered, so that a timer that looks at the
// keys only every 100 or 200 ms still learns of a press and release that fell between two of
// its ticks. Filled by the system's key-state source (a keyboard hook on Windows, the timed
// changes of the simulated desktop); read through Platform::KeyPressesAfter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace qv {

class KeyPressLog {
 public:
  // Enough for any burst of presses between two ticks; older ones are dropped.
  static constexpr std::size_t kCapacity = 64;

  // Records a press of `vk` with the modifiers held at that moment.
  void Add(int vk, bool shift, bool ctrl, bool alt);
  // The presses numbered above `serial`, oldest first.
  std::vector<KeyPress> After(std::uint64_t serial) const;
  std::uint64_t latest() const { return latest_; }

 private:
  std::array<KeyPress, kCapacity> ring_{};
  std::uint64_t latest_ = 0;
};

}  // namespace qv
