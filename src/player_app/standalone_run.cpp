/*
 * Runs one group on the real desktop by hosting a Player in a popup window whose message loop
 * drives it. PlayerWindow creates the window, two deadline timers and an owner-drawn stop button.
 * Run starts the player and pumps messages until RunEnded sets ended_. WM_TIMER messages become
 * RunTick and CursorTick, while the stop button and closing the window both stop the run.
 * RunStandalone initialises the common controls once per process and builds a fresh window for
 * every run.
 */
#include "player_app/standalone_run.h"

#include "platform/cp932.h"
#include "player/player.h"
// The declarations above come first (windows.h defines macros named like some of them).
#include "platform/win32_deadline_timer.h"
#include "platform/win32_windows.h"
// windows.h before the common controls.
#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "main_app/win32_handles.h"
#include "main_app/win32_tooltip.h"
#include "main_app/win32_window_base.h"

namespace qv {
namespace {

// These ids tell the two WM_TIMER sources apart in Handle.
constexpr UINT_PTR kRunTimerId = 1, kCursorTimerId = 2;
constexpr int kStopButtonId = 1;

// The player's window ("TQvdxMf"): owner of the run, its timers and the stop button.
class PlayerWindow : public RunHost, private ui::WindowBase {
 public:
  // player_ acts through options.engine when one is given, so a tracing wrapper sees the engine's
  // calls while the window code keeps using os_.
  PlayerWindow(Win32Platform& os, VariableBlock& vars, const StandaloneRunOptions& options)
      : os_(os),
        player_(options.engine ? *options.engine : os, *this, vars),
        group_(options.group),
        onStart_(options.onStart) {
    player_.options.standalone = true;
    player_.options.stopKey = options.stopKey;
    player_.options.realCursor = options.realCursor;
    // The emergency stop key is switched off here, while the stop key from the options stays in
    // force.
    player_.options.emergencyStopKey = 0;
    // Create runs after the player options are set, and if it fails, window_ stays null and Run
    // returns Restored at once.
    Create(options.showWindow);
  }
  ~PlayerWindow() override {
    // This undoes the registration Create made, and only when a window exists.
    if (window_) os_.UnregisterOwnWindow(reinterpret_cast<Hwnd>(window_));
    DestroyOwnWindows();
  }
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;

