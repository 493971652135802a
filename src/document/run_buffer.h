// The run copy of one group: what the player engine runs and what a group file carries.
#pragma once

#include <array>
#include <cstdint>

#include "document/model.h"

namespace qv {

// 100 slots indexed by position, each an Event in run widths (options int16, texts of 256
// bytes), and the group's event count. Slots from eventCount on are zero.
struct RunBuffer {
  std::uint8_t eventCount = 0;
  std::array<Event, kMaxEvents> slots{};
  bool operator==(const RunBuffer&) const = default;
};

// Size of a RunBuffer in the group file's byte layout.
inline constexpr std::size_t kRunBufferBytes = 142904;

// RunDatSet: loads group g from the store: every slot cleared, then each stored event placed at its
// position with its stored fields widened. A group index outside the table gives an empty
// buffer.
void FillRunBuffer(const MacroDocument& doc, int group, RunBuffer& run);

}  // namespace qv
