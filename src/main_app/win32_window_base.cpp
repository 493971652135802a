#include "main_app/win32_window_base.h"

#include <algorithm>

// windows.h first.
#include <commctrl.h>

namespace qv::ui {
namespace {

template <class T>
void Forget(std::vector<T>& v, const T& item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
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
  if (h && SetWindowSubclass(h, SubclassProc, id, reinterpret_cast<DWORD_PTR>(this)))
    subclassed_.emplace_back(h, id);
}

LRESULT WindowBase::OnSubclassed(HWND h, UINT_PTR, UINT msg, WPARAM wp, LPARAM lp) {
  return DefSubclassProc(h, msg, wp, lp);
}

LRESULT CALLBACK WindowBase::SubclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                          DWORD_PTR ref) {
  auto* self = reinterpret_cast<WindowBase*>(ref);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(h, SubclassProc, id);
    Forget(self->subclassed_, std::pair<HWND, UINT_PTR>(h, id));
    return DefSubclassProc(h, msg, wp, lp);
  }
  return self->OnSubclassed(h, id, msg, wp, lp);
}

void WindowBase::EndSubclasses() {
  for (const auto& [h, id] : std::exchange(subclassed_, {}))
    if (IsWindow(h)) RemoveWindowSubclass(h, SubclassProc, id);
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
