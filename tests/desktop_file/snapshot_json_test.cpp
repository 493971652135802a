/*
 * These tests cover DesktopSnapshotJson, which writes a desktop into JSON: screen size, cursor,
 * windows, foreground and focus, clipboard, start time, requested pixel areas and requested paths.
 * Each test loads the JSON back with LoadDesktopJson into a fresh SimDesktop and compares it with
 * the source. FillDesktop builds a desktop with nested, hidden, minimized, list and combo windows,
 * pixels, folders and files. FilesFrom supplies the reader the snapshot uses for file contents.
 * ClosingDesktop removes one window while it is being read.
 */
#include "desktop_file/snapshot_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_file/desktop_json.h"
#include "platform/cp932.h"
#include "platform/sim_desktop.h"

namespace qv {
namespace {

// A desktop with what a snapshot reads: windows of every kind, pixels, files, clipboard.
void FillDesktop(SimDesktop& d) {
  d.screenWidth = 800;
  d.screenHeight = 600;
  d.cursor = Point{5, 6};
  SimWindow editor;
  editor.handle = 0x100;
  editor.title = Sjis("無題 - メモ帳");
  editor.className = "Notepad";
  editor.rect = Rect{10, 20, 410, 320};
  editor.thread = 77;
  editor.menu = 0x500;
  editor.menuItems = {{1, Sjis("開く(&O)")}, {2, Sjis("保存(&S)")}};
  d.AddWindow(editor);
  SimWindow text;
  text.handle = 0x110;
  text.parent = 0x100;
  text.className = "Edit";
  text.title = Sjis("本文");
  text.rect = Rect{12, 40, 408, 318};
  text.style = 0x50200104;
  d.AddWindow(text);
  SimWindow list;
  list.handle = 0x120;
  list.parent = 0x110;  // a grandchild keeps its own parent
  list.className = "ListBox";
  list.listItems = {"one", Sjis("二")};
  list.listItemHeight = 13;
  list.listTopIndex = 1;
  d.AddWindow(list);
  SimWindow combo;
  combo.handle = 0x130;
  combo.parent = 0x100;
  combo.className = "ComboBox";
  combo.listItems = {"a", "b"};
  combo.comboBox = true;
  combo.comboSelection = 1;
  d.AddWindow(combo);
  SimWindow hidden;
  hidden.handle = 0x200;
  hidden.className = "Hidden";
  hidden.visible = false;
  hidden.own = true;
  d.AddWindow(hidden);
  SimWindow iconic;
  iconic.handle = 0x300;
  iconic.minimized = true;
  d.AddWindow(iconic);
  d.foreground = 0x100;
  d.focus = 0x110;
  d.clipboard = Sjis("クリップ");
  d.startTime = SystemTime{2026, 12, 13, 0, 9, 30, 15, 0};
  // The screen is one colour, with a 4x4 block and a single pixel that both fall inside the area
  // requested below.
  d.FillRect(Rect{0, 0, 800, 600}, 0xC0C0C0);
  d.FillRect(Rect{100, 100, 104, 104}, 0x0000FF);
  d.SetPixel(150, 150, 0x00FF00);
  d.AddDirectory("C:\\work");
  d.AddDirectory(Sjis("C:\\work\\作業"));
  d.AddFile(Sjis("C:\\work\\作業\\メモ.txt"), Sjis("本文です"));
  // a.bin holds a NUL byte; the copy is expected to keep the file but with empty content.
  d.AddFile("C:\\work\\a.bin", std::string("x\0y", 3));
  d.AddDirectory("C:\\other");
  d.AddFile("C:\\other\\b.txt", "b");
}

SnapshotSources FilesFrom(SimDesktop& d) {
  SnapshotSources s;
  // Looks the path up in the desktop's file map by exact key and returns nullopt when it is
  // absent; the size argument is ignored.
  s.readFile = [&d](const std::string& path, std::size_t) -> std::optional<std::string> {
    auto it = d.files.find(path);
    if (it == d.files.end()) return std::nullopt;
    return it->second.content;
  };
  return s;
}

TEST(DesktopSnapshot, ReadsBackAsTheSameDesktop) {
  SimDesktop real;
  FillDesktop(real);
  SnapshotRequest request;
  // The area covers x and y from 90 to 159, which contains the block at 100 and the pixel at (150,
  // 150).
  request.pixelAreas = {Rect{90, 90, 160, 160}};
  // The paths are a folder, a missing file and a wildcard pattern.
  request.paths = {"C:\\work", "C:\\missing.txt", "C:\\other\\*.txt"};
  const std::string json = DesktopSnapshotJson(real, request, FilesFrom(real));

  SimDesktop copy;
  // An empty string means the load succeeded; otherwise the string is an error and the JSON is
  // printed.
  ASSERT_EQ(LoadDesktopJson(json, copy), "") << json;
  EXPECT_EQ(copy.screenWidth, 800);
  EXPECT_EQ(copy.cursor, (Point{5, 6}));
  EXPECT_EQ(copy.foreground, 0x100u);
  EXPECT_EQ(copy.focus, 0x110u);
  EXPECT_EQ(copy.clipboard, real.clipboard);
  EXPECT_EQ(copy.startTime.minute, 30);
  EXPECT_EQ(copy.startTime.second, 15);

  // Every window, children after their top-level window, with what the player asks of it.
  ASSERT_EQ(copy.windows.size(), 6u);
  // The windows are matched by handle, so this loop does not depend on their order; the order is
  // checked by EnumWindows below.
  for (const SimWindow& w : real.windows) {
    SimWindow* c = copy.Find(w.handle);
    ASSERT_NE(c, nullptr) << w.handle;
    EXPECT_EQ(c->title, w.title);
    EXPECT_EQ(c->className, w.className);
    EXPECT_EQ(c->rect, w.rect);
    EXPECT_EQ(c->visible, w.visible);
    EXPECT_EQ(c->style, w.style);
    EXPECT_EQ(c->minimized, w.minimized);
    EXPECT_EQ(c->thread, w.thread);
    EXPECT_EQ(c->parent, w.parent);
    EXPECT_EQ(c->own, w.own);
    EXPECT_EQ(c->menuItems, w.menuItems);
    EXPECT_EQ(c->listItems, w.listItems);
    EXPECT_EQ(c->listTopIndex, w.listTopIndex);
    EXPECT_EQ(c->comboBox, w.comboBox);
    EXPECT_EQ(c->comboSelection, w.comboSelection);
    // Only whether listItemHeight is set is compared, not its value.
    EXPECT_EQ(c->listItemHeight != 0, w.listItemHeight != 0);
  }
  EXPECT_EQ(copy.EnumWindows(), real.EnumWindows());
  // (50, 100) lies inside both the editor (10,20)-(410,320) and its child (12,40)-(408,318), and
  // the child 0x110 is expected.
  EXPECT_EQ(copy.WindowFromPoint(Point{50, 100}), 0x110u);

  // The pixels of the area asked for; none elsewhere.
  for (int y = 90; y < 160; ++y)
    for (int x = 90; x < 160; ++x) ASSERT_EQ(copy.Pixel(x, y), real.Pixel(x, y)) << x << "," << y;
  // (300, 300) lies outside the requested area, so the copy reads 0 there although the real screen
  // is 0xC0C0C0.
  EXPECT_EQ(copy.Pixel(300, 300), 0u);

  // The folder and everything below it; a small text's content, a binary file's presence;
  // a pattern's matches with their folder; a missing path stays missing.
  EXPECT_TRUE(copy.DirectoryExists(Sjis("C:\\work\\作業")));
  EXPECT_EQ(copy.files[Sjis("C:\\work\\作業\\メモ.txt")].content, Sjis("本文です"));
  EXPECT_TRUE(copy.FileExists("C:\\work\\a.bin"));
  // For the binary file only its existence is carried over, not its content.
  EXPECT_EQ(copy.files["C:\\work\\a.bin"].content, "");
  EXPECT_TRUE(copy.DirectoryExists("C:\\other"));
  EXPECT_TRUE(copy.FileExists("C:\\other\\b.txt"));
  EXPECT_FALSE(copy.FileExists("C:\\missing.txt"));
}

// With wholeScreen set, 1920x1080 = 2,073,600 pixels of two colours must load back from under 2000
// bytes of JSON.
TEST(DesktopSnapshot, AWholeScreenOfFewColoursStaysSmall) {
  SimDesktop real;
  real.screenWidth = 1920;
  real.screenHeight = 1080;
  real.FillRect(Rect{0, 0, 1920, 1080}, 0x303030);
  real.FillRect(Rect{100, 200, 900, 700}, 0xFFFFFF);
  SnapshotRequest request;
  request.wholeScreen = true;
  const std::string json = DesktopSnapshotJson(real, request);
  EXPECT_LT(json.size(), 2000u);
  SimDesktop copy;
  ASSERT_EQ(LoadDesktopJson(json, copy), "");
  // The points lie on both sides of the white rectangle's edges, plus two screen corners.
  for (Point p : {Point{0, 0}, Point{99, 200}, Point{100, 200}, Point{899, 699}, Point{900, 699},
                  Point{1919, 1079}})
    EXPECT_EQ(copy.Pixel(p.x, p.y), real.Pixel(p.x, p.y)) << p.x << "," << p.y;
}

// A window that closes while it is read is left out; the others are all there.
class ClosingDesktop : public SimDesktop {
 public:
  // The handle of the window to erase; 0 by default.
  Hwnd closes = 0;
  std::string GetWindowTextA(Hwnd h) override {
    // The window is erased on the first read of its text, and the base call then runs for a handle
    // that is no longer listed.
    if (h == closes) std::erase_if(windows, [h](const SimWindow& w) { return w.handle == h; });
    return SimDesktop::GetWindowTextA(h);
  }
};

TEST(DesktopSnapshot, AWindowThatClosesWhileReadIsLeftOut) {
  ClosingDesktop real;
  FillDesktop(real);
  real.closes = 0x200;
  SimDesktop copy;
  // An empty request asks for no pixel areas and no paths.
  ASSERT_EQ(LoadDesktopJson(DesktopSnapshotJson(real, {}), copy), "");
  EXPECT_EQ(copy.Find(0x200), nullptr);
  // Six windows minus the hidden one closed during reading leaves five.
  EXPECT_EQ(copy.windows.size(), 5u);
}

}  // namespace
}  // namespace qv
