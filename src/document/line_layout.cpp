/*
 * Computes how the event list draws each line. It finds the nesting level from loop and branch
 * depth and the vertical column lines of enclosing blocks that continue below. It picks a
 * connector glyph by whether a sibling or another top-level line follows, and sets the x positions
 * of connector, icon and text. Each line's glyphs depend on the lines after it, so a layout needs
 * the whole list. ListedEvents gathers the occupied slots, and LayoutVariableLine lays out the
 * variable list.
 */
#include "document/line_layout.h"

#include <algorithm>
#include <array>

#include "document/event_kind.h"

namespace qv {
namespace {

constexpr int kMaxColumns = 7;
constexpr int kGlyphInset = 2;
constexpr int kIconAfterConnector = 16;  // icon x at level 0
constexpr int kIconAfterIndent = 18;     // icon x past the indent at deeper levels
constexpr int kTextAfterIndent = 34;

bool IsBranchEnd(const Event& e) {
  return e.kind == static_cast<int>(EventKind::BranchEnd);
}
int BranchNesting(const Event& e) {
  // A BranchEnd counts one branch level shallower, so with branchDepth 1 it nests at 0, level with
  // its Branch.
  return e.branchDepth - (IsBranchEnd(e) ? 1 : 0);
}

// Whether a later line, before the first one shallower than `column`, sits at exactly
// that nesting: then a column line passes by this one.
bool ColumnContinues(std::span<const Event> events, std::size_t line, int column) {
  for (std::size_t i = line + 1; i < events.size(); ++i) {
    int n = DrawnNesting(events[i]);
    // A line shallower than the column closes that block, so no line continues past it.
    if (n < column) return false;
    if (n == column) return true;
  }
  return false;
}

// Whether a later line of the same block has the same loop depth and branch nesting.
bool SiblingFollows(std::span<const Event> events, std::size_t line) {
  const Event& e = events[line];
  int level = DrawnNesting(e);
  for (std::size_t i = line + 1; i < events.size(); ++i) {
    // The search stops at the first shallower line, which ends this line's block.
    if (DrawnNesting(events[i]) < level) return false;
    if (events[i].loopDepth == e.loopDepth && BranchNesting(events[i]) == BranchNesting(e)) {
      return true;
    }
  }
  return false;
}

bool TopLevelFollows(std::span<const Event> events, std::size_t line) {
  for (std::size_t i = line + 1; i < events.size(); ++i) {
    if (DrawnNesting(events[i]) == 0) return true;
  }
  return false;
}

}  // namespace

int DrawnNesting(const Event& event) {
  // Clamped at 0: a BranchEnd with loop and branch depth 0 gives max(0, -1) = 0, while loop 1 and
  // branch 2 give 3.
  return std::max(0, event.loopDepth + event.branchDepth - (IsBranchEnd(event) ? 1 : 0));
}

std::vector<LineLayout> LayoutEventLines(std::span<const Event> events) {
  std::vector<LineLayout> lines;
  lines.reserve(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    const bool last = i + 1 == events.size();
    LineLayout line;
    line.level = DrawnNesting(e);
    line.indent = line.level * kIndentStep;
    if (line.level > 0) {
      // At most kMaxColumns vertical lines are considered, however deep the line is.
      int columns = std::min(kMaxColumns, e.loopDepth + e.branchDepth);
      for (int j = 0; j < columns; ++j) {
        if (ColumnContinues(events, i, j)) {
          // Column j's line is drawn at kIndentStep × j + 2.
          line.columns.push_back({kGlyphVertical, kIndentStep * j + kGlyphInset});
        }
      }
      // The last line always gets the last-at-level glyph, even when indented.
      int image = !last && SiblingFollows(events, i) ? kGlyphMoreFollow : kGlyphLastAtLevel;
      line.connector = {image, line.indent + kGlyphInset};
      line.icon = {e.kind, line.indent + kIconAfterIndent};
      line.textX = line.indent + kTextAfterIndent;
    } else {
      const bool more = TopLevelFollows(events, i);
      int image;
      // The first top-level line uses kGlyphFirst when another top-level line follows, otherwise
      // kGlyphOnly.
      if (i == 0) {
        image = more ? kGlyphFirst : kGlyphOnly;
      } else {
        image = !last && more ? kGlyphMoreFollow : kGlyphLastAtLevel;
      }
      line.connector = {image, kGlyphInset};
      line.icon = {e.kind, kIconAfterConnector};
      line.textX = kTextAfterIndent;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<Event> ListedEvents(const EditBuffer& buffer) {
  std::vector<Event> events;
  // kNoGroupLoaded gives an empty list. Otherwise every slot is scanned and kind-0 slots are
  // skipped, so count does not bound the loop.
  if (buffer.count == kNoGroupLoaded) return events;
  for (const Event& e : buffer.slots) {
    if (e.kind != 0) events.push_back(e);
  }
  return events;
}

LineLayout LayoutVariableLine(int category, int line) {
  // Icons of the event image list for numbers, strings, coordinates and windows.
  constexpr std::array<int, 4> kCategoryIcons = {26, 29, 0, 33};
  LineLayout layout;
  int image = line == 0                      ? kGlyphFirst
              : line == kVariableEntries - 1 ? kGlyphLastAtLevel
                                             : kGlyphMoreFollow;
  layout.connector = {image, kGlyphInset};
  // A category outside 0 .. 3 uses icon 0.
  int icon = category >= 0 && category < 4 ? kCategoryIcons[static_cast<std::size_t>(category)] : 0;
  layout.icon = {icon, kIconAfterIndent};
  layout.textX = kTextAfterIndent;
  return layout;
}

}  // namespace qv
