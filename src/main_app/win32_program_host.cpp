#include "main_app/win32_program_host.h"

#include "main_app/win32_drawn_icons.h"
#include "main_app/win32_group_file_dialog.h"
#include "main_app/win32_help.h"
#include "main_app/win32_options_dialog.h"
#include "main_app/win32_ui_metrics.h"
#include "main_app/win32_version_dialog.h"
#include "platform/cp932.h"
#include "recorder/hook_messages.h"
#include "watcher/modes.h"
// windows.h after the platform headers.
#include <shellapi.h>

#include "hooklib/vexhk2.h"

namespace qv::ui {

ProgramHost::ProgramHost(MainWindow& window, Win32Platform& platform, SettingsStore& store,
                         ClassesRegistry& classes)
    : window_(window), store_(store) {
  program_ = std::make_unique<ProgramController>(window.controller(), window.mode(), *this,
                                                 platform, store, classes);
  for (int t = 0; t < kProgramTimers; ++t)
    timers_[static_cast<std::size_t>(t)].emplace(hwnd(),
                                                 kFirstProgramTimerId + static_cast<UINT_PTR>(t),
                                                 kProgramTimerMs[static_cast<std::size_t>(t)]);
  hookMessage_ = RegisterWindowMessageA(kHookMessageName);
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  iconic_ = IsIconic(hwnd()) != FALSE;
  window_.SetHost(this);
  if (EditPanel* panel = window_.editPanel()) panel->panelController().SetGlide(program_.get());
}

ProgramHost::~ProgramHost() {
  if (EditPanel* panel = window_.editPanel()) panel->panelController().SetGlide(nullptr);
  window_.SetHost(nullptr);  // also when the window went first: it must not keep this host
  if (hwnd()) program_->Shutdown();
  for (auto& t : timers_) t.reset();
}

// ---- Messages ----

bool ProgramHost::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  *result = 0;
  if (msg == WM_TIMER && wp >= kFirstProgramTimerId && wp < kFirstProgramTimerId + kProgramTimers) {
    const int t = static_cast<int>(wp - kFirstProgramTimerId);
    if (timers_[static_cast<std::size_t>(t)]->OnTimer())
      program_->OnTimer(static_cast<ProgramTimer>(t));
    return true;
  }
  if (hookMessage_ && msg == hookMessage_) {
    program_->OnHookMessage(static_cast<std::uint32_t>(wp), static_cast<std::intptr_t>(lp));
    return false;  // then the default handling
  }
  if (msg == kIdentifyMessage) {
    *result = kMainWindowAnswer;
    return true;
  }
  if (msg == kSecondStartMessage) {
    program_->OnSecondStart();
    return true;
  }
  if (msg == kTrayMessage) {
    program_->OnTrayCallback(static_cast<std::intptr_t>(lp));
    return true;
  }
  if (taskbarCreated_ && msg == taskbarCreated_) {
    trayShown_ = false;  // the new task bar has no icon of ours
    program_->OnTaskbarCreated();
    return true;
  }
  switch (msg) {
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_RESTORE) program_->OnRestoreCommand();
      return false;
    case WM_SIZE:
      // The restore notification: every return from the minimised state.
      if (wp == SIZE_MINIMIZED) {
        iconic_ = true;
      } else if (iconic_) {
        iconic_ = false;
        program_->OnRestored();
        window_.UpdateButtons();
      }
      return false;  // the window lays itself out
    case WM_DPICHANGED:
      SetWindowIconAt(HIWORD(wp));  // the icons' sizes follow the monitor
      return false;                 // the window lays itself out
    case WM_CLOSE:
      if (program_->CloseRequested()) DestroyMainWindow();
      return true;
    case WM_QUERYENDSESSION:
      // Unsaved edits are offered for saving before Windows ends the program.
      *result = program_->QueryEndSession() ? TRUE : FALSE;
      return true;
    case WM_ENDSESSION:
      // Windows is logging off: what closing writes is written now, the process may not
      // get another message.
      if (wp) program_->Shutdown();
      return false;
    case WM_DESTROY:
      program_->Shutdown();
      return false;
    default:
      return false;
  }
}

void ProgramHost::ExecuteId(int id) {
  program_->ExecuteId(id);
}

bool ProgramHost::Enabled(Command c) {
  return program_->Enabled(c);
}

// ---- The window ----

void ProgramHost::SetCaption(const std::string& sjis) {
  window_.SetCaption(sjis);
}

Answer ProgramHost::Ask(const std::string& question, bool withCancel) {
  return window_.Ask(question, withCancel);
}

HICON ProgramHost::Icon(const char* resource, int size) {
  const std::wstring name = WideFromSjis(resource);
  if (HANDLE h = LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size, 0))
    return static_cast<HICON>(h);
  return CreateProgramIcon(std::string(resource) == "RUN" ? ProgramIcon::Run : ProgramIcon::NotRun,
                           size);
}

void ProgramHost::SetWindowIcon(const char* resource) {
  iconResource_ = resource;
  SetWindowIconAt(window_.dpi());
}

void ProgramHost::SetWindowIconAt(int dpi) {
  if (iconResource_.empty()) return;
  // At the window's DPI: the system's sizes are for the system DPI.
  OwnedIcon big(Icon(iconResource_.c_str(), MetricAt(SM_CXICON, dpi)));
  OwnedIcon small(Icon(iconResource_.c_str(), MetricAt(SM_CXSMICON, dpi)));
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  bigIcon_ = std::move(big);  // the window no longer shows the old ones
  smallIcon_ = std::move(small);
}

