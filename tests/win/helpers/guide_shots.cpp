// Takes the user guide's pictures for scripts/guide-shots.sh: starts Quorvandelix.exe (and a
// player) as a user does, drives them from this process with keys, clicks and commands, and
// writes what the screen shows as BMP files, cropped to the window concerned. The places of
// the main window's parts go to parts.txt, for the script to draw numbered call-outs.
//   guide_shots.exe OUT_DIR QUORVANDELIX_EXE MACRO_DIR [all|main|window|panels|dialogs|
//                                                       tutorial|modes|player]
// MACRO_DIR holds the example macros as .qxd files, the tutorial's steps (tutorial_N.qxd) and
// the player's exported group beside its copy (player/PresetDemo.exe). "main" takes the
// pictures the guide also shows at the high DPI; a part's name takes only its pictures.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "drive_util.h"

namespace {

using namespace qvdrive;

std::wstring g_out, g_exe, g_macros;

// Writes the screen's rectangle `r` as a 24-bit BMP file OUT_DIR\NAME.bmp.
bool WriteRect(RECT r, const std::wstring& name) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom-up, as the file stores it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + stride * static_cast<DWORD>(h);
  bool ok = false;
  const std::wstring path = g_out + L"\\" + name + L".bmp";
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    DWORD n = 0;
    ok = WriteFile(f, &fh, sizeof fh, &n, nullptr) &&
         WriteFile(f, &bi.bmiHeader, sizeof bi.bmiHeader, &n, nullptr) &&
         WriteFile(f, bits, stride * static_cast<DWORD>(h), &n, nullptr);
    CloseHandle(f);
  }
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  std::printf("guide-shots: %ls %dx%d\n", name.c_str(), w, h);
  return ok;
}

void Shoot(HWND h, const wchar_t* name) {
  if (!h || !WriteRect(WindowRect(h), name)) Failed("a picture could not be written");
}

std::wstring Macro(const wchar_t* name) {
  return g_macros + L"\\" + name + L".qxd";
}

// The places of the main window's parts, relative to its top left: NAME LEFT TOP RIGHT BOTTOM.
void WriteParts(const Editor& e) {
  const RECT w = WindowRect(e.main);
  const std::wstring path = g_out + L"\\parts.txt";
  FILE* f = _wfopen(path.c_str(), L"w");
  if (!f) return Failed("parts.txt");
  auto put = [&](const char* name, RECT r) {
    std::fprintf(f, "%s %ld %ld %ld %ld\n", name, r.left - w.left, r.top - w.top, r.right - w.left,
                 r.bottom - w.top);
  };
  const RECT tree = WindowRect(e.Item(qv::ui::kIdTree));
  const RECT list = WindowRect(e.Item(qv::ui::kIdList));
  RECT client{};
  GetClientRect(e.main, &client);
  POINT origin{0, 0};
  ClientToScreen(e.main, &origin);
  put("toolbar", RECT{origin.x, origin.y, origin.x + client.right, tree.top});
  put("tree", tree);
  put("list", list);
  put("panel", e.PanelRect());
  put("status", WindowRect(e.Item(qv::ui::kIdStatus)));
  std::fclose(f);
}

void MainWindowShots(bool all) {
  Editor e;
  if (!e.Start(g_exe, Macro(L"window_tour")))
    return Failed("the editor did not start on window_tour");
  e.SelectNode(1);
  if (!e.SelectLines(3)) Failed("list line 3 of window_tour");
  Settle();
  WriteParts(e);
  Shoot(e.main, L"main");
  // Several lines selected: the panel edits them together.
  if (!e.SelectLines(5, 6)) Failed("list lines 5 and 6 of window_tour");
  Shoot(e.main, L"multi");
  if (all) {
    // The add-event menu of the tool bar button, open over the window.
    e.SelectLines(3);
    e.Front();
    e.Command(qv::Command::AddEventButton);
    HWND menu = nullptr;
    if (WaitFor([&] { return (menu = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu); },
                5000)) {
      Settle(500);
      RECT m = WindowRect(menu), w = WindowRect(e.main), u{};
      UnionRect(&u, &m, &w);
      WriteRect(Around(u, 0), L"add_menu");
      Key(VK_ESCAPE);
      Key(VK_ESCAPE);
    } else {
      Failed("the add-event menu did not open");
    }
    Settle();
    // The variables of the number kind, with one value set in the panel.
    e.SelectNode(e.VisibleNodes() - 4);
    e.SelectLines(1);
    Shoot(e.main, L"panel_variable");
  }
  e.Close();
}

