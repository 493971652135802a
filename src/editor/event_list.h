// Structural edits of the open group's event list, on the edit buffer alone: adding an
// event of a kind, copying, pasting, deleting, moving one event up or down and dragging
// one event to another line, each keeping the nesting rules of loops and branches.
// Nesting lives in the depth fields: a Loop (Branch) opens a block of the following
// events whose combined depth (loopDepth + branchDepth) is greater than its own.
// Selections are list lines, sorted ascending, without repeats.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "document/model.h"

namespace qv {

inline constexpr int kMaxNestedLevel = 2;  // deepest loopDepth of a Loop, branchDepth of a Branch

using LineSelection = std::vector<int>;

// The events copied by the last copy or cut; survives switching groups, New and Open.
struct EventClipboard {
  bool filled = false;
  int count = 0;
  std::array<Event, kMaxEvents> events{};
};

enum class AddOutcome {
  Added,
  LoopTooDeep,    // "ﾙｰﾌﾟは3重までです"
  BranchTooDeep,  // "条件分岐は3重までです"
  Refused,        // silently: a BranchEnd outside a branch, several lines selected, a full group
};

struct AddResult {
  AddOutcome outcome = AddOutcome::Refused;
  int line = -1;  // the new event's line when added
};

// Inserts a new event of `kind` (every field zero but kind, the depths and `wait`) at the
// place the selection decides.
AddResult AddEventToList(EditBuffer& buffer, const LineSelection& selected, int kind,
                         std::int16_t wait);

// Copies the selected lines, with the blocks that selected Loops, Branches and BranchEnds
// open, into the clipboard and makes the copy self-contained (depths start at 0 and never
// exceed the blocks opened inside the copy). False (clipboard untouched) without a selection.
bool CopyEventLines(const EditBuffer& buffer, const LineSelection& selected,
                    EventClipboard& clipboard);

// Inserts the clipboard at the selection's anchor. Loops and Branches that would exceed the
// nesting limit and BranchEnds that would stand outside a branch are skipped with their
// blocks. False when nothing was inserted (also when the group could not take them all).
bool PasteEventLines(EditBuffer& buffer, const LineSelection& selected,
                     const EventClipboard& clipboard);

// Removes the selected lines with the blocks they open and compacts the buffer.
bool DeleteEventLines(EditBuffer& buffer, const LineSelection& selected);

// Moving one event up or down. The check comes first (the caller records undo in between).
enum class MoveCheck {
  Refused,
  Move,
  StayPut,  // the last line at level 0 moving down: nothing moves
};
MoveCheck CheckMoveEventUp(const EditBuffer& buffer, int line);
MoveCheck CheckMoveEventDown(const EditBuffer& buffer, int line);
// Perform a move the check allowed; return the event's new line.
int MoveEventUp(EditBuffer& buffer, int line);
int MoveEventDown(EditBuffer& buffer, int line);

// Dragging line `source` onto line `target`.
bool CanDragEvent(const EditBuffer& buffer, int source, int target);
int DragEvent(EditBuffer& buffer, int source, int target);  // returns the landing line

// Top line of a ten-line list after the selected line moved to `line`.
int TopLineFollowing(int top_line, int line);

}  // namespace qv
