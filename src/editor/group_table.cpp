/*
 * Keeps the group column of the six event-store tables in step with the group table when a group
 * moves, is deleted or is pasted, and moves one group's rows to and from a clipboard. MoveGroup
 * rotates the headers and runEnabled flags, then renumbers owners through EvnDatAK_Move with the
 * same MovedIndex mapping. DeleteGroupRows purges the group's rows before shifting later owners
 * down. Copied rows get owner 0 and become owner g when pasted.
 */
#include "editor/group_table.h"

#include <algorithm>

#include "document/store.h"

namespace qv {
namespace {

constexpr std::uint8_t kDeletedOwner = 255;

// Applies fn to the owner of each row in all six tables, skipping rows owned by kDeletedOwner;
// fn's result is narrowed to uint8_t.
template <class Fn>
void ForEachOwner(EventStore& store, Fn fn) {
  auto each = [&](auto& rows) {
    for (auto& row : rows)
      if (row.group != kDeletedOwner) row.group = static_cast<std::uint8_t>(fn(row.group));
  };
  each(store.index);
  each(store.branchRows);
  each(store.plainRows);
  each(store.shortRows);
  each(store.longRows);
  each(store.colorRows);
}

// Where group x ends up when group `from` moves to `to`.
int MovedIndex(int x, int from, int to) {
  if (x == from) return to;
  if (from < to && x > from && x <= to) return x - 1;
  if (to < from && x >= to && x < from) return x + 1;
  return x;
}

// Only rows owned by g are copied, each with its owner set to 0.
template <class Rows>
void CopyOwnedRows(const Rows& from, Rows& to, int g) {
  for (const auto& row : from) {
    if (row.group != g) continue;
    to.push_back(row);
    to.back().group = 0;
  }
}

// Every row is appended, whatever its owner, and re-owned by g.
template <class Rows>
void AppendOwnedRows(const Rows& from, Rows& to, int g) {
  for (const auto& row : from) {
    to.push_back(row);
    to.back().group = static_cast<std::uint8_t>(g);
  }
}

}  // namespace

void EvnDatAK_Move(EventStore& store, int mode, int a, int c) {
  switch (mode) {
    case 0:
    case 1:
      ForEachOwner(store, [&](int x) { return MovedIndex(x, a, c); });
      break;
    case 2:
      ForEachOwner(store, [&](int x) { return x > a ? x - 1 : x; });
      break;
    case 3:
      ForEachOwner(store, [&](int x) { return x >= a ? x + 1 : x; });
      break;
    default:
      break;
  }
}

void MoveGroup(MacroDocument& doc, int from, int to) {
  const int n = doc.groupCount();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  auto groups = doc.groups.begin();
  auto flags = doc.runEnabled.begin();
  if (from < to) {
    // Rotates from..to left by one: with from 1 and to 3, ABCD becomes ACDB.
    std::rotate(groups + from, groups + from + 1, groups + to + 1);
    std::rotate(flags + from, flags + from + 1, flags + to + 1);
  } else {
    std::rotate(groups + to, groups + from, groups + from + 1);
    std::rotate(flags + to, flags + from, flags + from + 1);
  }
  // Modes 0 and 1 run the same MovedIndex mapping, so owners follow their groups exactly as the
  // headers did.
  EvnDatAK_Move(doc.store, from < to ? 0 : 1, from, to);
  if (doc.editedGroup >= 0) doc.editedGroup = MovedIndex(doc.editedGroup, from, to);
}

void DeleteGroupRows(MacroDocument& doc, int g) {
  if (g < 0 || g >= doc.groupCount()) return;
  for (IndexRow& row : doc.store.index)
    if (row.group == g) row.kind = 0;
  // The purge comes before renumbering because mode 2 leaves owner g as it is, so a row of g still
  // present would pass to the group that slides into index g.
  PurgeDeletedRows(doc);
  EvnDatAK_Move(doc.store, 2, g);
  doc.groups.erase(doc.groups.begin() + g);
  std::move(doc.runEnabled.begin() + g + 1, doc.runEnabled.end(), doc.runEnabled.begin() + g);
  doc.runEnabled.back() = 0;
  // Becomes -1 when the edited group is the one removed; a later group drops by one, so 4 becomes
  // 3 when g is 2.
  if (doc.editedGroup >= g) doc.editedGroup = doc.editedGroup == g ? -1 : doc.editedGroup - 1;
}

void CopyGroupToClipboard(const MacroDocument& doc, int g, GroupClipboard& clip) {
  if (g < 0 || g >= doc.groupCount()) return;
  clip.header = doc.groups[static_cast<std::size_t>(g)];
  clip.rows = EventStore{};
  CopyOwnedRows(doc.store.index, clip.rows.index, g);
  // Sorting by position puts the index rows in event order; the sort is stable, so rows with equal
  // positions keep their store order.
  std::stable_sort(clip.rows.index.begin(), clip.rows.index.end(),
                   [](const IndexRow& x, const IndexRow& y) { return x.position < y.position; });
  CopyOwnedRows(doc.store.branchRows, clip.rows.branchRows, g);
  CopyOwnedRows(doc.store.plainRows, clip.rows.plainRows, g);
  CopyOwnedRows(doc.store.shortRows, clip.rows.shortRows, g);
  CopyOwnedRows(doc.store.longRows, clip.rows.longRows, g);
  CopyOwnedRows(doc.store.colorRows, clip.rows.colorRows, g);
  clip.filled = true;
}

int PasteGroupFromClipboard(MacroDocument& doc, int g, const GroupClipboard& clip) {
  if (!clip.filled) return -1;
  g = NewGroup(doc, g);
  if (g < 0) return -1;
  doc.groups[static_cast<std::size_t>(g)] = clip.header;
  doc.runEnabled[static_cast<std::size_t>(g)] = clip.header.enabled == 1 ? 1 : 0;
  AppendOwnedRows(clip.rows.index, doc.store.index, g);
  AppendOwnedRows(clip.rows.branchRows, doc.store.branchRows, g);
  AppendOwnedRows(clip.rows.plainRows, doc.store.plainRows, g);
  AppendOwnedRows(clip.rows.shortRows, doc.store.shortRows, g);
  AppendOwnedRows(clip.rows.longRows, doc.store.longRows, g);
  AppendOwnedRows(clip.rows.colorRows, doc.store.colorRows, g);
  return g;
}

}  // namespace qv
