// The main window created in this process: its class, caption, size and place, what the tree,
// the list and the status bar show for real macros and a full 100 x 100 file, and which menu
// items are enabled.
#include <gtest/gtest.h>

#include "document/describe.h"
#include "document/describe_listing.h"
#include "document/describe_variables.h"
#include "document/store.h"
#include "main_window_util.h"
#include "support/macro_of_groups.h"
// windows.h after the core headers.
#include "main_app/win32_ui_metrics.h"

namespace qvtest {
namespace {

std::string Path(const TempDir& dir, const wchar_t* name) {
  return qv::SjisFromWide((dir.path() / name).wstring());
}

// 100 groups of 100 events of every kind in turn, loops and branches included.
qv::MacroDocument FullDocument() {
  qv::MacroDocument doc = qv::test::MacroOfGroups(100, 100, [](qv::Event& e, int g, int i) {
    e.kind = static_cast<std::uint8_t>(1 + (i + g) % 39);
    if (e.kind == 8 || e.kind == 14 || e.kind == 15) e.kind = 27;  // flat, valid nesting
    e.loopDepth = 0;
  });
  doc.editedGroup = -1;
  return doc;
}

TEST(MainWindowTest, ClassCaptionSizeAndPlace) {
  TestWindow w;
  w.store.values[{"SecOption", "WinTop"}] = "40";
  w.store.values[{"SecOption", "WinLeft"}] = "30";
  ASSERT_TRUE(w.Create());
  wchar_t cls[64];
  GetClassNameW(w.hwnd(), cls, 64);
  EXPECT_STREQ(cls, L"TQvdxMF");
  wchar_t caption[128];
  GetWindowTextW(w.hwnd(), caption, 128);
  EXPECT_EQ(qv::SjisFromWide(caption), qv::Sjis("Quorvandelix Ver2.19  [ 編集中 ]"));
  RECT r;
  GetWindowRect(w.hwnd(), &r);
  const int dpi = w.window->dpi();
  EXPECT_EQ(r.right - r.left, qv::ui::Scale(502, dpi));
  EXPECT_EQ(r.bottom - r.top, qv::ui::Scale(366, dpi));
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(SendMessageW(w.list(), LB_GETITEMHEIGHT, 0, 0), qv::ui::Scale(14, dpi));
  int parts[3];
  SendMessageW(w.window->statusBar(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(parts));
  EXPECT_EQ(parts[0], qv::ui::Scale(60, dpi));
  EXPECT_EQ(parts[1], qv::ui::Scale(120, dpi));
  const LONG list = GetWindowLongW(w.list(), GWL_STYLE);
  EXPECT_TRUE(list & LBS_HASSTRINGS);
  EXPECT_TRUE(list & LBS_OWNERDRAWFIXED);
  EXPECT_TRUE(list & LBS_EXTENDEDSEL);

  // Closing asks first, then (modified) offers to save; the place is written on closing.
  w.Command(qv::Command::AddGroup);
  w.answers = {qv::Answer::No};
  SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(w.hwnd()));
  EXPECT_EQ(w.questions.back(), "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？");
  w.answers = {qv::Answer::Yes, qv::Answer::Cancel};
  SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(w.questions.back(), "ﾃﾞｰﾀが変更されています。保存しますか？");
  EXPECT_TRUE(IsWindow(w.hwnd()));
  w.answers = {qv::Answer::Yes, qv::Answer::No};
  HWND h = w.hwnd();
  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ((w.store.values[{"SecOption", "WinLeft"}]), "30");
}

// A move to a monitor of 144 DPI rebuilds the line height, the fonts and the pictures; the
// window is one of the program's own for the qualifying-window rule.
TEST(MainWindowTest, FollowsTheDpiAndIsOwnWindow) {
  qv::Win32Platform platform;
  qv::MemorySettingsStore store;
  qv::ui::MainWindow window(store, &platform);
  ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), true, false));
  EXPECT_TRUE(platform.IsOwnWindow(reinterpret_cast<qv::Hwnd>(window.hwnd())));
  RECT r{100, 100, 100 + 753, 100 + 549};
  SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(window.dpi(), 144);
  EXPECT_EQ(SendMessageW(window.list(), LB_GETITEMHEIGHT, 0, 0), 21);
  HIMAGELIST images = TreeView_GetImageList(window.tree(), TVSIL_NORMAL);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  EXPECT_EQ(cx, 24);
  EXPECT_EQ(ImageList_GetImageCount(images), 19);
  GetWindowRect(window.hwnd(), &r);
  EXPECT_EQ(r.right - r.left, 753);
  HWND h = window.hwnd();
  DestroyWindow(h);
  EXPECT_FALSE(platform.IsOwnWindow(reinterpret_cast<qv::Hwnd>(h)));
}

