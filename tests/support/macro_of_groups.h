// A large macro built in code: numbered groups of events whose shape the caller gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/store.h"

namespace qv::test {

// Sets the event at `line` of group `group` (both from 0); it starts as a fresh event.
using EventShape = std::function<void(Event& e, int group, int line)>;

// A new document of `groups` groups titled "G1", "G2", ..., each of `lines` events; no group is
// left in the edit buffer.
inline MacroDocument MacroOfGroups(int groups, int lines, const EventShape& shape) {
  MacroDocument doc;
  NewDocument(doc);
  doc.groups.resize(static_cast<std::size_t>(groups));
  for (int g = 0; g < groups; ++g) {
    doc.groups[static_cast<std::size_t>(g)].title.set("G" + std::to_string(g + 1));
    doc.edit = {};
    doc.edit.count = static_cast<std::uint8_t>(lines);
    for (int i = 0; i < lines; ++i) shape(doc.edit.slots[static_cast<std::size_t>(i)], g, i);
    StoreGroup(doc, g);
  }
  doc.edit = {};
  doc.edit.count = kNoGroupLoaded;
  return doc;
}

}  // namespace qv::test
