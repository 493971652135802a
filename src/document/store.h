// Operations on the macro document: the edit buffer, the event store joined by
// (group, position), new groups and new documents. These are the program's own operations
// under their own names; callers pass the document they work on.
#pragma once

#include <array>

#include "document/model.h"

namespace qv {

// Edit-buffer slot operations (EditDatEditer).
//   ClearAll: clear the whole buffer (count 0, every slot zero);
//   ShiftDown (a >= b): for i = a down to b, slot i takes slot i - 1 (opens slot b - 1);
//   ShiftUp (b >= a): for i = a up to b, slot i takes slot i + 1 (closes the gap at a);
//   ClearSlot: clear slot a.
// The shifts and ClearSlot leave the count alone. A slot outside 0..99 reads as an empty
// slot and is never written.
enum class SlotEdit { ClearAll, ShiftDown, ShiftUp, ClearSlot };
void EditSlots(EditBuffer& edit, SlotEdit op, int a = 0, int b = 0);
inline void EditSlots(MacroDocument& doc, SlotEdit op, int a = 0, int b = 0) {
  EditSlots(doc.edit, op, a, b);
}

// KanReSet mode 0: expands group g from the store into the edit buffer (the caller cleared
// it first with SlotEdit::ClearAll).
void LoadGroup(MacroDocument& doc, int group);
// KanReSet mode 1: writes the edit buffer back into the store as group g. Write-back
// narrows every option to its low byte, keeps 63 bytes of a class-2 text and 64 bytes of
// each branch-condition text, and drops a Branch's wait and the parameter sets 1..4 of
// every other kind. Does nothing while the buffer is marked empty.
// Both do nothing for a group index outside the group table.
void StoreGroup(MacroDocument& doc, int group);

// Removes every index row whose kind is 0 together with its detail row, keeping the order
// of the remaining rows (RamEvnsEditer mode 0; its group clipboard modes belong to the
// editor).
void PurgeDeletedRows(MacroDocument& doc);

// Places every stored event of group g at its position in `slots` (widened to edit-buffer
// widths). Slots are not cleared first; positions of 100 or more are skipped. This is the
// join that LoadGroup and FillRunBuffer share.
void ExpandStoredGroup(const EventStore& store, int group, std::array<Event, kMaxEvents>& slots);

// A fresh group whose title is "新規ｸﾞﾙｰﾌﾟ" followed by `number` (the number of groups once
// it is added), everything else zero.
Group MakeNewGroup(int number);

// Adds a new group at index `at` (-1 or groupCount: append). Rows of the store and the
// runEnabled flags of groups at or after `at` move up by one so they stay with their groups;
// the edited group index follows too. Returns the new group's index, or -1 when the
// document already holds 100 groups (nothing changes).
int NewGroup(MacroDocument& doc, int at = -1);

// The document after "new": no rows, one new group ("新規ｸﾞﾙｰﾌﾟ1"), the edit buffer cleared
// and marked empty (no group edited), no current file, not modified. The variable store is
// not part of the document; the caller clears it.
void NewDocument(MacroDocument& doc);

// Makes `group` the edited group: writes the loaded group back (if any), clears the buffer
// and expands the group when it has events. A group index outside the table (e.g. -1 for a
// root or variable node) only writes back and marks the buffer empty (count 255).
void GoEvents(MacroDocument& doc, int group);

// runEnabled[g] = 1 where enabled[g] is 1, else 0 (and 0 beyond the group count).
void RunEnabledFromEnabled(MacroDocument& doc);

}  // namespace qv
