// Reordering the group table together with everything that is keyed by a group index:
// the `group` column of every event-store row and the runEnabled flags. Numbers stored
// inside events (a GroupCall's group index) are left as they are.
#pragma once

#include "document/model.h"

namespace qv {

// Renumbers the owner column of all six store tables:
//   mode 0 (group a moves down to c, a < c): a becomes c, owners a+1..c decrease by 1;
//   mode 1 (group a moves up to c, c < a): a becomes c, owners c..a-1 increase by 1;
//   mode 2 (group a deleted): owners above a decrease by 1;
//   mode 3 (gap opened at a): owners from a on increase by 1.
// Rows marked deleted (owner 255) are left alone.
void EvnDatAK_Move(EventStore& store, int mode, int a, int c = 0);

// Moves group `from` to index `to`, the groups between shifting by one place, with the
// store's owners and the runEnabled flags following. The edited-group index follows its group.
void MoveGroup(MacroDocument& doc, int from, int to);

// Removes group g with all its stored events; later groups, their rows and flags move up.
// The edit buffer is left alone (the caller decides what it holds afterwards).
void DeleteGroupRows(MacroDocument& doc, int g);

// A copied group: its header and its stored events (index and detail rows, by position).
struct GroupClipboard {
  bool filled = false;
  Group header;
  EventStore rows;  // owner column 0, positions 0 .. eventCount-1
};

// Fills the clipboard from group g as it stands in the store.
void CopyGroupToClipboard(const MacroDocument& doc, int g, GroupClipboard& clipboard);

// Inserts the clipboard as group g (later groups move down), its events appended to the
// store with owner g. runEnabled of the new group follows its enabled flag. Returns g, or
// -1 when the document already holds 100 groups.
int PasteGroupFromClipboard(MacroDocument& doc, int g, const GroupClipboard& clipboard);

}  // namespace qv
