/*
 * Tests mouse events through their traced desktop calls: where each kind places the cursor and
 * which mouse_event flags it sends per mode, how the real-cursor glide splits a move into timed
 * steps, how the editor preview moves in ten steps, and how the color search scans a square for a
 * 4 x 4 pattern. Cursors start at known points so expected coordinates can be traced. Calls strips
 * times when only the order matters; Times keeps them when steps must match ticks.
 */
#include <gtest/gtest.h>

#include "player_rig.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// With the cursor at (100, 200), mode 0 places it at (x, y) first, a drag then moves on by (6, 6),
// mode 1 presses where the cursor is and moves a cursor move by (x, y), e.g. (100 - 10, 200 + 5) =
// (90, 205), and mode 7 only presses.
TEST(Mouse, EachKindPlacesTheCursorAndPressesItsButtons) {
  struct Case {
    EventKind kind;
    int mode, x, y;
    Lines calls;
  };
  const Case cases[] = {
      {EventKind::LeftClick,
       0,
       10,
       20,
       {"SetCursorPos 10 20", "mouse_event 2 0 0 0 0", "mouse_event 4 0 0 0 0"}},
      {EventKind::RightClick,
       0,
       1,
       2,
       {"SetCursorPos 1 2", "mouse_event 8 0 0 0 0", "mouse_event 16 0 0 0 0"}},
      {EventKind::LeftDoubleClick,
       0,
       1,
       2,
       {"SetCursorPos 1 2", "mouse_event 2 0 0 0 0", "mouse_event 4 0 0 0 0",
        "mouse_event 2 0 0 0 0", "mouse_event 4 0 0 0 0"}},
      {EventKind::RightDoubleClick,
       0,
       1,
       2,
       {"SetCursorPos 1 2", "mouse_event 8 0 0 0 0", "mouse_event 16 0 0 0 0",
        "mouse_event 8 0 0 0 0", "mouse_event 16 0 0 0 0"}},
      {EventKind::LeftDrag,
       0,
       50,
       60,
       {"SetCursorPos 50 60", "mouse_event 2 0 0 0 0", "SetCursorPos 56 66"}},
      {EventKind::RightDrag,
       0,
       50,
       60,
       {"SetCursorPos 50 60", "mouse_event 8 0 0 0 0", "SetCursorPos 56 66"}},
      {EventKind::LeftDrop, 0, 7, 8, {"SetCursorPos 7 8", "mouse_event 4 0 0 0 0"}},
      {EventKind::RightDrop, 0, 7, 8, {"SetCursorPos 7 8", "mouse_event 16 0 0 0 0"}},
      {EventKind::CursorMove, 0, 7, 8, {"SetCursorPos 7 8"}},
      // Mode 1: a click acts where the cursor is; a cursor move goes by the offset.
      {EventKind::LeftClick, 1, 10, 20, {"mouse_event 2 0 0 0 0", "mouse_event 4 0 0 0 0"}},
      {EventKind::CursorMove, 1, -10, 5, {"SetCursorPos 90 205"}},
      {EventKind::LeftDrag, 1, 0, 0, {"mouse_event 2 0 0 0 0", "SetCursorPos 106 206"}},
      // An unknown mode leaves the cursor alone.
      {EventKind::RightClick, 7, 1, 2, {"mouse_event 8 0 0 0 0", "mouse_event 16 0 0 0 0"}},
  };
  for (const Case& c : cases) {
    // Kind times ten plus mode names the failing case.
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.mode);
    Rig r;
    r.os.cursor = Point{100, 200};
    r.AddGroup({{c.kind, 0, Param(c.mode, c.x, c.y)}});
    r.Run();
    EXPECT_EQ(Calls(r), c.calls);
  }
}

// With realCursor the glide steps are 20 ms apart after the tick at 100; a wait of 3 gives three
// steps, 50 is capped at ten, and a drop uses half its wait with at least one step.
TEST(Mouse, RealCursorGlideStepsFollowTheWait) {
  struct Case {
    EventKind kind;
    int wait;
    std::vector<std::uint64_t> glideTimes;
  };
  const Case cases[] = {
      {EventKind::LeftClick, 3, {120, 140, 160}},
      {EventKind::LeftClick, 0, {}},
      {EventKind::LeftClick, 50, {120, 140, 160, 180, 200, 220, 240, 260, 280, 300}},
      {EventKind::LeftDrop, 5, {120, 140}},
      {EventKind::RightDrop, 1, {120}},  // half of 1 is 0, at least one step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    Rig r;
    r.player.options.realCursor = true;
    r.AddGroup({{c.kind, c.wait, Param(0, 100, 33)}});
    r.Run();
    std::vector<std::uint64_t> times = r.Times("SetCursorPos");
    ASSERT_FALSE(times.empty());
    // The last placement is the event's own, not a glide step.
    times.pop_back();  // the event's own placement
    EXPECT_EQ(times, c.glideTimes);
    // The event's own placement lands at 100 * (wait + 1); a click's is followed by two
    // mouse_event lines, a drop's by one.
    EXPECT_EQ(r.os.trace[r.os.trace.size() - (c.kind == EventKind::LeftClick ? 3 : 2)],
              std::to_string(100 * (c.wait + 1)) + " SetCursorPos 100 33");
    EXPECT_FALSE(r.host.cursorTimer);
  }
}

