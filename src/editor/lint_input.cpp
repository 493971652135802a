/*
 * Builds the per-group event lists the macro check reads from a document. CollectLintGroups sizes
 * each group's list from its event count and indexes every storage table by group and position
 * through RowIndex. It then walks the store's index rows and copies kind, depths and the matching
 * row's parameters into each slot through FillFromStore. Last, the edited group's list is replaced
 * from the edit buffer. Text and field views point into the document's own buffers.
 */
#include "editor/lint_input.h"

#include <memory>

#include "document/event_kind.h"

namespace qv {
namespace {

template <std::size_t N>
void SetText(LintParam& to, const FixedText<N>& t) {
  // text ends where FixedText's view ends, while field spans all N bytes. Bytes after the first
  // terminator, such as a file event's second path, stay reachable.
  to.text = t.view();
  to.field = {t.bytes.data(), N};
}

LintParam FromEvent(const EventParam& p) {
  // The numbers come from an edit-buffer event. Both views start empty and are then set by
  // SetText.
  LintParam to{p.option1, p.option2, p.option3, p.option4, p.x, p.y, p.z, p.a, {}, {}};
  SetText(to, p.text);
  return to;
}

template <class Row>
void SetPlain(LintParam& to, const Row& r) {
  to.option1 = r.option1;
  to.option2 = r.option2;
  to.option3 = r.option3;
  to.option4 = r.option4;
  to.x = r.x;
  to.y = r.y;
  to.z = r.z;
  to.a = r.a;
}

// Row index of every stored (group, position) per storage class, in one pass per table:
// a 100 × 100 document is read in linear time.
struct RowIndex {
  static constexpr int kNone = -1;
  // Indexed by storage class, group and position. Every cell starts at kNone, so a slot that no
  // row names keeps default parameters.
  std::array<std::array<std::array<int, kMaxEvents>, kMaxGroups>, 5> row;
  RowIndex() {
    for (auto& c : row)
      for (auto& g : c) g.fill(kNone);
  }
  template <class Rows>
  void Fill(int cls, const Rows& rows) {
    // Rows beyond kMaxGroups or kMaxEvents are skipped. When two rows name the same slot, the
    // later row wins.
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].group < kMaxGroups && rows[i].position < kMaxEvents)
        row[static_cast<std::size_t>(cls)][rows[i].group][rows[i].position] = static_cast<int>(i);
  }
};

void FillFromStore(const EventStore& store, const RowIndex& ix, const IndexRow& r, LintEvent& e) {
  e.kind = r.kind;
  e.loopDepth = r.loopDepth;
  e.branchDepth = r.branchDepth;
  // An unknown storage class, or a slot that no row of its class names, leaves the parameters at
  // their defaults. Kind and depths are still set.
  if (r.storageClass < 0 || r.storageClass > kClassColor) return;
  const int at = ix.row[static_cast<std::size_t>(r.storageClass)][r.group][r.position];
  if (at == RowIndex::kNone) return;
  const auto u = static_cast<std::size_t>(at);
  switch (r.storageClass) {
    // Branch rows fill every parameter set. The other classes fill only set 0, and the default
    // case reads the color table, which carries no text.
    case kClassBranch:
      for (std::size_t s = 0; s < kParamSets; ++s) {
        const StoredParam& p = store.branchRows[u].params[s];
        SetPlain(e.params[s], p);
        SetText(e.params[s], p.text);
      }
      break;
    case kClassPlain:
      SetPlain(e.params[0], store.plainRows[u]);
      break;
    case kClassShortText:
      SetPlain(e.params[0], store.shortRows[u]);
      SetText(e.params[0], store.shortRows[u].text);
      break;
    case kClassLongText:
      SetPlain(e.params[0], store.longRows[u]);
      SetText(e.params[0], store.longRows[u].text);
      break;
    default:
      SetPlain(e.params[0], store.colorRows[u]);
      break;
  }
}

}  // namespace

std::vector<LintGroup> CollectLintGroups(const MacroDocument& doc) {
  std::vector<LintGroup> groups(doc.groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    groups[g].group = &doc.groups[g];
    // Lists are capped at kMaxEvents, so index rows at later positions are dropped.
    groups[g].events.resize(std::min<std::size_t>(doc.groups[g].eventCount, kMaxEvents));
  }
  // The index holds 5 × kMaxGroups × kMaxEvents ints, so it goes on the heap instead of the stack.
  auto ix = std::make_unique<RowIndex>();
  ix->Fill(kClassBranch, doc.store.branchRows);
  ix->Fill(kClassPlain, doc.store.plainRows);
  ix->Fill(kClassShortText, doc.store.shortRows);
  ix->Fill(kClassLongText, doc.store.longRows);
  ix->Fill(kClassColor, doc.store.colorRows);
  for (const IndexRow& r : doc.store.index) {
    // Index rows naming a group or position beyond the sized lists are skipped.
    if (r.group >= groups.size()) continue;
    auto& events = groups[r.group].events;
    if (r.position < events.size()) FillFromStore(doc.store, *ix, r, events[r.position]);
  }
  // The edited group lives in the edit buffer until it is written back.
  const int eg = doc.editedGroup;
  // Applies only when the buffer holds a group. Its events replace whatever the store gave, count
  // included.
  if (eg >= 0 && eg < static_cast<int>(groups.size()) && doc.edit.count != kNoGroupLoaded) {
    auto& events = groups[static_cast<std::size_t>(eg)].events;
    events.assign(std::min<std::size_t>(doc.edit.count, kMaxEvents), LintEvent{});
    for (std::size_t i = 0; i < events.size(); ++i) {
      const Event& from = doc.edit.slots[i];
      events[i].kind = from.kind;
      events[i].loopDepth = from.loopDepth;
      events[i].branchDepth = from.branchDepth;
      for (std::size_t s = 0; s < kParamSets; ++s) events[i].params[s] = FromEvent(from.params[s]);
    }
  }
  return groups;
}

}  // namespace qv
