/*
 * Keeps the document's events in a normalized store and moves them between that store and the
 * 100-slot edit buffer. Each event is an index row (group, position, depths, kind, storage class)
 * plus one detail row in the table its class selects. ExpandStoredGroup joins the two by (group,
 * position), and AppendEvent splits an event back into them with its fields narrowed. StoreGroup
 * marks a group's index rows kind 0, purges them with their detail rows, then appends the buffer.
 * GoEvents writes back the edited group, clears the buffer and expands the next group.
 */
#include "document/store.h"

#include <algorithm>
#include <bitset>
#include <memory>
#include <string>

#include "document/event_kind.h"
#include "platform/cp932.h"

namespace qv {
namespace {

// Number of detail tables. An index row whose class lies outside 0..4 gets no detail row on load.
constexpr int kClassCount = 5;
constexpr int kNoRow = -1;

// For one group: the row of each detail table that holds position p (the last one when a
// table holds several), found with one pass over each table.
struct DetailLookup {
  std::array<std::array<int, kMaxEvents>, kClassCount> row;

  // Later rows overwrite earlier ones, so duplicates resolve to the last. For example, rows 3 and
  // 7 both at group 2, position 5 leave row[cls][5] = 7. Positions of kMaxEvents or more are
  // skipped so the array index stays in range.
  template <class Rows>
  void Fill(int cls, const Rows& rows, int group) {
    row[static_cast<std::size_t>(cls)].fill(kNoRow);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].group == group && rows[r].position < kMaxEvents)
        row[static_cast<std::size_t>(cls)][rows[r].position] = static_cast<int>(r);
    }
  }
};

// Copies only wait and parameter set 0's options and coordinates; other parameter sets and the
// text keep what the slot held.
void CopyHead(const PlainRow& row, Event& e) {
  e.wait = row.wait;
  EventParam& p = e.params[0];
  p.option1 = row.option1;
  p.option2 = row.option2;
  p.option3 = row.option3;
  p.option4 = row.option4;
  p.x = row.x;
  p.y = row.y;
  p.z = row.z;
  p.a = row.a;
}

// Fills the front of a text that is at least as long (checked at compile time); bytes past From
// keep what `to` held.
template <std::size_t To, std::size_t From>
void CopyBytes(FixedText<To>& to, const FixedText<From>& from) {
  static_assert(From <= To);
  std::copy(from.bytes.begin(), from.bytes.end(), to.bytes.begin());
}

// Keeps the low eight bits: 300 becomes 44, and -1 becomes 255.
std::uint8_t LowByte(std::int16_t v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}

PlainRow MakeHead(const Event& e, int group, int position) {
  const EventParam& p = e.params[0];
  PlainRow row;
  row.wait = e.wait;
  row.group = static_cast<std::uint8_t>(group);
  row.position = static_cast<std::uint8_t>(position);
  row.option1 = LowByte(p.option1);
  row.option2 = LowByte(p.option2);
  row.option3 = LowByte(p.option3);
  row.option4 = LowByte(p.option4);
  row.x = p.x;
  row.y = p.y;
  row.z = p.z;
  row.a = p.a;
  return row;
}

