// Tries the unpacked package as a user does, for scripts/wine-package-test.sh: finds the
// editor the script started, opens each example through ﾌｧｲﾙ → 開く and the standard file
// dialog, checks that its groups show in the tree, exports the first group of the last
// example opened through ﾌｧｲﾙ → ｸﾞﾙｰﾌﾟ単体で保存 and closes the editor with its question answered.
//   package_check.exe EXPORT.qgd EXAMPLE.qxd|GROUPS|FIRST_GROUP_TITLE...
// Exit status 0 when every step did what it should; each failed step is printed.
#include <cstdio>
#include <string>

#include "drive_util.h"

namespace {

using namespace qvdrive;

// The file dialog of the editor: the name typed into its name field, then OK.
bool AnswerFileDialog(const Editor& e, const std::wstring& path, HWND owner = nullptr) {
  HWND d = e.Dialog(owner);
  if (!d) return false;
  SetDlgItemTextW(d, 0x47c, path.c_str());
  PostMessageW(d, WM_COMMAND, IDOK, 0);
  return WaitFor([&] { return !IsWindow(d); }, 5000);
}

int TreeCount(const Editor& e) {
  return static_cast<int>(SendMessageW(e.Item(qv::ui::kIdTree), TVM_GETCOUNT, 0, 0));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) {
    Note("usage: package_check.exe EXPORT.qgd EXAMPLE.qxd|GROUPS|FIRST_GROUP_TITLE...");
    return 2;
  }
  Editor e;
  // The editor the script started from the package folder.
  if (!WaitFor(
          [&] {
            return (e.main = FindWindowW(qv::ui::kMainWindowClassW, nullptr)) &&
                   IsWindowVisible(e.main);
          },
          30000)) {
    Failed("no editor window");
    return 1;
  }
  // When the window became visible, for the start-up time the script reports.
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  std::printf("visible at %llu\n", ticks / 10000 - 11644473600000ULL);  // Unix milliseconds
  GetWindowThreadProcessId(e.main, &e.pi.dwProcessId);
  e.pi.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, e.pi.dwProcessId);
  Note("the editor is open");
  // The tree holds the root, the groups, the variables node and its four kinds.
  constexpr int kFixedNodes = 6;
  for (int i = 2; i < argc; ++i) {
    const std::wstring arg = argv[i];
    const std::size_t bar1 = arg.find(L'|'), bar2 = arg.find(L'|', bar1 + 1);
    const std::wstring file = arg.substr(0, bar1);
    const int groups = std::stoi(arg.substr(bar1 + 1, bar2 - bar1 - 1));
    const std::wstring title = arg.substr(bar2 + 1);
    e.Front();
    e.Command(qv::Command::Open);
    if (!AnswerFileDialog(e, file)) {
      Failed("the open dialog did not take the file");
      continue;
    }
    if (WaitFor(
            [&] {
              return TreeCount(e) == groups + kFixedNodes && e.NodeText(1) == title && !e.Owned();
            },
            8000))
      std::printf("opened %s: %d group(s)\n", Utf8(file).c_str(), groups);
    else
      std::printf("FAILED: %s shows %d tree nodes (not %d), the first group \"%s\"\n",
                  Utf8(file).c_str(), TreeCount(e), groups + kFixedNodes,
                  Utf8(e.NodeText(1)).c_str()),
          ++g_failures;
  }

  // The first group of the last example as a group file, with the dialog's defaults.
  e.SelectNode(1);
  e.Command(qv::Command::SaveGroup);
  if (HWND d = e.Dialog()) {
    PostMessageW(d, WM_COMMAND, IDOK, 0);  // 作成開始, then the save dialog it owns
    if (!AnswerFileDialog(e, argv[1], d)) Failed("the save dialog did not take the group file");
    if (WaitFor([&] { return GetFileAttributesW(argv[1]) != INVALID_FILE_ATTRIBUTES; }, 5000))
      std::printf("exported %s\n", Utf8(argv[1]).c_str());
    else
      Failed("no group file was written");
  } else {
    Failed("the group-file dialog did not open");
  }
  if (!e.Close()) Failed("the editor did not end when closed");
  std::printf("%d failure(s)\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}
