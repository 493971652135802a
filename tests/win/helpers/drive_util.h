// Driving the editor from another process as a user does, for the helpers that take the
// guide's pictures and try the package: waiting, finding windows, keys and clicks, and the
// editor started on a file with its parts at hand.
#pragma once

#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>

#include "editor/main_commands.h"
#include "main_app/main_window_ids.h"

namespace qvdrive {

inline int g_failures = 0;

// A wide text as UTF-8, for the log.
inline std::string Utf8(const std::wstring& w) {
  std::string out(w.size() * 3 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), out.data(),
                                    static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

inline bool WaitFor(const std::function<bool()>& done, DWORD ms = 10000) {
  const DWORD end = GetTickCount() + ms;
  while (!done()) {
    if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
    Sleep(50);
  }
  return true;
}

inline void Note(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}
inline void Failed(const char* what) {
  std::printf("FAILED: %s\n", what);
  std::fflush(stdout);
  ++g_failures;
}

struct FindArgs {
  DWORD pid;
  const wchar_t* cls;
  HWND found;
};

// A visible top-level window of the process with the class (any when `cls` is null).
inline HWND WindowOf(DWORD pid, const wchar_t* cls) {
  FindArgs a{pid, cls, nullptr};
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<FindArgs*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (owner == f->pid && IsWindowVisible(h) && (!f->cls || _wcsicmp(name, f->cls) == 0)) {
          f->found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&a));
  return a.found;
}

// The first visible window of the class among the descendants of `parent`.
inline HWND VisibleChild(HWND parent, const wchar_t* cls) {
  FindArgs a{0, cls, nullptr};
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<FindArgs*>(p);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (IsWindowVisible(h) && _wcsicmp(name, f->cls) == 0) {
          f->found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&a));
  return a.found;
}

