// The main window's edit panel in this test program's own process: for a table of layouts the
// window shows what the panel description says (the lines `quorva panel` prints), typing into
// the window saves what the same `quorva edit` panel operations save, key capture with
// synthesized keys, the capture tools against a window of our own, and pictures of every
// layout for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "document/macro_file.h"
#include "editor/edit_script.h"
#include "editor/panel_description.h"
#include "main_window_util.h"
#include "panel_test_util.h"
#include "platform/win32_platform.h"
#include "support/quiet_editor_ui.h"

namespace qvtest {
namespace {

using qv::ElementKind;
using qv::PanelDescription;
using qv::PanelElement;

std::string Sjis(HWND h) {
  return qv::SjisFromWide(TextOf(h));
}

const char* const kToolNames[] = {"IMZah",   "IMWin",   "IMCol",    "IMSiz",    "IMGen",    "IMCop",
                                  "ColPic",  "CCLBot1", "CCLBot2",  "CCLBot3",  "CCLBot4",  "JpSB",
                                  "JicBot1", "TexTB1",  "fileSHB1", "fileSHB2", "fileSHB3", "StrN1",
                                  "StrN2",   "StrN3",   "StrN4",    "StrN5",    "StrN6",    "StrN7",
                                  "StrN8",   "StrN9",   "StrN10",   "StrN11",   "StrN12"};

// The window's panel against the description: tabs, labels in order, every control's
// content, the tools, and no two shown controls overlapping or leaving the panel's width.
void ExpectWindowShows(qv::ui::EditPanel& p, const PanelDescription& v) {
  HWND tab = p.tabs();
  ASSERT_EQ(IsWindowVisible(tab) != FALSE, !v.tabs.empty());
  if (!v.tabs.empty()) {
    ASSERT_EQ(TabCtrl_GetItemCount(tab), static_cast<int>(v.tabs.size()));
    for (std::size_t i = 0; i < v.tabs.size(); ++i) {
      wchar_t buf[64] = {};
      TCITEMW it{};
      it.mask = TCIF_TEXT;
      it.pszText = buf;
      it.cchTextMax = 64;
      SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&it));
      EXPECT_EQ(qv::SjisFromWide(buf), v.tabs[i]);
    }
    EXPECT_EQ(TabCtrl_GetCurSel(tab), v.tab);
  }
  std::vector<std::string> labels, want;
  std::vector<HWND> shown;
  for (HWND l : p.labels())
    if (IsWindowVisible(l)) {
      labels.push_back(Sjis(l));
      shown.push_back(l);
    }
  for (const PanelElement& e : v.elements)
    if (e.kind == ElementKind::Label) want.push_back(e.text);
  EXPECT_EQ(labels, want);
  for (const PanelElement& e : v.elements) {
    if (e.kind == ElementKind::Label) continue;
    HWND h = p.control(e.name);
    ASSERT_TRUE(h && IsWindowVisible(h)) << e.name;
    shown.push_back(h);
    switch (e.kind) {
      case ElementKind::Spin: {
        EXPECT_EQ(TextOf(h), std::to_wstring(e.value)) << e.name;
        HWND sign = p.signButton(e.name);
        EXPECT_EQ(IsWindowVisible(sign) != FALSE, !e.button.empty()) << e.name;
        if (!e.button.empty()) {
          EXPECT_EQ(Sjis(sign), e.button) << e.name;
          shown.push_back(sign);
        }
        break;
      }
      case ElementKind::Combo: {
        const auto n = SendMessageW(h, CB_GETCOUNT, 0, 0);
        ASSERT_EQ(n, static_cast<LRESULT>(e.items.size())) << e.name;
        for (LRESULT i = 0; i < n; ++i) {
          std::wstring item(static_cast<std::size_t>(SendMessageW(h, CB_GETLBTEXTLEN, i, 0)),
                            L'\0');
          SendMessageW(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
          EXPECT_EQ(qv::SjisFromWide(item), e.items[static_cast<std::size_t>(i)]) << e.name;
        }
        EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), e.selected) << e.name;
        break;
      }
      case ElementKind::Edit:
        EXPECT_EQ(Sjis(h), e.text) << e.name;
        break;
      case ElementKind::Radio:
        EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED, e.on) << e.name;
        EXPECT_EQ(Sjis(h), e.text);
        break;
      case ElementKind::Label:
        break;
    }
  }
  const std::vector<std::string> tools = qv::ToolNames(v);
  for (const char* name : kToolNames) {
    const bool want_shown = std::find(tools.begin(), tools.end(), name) != tools.end();
    HWND h = p.control(name);
    EXPECT_EQ(IsWindowVisible(h) != FALSE, want_shown) << name;
    if (want_shown) shown.push_back(h);
  }
  for (std::size_t i = 0; i < v.tokens.size(); ++i)
    EXPECT_EQ(Sjis(p.control("StrN" + std::to_string(i + 1))), v.tokens[i]);

  // Placement: inside the panel's width, and apart from each other.
  HWND body = GetParent(p.control("BT"));
  RECT bodyRect;
  GetClientRect(body, &bodyRect);
  std::vector<RECT> rects;
  for (HWND h : shown) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, body, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GE(r.left, 0) << Sjis(h);
    EXPECT_LE(r.right, bodyRect.right) << Sjis(h);
    rects.push_back(r);
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      RECT x;
      EXPECT_FALSE(IntersectRect(&x, &rects[i], &rects[j]))
          << "'" << Sjis(shown[i]) << "' overlaps '" << Sjis(shown[j]) << "'";
    }
}

