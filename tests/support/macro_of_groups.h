// Macros built in code: groups given event by event, or many numbered groups whose events a
// function shapes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/store.h"

namespace qv::test {

// A new document whose group g holds the events of groups[g]; the last group stays in the edit
// buffer.
inline MacroDocument MacroOf(const std::vector<std::vector<Event>>& groups) {
  MacroDocument doc;
  NewDocument(doc);
  for (std::size_t g = 1; g < groups.size(); ++g) NewGroup(doc);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    EditSlots(doc, SlotEdit::ClearAll);
    doc.edit.count = static_cast<std::uint8_t>(groups[g].size());
    for (std::size_t i = 0; i < groups[g].size(); ++i) doc.edit.slots[i] = groups[g][i];
    StoreGroup(doc, static_cast<int>(g));
  }
  return doc;
}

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
