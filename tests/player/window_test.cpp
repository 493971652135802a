#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "player/window_lookup.h"
#include "player_rig.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

Ev Window(EventKind kind, int mode, std::string_view text, int option2 = 0, int x = 0, int y = 0) {
  return Ev{kind, 0, Param(mode, x, y, 0, 0, option2, 0, 0, text)};
}

TEST(WindowLookup, SimilarTitleTakesTheFirstQualifyingWindowInZOrder) {
  SimDesktop d;
  Hwnd hidden = d.AddWindow({.title = "Editor - a.txt", .visible = false});
  Hwnd own = d.AddWindow({.title = "Editor - b.txt", .own = true});
  Hwnd noCaption = d.AddWindow({.title = "Editor - c.txt", .style = 0});
  Hwnd partial = d.AddWindow({.title = "Editor - d.txt"});
  Hwnd exact = d.AddWindow({.title = "Editor"});
  (void)hidden, (void)own, (void)noCaption;
  EXPECT_EQ(FindSimilarTitleWindow(d, "Editor"), partial);  // before the exact title further back
  EXPECT_EQ(FindSimilarTitleWindow(d, "d.txt"), partial);
  EXPECT_EQ(FindSimilarTitleWindow(d, ""), 0u);
  EXPECT_EQ(FindSimilarTitleWindow(d, "Editor - a"), 0u);
  (void)exact;
  // A match may begin inside a double-byte character: the second byte of "表" is "\".
  Hwnd dbcs = d.AddWindow({.title = Utf8ToCp932("表示")});
  std::string tail = Utf8ToCp932("表示").substr(1);
  EXPECT_EQ(FindSimilarTitleWindow(d, tail), dbcs);
}

TEST(WindowLookup, UnderPointIncludesEdgesAndSkipsUnqualifiedWindows) {
  SimDesktop d;
  d.AddWindow({.rect = {0, 0, 50, 50}, .enabled = false});
  Hwnd w = d.AddWindow({.rect = {10, 10, 50, 50}});
  EXPECT_EQ(FindWindowUnderPoint(d, {50, 50}), w);
  EXPECT_EQ(FindWindowUnderPoint(d, {10, 10}), w);
  EXPECT_EQ(FindWindowUnderPoint(d, {5, 5}), 0u);
}

