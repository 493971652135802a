// Where the event list draws connectors, column lines and icons for nested events.
#include <gtest/gtest.h>

#include <vector>

#include "document/line_layout.h"
#include "support/event_builders.h"

namespace qv {
namespace {

// These are the event kinds passed to Nested; the same numbers appear as the icon glyph ids in the
// icon fields below.
constexpr std::uint8_t kClick = 1, kLoop = 8, kBranch = 14, kBranchEnd = 15, kEnd = 20;

using test::Nested;

TEST(EventLineLayout, BranchEndOfATopLevelBranchSitsAtTheBranchesIndentation) {
  // As the tests use it, Nested takes (kind, loop depth, branch depth). A Click at branch depth 1
  // is drawn at level 1, and the BranchEnd at the level of its Branch, 0.
  const std::vector<Event> events = {Nested(kClick, 0, 0), Nested(kBranch, 0, 0),
                                     Nested(kClick, 0, 1), Nested(kBranchEnd, 0, 1),
                                     Nested(kClick, 0, 0)};
  const auto lines = LayoutEventLines(events);
  ASSERT_EQ(lines.size(), 5u);

  // Among several top-level lines the first gets kGlyphFirst, later ones kGlyphMoreFollow and the
  // last kGlyphLastAtLevel.
  EXPECT_EQ(lines[0].connector, (GlyphAt{kGlyphFirst, 2}));
  EXPECT_EQ(lines[1].connector, (GlyphAt{kGlyphMoreFollow, 2}));

  // Inside the branch: one column line (the BranchEnd continues level 0), last at its level.
  EXPECT_EQ(lines[2].level, 1);
  // Indent grows by 14 per level: level 1 gives 14, level 3 gives 42.
  EXPECT_EQ(lines[2].indent, 14);
  EXPECT_EQ(lines[2].columns, (std::vector<GlyphAt>{{kGlyphVertical, 2}}));
  // At levels 1 and 3 the connector sits at indent + 2, the icon at indent + 18 and the text at
  // indent + 34: 16, 32, 48 here and 44, 60, 76 below.
  EXPECT_EQ(lines[2].connector, (GlyphAt{kGlyphLastAtLevel, 16}));
  EXPECT_EQ(lines[2].icon, (GlyphAt{kClick, 32}));
  EXPECT_EQ(lines[2].textX, 48);

  EXPECT_EQ(lines[3].level, 0);
  EXPECT_EQ(lines[3].indent, 0);
  EXPECT_TRUE(lines[3].columns.empty());
  EXPECT_EQ(lines[3].connector, (GlyphAt{kGlyphMoreFollow, 2}));
  // At level 0 the icon is at 16 and the text at 34.
  EXPECT_EQ(lines[3].icon, (GlyphAt{kBranchEnd, 16}));
  EXPECT_EQ(lines[3].textX, 34);

  // The last top-level Click closes level 0.
  EXPECT_EQ(lines[4].connector, (GlyphAt{kGlyphLastAtLevel, 2}));
}

TEST(EventLineLayout, EventAtLoopDepthOneAndBranchDepthTwo) {
  const std::vector<Event> events = {
      Nested(kLoop, 0, 0),      Nested(kBranch, 1, 0), Nested(kBranch, 1, 1),
      Nested(kClick, 1, 2),     Nested(kClick, 1, 2),  Nested(kBranchEnd, 1, 2),
      Nested(kBranchEnd, 1, 1), Nested(kClick, 1, 0),  Nested(kEnd, 0, 0)};
  const auto lines = LayoutEventLines(events);
  ASSERT_EQ(lines.size(), events.size());

  const LineLayout& deep = lines[3];
  // Loop depth 1 plus branch depth 2 gives level 3, with a column line at 2, 16 and 30 for each
  // enclosing level.
  EXPECT_EQ(deep.level, 3);
  EXPECT_EQ(deep.indent, 42);
  EXPECT_EQ(deep.columns, (std::vector<GlyphAt>{
                              {kGlyphVertical, 2}, {kGlyphVertical, 16}, {kGlyphVertical, 30}}));
  EXPECT_EQ(deep.connector, (GlyphAt{kGlyphMoreFollow, 44}));
  EXPECT_EQ(deep.icon, (GlyphAt{kClick, 60}));
  EXPECT_EQ(deep.textX, 76);

  // The next one is the last of its block: the BranchEnd that follows is shallower.
  EXPECT_EQ(lines[4].connector, (GlyphAt{kGlyphLastAtLevel, 44}));
  // The inner BranchEnd is drawn at its Branch's level, 2.
  EXPECT_EQ(lines[5].level, 2);
  // Its connector x is 30, from the level-2 indent of 28 plus 2, and only the two outer columns
  // remain.
  EXPECT_EQ(lines[5].connector, (GlyphAt{kGlyphLastAtLevel, 30}));
  EXPECT_EQ(lines[5].columns, (std::vector<GlyphAt>{{kGlyphVertical, 2}, {kGlyphVertical, 16}}));
}

TEST(EventLineLayout, ColumnsEndWithTheLastTopLevelLineAndTheLastLineClosesItsLevel) {
  const std::vector<Event> events = {Nested(kLoop, 0, 0), Nested(kClick, 1, 0),
                                     Nested(kClick, 1, 0)};
  const auto lines = LayoutEventLines(events);
  // The Loop is the only top-level line, so it gets kGlyphOnly. With no later top-level line, the
  // nested lines carry no column line for level 0.
  EXPECT_EQ(lines[0].connector, (GlyphAt{kGlyphOnly, 2}));
  EXPECT_TRUE(lines[1].columns.empty());
  EXPECT_EQ(lines[1].connector, (GlyphAt{kGlyphMoreFollow, 16}));
  EXPECT_EQ(lines[2].connector, (GlyphAt{kGlyphLastAtLevel, 16}));

  const std::vector<Event> single = {Nested(kClick, 0, 0)};
  EXPECT_EQ(LayoutEventLines(single)[0].connector, (GlyphAt{kGlyphOnly, 2}));
  // An empty list lays out no lines.
  EXPECT_TRUE(LayoutEventLines({}).empty());
}

TEST(EventLineLayout, ListedEventsAreTheUsedSlotsOfALoadedGroup) {
  EditBuffer buffer;
  // A fresh buffer lists nothing; after that, the first count slots are listed.
  EXPECT_TRUE(ListedEvents(buffer).empty());
  buffer.count = 2;
  buffer.slots[0] = Nested(kClick, 0, 0);
  buffer.slots[1] = Nested(kEnd, 0, 0);
  const auto events = ListedEvents(buffer);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, kEnd);
}

TEST(VariableLineLayout, ConnectorsByLineAndIconsByCategory) {
  EXPECT_EQ(LayoutVariableLine(0, 0).connector, (GlyphAt{kGlyphFirst, 2}));
  EXPECT_EQ(LayoutVariableLine(0, 17).connector, (GlyphAt{kGlyphMoreFollow, 2}));
  EXPECT_EQ(LayoutVariableLine(0, 39).connector, (GlyphAt{kGlyphLastAtLevel, 2}));
  // These are the icon ids for categories 0 to 3. The icon stays at 18 and the text at 34 in every
  // category.
  const int icons[] = {26, 29, 0, 33};
  for (int category = 0; category < 4; ++category) {
    EXPECT_EQ(LayoutVariableLine(category, 5).icon, (GlyphAt{icons[category], 18}));
    EXPECT_EQ(LayoutVariableLine(category, 5).textX, 34);
  }
}

}  // namespace
}  // namespace qv