// A layout reached by an edit script on the window's model (`category` >= 0: a variable).
struct LayoutCase {
  const char* name;
  const char* script;
  int category = -1;
};
const LayoutCase kLayouts[] = {
    {"left_click", "add-group; add 1; lines 1"},
    {"left_click_data", "add-group; add 1; lines 1; set SCB2 3"},
    {"cursor_move_runtime", "add-group; add 4; lines 1; set SCB2 2"},
    {"key_input", "add-group; add 5; lines 1"},
    {"loop_count", "add-group; add 8; lines 1"},
    {"loop_time", "add-group; add 8; lines 1; set SCB2 3"},
    {"window_class", "add-group; add 10; lines 1; set SCB2 3"},
    {"window_move", "add-group; add 12; lines 1"},
    {"group_call", "add-group; add 13; lines 1"},
    {"branch_match", "add-group; add 14; lines 1"},
    {"branch_point", "add-group; add 14; lines 1; tab 2; set SCB2 4; set SCB3 2"},
    {"branch_key", "add-group; add 14; lines 1; tab 3; set SCB2 7"},
    {"color_search", "add-group; add 19; lines 1"},
    {"data_point", "add-group; add 26; lines 1; set SCB2 3; set SCB3 4"},
    {"special_wait", "add-group; add 28; lines 1"},
    {"text_input", "add-group; add 30; lines 1"},
    {"get_text", "add-group; add 32; lines 1"},
    {"file_copy", "add-group; add 37; lines 1"},
    {"multi", "add-group; add 1; add 2; lines 1 2"},
    {"empty", "root"},
    {"group", "group 1"},
    {"group_time", "group 1; tab 2; set SCB2 8"},
    {"group_window", "group 1; tab 5; set SCB2 5"},
    {"var_number", "", 0},
    {"var_text", "", 1},
    {"var_point", "", 2},
    {"var_window", "", 3},
};

// Shows each layout of the table in the window; `check` compares it, `shots` writes pictures.
void ForEachLayout(bool check, bool shots) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  PanelSession session(m);
  const std::string stem =
      std::string(QV_BINARY_DIR) + "/main_window_" + std::to_string(w.window->dpi()) + "dpi_panel_";
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    if (c.category >= 0) {
      m.SelectNode(m.CategoryNode(c.category));
      m.SelectLines({1});
    } else {
      ASSERT_EQ(RunScript(m, session, c.script), "");
    }
    w.window->controller().Refresh();
    Pump();
    if (check) ExpectWindowShows(panel, qv::DescribePanel(m, &session.platform));
    if (shots) {
      RedrawWindow(w.hwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      WaitFor([] { return false; }, 150);
      EXPECT_TRUE(WriteWindowBmp(w.hwnd(), stem + c.name + ".bmp"));
    }
  }
}

TEST(EditPanel, ShowsWhatThePanelDescriptionSays) {
  ForEachLayout(true, false);
}

// Pictures for a person (run again at 144 DPI by scripts/wine-tests.sh).
TEST(MainWindowShot, PanelLayouts) {
  ForEachLayout(true, true);  // checked again at the DPI the pictures are taken at
}