TEST(WindowSteps, MoveAndResizeAreClampedToTheScreen) {
  struct Case {
    const char* name;
    EventKind kind;
    int option2, x, y;
    std::string call;
  };
  const Case cases[] = {
      {"move to a point", EventKind::WindowMove, 0, 30, 40, "SetWindowPos H 0 30 40 0 0 5"},
      {"move off the screen", EventKind::WindowMove, 0, -50, 5000, "SetWindowPos H 0 0 752 0 0 5"},
      {"move by an offset", EventKind::WindowMove, 1, 5, -5, "SetWindowPos H 0 105 195 0 0 5"},
      {"move past the right edge", EventKind::WindowMove, 1, 2000, 0,
       "SetWindowPos H 0 1008 200 0 0 5"},
      {"resize to a size", EventKind::WindowResize, 0, 640, 480, "SetWindowPos H 0 0 0 640 480 6"},
      {"resize by a negative amount", EventKind::WindowResize, 1, -20000, 0,
       "SetWindowPos H 0 0 0 0 100 6"},
      {"resize beyond the screen", EventKind::WindowResize, 0, 5000, 5000,
       "SetWindowPos H 0 0 0 1024 768 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    Hwnd h = r.os.AddWindow({.title = "Target", .rect = {100, 200, 300, 300}});
    r.AddGroup({Window(c.kind, 1, "Target", c.option2, c.x, c.y)});
    r.Run();
    std::string expected = c.call;
    expected.replace(expected.find('H'), 1, std::to_string(h));
    EXPECT_EQ(Calls(r), Lines{expected});
  }
}

TEST(WindowSteps, SizeAndMoveFromAPointEntry) {
  // Point entries resolve through the variable store; entry 3 holds (250, 150).
  Rig r;
  r.vars.pointX[3] = 250;
  r.vars.pointY[3] = 150;
  Hwnd h = r.os.AddWindow({.title = "Target", .rect = {0, 0, 10, 10}});
  r.AddGroup({Window(EventKind::WindowMove, 1, "Target", 2, 3),
              Window(EventKind::WindowResize, 1, "Target", 2, 3)});
  r.Run();
  std::string hs = std::to_string(h);
  EXPECT_EQ(Calls(r), (Lines{"SetWindowPos " + hs + " 0 250 150 0 0 5",
                             "SetWindowPos " + hs + " 0 0 0 250 150 6"}));
}

TEST(WindowSteps, ToFrontRestoresAMinimisedWindowAndAttachesInputAroundTheRaise) {
  Rig r;
  Hwnd other = r.os.AddWindow({.title = "Other", .thread = 7});
  Hwnd h = r.os.AddWindow({.title = "Target", .minimized = true, .thread = 9});
  r.os.foreground = other;
  r.AddGroup({Window(EventKind::WindowToFront, 2, "NoSuchClass"),
              Window(EventKind::WindowToFront, 0, "Targ")});
  r.Run();
  std::string hs = std::to_string(h);
  EXPECT_EQ(Calls(r), (Lines{"SendMessageA " + hs + " 274 61728 0", "AttachThreadInput 9 7 1",
                             "SetForegroundWindow " + hs, "SetWindowPos " + hs + " 0 0 0 0 0 3",
                             "AttachThreadInput 9 7 0"}));
  EXPECT_EQ(r.os.foreground, h);
}

// When the system leaves no window in front, the plain call follows, then the same behind an
// Alt press; the event ends with the window in front either way.
TEST(WindowSteps, ToFrontFallsBackWhenTheForegroundIsRefused) {
  for (int refused : {1, 2}) {
    Rig r;
    Hwnd other = r.os.AddWindow({.title = "Other", .thread = 7});
    Hwnd h = r.os.AddWindow({.title = "Target", .thread = 9});
    r.os.foreground = other;
    r.os.refusedForegrounds = refused;
    r.AddGroup({Window(EventKind::WindowToFront, 0, "Targ")});
    r.Run();
    std::string hs = std::to_string(h);
    Lines want{"AttachThreadInput 9 7 1", "SetForegroundWindow " + hs,
               "SetWindowPos " + hs + " 0 0 0 0 0 3", "AttachThreadInput 9 7 0",
               "SetForegroundWindow " + hs};
    if (refused == 2)
      want.insert(want.end(), {"keybd_event 18 0 1 0", "SetForegroundWindow " + hs,
                               "SetWindowPos " + hs + " 0 0 0 0 0 3", "keybd_event 18 0 3 0"});
    EXPECT_EQ(Calls(r), want) << refused;
    EXPECT_EQ(r.os.foreground, h);
  }
}

TEST(WindowSteps, ToBackCloseAndSystemCommands) {
  Rig r;
  Hwnd h = r.os.AddWindow({.title = "Target", .thread = 9});
  r.os.foreground = h;
  r.AddGroup(
      {Window(EventKind::WindowToBack, 1, "Target"), Window(EventKind::WindowMaximize, 1, "Target"),
       Window(EventKind::WindowMinimize, 1, "Target"),
       Window(EventKind::WindowRestore, 1, "Target"), Window(EventKind::WindowClose, 1, "Target"),
       Window(EventKind::WindowClose, 1, "Target")});
  r.Run();
  std::string hs = std::to_string(h);
  EXPECT_EQ(Calls(r),
            (Lines{"SetWindowPos " + hs + " 1 0 0 0 0 19", "SendMessageA " + hs + " 274 61488 0",
                   "SendMessageA " + hs + " 274 61472 0", "SendMessageA " + hs + " 274 61728 0",
                   "PostMessageA " + hs + " 16 0 0"}));
}

TEST(WindowSteps, MenuSelectPostsTheCommandWithTheMenuHandle) {
  Rig r;
  Hwnd h = r.os.AddWindow({.className = "Notepad", .menu = 777});
  r.AddGroup({Ev{EventKind::MenuSelect, 0, Param(0, 2, 15, 0, 0, 0, 0, 0, "Notepad")},
              Ev{EventKind::MenuSelect, 0, Param(0, 2, 15, 0, 0, 0, 0, 0, "Missing")}});
  r.Run();
  EXPECT_EQ(Calls(r), (Lines{"PostMessageA " + std::to_string(h) + " 273 2015 777"}));
}

}  // namespace
}  // namespace qv::test