// From (0, 0) to (10, -10) in three steps each step moves the whole 3 pixels of 10 / 3, and the
// final placement lands on (10, -10) itself.
TEST(Mouse, GlideMovesByWholeStepsAndTheEventLandsExactly) {
  Rig r;
  r.player.options.realCursor = true;
  r.os.cursor = Point{0, 0};
  r.AddGroup({{EventKind::CursorMove, 3, Param(0, 10, -10)}});
  r.Run();
  EXPECT_EQ(Calls(r), (Lines{"SetCursorPos 3 -3", "SetCursorPos 6 -6", "SetCursorPos 9 -9",
                             "SetCursorPos 10 -10"}));
}

// Each preview step adds a tenth of the distance in whole pixels: 55 / 10 gives 5, so the ninth
// step is at (90, 45) and the tenth lands on (100, 55).
TEST(Mouse, EditorPreviewTakesTenStepsToTheTarget) {
  Rig r;
  r.os.cursor = Point{0, 0};
  r.player.StartCursorPreview(Point{100, 55});
  // Twelve ticks are enough; the loop stops as soon as the preview turns its cursor timer off.
  for (int i = 0; i < 12 && r.host.cursorTimer; ++i) r.player.CursorTick();
  Lines calls = Calls(r);
  ASSERT_EQ(calls.size(), 10u);
  EXPECT_EQ(calls[0], "SetCursorPos 10 5");
  EXPECT_EQ(calls[8], "SetCursorPos 90 45");
  EXPECT_EQ(calls[9], "SetCursorPos 100 55");
}

// Paints the 4 x 4 block of the pattern with its top-left corner at (x, y).
void PaintPattern(SimDesktop& d, int x, int y, std::uint32_t base) {
  // Cell (c, r) gets base + 4r + c, so all 16 cells differ and match SearchGroup's pattern order.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      d.SetPixel(x + c, y + r, base + static_cast<std::uint32_t>(4 * r + c));
}

// Mode 0 searches around (x, y) and mode 1 around the cursor; the slot's pattern holds base to
// base + 15 in the same row order as PaintPattern.
RunBuffer SearchGroup(int mode, int x, int y, std::uint32_t base) {
  RunBuffer b = MakeGroup({Ev{EventKind::ColorSearch, 0, Param(mode, x, y)}});
  for (int i = 0; i < 16; ++i)
    b.slots[0].colorPattern[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(base + i);
  return b;
}

// A found block moves the cursor to its corner plus (2, 2). Near (10, 10) the square starts at 0
// and ends at 119, so a block at 116 fits and one at 117 does not; a column that starts further
// left wins over a smaller row, and within a column the smaller row wins.
TEST(ColorSearch, ClampsTheSquareAndFindsTheSmallestColumnFirst) {
  struct Case {
    const char* name;
    Point centre;
    std::vector<Point> blocks;  // top-left corners of the painted pattern
    std::optional<Point> cursor;
  };
  const Case cases[] = {
      {"centre near the corner searches from (0, 0)", {10, 10}, {{0, 0}}, Point{2, 2}},
      {"the square ends at 119", {10, 10}, {{116, 116}}, Point{118, 118}},
      {"outside the square", {10, 10}, {{117, 0}}, std::nullopt},
      {"centre near the far corner", {1020, 760}, {{1020, 764}}, Point{1022, 766}},
      {"smaller column wins", {500, 400}, {{480, 420}, {470, 440}}, Point{472, 442}},
      {"same column: smaller row wins", {500, 400}, {{470, 440}, {470, 350}}, Point{472, 352}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    // Starting at (-1, -1) makes any placement visible; the not-found case checks that no
    // SetCursorPos was made.
    r.os.cursor = Point{-1, -1};
    for (Point p : c.blocks) PaintPattern(r.os, p.x, p.y, 0x102030);
    r.AddGroup(SearchGroup(0, c.centre.x, c.centre.y, 0x102030));
    r.Run();
    // Each search takes exactly one copy of the screen.
    EXPECT_EQ(r.os.screenCopies, 1);
    if (c.cursor)
      EXPECT_EQ(r.os.cursor, *c.cursor);
    else
      EXPECT_TRUE(r.Lines("SetCursorPos").empty());
  }
}

// In mode 1 the event's (0, 0) is ignored and the search centres on the cursor at (300, 300),
// finding the block at (250, 260) and placing the cursor at (252, 262).
TEST(ColorSearch, CursorModeSearchesAroundTheCursor) {
  Rig r;
  r.os.cursor = Point{300, 300};
  PaintPattern(r.os, 250, 260, 7);
  r.AddGroup(SearchGroup(1, 0, 0, 7));
  r.Run();
  EXPECT_EQ(r.os.cursor, (Point{252, 262}));
}

}  // namespace
}  // namespace qv::test