TEST(MainWindowTest, CentredWithoutAStoredPlace) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  RECT r;
  GetWindowRect(w.hwnd(), &r);
  EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 502 / 2);
  EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 366 / 2);
}

// Every group of the examples and of a 100 x 100 file: tree texts and images, list lines as
// `quorva describe` gives them, and with a line selected its number and sentence.
TEST(MainWindowTest, TreeListAndStatusShowWhatDescribeGives) {
  TempDir dir;
  struct File {
    const char* name;
    qv::MacroDocument doc;
    int lineStep;  // check the status of every n-th line
  };
  std::vector<File> files = {{"hello", ExampleDocument("hello.json"), 1},
                             {"notepad", ExampleDocument("notepad_note.json"), 1},
                             {"window_tour", ExampleDocument("window_tour.json"), 1},
                             {"full", FullDocument(), 13}};
  TestWindow w;
  ASSERT_TRUE(w.Create());
  for (File& f : files) {
    const std::string path =
        Path(dir, (std::wstring(f.name, f.name + strlen(f.name)) + L".qxd").c_str());
    ASSERT_TRUE(SaveDocument(f.doc, path));
    w.Open(path);
    qv::MacroDocument doc;
    ASSERT_TRUE(qv::FileSaveOpen(doc, 0, path).ok());
    const auto nodes = qv::BuildGroupTree(doc);
    const auto items = w.TreeItems();
    ASSERT_EQ(items.size(), nodes.size()) << f.name;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      int image = -1;
      EXPECT_EQ(w.TreeText(items[i], &image), nodes[i].text) << f.name << " node " << i;
      EXPECT_EQ(image, nodes[i].image) << f.name << " node " << i;
    }
    for (int g = 0; g < doc.groupCount(); ++g) {
      w.SelectNode(g + 1);
      EXPECT_EQ(w.Status(0), qv::StatusNumberText(g));
      const auto lines = qv::DescribeGroupEvents(doc, g);
      std::vector<std::string> want;
      for (const auto& l : lines) want.push_back(l.listText);
      ASSERT_EQ(w.ListLines(), want) << f.name << " group " << g + 1;
      for (std::size_t i = 0; i < lines.size(); i += static_cast<std::size_t>(f.lineStep)) {
        w.SelectLines({static_cast<int>(i)});
        EXPECT_EQ(w.Status(0), "No: " + std::to_string(lines[i].number));
        EXPECT_EQ(w.Status(2), lines[i].sentence) << f.name << " group " << g + 1 << " line " << i;
      }
    }
  }
  // Variable lines: the numbers' category.
  w.SelectNode(static_cast<int>(w.TreeItems().size()) - 4);
  const auto vars = w.ListLines();
  ASSERT_EQ(vars.size(), 40u);
  EXPECT_EQ(vars[0],
            qv::VariableLineText(qv::VariableBlock{}, 0, 0, qv::VariableLineForm::FullList));
}

