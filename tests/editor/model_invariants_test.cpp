// Random sequences of editor commands on a small document: after every command the store,
// the edit buffer and the runEnabled flags must still agree with each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "model_fixture.h"

namespace qv {
namespace {

void CheckInvariants(EditorModel& m, int step) {
  // The store and run flags are read only after WriteBack, so every check below sees the state
  // that the last command left in the document.
  m.WriteBack();
  const MacroDocument& doc = m.doc();
  ASSERT_LE(doc.groupCount(), kMaxGroups);
  for (int g = 0; g < doc.groupCount(); ++g) {
    const Group& group = doc.groups[static_cast<std::size_t>(g)];
    std::set<int> positions;
    for (const IndexRow& row : doc.store.index)
      if (row.group == g) {
        // No two index rows of the same group may share a position.
        ASSERT_TRUE(positions.insert(row.position).second) << "step " << step;
      }
    ASSERT_EQ(static_cast<int>(positions.size()), group.eventCount)
        << "step " << step << " group " << g;
    if (!positions.empty()) {
      // Each position is unique and the set's size equals eventCount, so the largest must be
      // eventCount - 1: a group with 3 events needs its largest position to be 2.
      ASSERT_EQ(*positions.rbegin(), group.eventCount - 1) << "step " << step;
    }
    // runEnabled is 1 only when enabled is exactly 1; any other value must give 0.
    ASSERT_EQ(doc.runEnabled[static_cast<std::size_t>(g)], group.enabled == 1 ? 1 : 0)
        << "step " << step;
  }
  for (const IndexRow& row : doc.store.index)
    ASSERT_LT(row.group, doc.groupCount()) << "step " << step;
  // Each index row must match one detail row across the five tables, so the two counts must be
  // equal.
  std::size_t details = doc.store.branchRows.size() + doc.store.plainRows.size() +
                        doc.store.shortRows.size() + doc.store.longRows.size() +
                        doc.store.colorRows.size();
  ASSERT_EQ(details, doc.store.index.size()) << "step " << step;
  if (doc.edit.count != kNoGroupLoaded) {
    for (int i = 0; i < kMaxEvents; ++i)
      ASSERT_EQ(doc.edit.slots[static_cast<std::size_t>(i)].kind == 0, i >= doc.edit.count)
          << "step " << step;
  }
  if (doc.edit.count != kNoGroupLoaded) {
    for (int i = 0; i < doc.edit.count; ++i) {
      const Event& e = doc.edit.slots[static_cast<std::size_t>(i)];
      // Kinds 8 and 14 allow one level less nesting than other lines.
      if (e.kind == 8) {
        ASSERT_LE(e.loopDepth, 2) << "step " << step << " line " << i;
      }
      if (e.kind == 14) {
        ASSERT_LE(e.branchDepth, 2) << "step " << step << " line " << i;
      }
      ASSERT_LE(e.loopDepth, 3) << "step " << step << " line " << i;
      ASSERT_LE(e.branchDepth, 3) << "step " << step << " line " << i;
    }
  }
  for (int line : m.selectedLines()) ASSERT_LT(line, m.LineCount()) << "step " << step;
}

TEST(ModelInvariantsTest, RandomCommandSequencesKeepTheDocumentConsistent) {
  // The third group is empty, so commands also run on a group with no lines.
  test::ModelTest t({"A", "B", "C"}, {"L00 a10 B10 b11 E11 c11 d00", "e00 f00", ""});
  // The fixed seed makes each run the same, so a step number in a failure message points to the
  // same command every time.
  std::mt19937 rng(12345);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int kinds[] = {1, 5, 8, 10, 13, 14, 15, 19, 26, 30};
  EditorModel& m = t.model;
  for (int step = 0; step < 3000; ++step) {
    // On an empty group this gives n = 1, so pick(n) returns 0 instead of taking a modulo by zero.
    const int n = std::max(1, m.LineCount());
    // Cases 16 to 23 fall to the default branch, so select-and-add runs on 8 of the 24 values, a
    // third of the steps.
    switch (pick(24)) {
      case 0:
        m.SelectNode(pick(m.NodeCount()));
        break;
      case 1:
        m.SelectLines({pick(n)});
        break;
      case 2:
        m.SelectLines({pick(n), pick(n), pick(n)});
        break;
      case 3:
        m.SetFocus(pick(2) ? View::Tree : View::List);
        break;
      case 4:
        m.AddEvent(kinds[pick(10)]);
        break;
      case 5:
        m.Copy(CommandSource::Popup);
        break;
      case 6:
        m.Cut(pick(2) ? CommandSource::Popup : CommandSource::EditMenu);
        break;
      case 7:
        m.Paste(pick(2) ? CommandSource::Popup : CommandSource::EditMenu);
        break;
      case 8:
        m.Delete(pick(2) ? CommandSource::Popup : CommandSource::EditMenu);
        break;
      case 9:
        m.MoveUp();
        break;
      case 10:
        m.MoveDown();
        break;
      case 11:
        m.Drag(pick(n), pick(n));
        break;
      case 12:
        // With the extra 1-in-4 draw, a group is added on about 1 step in 96.
        if (pick(4) == 0) m.AddGroup();
        break;
      case 13:
        m.ToggleGroup();
        break;
      case 14:
        m.Undo();
        break;
      case 15:
        m.AddEventButton();
        break;
      default:  // adding is the most frequent edit: it builds the nesting the others work on
        m.SelectLines({pick(n)});
        m.AddEvent(kinds[pick(10)]);
        break;
    }
    CheckInvariants(m, step);
    // An ASSERT failure inside CheckInvariants returns only from that helper, so this check stops
    // the loop at the first broken step.
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_TRUE(t.ui.messages.size() < 3000u);
}

}  // namespace
}  // namespace qv
