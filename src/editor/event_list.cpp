#include "editor/event_list.h"

#include <algorithm>

#include "document/event_kind.h"

namespace qv {
namespace {

bool IsKind(const Event& e, EventKind k) {
  return e.kind == static_cast<std::uint8_t>(k);
}
bool IsLoop(const Event& e) {
  return IsKind(e, EventKind::Loop);
}
bool IsBranch(const Event& e) {
  return IsKind(e, EventKind::Branch);
}
bool IsBranchEnd(const Event& e) {
  return IsKind(e, EventKind::BranchEnd);
}
bool OpensBlock(const Event& e) {
  return IsLoop(e) || IsBranch(e);
}
int Combined(const Event& e) {
  return e.loopDepth + e.branchDepth;
}
int Count(const EditBuffer& b) {
  return b.count == kNoGroupLoaded ? 0 : b.count;
}

// Opens a hole at slot p (slots p..count-1 move one place toward the end); count + 1.
void OpenSlot(EditBuffer& b, int p) {
  int n = Count(b);
  std::move_backward(b.slots.begin() + p, b.slots.begin() + n, b.slots.begin() + n + 1);
  b.slots[p] = Event{};
  b.count = static_cast<std::uint8_t>(n + 1);
}

// Takes slot p out (the following slots close the gap); count - 1.
Event TakeSlot(EditBuffer& b, int p) {
  int n = Count(b);
  Event taken = b.slots[p];
  std::move(b.slots.begin() + p + 1, b.slots.begin() + n, b.slots.begin() + p);
  b.slots[n - 1] = Event{};
  b.count = static_cast<std::uint8_t>(n - 1);
  return taken;
}

void InsertSlot(EditBuffer& b, int p, const Event& e) {
  OpenSlot(b, p);
  b.slots[p] = e;
}

// The Branch whose block a BranchEnd placed after line s belongs to: s itself when it is a
// Branch, else the innermost Branch above s that is still open at s. -1 when none.
int OpenBranchFor(const EditBuffer& b, int s) {
  const Event& at = b.slots[s];
  if (IsBranch(at)) return s;
  for (int j = s - 1; j >= 0; --j)
    if (IsBranch(b.slots[j]) && b.slots[j].branchDepth < at.branchDepth) return j;
  return -1;
}

// Depths of a new BranchEnd belonging to the branch open at line s.
bool BranchEndDepths(const EditBuffer& b, int s, Event& e) {
  int br = OpenBranchFor(b, s);
  if (br < 0) return false;
  e.loopDepth = b.slots[br].loopDepth;
  e.branchDepth = static_cast<std::uint8_t>(b.slots[br].branchDepth + 1);
  return true;
}

bool HasBody(const EditBuffer& b, int line) {
  const Event& e = b.slots[line];
  if (line + 1 >= Count(b)) return false;
  const Event& next = b.slots[line + 1];
  if (IsLoop(e)) return next.loopDepth > e.loopDepth;
  if (IsBranch(e)) return next.branchDepth > e.branchDepth;
  return false;
}

// The nesting rule shared by adding, moving and dragging: a Loop (Branch) placed beside
// `neighbour` would get a level above 2.
bool LoopTooDeepBeside(const Event& neighbour) {
  return IsLoop(neighbour) ? neighbour.loopDepth > kMaxNestedLevel - 1
                           : neighbour.loopDepth > kMaxNestedLevel;
}
bool BranchTooDeepBeside(const Event& neighbour) {
  return IsBranch(neighbour) ? neighbour.branchDepth > kMaxNestedLevel - 1
                             : neighbour.branchDepth > kMaxNestedLevel;
}

// Refusals of moving `e` next to `neighbour` with the move buttons.
bool MoveRefused(const EditBuffer& b, int line, const Event& neighbour) {
  const Event& e = b.slots[line];
  if (OpensBlock(e) && HasBody(b, line)) return true;
  if (IsLoop(e) && LoopTooDeepBeside(neighbour)) return true;
  if (IsBranch(e) && BranchTooDeepBeside(neighbour)) return true;
  if (IsBranchEnd(e) && neighbour.branchDepth == 0) return true;
  return false;
}

// Going up from line `from`, the first Loop or Branch shallower than `depth` decides which
// of the event's depths changes by `delta`.
void ShiftIntoEnclosing(EditBuffer& b, int from, int depth, int line, int delta) {
  for (int j = from; j >= 0; --j) {
    const Event& opener = b.slots[j];
    if (!OpensBlock(opener) || Combined(opener) >= depth) continue;
    Event& e = b.slots[line];
    std::uint8_t& level = IsLoop(opener) ? e.loopDepth : e.branchDepth;
    if (level + delta >= 0) level = static_cast<std::uint8_t>(level + delta);  // never below 0
    return;
  }
}

}  // namespace

AddResult AddEventToList(EditBuffer& b, const LineSelection& selected, int kind,
                         std::int16_t wait) {
  const int n = Count(b);
  if (n >= kMaxEvents || selected.size() > 1) return {};
  Event e;
  e.kind = static_cast<std::uint8_t>(kind);
  e.wait = wait;
  const bool branch_end = kind == static_cast<int>(EventKind::BranchEnd);
  int p = n;
  if (n == 0 || selected.empty()) {
    if (branch_end && (n == 0 || !BranchEndDepths(b, n - 1, e))) return {};
  } else {
    const int s = selected.front();
    if (s < 0 || s >= n) return {};
    const Event& sel = b.slots[s];
    if (kind == static_cast<int>(EventKind::Loop) && LoopTooDeepBeside(sel))
      return {AddOutcome::LoopTooDeep};
    if (kind == static_cast<int>(EventKind::Branch) && BranchTooDeepBeside(sel))
      return {AddOutcome::BranchTooDeep};
    if (branch_end && !IsBranch(sel) && !IsBranchEnd(sel) && sel.branchDepth == 0) return {};
    auto first_after = [&](auto stops) {
      int q = s + 1;
      while (q < kMaxEvents - 1 && q < n && !stops(b.slots[q])) ++q;
      return q;
    };
    e.loopDepth = sel.loopDepth;
    e.branchDepth = sel.branchDepth;
    if (IsLoop(sel)) {
      p = first_after([&](const Event& x) { return x.loopDepth < sel.loopDepth + 1; });
      e.loopDepth = static_cast<std::uint8_t>(sel.loopDepth + 1);
    } else if (IsBranch(sel)) {
      p = first_after([&](const Event& x) {
        return (IsBranchEnd(x) && x.branchDepth - 1 < sel.branchDepth + 1) ||
               x.branchDepth < sel.branchDepth + 1;
      });
      e.branchDepth = static_cast<std::uint8_t>(sel.branchDepth + 1);
    } else if (IsBranchEnd(sel)) {
      p = first_after(
          [&](const Event& x) { return IsBranchEnd(x) || x.branchDepth < sel.branchDepth + 1; });
    } else {
      p = s + 1;
    }
    if (branch_end && !IsBranch(sel) && !IsBranchEnd(sel) && !BranchEndDepths(b, s, e)) return {};
  }
  InsertSlot(b, p, e);
  return {AddOutcome::Added, p};
}

bool CopyEventLines(const EditBuffer& b, const LineSelection& selected, EventClipboard& clip) {
  const int n = Count(b);
  if (selected.empty()) return false;
  std::array<bool, kMaxEvents> marked{};
  for (int s : selected) {
    if (s < 0 || s >= n) continue;
    marked[s] = true;
    const Event& e = b.slots[s];
    int floor;  // following lines deeper than this belong to the block
    if (OpensBlock(e))
      floor = Combined(e);
    else if (IsBranchEnd(e))
      floor = Combined(e) - 1;
    else
      continue;
    for (int j = s + 1; j < n && Combined(b.slots[j]) > floor; ++j) marked[j] = true;
  }
  // A cleared clipboard holds 10000 in every coordinate, as the edit panel's "unset" value.
  Event blank;
  for (EventParam& p : blank.params) p.x = p.y = p.z = p.a = 10000;
  clip.events.fill(blank);
  clip.count = 0;
  for (int j = 0; j < n; ++j)
    if (marked[j]) clip.events[clip.count++] = b.slots[j];

  // Self-contained depths: start at 0, and never deeper than the blocks opened in the copy.
  auto first = clip.events.begin(), last = first + clip.count;
  int min_loop = 255, min_branch = 255;
  for (auto it = first; it != last; ++it) {
    min_loop = std::min<int>(min_loop, it->loopDepth);
    min_branch = std::min<int>(min_branch, it->branchDepth);
  }
  int open_loops = 0, open_branches = 0;
  for (auto it = first; it != last; ++it) {
    it->loopDepth = static_cast<std::uint8_t>(it->loopDepth - min_loop);
    it->branchDepth = static_cast<std::uint8_t>(it->branchDepth - min_branch);
    if (it->loopDepth > open_loops)
      it->loopDepth = static_cast<std::uint8_t>(open_loops);
    else if (it->branchDepth > open_branches)
      it->branchDepth = static_cast<std::uint8_t>(open_branches);
    else if (it->loopDepth < open_loops)
      --open_loops;
    else if (it->branchDepth < open_branches)
      --open_branches;
    if (IsLoop(*it))
      ++open_loops;
    else if (IsBranch(*it))
      ++open_branches;
  }
  clip.filled = true;
  return true;
}

bool PasteEventLines(EditBuffer& b, const LineSelection& selected, const EventClipboard& clip) {
  const int n = Count(b);
  if (!clip.filled || n + clip.count > kMaxEvents) return false;
  int anchor = n == 0 || selected.empty() ? n : selected.front();
  if (anchor < 0 || anchor > n) return false;
  Event anchor_event = anchor < n ? b.slots[anchor] : Event{};
  int base_loop = anchor_event.loopDepth, base_branch = anchor_event.branchDepth;
  int pos = anchor;
  if (IsLoop(anchor_event)) {
    pos = anchor + 1;
    ++base_loop;
  } else if (IsBranch(anchor_event)) {
    pos = anchor + 1;
    ++base_branch;
  } else if (IsBranchEnd(anchor_event)) {
    pos = anchor + 1;
  }
  bool inserted = false;
  for (int i = 0; i < clip.count; ++i) {
    const Event& c = clip.events[i];
    // A pasted Loop or Branch keeps room for its body inside the nesting limit.
    bool skip_deeper = (IsLoop(c) && base_loop + c.loopDepth + 1 > kMaxNestedLevel) ||
                       (IsBranch(c) && base_branch + c.branchDepth + 1 > kMaxNestedLevel);
    bool skip_same = IsBranchEnd(c) && (pos == 0 || b.slots[pos - 1].branchDepth == 0);
    if (skip_deeper || skip_same) {
      // A skipped BranchEnd takes its else part (same depth) with it, a Loop or Branch its body.
      int floor = Combined(c) - (skip_same ? 1 : 0);
      while (i + 1 < clip.count && Combined(clip.events[i + 1]) > floor) ++i;
      continue;
    }
    Event e = c;
    e.loopDepth = static_cast<std::uint8_t>(base_loop + c.loopDepth);
    e.branchDepth = static_cast<std::uint8_t>(base_branch + c.branchDepth);
    InsertSlot(b, pos++, e);
    inserted = true;
  }
  return inserted;
}

bool DeleteEventLines(EditBuffer& b, const LineSelection& selected) {
  const int n = Count(b);
  if (selected.empty()) return false;
  std::array<bool, kMaxEvents> removed{};
  bool any = false;
  for (int s : selected) {
    if (s < 0 || s >= n || removed[s]) continue;
    removed[s] = any = true;
    const Event& e = b.slots[s];
    if (OpensBlock(e)) {
      for (int j = s + 1; j < n && Combined(b.slots[j]) > Combined(e); ++j) removed[j] = true;
    } else if (IsBranchEnd(e)) {
      // The else part: a nested BranchEnd counts one level lower than the lines around it.
      auto level = [](const Event& x) { return Combined(x) - (IsBranchEnd(x) ? 1 : 0); };
      for (int j = s + 1; j < n && level(b.slots[j]) > Combined(e) - 1; ++j) removed[j] = true;
    }
  }
  if (!any) return false;
  int kept = 0;
  for (int j = 0; j < n; ++j)
    if (!removed[j]) b.slots[kept++] = b.slots[j];
  for (int j = kept; j < n; ++j) b.slots[j] = Event{};
  b.count = static_cast<std::uint8_t>(kept);
  return true;
}

MoveCheck CheckMoveEventUp(const EditBuffer& b, int i) {
  if (i <= 0 || i >= Count(b)) return MoveCheck::Refused;
  return MoveRefused(b, i, b.slots[i - 1]) ? MoveCheck::Refused : MoveCheck::Move;
}

int MoveEventUp(EditBuffer& b, int i) {
  const Event& above = b.slots[i - 1];
  Event& e = b.slots[i];
  if (Combined(above) > Combined(e)) {
    ShiftIntoEnclosing(b, i - 1, Combined(above), i, +1);
    return i;
  }
  if (OpensBlock(above) && Combined(above) == Combined(e)) {  // an empty block: enter it
    if (IsLoop(above))
      ++e.loopDepth;
    else
      ++e.branchDepth;
    return i;
  }
  Event moved = e;
  moved.loopDepth = above.loopDepth;
  moved.branchDepth = above.branchDepth;
  b.slots[i] = above;
  b.slots[i - 1] = moved;
  return i - 1;
}

MoveCheck CheckMoveEventDown(const EditBuffer& b, int i) {
  const int n = Count(b);
  if (i < 0 || i >= n) return MoveCheck::Refused;
  if (i == n - 1 && Combined(b.slots[i]) == 0) return MoveCheck::StayPut;
  Event below = i + 1 < n ? b.slots[i + 1] : Event{};
  return MoveRefused(b, i, below) ? MoveCheck::Refused : MoveCheck::Move;
}

int MoveEventDown(EditBuffer& b, int i) {
  const int n = Count(b);
  Event& e = b.slots[i];
  if (i == n - 1 || Combined(b.slots[i + 1]) < Combined(e)) {  // leave the block in place
    ShiftIntoEnclosing(b, i - 1, Combined(e), i, -1);
    return i;
  }
  const Event below = b.slots[i + 1];
  Event moved = e;
  moved.loopDepth = static_cast<std::uint8_t>(below.loopDepth + (IsLoop(below) ? 1 : 0));
  moved.branchDepth = static_cast<std::uint8_t>(below.branchDepth + (IsBranch(below) ? 1 : 0));
  b.slots[i] = below;
  b.slots[i + 1] = moved;
  return i + 1;
}

bool CanDragEvent(const EditBuffer& b, int s, int t) {
  const int n = Count(b);
  if (s < 0 || s >= n || t < 0 || t >= n || s == t) return false;
  const Event& e = b.slots[s];
  const Event& target = b.slots[t];
  if (OpensBlock(e) && HasBody(b, s)) return false;
  if (IsLoop(e) && target.loopDepth > kMaxNestedLevel) return false;
  if (IsBranch(e) && target.branchDepth > kMaxNestedLevel) return false;
  if (IsBranchEnd(e) && target.branchDepth == 0) return false;
  return true;
}

int DragEvent(EditBuffer& b, int s, int t) {
  const Event target = b.slots[t];
  Event moved = TakeSlot(b, s);
  moved.loopDepth = target.loopDepth;
  moved.branchDepth = target.branchDepth;
  int land;
  if (s < t) {  // after line t, which is now at t - 1
    land = t;
    if (IsLoop(target))
      ++moved.loopDepth;
    else if (IsBranch(target))
      ++moved.branchDepth;
  } else {  // before line t, or into the block that t opens or continues
    land = t;
    if (IsBranch(target) || IsBranchEnd(target)) {
      land = t + 1;
      ++moved.branchDepth;
      if (land < Count(b) && IsLoop(b.slots[land])) {
        ++land;
        ++moved.loopDepth;
      }
    }
  }
  InsertSlot(b, land, moved);
  return land;
}

int TopLineFollowing(int top_line, int line) {
  if (line < top_line) return line;
  if (line - top_line > 9) return top_line + 1;
  return top_line;
}

}  // namespace qv
