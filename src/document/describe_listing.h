// A group described line by line as the editor shows it: each event's number, drawn
// level, list text and status-bar sentence, and the sentences of the six conditions.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "document/model.h"

namespace qv {

struct EventDescription {
  int number;            // 1-based, as status panel 0 shows it
  int level;             // the nesting the event list draws
  std::string listText;  // code-page-932 bytes
  std::string sentence;  // as it reads with this one line selected on the first edit tab
};

// The event lines of group g as stored in the document's event store (empty for a group
// index outside the table or a group without events).
std::vector<EventDescription> DescribeGroupEvents(const MacroDocument& document, int group);

// The sentences of start conditions 1 .. 3, then stop conditions 1 .. 3.
std::array<std::string, 2 * kConditionSlots> DescribeGroupConditions(const Group& group);

}  // namespace qv
