// Drives the editor for scripts/run.sh as a person would: starts Quorvandelix.exe on a macro,
// selects its first group, presses the test-run key F9 in the editor and waits until the run
// has ended and the editor is back. The editor is left open.
//   editor_demo.exe QUORVANDELIX_EXE MACRO_FILE
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr const wchar_t* kEditCaption = L"Quorvandelix Ver2.19  [ \u7DE8\u96C6\u4E2D ]";
constexpr int kTreeId = 10;

template <typename F>
bool WaitFor(F done, DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (!done()) {
    if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
    Sleep(50);
  }
  return true;
}

std::wstring Caption(HWND h) {
  wchar_t text[256] = {};
  GetWindowTextW(h, text, 256);
  return text;
}

int Fail(const char* what) {
  std::printf("editor_demo: %s\n", what);
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) return Fail("usage: editor_demo.exe QUORVANDELIX_EXE MACRO_FILE");
  std::wstring cmd = L"\"" + std::wstring(argv[1]) + L"\" \"" + argv[2] + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(argv[1], cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return Fail("Quorvandelix.exe did not start");
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);

  HWND main = nullptr;
  if (!WaitFor([&] { return (main = FindWindowW(L"TQvdxMF", nullptr)) && IsWindowVisible(main); },
               30000))
    return Fail("no editor window");
  std::printf("editor_demo: the editor is open\n");

  // The first group of the tree.
  HWND tree = GetDlgItem(main, kTreeId);
  auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  auto group = reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(group));

  SetForegroundWindow(main);
  WaitFor([&] { return GetForegroundWindow() == main; }, 3000);
  Sleep(300);
  keybd_event(VK_F9, 0, 0, 0);
  keybd_event(VK_F9, 0, KEYEVENTF_KEYUP, 0);
  if (!WaitFor([&] { return IsIconic(main) != FALSE; }, 10000))
    return Fail("F9 did not start a test run");
  std::printf("editor_demo: F9 started a test run (the editor is minimised)\n");
  const DWORD start = GetTickCount();
  if (!WaitFor([&] { return !IsIconic(main) && Caption(main) == kEditCaption; }, 120000))
    return Fail("the test run did not end within two minutes");
  std::printf("editor_demo: the run ended after %.1f s and the editor is back\n",
              (GetTickCount() - start) / 1000.0);
  SetForegroundWindow(main);
  Sleep(500);
  return 0;
}