// Typing into the window's fields saves what the same panel operations save.
TEST(EditPanel, TypingSavesWhatTheEditOperationsSave) {
  TempDir dir;
  const std::string start = qv::SjisFromWide((dir.path() / L"start.qxd").wstring());
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.SavedBytes(start);
  w.Open(start);
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  PanelSession session(m);

  auto type = [&](const char* name, const std::wstring& text) {
    SetWindowTextW(panel.control(name), text.c_str());
    Pump();
  };
  ASSERT_EQ(RunScript(m, session, "add-group; add 1; lines 1"), "");
  w.window->controller().Refresh();
  type("XText", L"120");
  SendMessageW(panel.signButton("YText"), BM_CLICK, 0, 0);
  type("YText", L"33");
  type("BT", L"2");
  ASSERT_EQ(RunScript(m, session, "add 5"), "");
  w.window->controller().Refresh();
  HWND keys = panel.control("HiLText1");
  type("HiLText1", L"abc");
  SendMessageW(keys, EM_SETSEL, 3, 3);
  SendMessageW(keys, WM_KEYDOWN, VK_F5, 1);
  SendMessageW(keys, WM_KEYUP, VK_F5, 0xC0000001);
  EXPECT_EQ(TextOf(keys), L"abc{F 5}");
  SendMessageW(keys, WM_KEYUP, VK_SNAPSHOT, 0xC0000001);  // Print Screen counts on release
  EXPECT_EQ(TextOf(keys), L"abc{F 5}{PSc}");
  SendMessageW(panel.control("StrN1"), BM_CLICK, 0, 0);  // "Shift" at the caret
  EXPECT_EQ(TextOf(keys), L"abc{F 5}{PSc}{Sft}");
  {
    // A letter typed while Shift is held is swallowed, its character too.
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
    SendMessageW(keys, WM_KEYDOWN, 'A', 1);
    SendMessageW(keys, WM_CHAR, 'A', 1);
    SendMessageW(keys, WM_KEYUP, 'A', 0xC0000001);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
    EXPECT_EQ(TextOf(keys), L"abc{F 5}{PSc}{Sft}");
  }
  // The group's title: the tree node is relabelled at once; at most 32 bytes fit.
  ASSERT_EQ(RunScript(m, session, "group 2"), "");
  w.window->controller().Refresh();
  const std::wstring title(17, L'\x3042');  // 34 bytes in code page 932
  type("ETText1", title);
  EXPECT_EQ(TextOf(panel.control("ETText1")), title.substr(0, 16));
  SendMessageW(panel.control("ETText1"), WM_CHAR, 'x', 1);  // one byte more does not fit
  EXPECT_EQ(TextOf(panel.control("ETText1")), title.substr(0, 16));
  EXPECT_EQ(w.TreeText(w.TreeItems()[2]).substr(0, 32), qv::SjisFromWide(title.substr(0, 16)));
  SendMessageW(panel.control("RBB2"), BM_CLICK, 0, 0);
  // The selected condition tab stays when another group is selected.
  TabCtrl_SetCurSel(panel.tabs(), 4);
  NMHDR nm{panel.tabs(), 0, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(GetParent(panel.tabs()), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(m.panelTab(), 4);
  ASSERT_EQ(RunScript(m, session, "group 1"), "");
  w.window->controller().Refresh();
  EXPECT_EQ(TabCtrl_GetCurSel(panel.tabs()), 4);
  ASSERT_EQ(RunScript(m, session, "tab 1; group 2"), "");
  w.window->controller().Refresh();
  const std::vector<std::uint8_t> typed =
      w.SavedBytes(qv::SjisFromWide((dir.path() / L"typed.qxd").wstring()));

  qv::test::QuietEditorUi ui;
  qv::EditorModel expected(ui);
  ASSERT_TRUE(qv::FileSaveOpen(expected.doc(), 0, start).ok());
  expected.AfterOpen();
  expected.SetDefaultWait(w.window->settings().times);
  PanelSession s2(expected);
  ASSERT_EQ(RunScript(expected, s2,
                      "add-group; add 1; lines 1; set XText 120; sign YText; set YText 33; "
                      "set BT 2; add 5; set HiLText1 \"abc\"; key 116; key 44; click StrN1; "
                      "group 2; set ETText1 \"" +
                          qv::Cp932ToUtf8(qv::SjisFromWide(title)) + "\"; click RBB2"),
            "");
  const std::string want = qv::SjisFromWide((dir.path() / L"want.qxd").wstring());
  expected.WriteBack();
  ASSERT_TRUE(qv::FileSaveOpen(expected.doc(), 1, want).ok());
  EXPECT_EQ(typed, ReadBytes(want));
  EXPECT_EQ(m.doc().groups[1].enabled, 0);
}

// A panel taller than its area scrolls: its last row can be brought into view, and another
// item starts at the top again.
TEST(EditPanel, ATallPanelScrollsToItsLastRow) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  m.SelectNode(qv::EditorModel::GroupNode(0));
  w.window->controller().Refresh();
  HWND body = GetParent(panel.control("BT"));
  HWND last = panel.control("SCB3");  // "停止条件 :"
  auto inView = [&] {
    RECT r, b;
    GetWindowRect(last, &r);
    GetClientRect(body, &b);
    MapWindowPoints(body, nullptr, reinterpret_cast<POINT*>(&b), 2);
    return r.top >= b.top && r.bottom <= b.bottom;
  };
  if (inView()) GTEST_SKIP() << "the panel area is tall enough here";
  EXPECT_TRUE(GetWindowLongPtrW(body, GWL_STYLE) & WS_VSCROLL);
  for (int i = 0; i < 10 && !inView(); ++i) SendMessageW(body, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_TRUE(inView());
  m.SelectNode(qv::EditorModel::GroupNode(0) + 1);  // another node, then the group again
  w.window->controller().Refresh();
  m.SelectNode(qv::EditorModel::GroupNode(0));
  w.window->controller().Refresh();
  EXPECT_FALSE(inView());
}

// A test run minimises the window and restores it at its end: the panel's controls come back
// drawn, not as the blank squares left by the layout made while the window was minimised.
TEST(EditPanel, ThePanelIsRedrawnAfterTheWindowIsRestored) {
  TempDir dir;
  const std::string path = qv::SjisFromWide((dir.path() / L"a.qxd").wstring());
  ASSERT_TRUE(SaveDocument(ExampleDocument("window_tour.json"), path));
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(path);
  w.SelectNode(1);
  w.SelectLines({5});  // TextInput: spins, a combo, an edit and the token buttons
  HWND area = GetParent(GetParent(GetParent(w.window->editPanel()->control("HiLText1"))));
  ShowWindow(w.hwnd(), SW_MINIMIZE);
  WaitFor([] { return false; }, 200);
  ShowWindow(w.hwnd(), SW_RESTORE);
  SetForegroundWindow(w.hwnd());
  WaitFor([] { return false; }, 400);
  const std::vector<std::uint32_t> restored = ScreenPixels(area);
  Settle(w.hwnd());  // everything drawn afresh
  EXPECT_TRUE(ScreenPixels(area) == restored);
}

// A variable typed into its panel: the store changes and its list line is rewritten at once.
TEST(EditPanel, VariableEditsRewriteTheirListLine) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  m.SelectNode(m.CategoryNode(0));
  m.SelectLines({2});
  w.window->controller().Refresh();
  SetWindowTextW(panel.control("XText"), L"42");
  SendMessageW(panel.signButton("XText"), BM_CLICK, 0, 0);
  EXPECT_EQ(m.variables().numbers[2], -42);
  EXPECT_NE(w.ListLines()[2].find("-42"), std::string::npos) << w.ListLines()[2];
  m.SelectNode(m.CategoryNode(1));
  m.SelectLines({0});
  w.window->controller().Refresh();
  SetWindowTextW(panel.control("HiLText1"), L"hello");
  EXPECT_EQ(m.variables().texts[0].str(), "hello");
  EXPECT_NE(w.ListLines()[0].find("hello"), std::string::npos) << w.ListLines()[0];
}

// Keys typed into a focused panel field stay there: no shortcut takes them, the focus stays
// while the list, tree and status bar follow each character; JpSB glides to the point shown.
TEST(EditPanel, KeysTypedInThePanelStayThere) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  PanelSession session(m);
  ASSERT_EQ(RunScript(m, session, "add-group; add 1; add 1; lines 1"), "");
  w.window->controller().Refresh();
  const int events = m.LineCount();
  HWND x = panel.control("XText");
  SetFocus(x);
  SendMessageW(x, EM_SETSEL, 0, -1);
  for (int vk : {'1', '2', '0'}) {
    w.Key(x, vk);
    Pump();
    EXPECT_EQ(GetFocus(), x);
  }
  EXPECT_EQ(TextOf(x), L"120");
  EXPECT_EQ(m.doc().edit.slots[0].params[0].x, 120);
  w.Key(x, VK_DELETE);  // an editing key of the field, never "delete the events"
  w.Key(x, 'C', true);
  Pump();
  EXPECT_EQ(m.LineCount(), events);
  w.Key(x, VK_TAB);  // on to the next control: YText's sign button
  EXPECT_EQ(GetFocus(), panel.signButton("YText"));

  SetWindowTextW(panel.control("YText"), L"77");
  SetCursorPos(5, 5);
  WaitFor([] {
    POINT c;
    GetCursorPos(&c);
    return c.x == 5 && c.y == 5;
  });
  SendMessageW(panel.control("JpSB"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor([] {
    Pump();
    POINT c;
    GetCursorPos(&c);
    return c.x == 120 && c.y == 77;
  }));
}

// The palette tools released over a window of our own: its point, its title, its colours;
// its menu in MenuSelect's list.
TEST(EditPanel, CaptureToolsReadAWindowOfOurOwn) {
  const std::wstring title = UniqueTitle(L"QvPanelTarget");
  Process target(ProgramDir() + L"testwin.exe", L"\"" + title + L"\"");
  HWND other = WaitForWindow(title);
  ASSERT_TRUE(other);
  TestWindow w;
  ASSERT_TRUE(w.Create());
  SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump();
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  PanelSession session(m);
  POINT at{200, 150};  // the test program's colour block, in its client area
  ClientToScreen(other, &at);
  auto drag = [&](const char* tool) {
    HWND h = panel.control(tool);
    ASSERT_TRUE(IsWindowVisible(h)) << tool;
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(GetCapture(), h);
    POINT p = at;
    ScreenToClient(h, &p);
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(GetCapture(), nullptr);
    Pump();
  };
  ASSERT_EQ(RunScript(m, session, "add-group; add 1; lines 1"), "");
  w.window->controller().Refresh();
  drag("IMZah");
  EXPECT_EQ(TextOf(panel.control("XText")), std::to_wstring(at.x));
  EXPECT_EQ(TextOf(panel.control("YText")), std::to_wstring(at.y));
  const qv::Event& click = m.doc().edit.slots[0];
  EXPECT_EQ(click.params[0].x, at.x);
  EXPECT_EQ(click.params[0].y, at.y);

  ASSERT_EQ(RunScript(m, session, "add 10"), "");
  w.window->controller().Refresh();
  drag("IMWin");
  EXPECT_EQ(TextOf(panel.control("WCB")), title);

  ASSERT_EQ(RunScript(m, session, "set SCB2 3"), "");  // 同一ｸﾗｽ: the class is read
  w.window->controller().Refresh();
  drag("IMWin");
  EXPECT_EQ(TextOf(panel.control("WCB")), L"QvTestWin");

  ASSERT_EQ(RunScript(m, session, "add 31"), "");  // WindowResize: the outer size
  w.window->controller().Refresh();
  drag("IMSiz");
  RECT outer;
  GetWindowRect(other, &outer);
  EXPECT_EQ(TextOf(panel.control("XText")), std::to_wstring(outer.right - outer.left));
  EXPECT_EQ(TextOf(panel.control("YText")), std::to_wstring(outer.bottom - outer.top));

  ASSERT_EQ(RunScript(m, session, "add 19"), "");
  w.window->controller().Refresh();
  drag("IMCol");
  const qv::Event& colour = m.doc().edit.slots[static_cast<std::size_t>(*m.panelIndex())];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(static_cast<unsigned>(colour.colorPattern[static_cast<std::size_t>(r * 4 + c)]) &
                    0xFFFFFF,
                PatternColour(r, c));
  EXPECT_TRUE(m.doc().modified);

  // MenuSelect: the item list follows the class typed; an item stores its identifier. (A
  // window of this process: Wine does not read the menus of another process.)
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QvPanelMenuTest";
  RegisterClassW(&wc);
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 4321, L"Do");
  HWND withMenu = CreateWindowExW(0, L"QvPanelMenuTest", L"menu", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                  100, nullptr, bar, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(withMenu);
  ASSERT_EQ(RunScript(m, session, "add 9"), "");
  w.window->controller().Refresh();
  HWND menus = panel.control("SCB3");
  EXPECT_EQ(SendMessageW(menus, CB_GETCOUNT, 0, 0), 0);
  SetWindowTextW(panel.control("WCB"), L"QvPanelMenuTest");
  ASSERT_EQ(SendMessageW(menus, CB_GETCOUNT, 0, 0), 1);
  SendMessageW(menus, CB_SETCURSEL, 0, 0);
  SendMessageW(GetParent(menus), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(menus));
  const qv::Event& menu = m.doc().edit.slots[static_cast<std::size_t>(*m.panelIndex())];
  EXPECT_EQ(menu.params[0].x, 4);  // 4321 = 4 * 1000 + 321
  EXPECT_EQ(menu.params[0].y, 321);
  DestroyWindow(withMenu);
}

}  // namespace
}  // namespace qvtest