// One event's panel: the window with line `line` of group `group` of `macro` selected.
struct PanelShot {
  const wchar_t* macro;
  int group, line;
  int tab;  // -1: the panel's first tab
  const wchar_t* name;
};

const PanelShot kPanels[] = {
    {L"window_tour", 1, 5, -1, L"panel_mouse"},       // LeftClick
    {L"window_tour", 1, 3, -1, L"panel_window"},      // WindowToFront
    {L"notepad_note", 1, 3, -1, L"panel_key"},        // KeyInput with its token buttons
    {L"notepad_note", 1, 4, -1, L"panel_text"},       // TextInput with date tokens
    {L"colour_wait", 1, 4, 1, L"panel_flow"},         // Branch, its first condition
    {L"colour_wait", 1, 3, -1, L"panel_colour"},      // ColorSearch
    {L"numbered_files", 1, 4, -1, L"panel_files"},    // FileCopy
    {L"watch_dialog", 1, 0, 1, L"panel_group"},       // the group: start condition 1
    {L"watch_dialog", 1, 0, 4, L"panel_group_stop"},  // stop condition 1
};

void PanelShots() {
  const wchar_t* open = nullptr;
  Editor e;
  for (const PanelShot& p : kPanels) {
    if (!open || std::wcscmp(open, p.macro) != 0) {
      if (open) e.Close();
      open = p.macro;
      if (!e.Start(g_exe, Macro(p.macro))) return Failed("the editor did not start");
    }
    e.SelectNode(p.group);
    if (p.line > 0 && !e.SelectLines(p.line)) Failed("a list line for a panel picture");
    if (p.tab >= 0) e.PanelTab(p.tab);
    Settle();
    Shoot(e.main, p.name);
  }
  e.Close();
}

// The options dialog (each of its tabs) and the group-file dialog.
void DialogShots() {
  Editor e;
  if (!e.Start(g_exe, Macro(L"notepad_note"))) return Failed("the editor did not start");
  e.SelectNode(1);
  e.Command(qv::Command::Options);
  if (HWND d = e.Dialog()) {
    HWND tab = VisibleChild(d, WC_TABCONTROLW);
    const int tabs = tab ? static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0)) : 1;
    for (int i = 0; i < tabs; ++i) {
      if (tab) SendMessageW(tab, TCM_SETCURFOCUS, static_cast<WPARAM>(i), 0);
      Settle(300);
      Shoot(d, (L"options_" + std::to_wstring(i + 1)).c_str());
    }
    PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    WaitFor([&] { return !IsWindow(d); }, 3000);
  } else {
    Failed("the options dialog did not open");
  }
  e.Command(qv::Command::SaveGroup);
  if (HWND d = e.Dialog()) {
    // A small dialog: some of the window behind it shows around it.
    WriteRect(Around(WindowRect(d), 24, 320), L"group_file");
    PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    WaitFor([&] { return !IsWindow(d); }, 3000);
  } else {
    Failed("the group-file dialog did not open");
  }
  e.Close();
}

// The first macro, step by step: tutorial_1.qxd (empty) .. tutorial_N.qxd; the last line of
// each step is selected, so its panel shows.
void TutorialShots() {
  for (int step = 1;; ++step) {
    const std::wstring file = Macro((L"tutorial_" + std::to_wstring(step)).c_str());
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) break;
    Editor e;
    if (!e.Start(g_exe, file)) return Failed("the editor did not start on a tutorial step");
    e.SelectNode(1);
    const int lines = static_cast<int>(SendMessageW(e.Item(qv::ui::kIdList), LB_GETCOUNT, 0, 0));
    if (lines > 0) e.SelectLines(lines);
    Settle();
    Shoot(e.main, (L"tutorial_" + std::to_wstring(step)).c_str());
    e.Close();
  }
}

