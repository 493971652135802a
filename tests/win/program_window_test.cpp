// The program around a main window created in this test program: the watch switch's check
// mark and buttons, the tray callback and its menu, the options dialog's OK reaching the
// menus, and the dialog commands.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "main_app/win32_program_host.h"
#include "main_window_util.h"
#include "player_util.h"
// After the platform headers (windows.h).
#include "main_app/win32_options_dialog.h"

namespace qvtest {
namespace {

// The host is declared after the window, platform and class registry it is built on, so it is
// destroyed before them; `Create` must succeed before `hwnd`, `Command` or the host are used.
struct ProgramWindow {
  TempDir dir;
  TestWindow w;
  qv::Win32Platform platform;
  qv::MemoryClassesRegistry classes;
  std::unique_ptr<qv::ui::ProgramHost> host;

  bool Create() {
    if (!w.Create()) return false;
    // The host takes the window, the platform, the window's settings store and the class registry,
    // so later commands and menu changes are seen through `w.store` and `host->program()`.
    host = std::make_unique<qv::ui::ProgramHost>(*w.window, platform, w.store, classes);
    // The trailing backslash lets the exe path be a plain concatenation, e.g.
    // "C:\tmp\x\Quorvandelix.exe".
    const std::string folder = Sj(dir.path()) + "\\";
    host->program().Start({folder + "Quorvandelix.exe", folder, {}}, true);
    // Messages posted while the program starts are handled here, before any test reads menus or
    // buttons.
    Pump();
    return true;
  }
  HWND hwnd() const { return w.window->hwnd(); }
  void Command(qv::Command c) const {
    SendMessageW(hwnd(), WM_COMMAND, static_cast<WPARAM>(qv::CommandId(c)), 0);
  }
  bool Checked(qv::Command c) const {
    // GetMenuState returns -1 for an id not on the menu; that value has every bit set, including
    // MF_CHECKED, so it is excluded first.
    const UINT state =
        GetMenuState(GetMenu(hwnd()), static_cast<UINT>(qv::CommandId(c)), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
  }
  bool ButtonEnabled(qv::Command c) const { return IsWindowEnabled(w.window->button(c)) != FALSE; }
};

TEST(ProgramWindowTest, WatchSwitchSetsCheckMarkButtonsAndCaption) {
  ProgramWindow p;
  ASSERT_TRUE(p.Create());
  EXPECT_FALSE(p.Checked(qv::Command::WatchSwitch));
  p.Command(qv::Command::WatchSwitch);
  EXPECT_TRUE(p.Checked(qv::Command::WatchSwitch));
  for (qv::Command c :
       {qv::Command::Record, qv::Command::AddEventButton, qv::Command::AddGroup,
        qv::Command::MoveUp, qv::Command::MoveDown, qv::Command::New, qv::Command::Open})
    EXPECT_FALSE(p.ButtonEnabled(c)) << static_cast<int>(c);
  EXPECT_TRUE(p.ButtonEnabled(qv::Command::Save));
  EXPECT_TRUE(p.ButtonEnabled(qv::Command::TestRun));
  // While watching, only Save and TestRun stay enabled, and the caption carries the watching
  // marker.
  EXPECT_EQ(p.host->program().caption(), qv::Sjis("Quorvandelix Ver2.19  [ 監視中 ]"));
  p.Command(qv::Command::WatchSwitch);
  EXPECT_FALSE(p.Checked(qv::Command::WatchSwitch));
  EXPECT_TRUE(p.ButtonEnabled(qv::Command::AddGroup));
  EXPECT_TRUE(p.ButtonEnabled(qv::Command::Record));
}

// The program ending after its window (the window destroyed first) leaves the window without a
// host: nothing of the program is reached through it afterwards.
TEST(ProgramWindowTest, TheWindowForgetsAProgramThatEndedAfterIt) {
  ProgramWindow p;
  ASSERT_TRUE(p.Create());
  // Creating the host registers it with the window.
  EXPECT_EQ(p.w.window->host(), p.host.get());
  // The window goes first and the host afterwards; the window's link to the host must then read
  // null.
  DestroyWindow(p.hwnd());
  Pump();
  p.host.reset();
  EXPECT_EQ(p.w.window->host(), nullptr);
}

TEST(ProgramWindowTest, TrayCallbackTogglesAndTaskbarCreatedKeepsTheProgramAlive) {
  ProgramWindow p;
  ASSERT_TRUE(p.Create());
  // The tray callback's lParam carries the mouse message; a left press hides the visible window
  // and a second one shows it again.
  SendMessageW(p.hwnd(), qv::ui::kTrayMessage, 1, WM_LBUTTONDOWN);
  EXPECT_FALSE(IsWindowVisible(p.hwnd()));
  SendMessageW(p.hwnd(), qv::ui::kTrayMessage, 1, WM_LBUTTONDOWN);
  EXPECT_TRUE(IsWindowVisible(p.hwnd()));
  // A "TaskbarCreated" broadcast must leave the window alive.
  SendMessageW(p.hwnd(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(IsWindow(p.hwnd()));
}

TEST(ProgramWindowTest, TrayRightButtonOpensItsMenuWithBothItems) {
  ProgramWindow p;
  ASSERT_TRUE(p.Create());
  std::vector<std::string> items;
  // The tray menu runs a modal loop inside the SendMessage below, so another thread polls for it
  // every 50 ms, up to 5 s. It takes only a visible menu of class "#32768", reads its items, then
  // cancels the menu so SendMessage returns. `items` is read only after the join.
  std::thread reader([&] {
    HWND menu = nullptr;
    for (int i = 0; i < 100 && !menu; ++i) {
      Sleep(50);
      menu = FindWindowW(L"#32768", nullptr);
      if (menu && !IsWindowVisible(menu)) menu = nullptr;
    }
    if (!menu) return;
    HMENU h = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    for (int i = 0; h && i < GetMenuItemCount(h); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(h, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      items.push_back(qv::Cp932ToUtf8(qv::SjisFromWide(text)));
    }
    PostMessageW(p.hwnd(), WM_CANCELMODE, 0, 0);
    keybd_event(VK_ESCAPE, 0, 0, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  });
  SendMessageW(p.hwnd(), qv::ui::kTrayMessage, 1, WM_RBUTTONDOWN);
  reader.join();
  EXPECT_EQ(items, (std::vector<std::string>{"編集ｳｨﾝﾄﾞｳを表示(&D)", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&E)"}));
  EXPECT_TRUE(IsWindow(p.hwnd()));
}

// Menu text is converted from wide to Shift-JIS and then to UTF-8, so it can be compared with the
// UTF-8 literals in the tests.
std::string MenuText(HWND window, int id) {
  wchar_t text[128] = {};
  GetMenuStringW(GetMenu(window), static_cast<UINT>(id), text, 128, MF_BYCOMMAND);
  return qv::Cp932ToUtf8(qv::SjisFromWide(text));
}

TEST(ProgramWindowTest, OptionsOkMovesF9ToLeftClickOnTheMenus) {
  ProgramWindow p;
  ASSERT_TRUE(p.Create());
  // AddEventId(1) is the command of the first mouse row, left click.
  const int testRun = qv::CommandId(qv::Command::TestRun), leftClick = qv::AddEventId(1);
  EXPECT_EQ(MenuText(p.hwnd(), testRun), "ﾃｽﾄ実行(&T)\tF9");
  // The options dialog is modal inside `p.Command`, so this thread drives it.
  std::thread driver([] {
    HWND d = nullptr;
    for (int i = 0; i < 100 && !d; ++i) {
      Sleep(50);
      d = FindWindowW(qv::kOptionsDialogClass, nullptr);
    }
    if (!d) return;
    // The "ﾏｳｽ" tab as a user picks it, then F9 on its first row, "左ｸﾘｯｸ".
    HWND tab = GetDlgItem(d, qv::options_ids::kTabs);
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    // TCM_SETCURSEL does not notify the parent, so TCN_SELCHANGE is sent by hand to switch the
    // page as a user's click would.
    NMHDR hdr{tab, static_cast<UINT_PTR>(qv::options_ids::kTabs), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(d, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    // HKM_SETHOTKEY takes the virtual key in the low byte and the modifiers in the high byte; 0
    // means F9 alone.
    SendDlgItemMessageW(d, qv::options_ids::kFirstHotKey, HKM_SETHOTKEY, MAKEWORD(VK_F9, 0), 0);
    SendMessageW(GetDlgItem(d, IDOK), BM_CLICK, 0, 0);
  });
  p.Command(qv::Command::Options);
  driver.join();
  EXPECT_EQ(MenuText(p.hwnd(), testRun), "ﾃｽﾄ実行(&T)");
  // Only the last three characters are compared: a tab and then F9.
  EXPECT_EQ(MenuText(p.hwnd(), leftClick).substr(MenuText(p.hwnd(), leftClick).size() - 3), "\tF9");
  // 120 is VK_F9 (0x78), stored as the first event shortcut.
  EXPECT_EQ(p.w.store.ReadString(qv::kSectionShortcut, "EvnSc1"), "120");
  EXPECT_EQ(p.host->program().settings().shortcuts.event(1), 120);
}

TEST(ProgramWindowTest, DialogCommandsOpenTheirDialogs) {
  ProgramWindow p;
  ASSERT_TRUE(p.Create());
  struct Case {
    qv::Command command;
    const wchar_t* cls;
    int button;  // what closes it without changing anything
  };
  // Each dialog is closed with the button that leaves the settings untouched.
  const Case cases[] = {
      {qv::Command::Options, L"TQvdxJF", IDCANCEL},
      {qv::Command::SaveGroup, L"TQvdxComF", IDCANCEL},
      {qv::Command::Version, L"TQvdxVF", IDOK},
  };
  for (const Case& c : cases) {
    // The dialog is modal: a second thread finds it and closes it.
    std::atomic<bool> found{false};
    // The closer polls for the dialog class, up to 5 s, and posts its closing button.
    std::thread closer([&] {
      HWND d = nullptr;
      for (int i = 0; i < 100 && !d; ++i) {
        Sleep(50);
        d = FindWindowW(c.cls, nullptr);
      }
      found = d != nullptr;
      if (d) PostMessageW(d, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
    });
    p.Command(c.command);
    closer.join();
    EXPECT_TRUE(found) << static_cast<int>(c.command);
  }
  // Had a dialog been accepted, "Times" would have been written to "SecOption".
  EXPECT_EQ(p.w.store.values.count({"SecOption", "Times"}), 0u);  // nothing was accepted
}

}  // namespace
}  // namespace qvtest