// Appends slot k of the edit buffer as (index row, detail row) of group g.
void AppendEvent(EventStore& store, const Event& e, int g, int k) {
  // The class picks the detail table, and the index row records it so ExpandStoredGroup can find
  // the row again.
  const std::int16_t cls = StorageClassOf(e.kind);
  store.index.push_back({static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(k), e.loopDepth,
                         e.branchDepth, e.kind, cls});
  // Classes not listed here, the plain class included, go to plainRows.
  switch (cls) {
    case kClassBranch: {
      BranchRow row;
      row.group = static_cast<std::uint8_t>(g);
      row.position = static_cast<std::uint8_t>(k);
      // A branch keeps all parameter sets, but no wait is stored for it.
      for (int s = 0; s < kParamSets; ++s) {
        const EventParam& from = e.params[static_cast<std::size_t>(s)];
        StoredParam& to = row.params[static_cast<std::size_t>(s)];
        to.option1 = LowByte(from.option1);
        to.option2 = LowByte(from.option2);
        to.option3 = LowByte(from.option3);
        to.option4 = LowByte(from.option4);
        to.x = from.x;
        to.y = from.y;
        to.z = from.z;
        to.a = from.a;
        // The first 64 bytes as they stand: a 64-byte text keeps no terminator.
        std::copy_n(from.text.bytes.begin(), 64, to.text.bytes.begin());
      }
      store.branchRows.push_back(row);
      break;
    }
    case kClassShortText: {
      ShortTextRow row;
      static_cast<PlainRow&>(row) = MakeHead(e, g, k);
      row.text.set(e.params[0].text.view(), 63);
      store.shortRows.push_back(row);
      break;
    }
    case kClassLongText: {
      LongTextRow row;
      static_cast<PlainRow&>(row) = MakeHead(e, g, k);
      row.text = e.params[0].text;
      store.longRows.push_back(row);
      break;
    }
    case kClassColor: {
      ColorRow row;
      static_cast<PlainRow&>(row) = MakeHead(e, g, k);
      row.colorPattern = e.colorPattern;
      store.colorRows.push_back(row);
      break;
    }
    default:
      store.plainRows.push_back(MakeHead(e, g, k));
      break;
  }
}

// Keeps the rows for which keep(row) holds, in their order (a stable partition that drops
// the rest), in one pass.
template <class Rows, class Keep>
void KeepRows(Rows& rows, Keep keep) {
  // w is the next write position; moving only when w != r avoids a self-move. Example: from [A, B,
  // C, D], keeping B and D moves B to 0 and D to 1, then resizes to 2.
  std::size_t w = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!keep(rows[r])) continue;
    if (w != r) rows[w] = std::move(rows[r]);
    ++w;
  }
  rows.resize(w);
}

// The (group, position) keys of deleted events, per storage class.
using KeySet = std::bitset<256 * 256>;
// Packs a byte-sized group and position into one bit index: (2, 5) gives 517. 256 × 256 bits cover
// every pair.
inline std::size_t Key(int g, int p) {
  return static_cast<std::size_t>(g) * 256 + static_cast<std::size_t>(p);
}

// A null set means this class has no deleted row, so its table is left untouched.
template <class Rows>
void DropMarked(Rows& rows, const KeySet* keys) {
  if (!keys) return;
  KeepRows(rows, [&](const auto& row) { return !keys->test(Key(row.group, row.position)); });
}

}  // namespace

// ShiftDown walks downward and ShiftUp upward, so each source slot is read before it is
// overwritten. Example: ShiftDown with a = 99, b = 5 moves slots 4..98 to 5..99 and leaves slot 4
// duplicated in 5. ShiftUp with b = 99 gives slot 99 the empty event read for index 100.
void EditSlots(EditBuffer& edit, SlotEdit op, int a, int b) {
  auto slot_or_empty = [&](int i) {
    return (i >= 0 && i < kMaxEvents) ? edit.slots[static_cast<std::size_t>(i)] : Event{};
  };
  auto in_range = [](int i) { return i >= 0 && i < kMaxEvents; };
  switch (op) {
    case SlotEdit::ClearAll:
      edit.count = 0;
      edit.slots.fill(Event{});
      break;
    case SlotEdit::ShiftDown:
      for (int i = a; i >= b; --i)
        if (in_range(i)) edit.slots[static_cast<std::size_t>(i)] = slot_or_empty(i - 1);
      break;
    case SlotEdit::ShiftUp:
      for (int i = a; i <= b; ++i)
        if (in_range(i)) edit.slots[static_cast<std::size_t>(i)] = slot_or_empty(i + 1);
      break;
    case SlotEdit::ClearSlot:
      if (in_range(a)) edit.slots[static_cast<std::size_t>(a)] = Event{};
      break;
  }
}