// The editor's modes: watch mode, a test run with F9 (the minimised window counts the time
// while Notepad is typed into) and a recording with F10.
void ModeShots() {
  {
    Editor e;
    if (!e.Start(g_exe, Macro(L"watch_dialog"))) return Failed("the editor did not start");
    e.SelectNode(1);
    e.Command(qv::Command::WatchSwitch);
    Settle(800);
    Shoot(e.main, L"watch");
    e.Command(qv::Command::WatchSwitch);
    Settle();
    e.Close();
  }
  Editor e;
  if (!e.Start(g_exe, Macro(L"notepad_note"))) return Failed("the editor did not start");
  e.SelectNode(1);
  e.Front();
  Settle();
  Key(VK_F9);
  if (WaitFor([&] { return IsIconic(e.main) != FALSE; }, 10000)) {
    HWND pad = nullptr;
    WaitFor([&] { return (pad = FindWindowW(L"Notepad", nullptr)) != nullptr; }, 10000);
    // Into the run: a line typed and the clock past its first second.
    Sleep(3500);
    WriteRect(Screen(), L"test_run");
    WaitFor([&] { return !IsIconic(e.main); }, 120000);
    Settle(800);
    // Leave Notepad's save dialog and Notepad closed, whatever state the run left them in.
    if (pad && IsWindow(pad)) {
      DWORD padPid = 0;
      GetWindowThreadProcessId(pad, &padPid);
      if (HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, padPid)) {
        TerminateProcess(h, 0);
        CloseHandle(h);
      }
    }
  } else {
    Failed("F9 did not start a test run");
  }
  e.Front();
  Settle();
  Key(VK_F10);
  if (WaitFor([&] { return IsIconic(e.main) != FALSE; }, 10000)) {
    Settle(800);
    // The minimised window at the bottom left of the desktop, with some room around it.
    const RECT s = Screen();
    RECT icon = WindowRect(e.main);
    if (icon.top < 0 || icon.bottom > s.bottom) icon = RECT{0, s.bottom - 40, 200, s.bottom};
    WriteRect(Around(RECT{0, icon.top, std::max<LONG>(icon.right, 420), s.bottom}, 24),
              L"recording");
    Key(VK_F11);
    WaitFor([&] { return !IsIconic(e.main); }, 10000);
  } else {
    Failed("F10 did not start a recording");
  }
  Settle();
  e.Close();
}

// The standalone player's window "操作中" while it runs (its group waits a few seconds).
void PlayerShot() {
  const std::wstring exe = g_macros + L"\\player\\PresetDemo.exe";
  std::wstring cmd = L"\"" + exe + L"\" N1-3 S1-\u4F50\u85E4";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return Failed("the player did not start");
  CloseHandle(pi.hThread);
  HWND w = nullptr;
  if (WaitFor([&] { return (w = WindowOf(pi.dwProcessId, L"TQvdxMf")) != nullptr; }, 15000)) {
    Settle(800);
    WriteRect(Around(WindowRect(w), 16, 360), L"player");
  } else {
    Failed("the player's window did not show");
  }
  // The group's message box for the third run: OK.
  HWND box = nullptr;
  if (WaitFor([&] { return (box = WindowOf(pi.dwProcessId, L"#32770")) != nullptr; }, 8000))
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 4) {
    Note("usage: guide_shots.exe OUT_DIR QUORVANDELIX_EXE MACRO_DIR [all|main|PART]");
    return 2;
  }
  g_out = argv[1];
  g_exe = argv[2];
  g_macros = argv[3];
  const std::wstring which = argc < 5 ? L"all" : argv[4];
  auto wanted = [&](const wchar_t* part, bool atHighDpi) {
    return which == L"all" || which == part || (which == L"main" && atHighDpi);
  };
  if (wanted(L"window", true)) MainWindowShots(which != L"main");
  if (wanted(L"panels", true)) PanelShots();
  if (wanted(L"dialogs", true)) DialogShots();
  if (wanted(L"tutorial", false)) TutorialShots();
  if (wanted(L"modes", false)) ModeShots();
  if (wanted(L"player", false)) PlayerShot();
  std::printf("guide-shots: %d failure(s)\n", qvdrive::g_failures);
  return qvdrive::g_failures == 0 ? 0 : 1;
}
