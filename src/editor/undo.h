// The single-level undo: a snapshot of the group table, the event store and the runEnabled
// flags, with the place the user was at. Undo exchanges the live document with the
// snapshot, so a second undo brings back what the first one replaced.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/model.h"

namespace qv {

enum class View : std::uint8_t { Tree = 1, List = 2 };

// What the edit panel shows (the numbers are the stored panel states).
enum class PanelShows : std::uint8_t { Group = 0, Event = 1, Variable = 2, Nothing = 255 };
// Which item the edit panel shows: one by its index (the tree node of a group, a list line
// otherwise), the several selected events, or none.
class PanelItem {
 public:
  PanelItem() = default;  // none
  static PanelItem One(int index) { return PanelItem(Shows::One, index); }
  static PanelItem Several() { return PanelItem(Shows::Several, 0); }
  // The index of the one item shown (none for several items or none).
  std::optional<int> index() const {
    return shows_ == Shows::One ? std::optional<int>(index_) : std::nullopt;
  }
  bool several() const { return shows_ == Shows::Several; }
  bool none() const { return shows_ == Shows::None; }
  bool operator==(const PanelItem&) const = default;

 private:
  enum class Shows : std::uint8_t { None, One, Several };
  PanelItem(Shows shows, int index) : shows_(shows), index_(index) {}
  Shows shows_ = Shows::None;
  int index_ = 0;
};
inline constexpr int kNoViewIndex = 120;  // no group node / no single line in a context

struct UndoContext {
  View focus = View::Tree;
  PanelShows panelState = PanelShows::Nothing;
  PanelItem panelItem;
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
