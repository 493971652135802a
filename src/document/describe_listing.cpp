/*
 * Builds the editor's read-only descriptions of one group. DescribeGroupEvents expands the group's
 * stored events into a scratch EditBuffer and keeps the occupied slots in order. It then lays
 * those events out to get each line's drawn level, and pairs that level with the kind's list text
 * and a sentence. DescribeGroupConditions turns the three start and three stop condition slots
 * into sentences.
 */
#include "document/describe_listing.h"

#include "document/describe.h"
#include "document/line_layout.h"
#include "document/store.h"

namespace qv {

std::vector<EventDescription> DescribeGroupEvents(const MacroDocument& document, int group) {
  std::vector<EventDescription> lines;
  if (group < 0 || group >= document.groupCount()) return lines;
  EditBuffer buffer;
  buffer.count = document.groups[static_cast<std::size_t>(group)].eventCount;
  // An empty group returns here, before ExpandStoredGroup runs, so the store is not read for it.
  if (buffer.count == 0) return lines;
  ExpandStoredGroup(document.store, group, buffer.slots);
  const std::vector<Event> events = ListedEvents(buffer);
  const std::vector<LineLayout> layout = LayoutEventLines(events);
  lines.reserve(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Numbers count listed events from 1, so empty slots leave no gaps in the numbering. layout[i]
    // matches events[i] because LayoutEventLines gives one entry per event.
    lines.push_back({static_cast<int>(i) + 1, layout[i].level, GetEvensText(events[i].kind),
                     EventSentence(events[i], 0)});
  }
  return lines;
}

std::array<std::string, 2 * kConditionSlots> DescribeGroupConditions(const Group& group) {
  std::array<std::string, 2 * kConditionSlots> sentences;
  for (std::size_t i = 0; i < kConditionSlots; ++i) {
    sentences[i] = GroupConditionSentence(group.startConditions[i]);
    // Stop conditions fill the second half: with three slots, stop condition 1 lands at index 3.
    sentences[i + kConditionSlots] = GroupConditionSentence(group.stopConditions[i]);
  }
  return sentences;
}

}  // namespace qv
