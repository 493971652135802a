// The real Quorvandelix.exe, from another process: started with a macro file, found by its
// class, its tree read through memory in its process, its list through LB_GETTEXT, an event
// added by a keyboard shortcut, closed with its two questions; a second start ends at once.
#include <gtest/gtest.h>

#include "main_window_util.h"
#include "player_util.h"

namespace qvtest {
namespace {

std::wstring ExePath() {
  return ProgramDir() + L"..\\..\\src\\main_app\\Quorvandelix.exe";
}

// Texts of the tree nodes of another process, read through a buffer allocated there.
std::vector<std::string> RemoteTreeTexts(HWND tree, DWORD pid, std::vector<HTREEITEM>* items) {
  std::vector<std::string> out;
  HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!proc) return out;
  constexpr SIZE_T kText = 256 * sizeof(wchar_t);
  auto* remote = static_cast<char*>(
      VirtualAllocEx(proc, nullptr, sizeof(TVITEMW) + kText, MEM_COMMIT, PAGE_READWRITE));
  std::vector<HTREEITEM> all;
  for (auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
       root; root = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(root)))) {
    all.push_back(root);
    for (auto c = reinterpret_cast<HTREEITEM>(
             SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
         c; c = reinterpret_cast<HTREEITEM>(
                SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
      all.push_back(c);
  }
  for (HTREEITEM item : all) {
    TVITEMW it{};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TVITEMW));
    it.cchTextMax = 256;
    WriteProcessMemory(proc, remote, &it, sizeof it, nullptr);
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote));
    wchar_t text[256] = {};
    ReadProcessMemory(proc, remote + sizeof(TVITEMW), text, kText, nullptr);
    out.push_back(qv::SjisFromWide(text));
  }
  VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
  CloseHandle(proc);
  if (items) *items = all;
  return out;
}

std::vector<std::string> RemoteListLines(HWND list) {
  std::vector<std::string> out;
  const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t text[256] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    out.push_back(qv::SjisFromWide(text));
  }
  return out;
}

// Answers the next message box of the process: its text, after clicking `button`.
std::string AnswerBox(DWORD pid, int button) {
  HWND box = nullptr;
  WaitFor(
      [&] { return (box = WindowOfProcess(pid, L"#32770")) != nullptr && IsWindowVisible(box); },
      5000);
  if (!box) return "(no box)";
  wchar_t text[256] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 256);
  SendMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
  WaitFor([&] { return !IsWindow(box); }, 3000);
  return qv::Cp932ToUtf8(qv::SjisFromWide(text));
}

void SetShortcut(const wchar_t* name, const wchar_t* code) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Brenquist\\Quorva\\ShortCut", 0, nullptr,
                            0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(code),
                 static_cast<DWORD>((wcslen(code) + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

TEST(MainWindowExeTest, OpensShowsAddsByShortcutAndClosesWithItsQuestions) {
  TempDir dir;
  const std::wstring file = (dir.path() / L"hello.qxd").wstring();
  ASSERT_TRUE(SaveDocument(ExampleDocument("hello.json"), qv::SjisFromWide(file)));
  SetShortcut(L"EvnSc27", L"113");  // F2 adds a Beep

  Process exe(ExePath(), L"\"" + file + L"\"");
  ASSERT_TRUE(exe.started());
  HWND main = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (main = FindWindowW(L"TQvdxMF", nullptr)) != nullptr; }));
  HWND tree = GetDlgItem(main, qv::ui::kIdTree), list = GetDlgItem(main, qv::ui::kIdList);
  std::vector<HTREEITEM> items;
  const auto texts = RemoteTreeTexts(tree, exe.pid(), &items);
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], qv::Sjis("ﾌﾟﾛｼﾞｪｸﾄﾃﾞｰﾀ"));
  EXPECT_EQ(texts[1], qv::Sjis("メモ帳で挨拶"));
  EXPECT_EQ(texts[2], qv::Sjis("電卓を閉じる"));

  // A second start finds the first and ends.
  Process second(ExePath(), L"");
  EXPECT_EQ(second.Wait(10000), 0);

  // Open group 2, then F2 in the window adds a Beep at the end of its list.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[2]));
  ASSERT_TRUE(WaitFor([&] { return RemoteListLines(list).size() == 1; }));
  EXPECT_EQ(RemoteListLines(list)[0], qv::Sjis("ｳｨﾝﾄﾞｳ閉じる"));
  SetForegroundWindow(main);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == main; }));
  keybd_event(VK_F2, 0, 0, 0);
  keybd_event(VK_F2, 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(WaitFor([&] { return RemoteListLines(list).size() == 2; }));
  EXPECT_EQ(RemoteListLines(list)[1], qv::Sjis("警告音"));

  // Close: "end the program?" then "save the changes?"; Yes saves to the open file.
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(AnswerBox(exe.pid(), IDYES), "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？");
  EXPECT_EQ(AnswerBox(exe.pid(), IDYES), "ﾃﾞｰﾀが変更されています。保存しますか？");
  EXPECT_EQ(exe.Wait(10000), 0);
  qv::MacroDocument saved;
  ASSERT_TRUE(qv::FileSaveOpen(saved, 0, qv::SjisFromWide(file)).ok());
  EXPECT_EQ(saved.groups[1].eventCount, 2);
}

}  // namespace
}  // namespace qvtest