// The lookup is built once per call. Every index row of the group sets its slot's depths and kind,
// even when its class is out of range or its detail row is missing; the slot's other fields then
// keep their prior contents.
void ExpandStoredGroup(const EventStore& store, int group, std::array<Event, kMaxEvents>& slots) {
  auto lookup = std::make_unique<DetailLookup>();
  lookup->Fill(kClassBranch, store.branchRows, group);
  lookup->Fill(kClassPlain, store.plainRows, group);
  lookup->Fill(kClassShortText, store.shortRows, group);
  lookup->Fill(kClassLongText, store.longRows, group);
  lookup->Fill(kClassColor, store.colorRows, group);

  for (const IndexRow& ix : store.index) {
    if (ix.group != group || ix.position >= kMaxEvents) continue;
    Event& e = slots[ix.position];
    e.loopDepth = ix.loopDepth;
    e.branchDepth = ix.branchDepth;
    e.kind = ix.kind;
    if (ix.storageClass < 0 || ix.storageClass >= kClassCount) continue;
    const int r = lookup->row[static_cast<std::size_t>(ix.storageClass)][ix.position];
    if (r == kNoRow) continue;
    const auto ur = static_cast<std::size_t>(r);
    switch (ix.storageClass) {
      case kClassBranch: {
        const BranchRow& row = store.branchRows[ur];
        for (std::size_t s = 0; s < kParamSets; ++s) {
          const StoredParam& from = row.params[s];
          EventParam& to = e.params[s];
          to.option1 = from.option1;
          to.option2 = from.option2;
          to.option3 = from.option3;
          to.option4 = from.option4;
          to.x = from.x;
          to.y = from.y;
          to.z = from.z;
          to.a = from.a;
          // The stored text is shorter than the edit text, so bytes past it keep the slot's
          // previous contents.
          CopyBytes(to.text, from.text);
        }
        break;
      }
      case kClassPlain:
        CopyHead(store.plainRows[ur], e);
        break;
      case kClassShortText:
        CopyHead(store.shortRows[ur], e);
        CopyBytes(e.params[0].text, store.shortRows[ur].text);
        break;
      case kClassLongText:
        CopyHead(store.longRows[ur], e);
        e.params[0].text = store.longRows[ur].text;
        break;
      case kClassColor:
        CopyHead(store.colorRows[ur], e);
        e.colorPattern = store.colorRows[ur].colorPattern;
        break;
      default:
        break;
    }
  }
}

// Index rows at positions past the capped count are still expanded, because ExpandStoredGroup goes
// by position, not by count.
void LoadGroup(MacroDocument& doc, int group) {
  if (group < 0 || group >= doc.groupCount()) return;
  const Group& grp = doc.groups[static_cast<std::size_t>(group)];
  doc.edit.count = std::min<std::uint8_t>(grp.eventCount, kMaxEvents);
  ExpandStoredGroup(doc.store, group, doc.edit.slots);
}

// A count above kMaxEvents, including the 255 mark of an empty buffer, leaves the store untouched.
// Otherwise the group's rows are removed and then re-appended, so they end up at the end of each
// table.
void StoreGroup(MacroDocument& doc, int group) {
  if (group < 0 || group >= doc.groupCount()) return;
  Group& grp = doc.groups[static_cast<std::size_t>(group)];
  if (doc.edit.count > kMaxEvents) return;
  // Marking comes before the purge, and the purge before appending, so the new rows are neither
  // marked nor removed with the old ones.
  for (IndexRow& ix : doc.store.index)
    if (ix.group == group) ix.kind = 0;
  PurgeDeletedRows(doc);
  grp.eventCount = doc.edit.count;
  for (int k = 0; k < doc.edit.count; ++k)
    AppendEvent(doc.store, doc.edit.slots[static_cast<std::size_t>(k)], group, k);
}

