// The main program around its window: the program controller's view on Win32. It owns the
// program controller, sees the window's messages first (timers, tray, hook messages, restore,
// close) and carries out what the controller asks (tray icon, icons, timers, hook, dialogs).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "editor/program_controller.h"
#include "main_app/main_window_ids.h"
#include "main_app/win32_handles.h"
#include "main_app/win32_main_window.h"
#include "platform/win32_deadline_timer.h"
#include "platform/win32_platform.h"
#include "settings/win32_registry.h"
// windows.h after the platform headers.
#include "platform/win32_windows.h"

namespace qv::ui {

// Window timer ids of the program's timers.
inline constexpr UINT_PTR kFirstProgramTimerId = kFirstProgramTimer;
// The tray callback message (the first user message + 109).
inline constexpr UINT kTrayMessage = WM_USER + 109;

class ProgramHost : public ProgramView, public MainWindowHost {
 public:
  // `window` is created; `classes` takes the file type.
  ProgramHost(MainWindow& window, Win32Platform& platform, SettingsStore& store,
              ClassesRegistry& classes);
  ~ProgramHost() override;
  ProgramHost(const ProgramHost&) = delete;
  ProgramHost& operator=(const ProgramHost&) = delete;

  ProgramController& program() { return *program_; }
  bool trayIconShown() const { return trayShown_; }

  // ---- MainWindowHost ----
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
  void ExecuteId(int id) override;
  bool Enabled(Command c) override;

  // ---- ProgramView ----
  void SetCaption(const std::string& sjis) override;
  Answer Ask(const std::string& question, bool withCancel) override;
  void SetWindowIcon(const char* resource) override;
  bool WindowVisible() override;
  void ShowMainWindow() override;
  void HideMainWindow() override;
  void MinimizeWindow(Hwnd handTo) override;
  void BringToFront() override;
  void FlashWindow() override;
  void RestoreWindow() override;
  WindowPlace Place() override;
  void DestroyMainWindow() override;
  void ShowWatchSwitch(bool watchMode) override;
  void EnableEditingButtons(bool enabled) override;
  void ApplyShortcuts(const ShortcutCodes& codes) override;
  void AddTrayIcon(const std::string& tipSjis, const char* resource) override;
  void ModifyTrayIcon(const char* resource) override;
  void DeleteTrayIcon() override;
  void PopupTrayMenu() override;
  void SetTimer(ProgramTimer timer, bool on) override;
  void InstallHook() override;
  void UninstallHook() override;
  Hwnd WindowHandle() override;
  bool RunOptionsDialog(Settings& s) override;
  std::optional<GroupFileRequest> AskGroupFile(std::int32_t stopKey) override;
  void RunVersionDialog() override;
  void OpenHelp() override;

 private:
  void SetWindowIconAt(int dpi);  // the window icon of the last SetWindowIcon at `dpi`
  HWND hwnd() const { return window_.hwnd(); }
  HICON Icon(const char* resource, int size);
  bool TrayCall(DWORD action, const char* resource, const std::string& tipSjis);

  MainWindow& window_;
  SettingsStore& store_;
  std::unique_ptr<ProgramController> program_;
  std::array<std::optional<DeadlineTimer>, kProgramTimers> timers_;
  UINT hookMessage_ = 0, taskbarCreated_ = 0;
  bool iconic_ = false;
  bool trayShown_ = false;
  std::string trayTip_;
  OwnedIcon bigIcon_, smallIcon_, trayIcon_;
  std::string iconResource_;  // the window icon's resource, drawn again at a new DPI
};

}  // namespace qv::ui
