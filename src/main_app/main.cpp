// Quorvandelix.exe: one instance only; the main window with the macro named on the command
// line, or the last file used, or a new document.
#include <memory>
#include <string>
#include <vector>

#include "main_app/win32_main_window.h"
#include "platform/win32_platform.h"
#include "script/presets.h"
#include "settings/startup.h"
#include "settings/win32_registry.h"
// windows.h after the platform headers.
#include <shellapi.h>

#include "platform/win32_windows.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  qv::Win32Platform platform;
  qv::RegistrySettingsStore store;
  bool formVisible = true;
  if (!qv::ProgramEntry(platform, store, &formVisible)) return 0;

  qv::ui::MainWindow window(store, &platform);
  if (!window.Create(instance, false, true)) return 1;

  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> params;
  for (int i = 1; i < argc; ++i) params.push_back(qv::SjisFromWide(argv[i]));
  LocalFree(argv);
  const qv::StartupDocument start =
      qv::ChooseStartupDocument(platform, window.settings().lastFile, params);
  if (start.action != qv::StartupDocument::Action::NewDocument)
    window.controller().OpenFile(start.path);
  // After the file: opening clears the variables, start-up presets must survive it.
  std::vector<std::string> presets(start.presets.begin(), start.presets.end());
  if (!presets.empty()) qv::ApplyPresets(window.controller().model().variables(), presets);

  if (formVisible) {
    ShowWindow(window.hwnd(), show == SW_HIDE ? SW_SHOWNORMAL : show);
    UpdateWindow(window.hwnd());
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (window.TranslateKeys(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