bool ProgramHost::WindowVisible() {
  return IsWindowVisible(hwnd()) != FALSE;
}

void ProgramHost::ShowMainWindow() {
  ShowWindow(hwnd(), IsIconic(hwnd()) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(hwnd());
}

void ProgramHost::HideMainWindow() {
  ShowWindow(hwnd(), SW_HIDE);
}

void ProgramHost::MinimizeWindow(Hwnd handTo) {
  ShowWindow(hwnd(), SW_MINIMIZE);
  // Some systems leave a window that minimises itself in front, and the run's keys would go
  // to it: the foreground goes on explicitly, while this program still holds it.
  HWND next = reinterpret_cast<HWND>(handTo);
  if (next && GetForegroundWindow() != next) SetForegroundWindow(next);
}

void ProgramHost::BringToFront() {
  SetForegroundWindow(hwnd());
}

void ProgramHost::FlashWindow() {
  FLASHWINFO f{sizeof f, hwnd(), FLASHW_ALL | FLASHW_TIMERNOFG, 3, 0};
  FlashWindowEx(&f);
}

void ProgramHost::RestoreWindow() {
  if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
}

WindowPlace ProgramHost::Place() {
  if (!IsIconic(hwnd())) {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    return {r.left, r.top};
  }
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  GetWindowPlacement(hwnd(), &wp);  // the normal place also while minimised
  // The placement is in workspace coordinates; the stored place is the screen's.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return {wp.rcNormalPosition.left + work.left, wp.rcNormalPosition.top + work.top};
}

void ProgramHost::DestroyMainWindow() {
  program_->Shutdown();
  window_.Destroy();
}

void ProgramHost::ShowWatchSwitch(bool watchMode) {
  const MainMenus& m = window_.menus();
  if (m.bar)
    CheckMenuItem(m.bar, static_cast<UINT>(CommandId(Command::WatchSwitch)),
                  MF_BYCOMMAND | (watchMode ? MF_CHECKED : MF_UNCHECKED));
  if (HWND b = window_.button(Command::WatchSwitch)) InvalidateRect(b, nullptr, TRUE);
}

void ProgramHost::EnableEditingButtons(bool) {
  for (Command c : ModeButtons())
    if (HWND b = window_.button(c)) EnableWindow(b, program_->Enabled(c));
}

void ProgramHost::ApplyShortcuts(const ShortcutCodes& codes) {
  window_.ApplyShortcuts(codes);
  // The new menu bar has no check mark yet.
  ShowWatchSwitch(!program_->watcher().editMode());
}

// ---- The tray icon ----

bool ProgramHost::TrayCall(DWORD action, const char* resource, const std::string& tipSjis) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = hwnd();
  nid.uID = kTrayIconId;
  if (action != NIM_DELETE) {
    nid.uFlags = kTrayFlags;  // message, icon, tip
    nid.uCallbackMessage = kTrayMessage;
    trayIcon_.reset(Icon(resource, MetricAt(SM_CXSMICON, WindowDpi(nullptr))));  // the taskbar's
    nid.hIcon = trayIcon_.get();
    lstrcpynW(nid.szTip, WideFromSjis(tipSjis).c_str(), static_cast<int>(std::size(nid.szTip)));
  }
  return Shell_NotifyIconW(action, &nid) != FALSE;
}

void ProgramHost::AddTrayIcon(const std::string& tipSjis, const char* resource) {
  trayTip_ = tipSjis;
  trayShown_ = TrayCall(NIM_ADD, resource, tipSjis);
}

void ProgramHost::ModifyTrayIcon(const char* resource) {
  if (trayShown_) TrayCall(NIM_MODIFY, resource, trayTip_);
}

void ProgramHost::DeleteTrayIcon() {
  if (trayShown_) TrayCall(NIM_DELETE, nullptr, {});
  trayShown_ = false;
}

void ProgramHost::PopupTrayMenu() {
  const OwnedMenu owned(CreatePopupMenu());
  HMENU menu = owned.get();
  for (const TrayMenuItem& item : TrayMenuItems())
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.id),
                WideFromSjis(Sjis(item.caption)).c_str());
  POINT p;
  GetCursorPos(&p);
  // The menu closes when the user clicks elsewhere only while the window is in front.
  SetForegroundWindow(hwnd());
  const int id =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd(), nullptr);
  PostMessageW(hwnd(), WM_NULL, 0, 0);
  if (id) program_->ExecuteId(id);
}

// ---- Timers and the hook ----

void ProgramHost::SetTimer(ProgramTimer timer, bool on) {
  auto& t = timers_[static_cast<std::size_t>(timer)];
  if (on && !t->running())
    t->Start();
  else if (!on)
    t->Stop();
}

void ProgramHost::InstallHook() {
  ::InstallHookProc(hwnd());  // a failed install leaves only the cursor rests to record
}

void ProgramHost::UninstallHook() {
  ::UnInstallHookProc();
}

Hwnd ProgramHost::WindowHandle() {
  return reinterpret_cast<Hwnd>(hwnd());
}

// ---- Dialogs and help ----

bool ProgramHost::RunOptionsDialog(Settings& s) {
  return qv::RunOptionsDialog(hwnd(), store_, s);
}

std::optional<GroupFileRequest> ProgramHost::AskGroupFile(std::int32_t stopKey) {
  return qv::RunGroupFileDialog(hwnd(), stopKey);
}

void ProgramHost::RunVersionDialog() {
  qv::RunVersionDialog(hwnd());
}

void ProgramHost::OpenHelp() {
  qv::OpenHelp(hwnd());
}

}  // namespace qv::ui