inline RECT Screen() {
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// `r` grown by `margin` and to at least `minWidth` (leftwards), kept on the screen.
inline RECT Around(RECT r, int margin, int minWidth = 0) {
  InflateRect(&r, margin, margin);
  if (r.right - r.left < minWidth) r.left = r.right - minWidth;
  RECT s = Screen(), out{};
  IntersectRect(&out, &r, &s);
  return out;
}

inline RECT WindowRect(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

inline void Settle(int ms = 400) {
  Sleep(static_cast<DWORD>(ms));
}

inline void Key(BYTE vk, bool ctrl = false) {
  if (ctrl) keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
  if (ctrl) keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

inline void Click(int x, int y) {
  SetCursorPos(x, y);
  Sleep(120);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  Sleep(200);
}

// The editor, started on a macro file (or none), its window found.
struct Editor {
  PROCESS_INFORMATION pi{};
  HWND main = nullptr;

  bool Start(const std::wstring& exe, const std::wstring& file) {
    std::wstring cmd = L"\"" + exe + L"\"";
    if (!file.empty()) cmd += L" \"" + file + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
      return false;
    CloseHandle(pi.hThread);
    if (!WaitFor([&] { return (main = WindowOf(pi.dwProcessId, qv::ui::kMainWindowClassW)); },
                 30000))
      return false;
    SetWindowPos(main, HWND_TOP, 8, 8, 0, 0, SWP_NOSIZE);
    Front();
    Settle(600);
    return true;
  }
  void Front() const {
    SetForegroundWindow(main);
    WaitFor([&] { return GetForegroundWindow() == main; }, 3000);
  }
  HWND Item(int id) const { return GetDlgItem(main, id); }
  void Command(qv::Command c) const {
    PostMessageW(main, WM_COMMAND, static_cast<WPARAM>(qv::CommandId(c)), 0);
  }
  // A visible window the editor's window owns: a dialog or a message box.
  HWND Owned(HWND owner = nullptr) const {
    struct Args {
      HWND owner, found;
    } a{owner ? owner : main, nullptr};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
          auto* f = reinterpret_cast<Args*>(p);
          if (IsWindowVisible(h) && GetWindow(h, GW_OWNER) == f->owner) {
            wchar_t name[64] = {};
            GetClassNameW(h, name, 64);
            if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0) {
              f->found = h;
              return FALSE;
            }
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&a));
    return a.found;
  }
  HWND Dialog(HWND owner = nullptr) const {
    HWND d = nullptr;
    WaitFor([&] { return (d = Owned(owner)) != nullptr; }, 8000);
    Settle(500);
    return d;
  }
  // Tree node `n` in display order (0 the project root, 1 the first group); the tree is
  // expanded as the editor shows it.
  bool SelectNode(int n) const {
    HWND tree = Item(qv::ui::kIdTree);
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < n && item; ++i)
      item = reinterpret_cast<HTREEITEM>(
          SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
    if (!item) return false;
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    Settle(300);
    return true;
  }
  // The text of tree node `n` in display order, read through memory of the editor's process
  // (the tree keeps its texts there).
  std::wstring NodeText(int n) const {
    HWND tree = Item(qv::ui::kIdTree);
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < n && item; ++i)
      item = reinterpret_cast<HTREEITEM>(
          SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
    HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                              pi.dwProcessId);
    if (!item || !proc) return L"";
    constexpr SIZE_T kText = 256 * sizeof(wchar_t);
    auto* remote = static_cast<char*>(
        VirtualAllocEx(proc, nullptr, sizeof(TVITEMW) + kText, MEM_COMMIT, PAGE_READWRITE));
    TVITEMW it{};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TVITEMW));
    it.cchTextMax = 256;
    WriteProcessMemory(proc, remote, &it, sizeof it, nullptr);
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote));
    wchar_t text[256] = {};
    ReadProcessMemory(proc, remote + sizeof(TVITEMW), text, kText, nullptr);
    VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
    CloseHandle(proc);
    text[255] = 0;
    return text;
  }
  int VisibleNodes() const {
    HWND tree = Item(qv::ui::kIdTree);
    int n = 0;
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         item; item = reinterpret_cast<HTREEITEM>(SendMessageW(
                   tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item))))
      ++n;
    return n;
  }
  // Clicks list line `line` (from 1), with Shift for `to` > `line`, as a person selects lines.
  bool SelectLines(int line, int to = 0) const {
    HWND list = Item(qv::ui::kIdList);
    auto centre = [&](int l, POINT& p) {
      RECT r{};
      if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(l - 1),
                       reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return false;
      p = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ClientToScreen(list, &p);
      return true;
    };
    const int target = (to > line ? to : line) - 1;
    auto caret = [&] { return static_cast<int>(SendMessageW(list, LB_GETCARETINDEX, 0, 0)); };
    POINT p{};
    if (!centre(line, p)) return false;
    // A click from another process now and then goes astray under Wine: click again, and
    // once the list has the focus, walk to the line with the arrow keys.
    for (int attempt = 0; attempt < 3; ++attempt) {
      Front();
      Click(p.x, p.y);
      Settle(200);
      if (caret() == line - 1) break;
      GUITHREADINFO gi{};
      gi.cbSize = sizeof gi;
      if (GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &gi) && gi.hwndFocus == list) {
        Key(VK_HOME);
        for (int i = 1; i < line; ++i) Key(VK_DOWN);
        Settle(200);
        break;
      }
    }
    if (to > line && centre(to, p)) {
      keybd_event(VK_SHIFT, 0, 0, 0);
      for (int i = line; i < to; ++i) Key(VK_DOWN);
      keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    }
    Settle(300);
    return caret() == target;
  }
  // The edit panel's tab `index` (from 0), chosen as by a click on it.
  void PanelTab(int index) const {
    HWND tab = VisibleChild(Item(qv::ui::kIdPanelArea), WC_TABCONTROLW);
    if (!tab) return Failed("the edit panel shows no tabs");
    SendMessageW(tab, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
    Settle(300);
  }
  RECT PanelRect() const { return WindowRect(Item(qv::ui::kIdPanelArea)); }
  // Closes the editor as a user does; false when it had to be ended by force.
  bool Close() {
    if (main && IsWindow(main)) {
      PostMessageW(main, WM_CLOSE, 0, 0);
      // "end the program?" (Yes), then perhaps "save the changes?" (No).
      for (int i = 0; i < 2; ++i) {
        HWND box = nullptr;
        if (!WaitFor(
                [&] {
                  return (box = Owned()) != nullptr ||
                         WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
                },
                5000) ||
            !box)
          break;
        HWND yes = GetDlgItem(box, IDYES), no = GetDlgItem(box, IDNO);
        SendMessageW(i == 0 ? yes : (no ? no : yes), BM_CLICK, 0, 0);
        WaitFor([&] { return !IsWindow(box); }, 3000);
      }
    }
    const bool ended = WaitForSingleObject(pi.hProcess, 10000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    main = nullptr;
    return ended;
  }
};

}  // namespace qvdrive
