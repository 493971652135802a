/*
 * Caches the window list and per-window answers of the wrapped platform until Reset. Each query
 * fills its own optional field of the handle's map entry on first use, so a repeated question
 * within one tick costs no system call.
 */
#include "watcher/tick_platform.h"

namespace qv {

void TickPlatform::Reset() {
  // Both the list and every handle's facts are dropped, so windows that appeared, vanished or
  // changed since then are read again.
  windows_.reset();
  facts_.clear();
}

std::vector<Hwnd> TickPlatform::EnumWindows() {
  if (!windows_) {
    windows_ = os_.EnumWindows();
    ++enumerations_;
  }
  return *windows_;
}

std::string TickPlatform::GetWindowTextA(Hwnd h) {
  WindowFacts& f = Facts(h);
  if (!f.title) f.title = os_.GetWindowTextA(h);
  return *f.title;
}

std::string TickPlatform::GetClassNameA(Hwnd h) {
  WindowFacts& f = Facts(h);
  if (!f.className) f.className = os_.GetClassNameA(h);
  return *f.className;
}

bool TickPlatform::GetWindowRect(Hwnd h, Rect* r) {
  WindowFacts& f = Facts(h);
  // A failed rectangle read is cached too; r is then left as the caller passed it, on this call
  // and on later ones.
  if (!f.hasRect) f.hasRect = os_.GetWindowRect(h, &f.rect);
  if (*f.hasRect) *r = f.rect;
  return *f.hasRect;
}

bool TickPlatform::IsWindow(Hwnd h) {
  WindowFacts& f = Facts(h);
  if (!f.isWindow) f.isWindow = os_.IsWindow(h);
  return *f.isWindow;
}

bool TickPlatform::IsWindowVisible(Hwnd h) {
  WindowFacts& f = Facts(h);
  if (!f.visible) f.visible = os_.IsWindowVisible(h);
  return *f.visible;
}

bool TickPlatform::IsWindowEnabled(Hwnd h) {
  WindowFacts& f = Facts(h);
  if (!f.enabled) f.enabled = os_.IsWindowEnabled(h);
  return *f.enabled;
}

std::int32_t TickPlatform::GetWindowLongA(Hwnd h, int index) {
  // Only the style index is cached; every other index asks the system each time.
  if (index != win::GWL_STYLE) return os_.GetWindowLongA(h, index);
  WindowFacts& f = Facts(h);
  if (!f.style) f.style = os_.GetWindowLongA(h, index);
  return *f.style;
}

bool TickPlatform::IsOwnWindow(Hwnd h) {
  WindowFacts& f = Facts(h);
  if (!f.own) f.own = os_.IsOwnWindow(h);
  return *f.own;
}

}  // namespace qv