  RunEnd Run(const RunBuffer& run) {
    // A window that could not be created ends the run as Restored without starting the player.
    if (!window_) return RunEnd::Restored;
    if (onStart_) onStart_();
    player_.StartStandalone(run, group_);
    MSG msg;
    // The loop runs until RunEnded sets ended_, or until GetMessageW returns 0 on WM_QUIT or -1 on
    // an error.
    while (!ended_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // reason_ keeps its default EndOfGroup only when the loop ended without RunEnded, for example
    // on WM_QUIT.
    return reason_;
  }

  // ---- RunHost: the player has only the group of its file ----
  int GroupEventCount(int) override { return -1; }
  void LoadGroup(int, RunBuffer&) override {}
  void SetGroupEnabled(int, bool) override {}
  void SetApplicationTitle(const std::string&) override {}
  void MinimizeApplication() override {}
  void RestoreApplication() override {}
  // The optional timers are engaged whenever window_ is, and Run starts the player only in that
  // case.
  void SetRunTimer(bool on) override { on ? runTimer_->Start() : runTimer_->Stop(); }
  void SetCursorTimer(bool on) override { on ? cursorTimer_->Start() : cursorTimer_->Stop(); }
  Hwnd MainWindow() override { return reinterpret_cast<Hwnd>(window_); }
  void RunEnded(RunEnd reason) override {
    // Ending the run closes the window, which ends the player.
    if (ended_) return;
    // Only the first end is recorded, so a later Stop after the run already ended changes nothing.
    ended_ = true;
    reason_ = reason;
    // The window is only hidden here, and the destructor's DestroyOwnWindows comes after Run
    // returns.
    ShowWindow(window_, SW_HIDE);
  }

 private:
  void Create(bool show) {
    // The class name is converted once per process, and a failed registration leaves window_ null.
    static const std::wstring className = WideFromSjis(kPlayerWindowClass);
    if (!RegisterClassOnce(GetModuleHandleW(nullptr), className.c_str())) return;
    // On a 1920×1080 screen this gives left 1841, top 999, right 1920 and bottom 1052.
    const Rect place =
        PlayerWindowRect(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // A tool-window border without border icons.
    window_ = CreateOwnWindow(
        WS_EX_TOOLWINDOW, className.c_str(), WideFromSjis(Sjis(kPlayerWindowTitleUtf8)).c_str(),
        WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN,
        {place.left, place.top, place.left + place.width(), place.top + place.height()}, nullptr,
        nullptr, GetModuleHandleW(nullptr));
    if (!window_) return;
    os_.RegisterOwnWindow(reinterpret_cast<Hwnd>(window_));
    // The run timer is set to 100 ms and the cursor timer to 20 ms, and the player switches them
    // through SetRunTimer and SetCursorTimer.
    runTimer_.emplace(window_, kRunTimerId, 100);
    cursorTimer_.emplace(window_, kCursorTimerId, 20);

    RECT client;
    GetClientRect(window_, &client);
    // The button covers the whole client area, so a click anywhere in the window body is a stop
    // click.
    button_ = CreateWindowExW(
        0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, client.right, client.bottom,
        window_, reinterpret_cast<HMENU>(kStopButtonId), GetModuleHandleW(nullptr), nullptr);
    ui::AddToolTip(ui::CreateToolTips(window_), button_, WideFromSjis(Sjis("操作終了")));
    // Shown without taking the foreground: the macro acts on the window the user left active.
    if (show) ShowWindow(window_, SW_SHOWNOACTIVATE);
  }

  // SpeedButton1: a flat button with a stop square.
  static void DrawStopButton(const DRAWITEMSTRUCT& d) {
    RECT r = d.rcItem;
    bool pressed = (d.itemState & ODS_SELECTED) != 0;
    FillRect(d.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(d.hDC, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The square's side is half the button's shorter side: a 73×30 button gets side 15, drawn from
    // the centre minus 7 to the centre plus 7.
    int side = std::min(r.right - r.left, r.bottom - r.top) / 2;
    // When pressed, the square moves one pixel right and down to match the sunken edge.
    int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0),
        cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
    RECT square{cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2};
    const ui::OwnedBrush red(CreateSolidBrush(RGB(192, 0, 0)));
    FillRect(d.hDC, &square, red.get());
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_TIMER:
        // A timer message reaches the player only when the deadline timer's OnTimer returns true.
        if (runTimer_ && wp == kRunTimerId) {
          if (runTimer_->OnTimer()) player_.RunTick();
          return 0;
        }
        if (cursorTimer_ && wp == kCursorTimerId) {
          if (cursorTimer_->OnTimer()) player_.CursorTick();
          return 0;
        }
        break;
      case WM_COMMAND:
        // Only a click notification from the stop button counts, and other commands fall through
        // to DefWindowProcW.
        if (LOWORD(wp) == kStopButtonId && HIWORD(wp) == BN_CLICKED) {
          Stop();
          return 0;
        }
        break;
      case WM_DRAWITEM:
        DrawStopButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        // Returning TRUE tells the system the item was drawn, and the stop button is the only
        // owner-drawn child this window creates.
        return TRUE;
      case WM_CLOSE:
        // Closing is handled as a stop and never reaches DefWindowProcW, so the window is not
        // destroyed here.
        Stop();
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window_, msg, wp, lp);
  }

  // While the player runs, StopRun ends the run; otherwise RunEnded is called directly, so a stop
  // before or after the run still ends the message loop.
  void Stop() {
    if (player_.running())
      player_.StopRun(RunEnd::Restored);
    else
      RunEnded(RunEnd::Restored);
  }

  LRESULT OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) override {
    // window_ is set on WM_NCCREATE so messages sent while CreateOwnWindow is still running
    // already have a handle for DefWindowProcW.
    if (msg == WM_NCCREATE) window_ = h;
    return Handle(msg, wp, lp);
  }

  Win32Platform& os_;
  Player player_;
  int group_ = -1;
  std::function<void()> onStart_;
  HWND window_ = nullptr, button_ = nullptr;
  // These stay empty until Create has a window to attach them to.
  std::optional<DeadlineTimer> runTimer_, cursorTimer_;
  bool ended_ = false;
  RunEnd reason_ = RunEnd::EndOfGroup;
};

}  // namespace

RunEnd RunStandalone(Win32Platform& os, const RunBuffer& run, VariableBlock& vars,
                     const StandaloneRunOptions& options) {
  // The static local makes this run once per process, and its result is not used.
  static const bool commonControls = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)commonControls;
  // The window lives only for this call, and its destructor runs after Run returns.
  PlayerWindow window(os, vars, options);
  return window.Run(run);
}

}  // namespace qv
