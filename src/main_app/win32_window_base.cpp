#include "main_app/win32_window_base.h"

#include <algorithm>
#include <unordered_map>

namespace qv::ui {
namespace {

template <class T>
void Forget(std::vector<T>& v, const T& item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

// A window whose procedure we replaced: who gets its messages and where they go on to. Kept
// here, not in a window property: the common controls' own subclassing looks its property up
// on every message, a server round trip under Wine that made filling the event list slow.
struct Subclassing {
  WindowBase* self;  // nullptr once the object ended under another subclass: only forwards
  UINT_PTR id;
  WNDPROC previous;
};

// The windows of this thread that are subclassed; a window's messages come on its own thread.
std::unordered_map<HWND, Subclassing>& Subclassings() {
  thread_local std::unordered_map<HWND, Subclassing> all;
  return all;
}

}  // namespace

WindowBase::~WindowBase() {
  // A derived class that did not destroy its windows: they lose this object before they go.
  EndSubclasses();
  for (HWND h : windows_)
    if (IsWindow(h)) SetWindowLongPtrW(h, GWLP_USERDATA, 0);
  const std::vector<HWND> left = std::exchange(windows_, {});
  for (HWND h : left)
    if (IsWindow(h)) DestroyWindow(h);
}

ATOM WindowBase::RegisterClassOnce(HINSTANCE inst, const wchar_t* name, HICON icon) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (const ATOM atom = static_cast<ATOM>(GetClassInfoExW(inst, name, &wc))) return atom;
  wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = inst;
  wc.hIcon = icon;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  return RegisterClassExW(&wc);
}

HWND WindowBase::CreateOwnWindow(DWORD exStyle, const wchar_t* cls, const wchar_t* title,
                                 DWORD style, RECT place, HWND parent, HMENU menuOrId,
                                 HINSTANCE inst) {
  return CreateWindowExW(exStyle, cls, title, style, place.left, place.top,
                         place.right - place.left, place.bottom - place.top, parent, menuOrId, inst,
                         this);
}

LRESULT CALLBACK WindowBase::Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    if (self) self->windows_.push_back(h);
  }
  auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (!self) return DefWindowProcW(h, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    const LRESULT r = self->OnMessage(h, msg, wp, lp);
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    Forget(self->windows_, h);
    return r;
  }
  return self->OnMessage(h, msg, wp, lp);
}

void WindowBase::Subclass(HWND h, UINT_PTR id) {
  if (!h || Subclassings().count(h)) return;  // one subclass a window
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
  if (!previous) return;
  Subclassings()[h] = {this, id, previous};
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  subclassed_.emplace_back(h, id);
}

LRESULT WindowBase::OnSubclassed(HWND h, UINT_PTR, UINT msg, WPARAM wp, LPARAM lp) {
  return Forward(h, msg, wp, lp);
}

LRESULT WindowBase::Forward(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  const auto it = Subclassings().find(h);
  return it == Subclassings().end() ? DefWindowProcW(h, msg, wp, lp)
                                    : CallWindowProcW(it->second.previous, h, msg, wp, lp);
}

bool WindowBase::Unhook(HWND h) {
  // Only our procedure on top can be taken out; under another one ours stays and forwards.
  if (GetWindowLongPtrW(h, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&SubclassProc)) return false;
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclassings().at(h).previous));
  return true;
}

LRESULT CALLBACK WindowBase::SubclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto& all = Subclassings();
  const auto it = all.find(h);
  if (it == all.end()) return DefWindowProcW(h, msg, wp, lp);
  const Subclassing s = it->second;
  if (msg == WM_NCDESTROY) {
    Unhook(h);
    all.erase(h);
    if (s.self) Forget(s.self->subclassed_, std::pair<HWND, UINT_PTR>(h, s.id));
    return CallWindowProcW(s.previous, h, msg, wp, lp);
  }
  if (!s.self) return CallWindowProcW(s.previous, h, msg, wp, lp);
  return s.self->OnSubclassed(h, s.id, msg, wp, lp);
}

void WindowBase::EndSubclasses() {
  auto& all = Subclassings();
  for (const auto& [h, id] : std::exchange(subclassed_, {})) {
    const auto it = all.find(h);
    if (it == all.end()) continue;
    if (!IsWindow(h) || Unhook(h))
      all.erase(it);
    else
      it->second.self = nullptr;
  }
}

void WindowBase::DestroyOwnWindows() {
  EndSubclasses();
  // A parent takes its children with it: what is left in the list after each is still there.
  const std::vector<HWND> created = windows_;
  for (HWND h : created)
    if (std::find(windows_.begin(), windows_.end(), h) != windows_.end() && IsWindow(h))
      DestroyWindow(h);
}

}  // namespace qv::ui
