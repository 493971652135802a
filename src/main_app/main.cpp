// Quorvandelix.exe: one instance only; the main window and the program around it, started in
// the order of the program's start-up (settings, watch mode, shortcuts, variable backup, file
// type, the start-up document).
#include <string>
#include <vector>

#include "main_app/win32_main_window.h"
#include "main_app/win32_program_host.h"
#include "platform/cp932.h"
#include "platform/win32_platform.h"
#include "settings/startup.h"
#include "settings/win32_registry.h"
#include "watcher/modes.h"
// windows.h after the platform headers.
#include <shellapi.h>
#include <shlobj.h>

#include "platform/win32_windows.h"

namespace {

// The user's local application data (%LOCALAPPDATA%), where the per-user folder of the
// variable backup is made; empty when none is known.
std::string UserDataFolder() {
  wchar_t folder[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
  if ((n == 0 || n >= MAX_PATH) &&
      FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder)))
    return {};
  std::wstring wide = folder;
  if (wide.empty()) return {};
  if (wide.back() != L'\\') wide += L'\\';
  return qv::SjisFromWide(wide);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  qv::Win32Platform platform;
  qv::RegistrySettingsStore store;
  bool formVisible = true;
  // A second start hands its right to the foreground to the running program, which decides.
  AllowSetForegroundWindow(ASFW_ANY);
  if (!qv::ProgramEntry(platform, store, &formVisible)) return 0;

  qv::ui::MainWindow window(store, &platform);
  if (!window.Create(instance, false, true)) {
    // Without its window the program cannot run: say so rather than end without a word.
    MessageBoxW(nullptr, qv::WideFromSjis(qv::Sjis("ウィンドウを作成できません")).c_str(),
                qv::WideFromSjis(qv::kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
    return 1;
  }
  qv::RegistryClassesRegistry classes;
  qv::ui::ProgramHost host(window, platform, store, classes);

  qv::ProgramEnvironment env;
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring wide = path;
  env.programPath = qv::SjisFromWide(wide);
  // Split in UTF-16: a Shift-JIS trail byte can look like a separator.
  env.programFolder = qv::SjisFromWide(wide.substr(0, wide.find_last_of(L'\\') + 1));
  env.userDataFolder = UserDataFolder();
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; i < argc; ++i) env.parameters.push_back(qv::SjisFromWide(argv[i]));
  LocalFree(argv);
  host.program().Start(env, formVisible);
  if (formVisible) UpdateWindow(window.hwnd());

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (window.TranslateKeys(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
