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

namespace qv {
namespace {

constexpr UINT_PTR kRunTimerId = 1, kCursorTimerId = 2;
constexpr int kStopButtonId = 1;

// The player's window ("TQvdxMf"): owner of the run, its timers and the stop button.
class PlayerWindow : public RunHost {
 public:
  PlayerWindow(Win32Platform& os, VariableBlock& vars, const StandaloneRunOptions& options)
      : os_(os),
        player_(options.engine ? *options.engine : os, *this, vars),
        group_(options.group),
        onStart_(options.onStart) {
    player_.options.standalone = true;
    player_.options.stopKey = options.stopKey;
    player_.options.realCursor = options.realCursor;
    player_.options.emergencyStopKey = 0;
    Create(options.showWindow);
  }
  ~PlayerWindow() override {
    if (window_) {
      os_.UnregisterOwnWindow(reinterpret_cast<Hwnd>(window_));
      DestroyWindow(window_);
    }
  }
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;

  RunEnd Run(const RunBuffer& run) {
    if (!window_) return RunEnd::Restored;
    if (onStart_) onStart_();
    player_.StartStandalone(run, group_);
    MSG msg;
    while (!ended_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return reason_;
  }

  // ---- RunHost: the player has only the group of its file ----
  int GroupEventCount(int) override { return -1; }
  void LoadGroup(int, RunBuffer&) override {}
  void SetGroupEnabled(int, bool) override {}
  void SetApplicationTitle(const std::string&) override {}
  void MinimizeApplication() override {}
  void RestoreApplication() override {}
  void SetRunTimer(bool on) override { on ? runTimer_->Start() : runTimer_->Stop(); }
  void SetCursorTimer(bool on) override { on ? cursorTimer_->Start() : cursorTimer_->Stop(); }
  Hwnd MainWindow() override { return reinterpret_cast<Hwnd>(window_); }
  void RunEnded(RunEnd reason) override {
    // Ending the run closes the window, which ends the player.
    if (ended_) return;
    ended_ = true;
    reason_ = reason;
    ShowWindow(window_, SW_HIDE);
  }

 private:
  void Create(bool show) {
    static const std::wstring className = WideFromSjis(kPlayerWindowClass);
    static const bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = WndProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      wc.lpszClassName = className.c_str();
      return RegisterClassW(&wc) != 0;
    }();
    if (!registered) return;
    const Rect place =
        PlayerWindowRect(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // A tool-window border without border icons.
    window_ = CreateWindowExW(
        WS_EX_TOOLWINDOW, className.c_str(), WideFromSjis(Sjis(kPlayerWindowTitleUtf8)).c_str(),
        WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, place.left, place.top, place.width(),
        place.height(), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) return;
    os_.RegisterOwnWindow(reinterpret_cast<Hwnd>(window_));
    runTimer_.emplace(window_, kRunTimerId, 100);
    cursorTimer_.emplace(window_, kCursorTimerId, 20);

    RECT client;
    GetClientRect(window_, &client);
    button_ = CreateWindowExW(
        0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, client.right, client.bottom,
        window_, reinterpret_cast<HMENU>(kStopButtonId), GetModuleHandleW(nullptr), nullptr);
    AddHint(WideFromSjis(Sjis("操作終了")));
    // Shown without taking the foreground: the macro acts on the window the user left active.
    if (show) ShowWindow(window_, SW_SHOWNOACTIVATE);
  }

  void AddHint(std::wstring text) {
    hint_ = std::move(text);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip) return;
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = window_;
    ti.uId = reinterpret_cast<UINT_PTR>(button_);
    ti.lpszText = hint_.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }

  // SpeedButton1: a flat button with a stop square.
  static void DrawStopButton(const DRAWITEMSTRUCT& d) {
    RECT r = d.rcItem;
    bool pressed = (d.itemState & ODS_SELECTED) != 0;
    FillRect(d.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(d.hDC, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int side = std::min(r.right - r.left, r.bottom - r.top) / 2;
    int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0),
        cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
    RECT square{cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2};
    HBRUSH red = CreateSolidBrush(RGB(192, 0, 0));
    FillRect(d.hDC, &square, red);
    DeleteObject(red);
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_TIMER:
        if (runTimer_ && wp == kRunTimerId) {
          if (runTimer_->OnTimer()) player_.RunTimer1Timer();
          return 0;
        }
        if (cursorTimer_ && wp == kCursorTimerId) {
          if (cursorTimer_->OnTimer()) player_.CurTim1Timer();
          return 0;
        }
        break;
      case WM_COMMAND:
        if (LOWORD(wp) == kStopButtonId && HIWORD(wp) == BN_CLICKED) {
          Stop();
          return 0;
        }
        break;
      case WM_DRAWITEM:
        DrawStopButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        return TRUE;
      case WM_CLOSE:
        Stop();
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window_, msg, wp, lp);
  }

  void Stop() {
    if (player_.running())
      player_.StopRun(RunEnd::Restored);
    else
      RunEnded(RunEnd::Restored);
  }

  static LRESULT CALLBACK WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<PlayerWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      self->window_ = h;
      SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<PlayerWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    return self ? self->Handle(msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
  }

  Win32Platform& os_;
  Player player_;
  int group_ = -1;
  std::function<void()> onStart_;
  HWND window_ = nullptr, button_ = nullptr;
  std::optional<DeadlineTimer> runTimer_, cursorTimer_;
  std::wstring hint_;
  bool ended_ = false;
  RunEnd reason_ = RunEnd::EndOfGroup;
};

}  // namespace

RunEnd RunStandalone(Win32Platform& os, const RunBuffer& run, VariableBlock& vars,
                     const StandaloneRunOptions& options) {
  static const bool commonControls = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)commonControls;
  PlayerWindow window(os, vars, options);
  return window.Run(run);
}

}  // namespace qv
