/*
 * Tests window lookup, the reading of point and window variables, and the data operations that
 * change a VariableBlock, all on a simulated desktop. Window builds a window with a title, a class
 * and a rectangle, and DataParam packs a data operation into an event parameter. GetIntDat finds
 * the window of a relative point again on every read, so closing that window changes the result.
 * RunDataOperation returns the variable it changed, or nothing when its operands are out of range.
 */
#include "script/variables.h"

#include <gtest/gtest.h>

#include "platform/sim_desktop.h"
#include "script/data_operation.h"
#include "script/window_search.h"
#include "support/event_builders.h"

namespace qv {
namespace {

SimWindow Window(std::string title, std::string cls, Rect r) {
  SimWindow w;
  w.title = std::move(title);
  w.className = std::move(cls);
  w.rect = r;
  return w;
}

// A data operation: the variable type and the operation first, then its numbers and text.
EventParam DataParam(int type, int op, int x = 0, int y = 0, int z = 0,
                     std::string_view text = {}) {
  // The type goes in the first slot, x, y and z in the next three, and the operation in the sixth;
  // the other number slots stay 0.
  return test::Param(type, x, y, z, 0, op, 0, 0, text);
}

TEST(QualifyingWindow, SkipsHiddenDisabledCaptionlessAndOwnWindows) {
  SimDesktop d;
  SimWindow hidden = Window("Memo hidden", "A", {});
  hidden.visible = false;
  SimWindow disabled = Window("Memo disabled", "A", {});
  disabled.enabled = false;
  SimWindow halfCaption = Window("Memo border", "A", {});
  halfCaption.style = 0x00800000;  // WS_BORDER only
  SimWindow own = Window("Memo own", "A", {});
  own.own = true;
  for (auto* w : {&hidden, &disabled, &halfCaption, &own}) d.AddWindow(*w);
  // Each of the first four windows fails one test, so the first match is this fifth window, not
  // the later one whose title also contains Memo.
  const Hwnd good = d.AddWindow(Window("Memo - notes", "A", {}));
  d.AddWindow(Window("Memo later", "A", {}));
  EXPECT_EQ(FindSimilarTitleWindow(d, "Memo"), good);
  // An empty title finds no window and gives handle 0.
  EXPECT_EQ(FindSimilarTitleWindow(d, ""), 0u);
}

TEST(QualifyingWindow, TitleIsComparedWithinItsFirst63Bytes) {
  SimDesktop d;
  d.AddWindow(Window(std::string(60, 'x') + "TAIL", "A", {}));
  // xxxT lies in bytes 57 to 60, inside the 63 that are compared, but TAIL needs byte 64, so it is
  // not found.
  EXPECT_EQ(FindSimilarTitleWindow(d, "xxxT"), d.windows[0].handle);
  EXPECT_EQ(FindSimilarTitleWindow(d, "TAIL"), 0u);
}

TEST(GetIntDat, AbsolutePointsAreReturnedUnclamped) {
  SimDesktop d;
  VariableBlock v;
  v.pointX[3] = -40;
  v.pointY[3] = 5000;
  EXPECT_EQ(GetIntDat(d, v, kSelectPointX, 3), -40);
  EXPECT_EQ(GetIntDat(d, v, kSelectPointY, 3), 5000);
  // Indexes 40 and -1 fall outside the 40 entries and read as 0.
  EXPECT_EQ(GetIntDat(d, v, kSelectPointX, 40), 0);
  EXPECT_EQ(GetIntDat(d, v, kSelectPointX, -1), 0);
}

TEST(GetIntDat, RelativePointsFollowTheirWindowAndClampToTheLastPixel) {
  // The window reaches past the screen, so a point inside it is clamped to pixel 1023 across and
  // 767 down, and a point before it is clamped to 0.
  SimDesktop d;  // 1024 x 768
  d.AddWindow(Window("Editor", "EditCls", {1000, 700, 1200, 900}));
  VariableBlock v;
  struct Case {
    std::uint8_t mode;
    const char* name;
    int dx, dy;
    std::int64_t x, y;
  } cases[] = {
      {0, "dit", 10, 20, 1010, 720},      // similar title
      {1, "Editor", 30, 67, 1023, 767},   // same title; past the right and bottom edges
      {2, "EditCls", -1200, -800, 0, 0},  // same class; before the left and top edges
      {1, "Edit", 1, 1, 0, 0},            // no window of that exact title
      {7, "Editor", 1, 1, 0, 0},          // no such find mode
  };
  for (const Case& c : cases) {
    // Every case reuses entry 0, so each field the lookup reads is set again here.
    v.pointRelative[0] = 1;
    v.pointWindowMode[0] = c.mode;
    v.pointWindowText[0].set(c.name);
    // The offsets are held in 16-bit fields, so they are narrowed when stored.
    v.pointX[0] = static_cast<std::int16_t>(c.dx);
    v.pointY[0] = static_cast<std::int16_t>(c.dy);
    EXPECT_EQ(GetIntDat(d, v, kSelectPointX, 0), c.x) << int{c.mode} << c.name;
    EXPECT_EQ(GetIntDat(d, v, kSelectPointY, 0), c.y) << int{c.mode} << c.name;
  }
}

TEST(GetIntDat, PointThroughAWindowEntryAndAClosedWindow) {
  SimDesktop d;
  const Hwnd h = d.AddWindow(Window("Calc", "CalcCls", {100, 50, 300, 250}));
  VariableBlock v;
  v.windowMode[5] = 2;
  v.windowText[5].set("CalcCls");
  v.pointRelative[1] = 1;
  // Mode 3 makes the point follow window entry 5 instead of a title. That entry finds the window
  // by class, so the point is its corner (100, 50) plus 7 and 9.
  v.pointWindowMode[1] = 3;
  v.pointWindow[1] = 5;
  v.pointX[1] = 7;
  v.pointY[1] = 9;
  EXPECT_EQ(GetIntDat(d, v, kSelectPointX, 1), 107);
  EXPECT_EQ(GetIntDat(d, v, kSelectPointY, 1), 59);
  EXPECT_EQ(GetIntDat(d, v, kSelectWindow, 5), static_cast<std::int64_t>(h));

  // After the close, the point and the window entry both read 0, because each read looks the
  // window up again.
  d.PostMessageA(h, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(GetIntDat(d, v, kSelectPointX, 1), 0);
  EXPECT_EQ(GetIntDat(d, v, kSelectPointY, 1), 0);
  EXPECT_EQ(GetIntDat(d, v, kSelectWindow, 5), 0);
}

TEST(GetIntDat, WindowEntriesByModeAndModesThreeToSixFindNothing) {
  SimDesktop d;
  SimWindow hidden = Window("Notes", "NoteCls", {});
  hidden.visible = false;  // exact lookups take any top-level window, similar titles do not
  const Hwnd h = d.AddWindow(hidden);
  d.foreground = h;
  d.cursor = {0, 0};
  VariableBlock v;
  for (std::uint8_t mode = 0; mode <= 6; ++mode) {
    v.windowMode[0] = mode;
    v.windowText[0].set(mode == 2 ? "NoteCls" : "Notes");
    // Only exact title (mode 1) and class (mode 2) find the hidden window. Mode 0 skips hidden
    // windows, and modes 3 to 6 find nothing here.
    const Hwnd expected = (mode == 1 || mode == 2) ? h : 0;
    EXPECT_EQ(GetIntDat(d, v, kSelectWindow, 0), static_cast<std::int64_t>(expected)) << int{mode};
  }
}

TEST(DataOperation, Numbers) {
  SimDesktop d;
  VariableBlock v;
  struct Case {
    std::int32_t before;
    int op, x;
    std::int32_t after;
  } cases[] = {
      {9997, 1, 5, 9999}, {7, 1, -20, 0}, {7, 1, -7, 0},
      {100, 1, 23, 123},  {1, 0, -5, -5}, {0, 0, 32767, 32767},
  };
  // Op 1 adds x and keeps the sum between 0 and 9999: 9997 + 5 gives 9999 and 7 - 20 gives 0. Op 0
  // stores x as it is, even -5.
  for (const Case& c : cases) {
    v.numbers[2] = c.before;
    auto changed = RunDataOperation(d, v, DataParam(0, c.op, c.x, 0, 2));
    EXPECT_EQ(v.numbers[2], c.after) << c.before << " op " << c.op << " x " << c.x;
    // The returned reference names the number entry z = 2 that was written.
    EXPECT_EQ(changed, (VariableRef{VariableType::Number, 2}));
  }
  v.numbers[9] = 77;
  // Op 2 copies the number entry whose index is x, here 9, into entry z.
  RunDataOperation(d, v, DataParam(0, 2, 9, 0, 2));
  EXPECT_EQ(v.numbers[2], 77);
}

TEST(DataOperation, TextJoinsStayBelow251Bytes) {
  SimDesktop d;
  VariableBlock v;
  v.texts[0].set(std::string(200, 'a'));
  // Op 2 appends text: 200 + 50 = 250 bytes still fits.
  RunDataOperation(d, v, DataParam(1, 2, 0, 0, 0, std::string(50, 'b')));
  EXPECT_EQ(v.texts[0].str(), std::string(200, 'a') + std::string(50, 'b'));

  v.texts[0].set(std::string(200, 'a'));
  // 200 + 51 = 251 bytes would pass the limit, so the text is left as it was, yet a reference is
  // still returned.
  auto changed = RunDataOperation(d, v, DataParam(1, 2, 0, 0, 0, std::string(51, 'b')));
  EXPECT_EQ(v.texts[0].str(), std::string(200, 'a'));
  EXPECT_TRUE(changed.has_value());  // the view still refreshes

  v.texts[0].set("world");
  // Op 1 puts the given text in front of the old value.
  RunDataOperation(d, v, DataParam(1, 1, 0, 0, 0, "hello "));
  EXPECT_EQ(v.texts[0].str(), "hello world");

  RunDataOperation(d, v, DataParam(1, 0, 0, 0, 4, "set"));
  // Op 3 copies text entry x = 4 into entry z = 5.
  RunDataOperation(d, v, DataParam(1, 3, 4, 0, 5));
  EXPECT_EQ(v.texts[5].str(), "set");
}

TEST(DataOperation, PointsSetAddAnchorAndCopy) {
  SimDesktop d;  // 1024 x 768
  d.cursor = {321, 123};
  VariableBlock v;
  using XY = std::pair<std::int16_t, std::int16_t>;
  // Type 2 works on points: op 0 stores x and y, and op 1 stores the cursor position.
  RunDataOperation(d, v, DataParam(2, 0, 10, 20, 0));
  EXPECT_EQ(XY(v.pointX[0], v.pointY[0]), XY(10, 20));
  RunDataOperation(d, v, DataParam(2, 1, 0, 0, 1));
  EXPECT_EQ(XY(v.pointX[1], v.pointY[1]), XY(321, 123));

  // Adding: past the screen's width gives 9999, below 0 gives 0, and the entry turns absolute.
  v.pointRelative[0] = 1;
  // 10 + 1015 = 1025 passes the 1024-pixel width and becomes 9999, while 20 - 21 = -1 becomes 0.
  RunDataOperation(d, v, DataParam(2, 2, 1015, -21, 0));
  EXPECT_EQ(XY(v.pointX[0], v.pointY[0]), XY(9999, 0));
  EXPECT_EQ(v.pointRelative[0], 0);
  v.pointX[0] = 1000;
  RunDataOperation(d, v, DataParam(2, 2, 24, 768, 0));  // exactly the width and height: kept
  EXPECT_EQ(XY(v.pointX[0], v.pointY[0]), XY(1024, 768));

  // Window-relative by title (63 bytes kept) and by window entry.
  EventParam rel = DataParam(2, 3, 5, 6, 2, std::string(70, 'T'));
  // option4 gives the find mode stored with the point; the 70-byte title is kept to 63 bytes, and
  // x and y become offsets into that window.
  rel.option4 = 1;
  RunDataOperation(d, v, rel);
  EXPECT_EQ(v.pointRelative[2], 1);
  EXPECT_EQ(v.pointWindowMode[2], 1);
  EXPECT_EQ(v.pointWindowText[2].str(), std::string(63, 'T'));
  EXPECT_EQ(XY(v.pointX[2], v.pointY[2]), XY(5, 6));
  rel.option4 = 3;
  // In mode 3 the window entry index comes from a, so the title stored with the point is left
  // empty even though the parameter still carries text.
  rel.a = 11;
  rel.z = 3;
  RunDataOperation(d, v, rel);
  EXPECT_EQ(v.pointWindow[3], 11);
  EXPECT_TRUE(v.pointWindowText[3].empty());

  // Op 4 copies point entry x = 2 into entry z = 7, together with its relative flag, find mode and
  // title.
  RunDataOperation(d, v, DataParam(2, 4, 2, 0, 7));
  EXPECT_EQ(v.pointRelative[7], 1);
  EXPECT_EQ(v.pointWindowMode[7], 1);
  EXPECT_EQ(v.pointWindowText[7], v.pointWindowText[2]);
  EXPECT_EQ(XY(v.pointX[7], v.pointY[7]), XY(5, 6));
}

TEST(DataOperation, WindowsByNameAndCapturedByClass) {
  SimDesktop d;
  const Hwnd front = d.AddWindow(Window("Front", std::string(70, 'F'), {0, 0, 100, 100}));
  d.AddWindow(Window("Middle", "MidCls", {200, 200, 400, 400}));
  SimWindow min = Window("Minimised", "MinCls", {});
  min.minimized = true;
  d.AddWindow(min);
  d.foreground = front;
  VariableBlock v;

  // Type 3 works on window entries: op 1 stores a title in mode 1, cut to 63 bytes.
  RunDataOperation(d, v, DataParam(3, 1, 0, 0, 0, std::string(70, 'E')));
  EXPECT_EQ(v.windowMode[0], 1);
  EXPECT_EQ(v.windowText[0].str(), std::string(63, 'E'));

  RunDataOperation(d, v, DataParam(3, 3, 0, 0, 1));  // foreground: class cut to 62 bytes
  EXPECT_EQ(v.windowMode[1], 2);
  EXPECT_EQ(v.windowText[1].str(), std::string(62, 'F'));

  RunDataOperation(d, v, DataParam(3, 4, 0, 0, 2));  // rearmost not minimised
  EXPECT_EQ(v.windowText[2].str(), "MidCls");

  d.cursor = {400, 400};  // edges included
  RunDataOperation(d, v, DataParam(3, 5, 0, 0, 3));
  EXPECT_EQ(v.windowText[3].str(), "MidCls");

  v.pointX[8] = 50;
  v.pointY[8] = 50;
  // Op 6 takes the window under point entry x = 8, which is (50, 50) and lies inside Front.
  RunDataOperation(d, v, DataParam(3, 6, 8, 0, 4));
  EXPECT_EQ(v.windowText[4].str(), std::string(62, 'F'));

  // Op 7 copies window entry x = 2, mode and text, into entry z = 5.
  RunDataOperation(d, v, DataParam(3, 7, 2, 0, 5));
  EXPECT_EQ(v.windowMode[5], 2);
  EXPECT_EQ(v.windowText[5].str(), "MidCls");
}

TEST(DataOperation, CursorOverTheDesktopOnlyStoresAnEmptySimilarTitle) {
  SimDesktop d;
  d.AddWindow(Window("Away", "AwayCls", {0, 0, 10, 10}));
  d.cursor = {500, 500};
  VariableBlock v;
  v.windowMode[0] = 2;
  v.windowText[0].set("Old");
  // The old class mode and text are replaced rather than kept, and the empty similar title then
  // finds no window.
  RunDataOperation(d, v, DataParam(3, 5, 0, 0, 0));
  EXPECT_EQ(v.windowMode[0], 0);
  EXPECT_TRUE(v.windowText[0].empty());
  EXPECT_EQ(GetIntDat(d, v, kSelectWindow, 0), 0);
}

TEST(DataOperation, OutOfRangeOperandsChangeNothing) {
  SimDesktop d;
  VariableBlock v;
  v.numbers[0] = 4;
  const VariableBlock before = v;
  // Out of range: z = 40 and z = -1, copy source x = 40, op 3 on numbers, type 4, and op 8 on
  // windows.
  EXPECT_FALSE(RunDataOperation(d, v, DataParam(0, 0, 1, 0, 40)));
  EXPECT_FALSE(RunDataOperation(d, v, DataParam(0, 0, 1, 0, -1)));
  EXPECT_FALSE(RunDataOperation(d, v, DataParam(0, 2, 40, 0, 0)));
  EXPECT_FALSE(RunDataOperation(d, v, DataParam(0, 3, 1, 0, 0)));
  EXPECT_FALSE(RunDataOperation(d, v, DataParam(4, 0, 1, 0, 0)));
  EXPECT_FALSE(RunDataOperation(d, v, DataParam(3, 8, 1, 0, 0)));
  // None of the refused calls touched the block.
  EXPECT_EQ(v, before);
}

TEST(ResetVariables, ClearsEveryField) {
  VariableBlock v;
  v.numbers[39] = 1;
  v.windowSecond[3] = 4;
  v.texts[0].set("x");
  v.pointWindowText[5].set("y");
  v.pointRelative[1] = 1;
  ResetVariables(v);
  EXPECT_EQ(v, VariableBlock{});
}

}  // namespace
}  // namespace qv