// What the event list shows after each refill is what a full repaint of it shows: its scroll
// bar is drawn again when its range changes and left alone when not, never left stale.
TEST(MainWindowTest, TheListAfterARefillIsWhatAFullRepaintShows) {
  TempDir dir;
  const int sizes[] = {100, 100, 5, 100, 100};
  qv::MacroDocument doc = qv::test::MacroOfGroups(5, 100, [](qv::Event& e, int g, int i) {
    e.kind = static_cast<std::uint8_t>(1 + (i + g) % 7);
  });
  for (int g = 0; g < 5; ++g) {
    qv::LoadGroup(doc, g);
    doc.edit.count = static_cast<std::uint8_t>(sizes[g]);
    for (int i = sizes[g]; i < 100; ++i) doc.edit.slots[static_cast<std::size_t>(i)] = {};
    qv::StoreGroup(doc, g);
  }
  doc.edit = {};
  doc.edit.count = qv::kNoGroupLoaded;
  const std::string path = Path(dir, L"sizes.qxd");
  ASSERT_TRUE(SaveDocument(doc, path));
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(path);
  // Read once what is drawn has reached the screen (Wine hands it on a moment later).
  const auto settled = [&] {
    WaitFor([] { return false; }, 100);
    return ScreenPixels(w.list());
  };
  const auto shown = [&] {
    UpdateWindow(w.list());
    return settled();
  };
  const auto repainted = [&] {
    RedrawWindow(w.list(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    return settled();
  };
  // The same range, a shorter list without a scroll bar, a longer one again, and a switch
  // from a scrolled list.
  for (int g : {0, 1, 2, 3, 4}) {
    if (g == 4) {
      SendMessageW(w.list(), LB_SETTOPINDEX, 50, 0);
      UpdateWindow(w.list());
    }
    w.SelectNode(g + 1);
    const auto after = shown();
    const auto full = repainted();
    EXPECT_TRUE(after == full) << "group " << g + 1;
  }
}

bool ItemEnabled(HMENU menu, qv::Command c) {
  return !(GetMenuState(menu, static_cast<UINT>(qv::CommandId(c)), MF_BYCOMMAND) & MF_GRAYED);
}

TEST(MainWindowTest, MenuItemsFollowSelectionClipboardsAndUndo) {
  TempDir dir;
  const std::string path = Path(dir, L"a.qxd");
  ASSERT_TRUE(SaveDocument(ExampleDocument("window_tour.json"), path));
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(path);
  const qv::ui::MainMenus& m = w.window->menus();
  auto check = [&](const char* what, std::vector<std::pair<HMENU, qv::Command>> on,
                   std::vector<std::pair<HMENU, qv::Command>> off) {
    for (HMENU h : {m.treePopup, m.listPopup}) w.window->UpdateMenu(h);
    for (auto [h, c] : on)
      EXPECT_TRUE(ItemEnabled(h, c)) << what << " " << qv::FindCommand(c)->name;
    for (auto [h, c] : off)
      EXPECT_FALSE(ItemEnabled(h, c)) << what << " " << qv::FindCommand(c)->name;
  };
  using C = qv::Command;
  check("after open", {},
        {{m.treePopup, C::TreeUndo}, {m.listPopup, C::ListUndo}, {m.listPopup, C::ListCut}});
  w.SelectNode(0);
  check("the project root", {},
        {{m.treePopup, C::TreeCut},
         {m.treePopup, C::TreeCopy},
         {m.treePopup, C::TreeDelete},
         {m.treePopup, C::TreePaste},
         {m.listPopup, C::ListCut}});
  w.SelectNode(1);
  check("a group",
        {{m.treePopup, C::TreeCut}, {m.treePopup, C::TreeCopy}, {m.treePopup, C::TreeDelete}},
        {{m.treePopup, C::TreePaste}, {m.listPopup, C::ListCut}, {m.listPopup, C::ListPaste}});
  w.SelectLines({0, 1});
  w.Command(C::ListCopy);
  w.Command(C::TreeCopy);
  check("lines and filled clipboards",
        {{m.listPopup, C::ListCut},
         {m.listPopup, C::ListCopy},
         {m.listPopup, C::ListPaste},
         {m.listPopup, C::ListDelete},
         {m.treePopup, C::TreePaste}},
        {{m.listPopup, C::ListUndo}});
  w.Command(C::ListDelete);
  check("after a recorded edit", {{m.listPopup, C::ListUndo}, {m.treePopup, C::TreeUndo}}, {});
  // The shortcut texts of SetSC: F9 on the test run, none on the hidden stop.
  wchar_t text[128];
  GetMenuStringW(m.bar, static_cast<UINT>(qv::CommandId(C::TestRun)), text, 128, MF_BYCOMMAND);
  EXPECT_EQ(qv::SjisFromWide(text), qv::Sjis("ﾃｽﾄ実行(&T)\tF9"));
  EXPECT_EQ(GetMenuState(m.bar, static_cast<UINT>(qv::CommandId(C::ManualStop)), MF_BYCOMMAND),
            static_cast<UINT>(-1));
}

}  // namespace
}  // namespace qvtest
