// The single-level undo: a snapshot of the group table, the event store and the runEnabled
// flags, with the place the user was at. Undo exchanges the live document with the
// snapshot, so a second undo brings back what the first one replaced.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "document/model.h"

namespace qv {

enum class View : std::uint8_t { Tree = 1, List = 2 };

// What the edit panel shows (the numbers are the stored panel states).
enum class PanelShows : std::uint8_t { Group = 0, Event = 1, Variable = 2, Nothing = 255 };
// The shown index when nothing is shown, and the event index that stands for several lines.
inline constexpr int kNoPanelIndex = 255;
inline constexpr int kPanelMultiSelection = 251;
inline constexpr int kNoViewIndex = 120;  // no group node / no single line in a context

struct UndoContext {
  View focus = View::Tree;
  PanelShows panelState = PanelShows::Nothing;
  int panelIndex = kNoPanelIndex;
  int treeIndex = kNoViewIndex;  // absolute node of the selected group
  int line = kNoViewIndex;       // the one selected list line
};

struct UndoSnapshot {
  bool available = false;
  std::vector<Group> groups;
  EventStore store;
  std::array<std::uint8_t, kMaxGroups> runEnabled{};
  UndoContext context;

  void Record(const MacroDocument& doc, const UndoContext& ctx);
  // Exchanges the snapshot's tables with the document's.
  void Exchange(MacroDocument& doc);
};

}  // namespace qv