// Bitsets are allocated only for classes that have kind-0 rows. A kind-0 index row with an
// out-of-range class is still dropped from the index but marks no detail row.
void PurgeDeletedRows(MacroDocument& doc) {
  EventStore& store = doc.store;
  std::array<std::unique_ptr<KeySet>, kClassCount> marked;
  bool any = false;
  for (const IndexRow& ix : store.index) {
    if (ix.kind != 0) continue;
    any = true;
    if (ix.storageClass < 0 || ix.storageClass >= kClassCount) continue;
    auto& keys = marked[static_cast<std::size_t>(ix.storageClass)];
    if (!keys) keys = std::make_unique<KeySet>();
    keys->set(Key(ix.group, ix.position));
  }
  if (!any) return;
  KeepRows(store.index, [](const IndexRow& ix) { return ix.kind != 0; });
  DropMarked(store.branchRows, marked[kClassBranch].get());
  DropMarked(store.plainRows, marked[kClassPlain].get());
  DropMarked(store.shortRows, marked[kClassShortText].get());
  DropMarked(store.longRows, marked[kClassLongText].get());
  DropMarked(store.colorRows, marked[kClassColor].get());
}

// The number follows the converted text as ASCII digits; for example, 3 gives a title ending in 3.
Group MakeNewGroup(int number) {
  Group g;
  g.title.set(Sjis("新規ｸﾞﾙｰﾌﾟ") + std::to_string(number));
  return g;
}

// Example: with five groups and at = 2, rows of groups 2..4 become 3..5, runEnabled[2..4] moves to
// [3..5], and an edited group 3 becomes 4. The new group, numbered 6 and disabled, is inserted at
// 2. Rows whose group is 255 are never renumbered.
int NewGroup(MacroDocument& doc, int at) {
  const int count = doc.groupCount();
  if (count >= kMaxGroups) return -1;
  if (at < 0 || at > count) at = count;
  if (at < count) {
    auto shift = [at](auto& rows) {
      for (auto& row : rows)
        if (row.group >= at && row.group != 255) ++row.group;
    };
    shift(doc.store.index);
    shift(doc.store.branchRows);
    shift(doc.store.plainRows);
    shift(doc.store.shortRows);
    shift(doc.store.longRows);
    shift(doc.store.colorRows);
    // copy_backward is used because the ranges overlap and move right; the count check above keeps
    // the end at count + 1, which is at most kMaxGroups.
    std::copy_backward(doc.runEnabled.begin() + at, doc.runEnabled.begin() + count,
                       doc.runEnabled.begin() + count + 1);
    if (doc.editedGroup >= at) ++doc.editedGroup;
  }
  doc.groups.insert(doc.groups.begin() + at, MakeNewGroup(count + 1));
  doc.runEnabled[static_cast<std::size_t>(at)] = 0;
  return at;
}

// The store is reset before NewGroup, so nothing needs renumbering and the group is appended at
// index 0 with number 1.
void NewDocument(MacroDocument& doc) {
  EditSlots(doc.edit, SlotEdit::ClearAll);
  doc.edit.count = kNoGroupLoaded;
  doc.editedGroup = -1;
  doc.groups.clear();
  doc.store = EventStore{};
  doc.runEnabled.fill(0);
  NewGroup(doc);
  doc.currentFile.clear();
  doc.modified = false;
}

// Write-back must precede the clear, or unsaved slot edits would be lost; it is skipped while the
// buffer is marked empty.
void GoEvents(MacroDocument& doc, int group) {
  if (doc.edit.count != kNoGroupLoaded) StoreGroup(doc, doc.editedGroup);
  EditSlots(doc.edit, SlotEdit::ClearAll);
  if (group < 0 || group >= doc.groupCount()) {
    doc.edit.count = kNoGroupLoaded;
    doc.editedGroup = -1;
    return;
  }
  doc.editedGroup = group;
  if (doc.groups[static_cast<std::size_t>(group)].eventCount != 0) LoadGroup(doc, group);
}

// Only an enabled value of exactly 1 sets the flag; a value of 2 gives 0.
void RunEnabledFromEnabled(MacroDocument& doc) {
  doc.runEnabled.fill(0);
  for (int g = 0; g < doc.groupCount() && g < kMaxGroups; ++g)
    doc.runEnabled[static_cast<std::size_t>(g)] =
        doc.groups[static_cast<std::size_t>(g)].enabled == 1 ? 1 : 0;
}

}  // namespace qv
