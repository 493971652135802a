/*
 * Builds a group's run copy: zeroes the count and slots, then for a valid group with events caps
 * the count at kMaxEvents and expands its stored rows.
 */
#include "document/run_buffer.h"

#include <algorithm>

#include "document/store.h"

namespace qv {

void FillRunBuffer(const MacroDocument& doc, int group, RunBuffer& run) {
  run.eventCount = 0;
  run.slots.fill(Event{});
  if (group < 0 || group >= doc.groupCount()) return;
  const std::uint8_t count = doc.groups[static_cast<std::size_t>(group)].eventCount;
  if (count == 0) return;
  run.eventCount = std::min<std::uint8_t>(count, kMaxEvents);
  ExpandStoredGroup(doc.store, group, run.slots);
}

}  // namespace qv
