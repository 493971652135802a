// Window events and menu selection.
#include <algorithm>

#include "player/player.h"
#include "player/window_lookup.h"
#include "script/variables.h"

namespace qv {
namespace {

// Attaches the input of two threads for the life of the guard and always detaches again.
class AttachedInput {
 public:
  AttachedInput(Platform& os, ThreadId from, ThreadId to) : os_(os), from_(from), to_(to) {
    os_.AttachThreadInput(from_, to_, true);
  }
  // The destructor detaches, so the attach ends on every exit from the guard's scope, early
  // returns included. Copies are deleted so that only one guard detaches.
  ~AttachedInput() { os_.AttachThreadInput(from_, to_, false); }
  AttachedInput(const AttachedInput&) = delete;
  AttachedInput& operator=(const AttachedInput&) = delete;

 private:
  Platform& os_;
  ThreadId from_, to_;
};

void BringToFront(Platform& os, Hwnd h) {
  // A minimised window is restored first so that raising it also shows it.
  if (os.IsIconic(h)) os.SendMessageA(h, win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
  ThreadId target = os.GetWindowThreadProcessId(h);
  Hwnd fg = os.GetForegroundWindow();
  ThreadId front = os.GetWindowThreadProcessId(fg);
  auto raise = [&] {
    os.SetForegroundWindow(h);
    os.SetWindowPos(h, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  };
  // When the target's thread differs from the foreground one, the two input queues are attached
  // while raising, since the foreground can otherwise be refused. The attach ends when the block
  // closes.
  if (target != front && os.IsWindow(fg)) {
    AttachedInput attached(os, target, front);
    raise();
  } else {
    raise();
  }
  // Some systems refuse the foreground here, or leave no window in front after the attached
  // sequence, and the keys that follow would be lost: the plain call, then the same behind a
  // synthetic Alt press, which lifts the foreground lock.
  if (os.GetForegroundWindow() == h) return;
  os.SetForegroundWindow(h);
  if (os.GetForegroundWindow() == h) return;
  os.keybd_event(static_cast<std::uint8_t>(win::VK_MENU), 0, win::KEYEVENTF_EXTENDEDKEY, 0);
  raise();
  os.keybd_event(static_cast<std::uint8_t>(win::VK_MENU), 0,
                 win::KEYEVENTF_EXTENDEDKEY | win::KEYEVENTF_KEYUP, 0);
}

void SendToBack(Platform& os, Hwnd h) {
  ThreadId target = os.GetWindowThreadProcessId(h);
  Hwnd fg = os.GetForegroundWindow();
  ThreadId front = os.GetWindowThreadProcessId(fg);
  auto lower = [&] {
    // SWP_NOACTIVATE keeps the lowered window from being activated, and the position and size stay
    // as they are.
    os.SetWindowPos(h, win::HWND_BOTTOM, 0, 0, 0, 0,
                    win::SWP_NOACTIVATE | win::SWP_NOMOVE | win::SWP_NOSIZE);
  };
  // This uses the same attach as raising, but the only test is that some foreground window exists.
  if (target != front && fg != 0) {
    AttachedInput attached(os, target, front);
    lower();
  } else {
    lower();
  }
}

}  // namespace

Hwnd Player::FindTarget(const EventParam& p) {
  st_.foundWindow = 0;
  // The handle is kept in foundWindow as well as returned.
  st_.foundWindow = LookUpWindow(p.option1, p.text.str(), p.z);
  return st_.foundWindow;
}

void Player::DoWindow() {
  const Event& e = Current();
  const EventParam& p = e.params[0];
  Hwnd h = FindTarget(p);
  // If no window is found, the event does nothing.
  if (h == 0) return;
  switch (static_cast<EventKind>(e.kind)) {
    case EventKind::WindowToFront:
      BringToFront(os_, h);
      return;
    case EventKind::WindowClose:
      // Close is posted rather than sent, so the player does not wait for the target's reply.
      os_.PostMessageA(h, win::WM_CLOSE, 0, 0);
      return;
    case EventKind::WindowMaximize:
      os_.SendMessageA(h, win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0);
      return;
    case EventKind::WindowMinimize:
      os_.SendMessageA(h, win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
      return;
    case EventKind::WindowRestore:
      os_.SendMessageA(h, win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
      return;
    case EventKind::WindowToBack:
      SendToBack(os_, h);
      return;
    case EventKind::WindowMove: {
      int x = 0, y = 0;
      Rect r;
      // Mode 0 is the absolute corner, 1 an offset from the current corner, and 2 point entry x.
      // Other modes, or a failed rectangle read, leave (0, 0).
      if (p.option2 == 0) {
        x = p.x;
        y = p.y;
      } else if (p.option2 == 1) {
        if (os_.GetWindowRect(h, &r)) {
          x = r.left + p.x;
          y = r.top + p.y;
        }
      } else if (p.option2 == 2) {
        x = static_cast<std::int32_t>(GetIntDat(os_, vars_, 0, p.x));
        y = static_cast<std::int32_t>(GetIntDat(os_, vars_, 1, p.x));
      }
      // The corner stays on screen with room for at least 16 pixels. On a 1920-wide screen, x =
      // 2000 becomes 1904 and x = -5 becomes 0.
      x = std::min(std::max(x, 0), ScreenWidth() - 16);
      y = std::min(std::max(y, 0), ScreenHeight() - 16);
      os_.SetWindowPos(h, 0, x, y, 0, 0, win::SWP_NOZORDER | win::SWP_NOSIZE);
      return;
    }
    case EventKind::WindowResize: {
      int w = 0, ht = 0;
      Rect r;
      if (p.option2 == 0) {
        w = p.x;
        ht = p.y;
      } else if (p.option2 == 1) {
        if (os_.GetWindowRect(h, &r)) {
          // Mode 1 grows or shrinks the window by the offset: a 400 x 300 window with (50, -20)
          // becomes 450 x 280.
          w = r.width() + p.x;
          ht = r.height() + p.y;
        }
      } else if (p.option2 == 2) {
        // The size is read from the point entry named in x, as WindowMove reads its corner.
        w = static_cast<std::int32_t>(GetIntDat(os_, vars_, 0, p.x));
        ht = static_cast<std::int32_t>(GetIntDat(os_, vars_, 1, p.x));
      }
      // The size is held between 0 and the screen size.
      w = std::min(std::max(w, 0), ScreenWidth());
      ht = std::min(std::max(ht, 0), ScreenHeight());
      os_.SetWindowPos(h, 0, 0, 0, w, ht, win::SWP_NOZORDER | win::SWP_NOMOVE);
      return;
    }
    default:
      return;
  }
}

void Player::DoMenuSelect() {
  const EventParam& p = Current().params[0];
  std::string className = p.text.str();
  // The window is found by its class name alone.
  Hwnd h = os_.FindWindowA(&className, nullptr);
  if (h == 0) return;
  // The command id is x * 1000 + y, so x = 2 and y = 5 post 2005. The window's menu handle goes in
  // lParam.
  auto command = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(p.x * 1000 + p.y));
  os_.PostMessageA(h, win::WM_COMMAND, command, static_cast<std::intptr_t>(os_.GetMenu(h)));
}

}  // namespace qv
