// Plaxorun.exe: the standalone player. It runs the group file found beside itself (its own
// path with the last three characters replaced by "qgd") once, from the first event to the
// last, and ends. Arguments are variable presets. Nothing is written. It exits 1 when the
// group file is missing or refused (after the message), so that a scheduled task can tell
// that from a run, and 0 after a run however it ended.
#include "document/group_file.h"
#include "platform/cp932.h"
#include "player_app/standalone_run.h"
#include "script/presets.h"
// The declarations above come first.
#include <string>
#include <vector>

#include "platform/win32_windows.h"

namespace {

constexpr int kExitRan = 0;
constexpr int kExitNoGroupFile = 1;

void Warn(const std::string& sjis, UINT icon) {
  MessageBoxW(nullptr, qv::WideFromSjis(sjis).c_str(),
              qv::WideFromSjis(qv::Sjis(icon == MB_ICONWARNING ? "警告" : "エラー")).c_str(),
              MB_OK | icon);
}

std::wstring OwnPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  qv::Win32Platform os;

  std::wstring self = OwnPath();
  std::string groupFile =
      qv::SjisFromWide(self.substr(0, self.size() >= 3 ? self.size() - 3 : 0) + L"qgd");
  qv::GroupFile file;
  if (!os.FileExists(groupFile)) {
    Warn(qv::GroupFileMissingMessage(), MB_ICONWARNING);
    return kExitNoGroupFile;
  }
  qv::FileResult read = qv::ReadGroupFile(groupFile, file);
  if (!read.ok()) {
    Warn(read.message, read.status == qv::FileStatus::Missing ? MB_ICONWARNING : MB_ICONERROR);
    return kExitNoGroupFile;
  }

  // A fresh variable store, then the presets of the command line (unless the first argument
  // names an existing file).
  qv::VariableBlock vars{};
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> params;
  for (int i = 1; argv && i < argc; ++i) params.push_back(qv::SjisFromWide(argv[i]));
  if (argv) LocalFree(argv);
  if (!params.empty() && !os.FileExists(params[0])) qv::ApplyPresets(vars, params);

  qv::StandaloneRunOptions options;
  options.showWindow = file.stopWindow == 1;
  options.realCursor = file.realCursor == 1;
  options.stopKey = file.stopKey;
  qv::RunStandalone(os, file.run, vars, options);
  return kExitRan;
}
