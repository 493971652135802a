// The start-up names first: windows.h comes after the platform headers.
#include "platform/cp932.h"
#include "settings/startup.h"
// The Windows side.
#include "main_app/win32_dialog_template.h"
#include "main_app/win32_help.h"

namespace qv {
namespace {

// Starts at MAX_PATH and doubles while GetModuleFileNameW fills the whole buffer, since a count
// equal to the size means the name was cut short. For example, a 300-character path fails at 260
// and fits at 520.
std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // The trailing separator is kept, as HelpCandidates expects. With no separator, npos + 1 wraps
  // to 0 and the folder is empty.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

bool IsFile(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::vector<std::wstring> HelpCandidates(const std::wstring& folder) {
  std::vector<std::wstring> found;
  for (const std::wstring& name : {WideFromSjis(kHelpFile), std::wstring(kUserGuideFile)})
    if (IsFile(folder + name)) found.push_back(folder + name);
  return found;
}

bool OpenHelp(HWND owner) {
  for (const std::wstring& file : HelpCandidates(ProgramFolder())) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32. A lower value moves on to the next
    // candidate, so a help file that has no viewer falls through to the guide.
    if (result > 32) return true;
  }
  MessageBoxW(owner, ui::SystemText("ﾍﾙﾌﾟﾌｧｲﾙを開けませんでした。").c_str(),
              ui::SystemText("ﾍﾙﾌﾟ").c_str(), MB_OK | MB_ICONWARNING);
  return false;
}

}  // namespace qv
