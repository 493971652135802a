// The edit panel and the views for a keyboard user: a text the document cannot hold is refused
// where it is typed or pasted, Tab follows the panel's reading order through fields, buttons
// and capture tools, Enter on a capture tool captures at the cursor, and the list shows when
// it has the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "editor/edit_script.h"
#include "editor/panel_placement.h"
#include "main_window_util.h"
#include "panel_test_util.h"
#include "platform/win32_platform.h"

namespace qvtest {
namespace {

// Typed, pasted or set, a character without a Shift-JIS form never stays in a field: the field
// shows what is stored, and the balloon names the character.
TEST(PanelKeyboard, TextsWithoutAShiftJisFormAreRefusedInTheField) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  PanelSession session(m);
  ASSERT_EQ(RunScript(m, session, "add-group; add 30; add 1; lines 1"), "");  // TextInput
  w.window->controller().Refresh();
  HWND text = panel.control("HiLText1");
  ASSERT_TRUE(IsWindowVisible(text));
  SetFocus(text);
  SetWindowTextW(text, L"a?b");
  Pump();
  ASSERT_EQ(m.doc().edit.slots[0].params[0].text.str(), "a?b");
  struct Case {
    const char* how;
    std::function<void()> enter;
    const wchar_t* named;
  } cases[] = {
      {"pasted over the ?",
       [&] {
         SendMessageW(text, EM_SETSEL, 1, 2);
         SendMessageW(text, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\U0001F600"));
       },
       L"U+1F600"},
      {"typed at the end",
       [&] {
         SendMessageW(text, EM_SETSEL, 3, 3);
         SendMessageW(text, WM_CHAR, 0x20AC, 1);
       },
       L"U+20AC"},
      {"set whole", [&] { SetWindowTextW(text, L"A\U0001F600B\u20ACC"); }, L"U+1F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.enter();
    Pump();
    EXPECT_EQ(TextOf(text), L"a?b");
    EXPECT_EQ(m.doc().edit.slots[0].params[0].text.str(), "a?b");
    EXPECT_NE(panel.balloonText().find(c.named), std::wstring::npos) << panel.balloonText().size();
  }
  // A picture of the refusal balloon for a person to look at.
  RedrawWindow(w.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  WaitFor([] { return false; }, 300);
  EXPECT_TRUE(WriteWindowBmp(w.hwnd(), std::string(QV_BINARY_DIR) + "/main_window_" +
                                           std::to_string(w.window->dpi()) +
                                           "dpi_refused_text.bmp"));
  // A text that can be stored goes in and takes the balloon away.
  SendMessageW(text, EM_SETSEL, 3, 3);
  SendMessageW(text, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\u3042"));
  Pump();
  EXPECT_EQ(TextOf(text), L"a?b\u3042");
  EXPECT_EQ(m.doc().edit.slots[0].params[0].text.str(), "a?b" + qv::Sjis("あ"));
  EXPECT_TRUE(panel.balloonText().empty());
  // Another line and back: the field still shows what is stored.
  w.SelectLines({1});
  w.SelectLines({0});
  Pump();
  EXPECT_EQ(TextOf(panel.control("HiLText1")), L"a?b\u3042");
  // The group's title refuses the same way.
  ASSERT_EQ(RunScript(m, session, "group 2"), "");
  w.window->controller().Refresh();
  HWND title = panel.control("ETText1");
  const std::wstring before = TextOf(title);
  SetWindowTextW(title, L"\u20AC");
  Pump();
  EXPECT_EQ(TextOf(title), before);
  EXPECT_NE(panel.balloonText().find(L"U+20AC"), std::wstring::npos);
}

// Tab walks the shown controls in reading order: the rows top to bottom and left to right,
// then the tools column with its buttons and capture tools; Enter on the point tool captures
// at the cursor.
TEST(PanelKeyboard, TabFollowsThePlacementAndEnterCaptures) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  PanelSession session(m);
  ASSERT_EQ(RunScript(m, session, "add-group; add 1; lines 1"), "");  // LeftClick
  w.window->controller().Refresh();
  Pump();
  HWND body = GetParent(panel.control("XText"));
  HWND first = nullptr;  // the first shown control that takes Tab, in stacking order
  for (HWND h = GetWindow(body, GW_CHILD); h && !first; h = GetWindow(h, GW_HWNDNEXT))
    if ((GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(h)) first = h;
  ASSERT_TRUE(first);
  std::vector<HWND> visited{first};
  for (int i = 0; i < 60; ++i) {
    w.Key(visited.back(), VK_TAB);
    if (GetFocus() == first) break;
    ASSERT_TRUE(IsChild(body, GetFocus()));
    visited.push_back(GetFocus());
  }
  ASSERT_EQ(GetFocus(), first) << "Tab comes round to the first control";
  auto isTool = [&](HWND h) {
    for (const qv::PaletteTool& t : qv::PaletteTools())
      if (panel.control(t.name) == h) return true;
    return false;
  };
  auto at = [&](HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return std::make_tuple(isTool(h), r.top, r.left);
  };
  for (std::size_t i = 1; i < visited.size(); ++i)
    EXPECT_LT(at(visited[i - 1]), at(visited[i])) << "stop " << i;
  for (const char* reached : {"XText", "YText", "SCB2", "JpSB", "IMZah"})
    EXPECT_NE(std::find(visited.begin(), visited.end(), panel.control(reached)), visited.end())
        << reached;
  // Shift+Tab goes back the same way.
  w.Key(first, VK_TAB, false, true);
  EXPECT_EQ(GetFocus(), visited.back());

  SetCursorPos(123, 45);
  WaitFor([] {
    POINT c;
    GetCursorPos(&c);
    return c.x == 123 && c.y == 45;
  });
  w.Key(panel.control("IMZah"), VK_RETURN);
  Pump();
  EXPECT_EQ(m.doc().edit.slots[0].params[0].x, 123);
  EXPECT_EQ(m.doc().edit.slots[0].params[0].y, 45);
  EXPECT_EQ(TextOf(panel.control("XText")), L"123");
  EXPECT_EQ(GetFocus(), panel.control("IMZah"));
}

// The selected line is lit while the list has the focus and grey while another view has it.
TEST(PanelKeyboard, TheListShowsWhenItHasTheFocus) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  qv::EditorModel& m = w.window->controller().model();
  PanelSession session(m);
  ASSERT_EQ(RunScript(m, session, "add-group; add 1; add 1"), "");
  w.window->controller().Refresh();
  w.SelectLines({0});
  auto lineColour = [&] {
    RedrawWindow(w.list(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    RECT item, win;
    SendMessageW(w.list(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    int width = 0;
    const std::vector<std::uint32_t> px = ScreenPixels(w.list(), &width);
    GetWindowRect(w.list(), &win);
    POINT p{item.right - 4, (item.top + item.bottom) / 2};  // right of the text
    ClientToScreen(w.list(), &p);
    return px[static_cast<std::size_t>((p.y - win.top) * width + (p.x - win.left))];
  };
  const COLORREF hi = GetSysColor(COLOR_HIGHLIGHT);
  const std::uint32_t lit = (GetRValue(hi) << 16) | (GetGValue(hi) << 8) | GetBValue(hi);
  SetFocus(w.list());
  EXPECT_EQ(lineColour() & 0xFFFFFF, lit);
  SetFocus(w.tree());
  EXPECT_NE(lineColour() & 0xFFFFFF, lit);
  SetFocus(w.list());
  EXPECT_EQ(lineColour() & 0xFFFFFF, lit);
}

// The tab strips of the group and branch panels keep a margin around their captions at the
// display's DPI (run again at 144 DPI with the pictures).
TEST(MainWindowShot, TabCaptionsKeepTheirMargin) {
  TestWindow w;
  ASSERT_TRUE(w.Create());
  qv::ui::EditPanel& panel = *w.window->editPanel();
  qv::EditorModel& m = w.window->controller().model();
  PanelSession session(m);
  const int dpi = w.window->dpi();
  for (const char* script : {"add-group; group 2", "add-group; add 14; lines 1"}) {
    SCOPED_TRACE(script);
    ASSERT_EQ(RunScript(m, session, script), "");
    w.window->controller().Refresh();
    Pump();
    HWND tabs = panel.tabs();
    const int n = TabCtrl_GetItemCount(tabs);
    ASSERT_GT(n, 1);
    HDC dc = GetDC(tabs);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tabs, WM_GETFONT, 0, 0)));
    for (int i = 0; i < n; ++i) {
      wchar_t text[64] = {};
      TCITEMW it{};
      it.mask = TCIF_TEXT;
      it.pszText = text;
      it.cchTextMax = 64;
      TabCtrl_GetItem(tabs, i, &it);
      SIZE sz{};
      GetTextExtentPoint32W(dc, text, lstrlenW(text), &sz);
      RECT r;
      TabCtrl_GetItemRect(tabs, i, &r);
      EXPECT_GE(r.right - r.left - sz.cx, 2 * MulDiv(6, dpi, 96)) << i << " at " << dpi;
    }
    SelectObject(dc, old);
    ReleaseDC(tabs, dc);
  }
}

}  // namespace
}  // namespace qvtest
