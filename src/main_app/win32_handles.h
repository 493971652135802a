// Handles of ours that free themselves: fonts, brushes, pens, icons and cursors, menus,
// accelerator tables and image lists as owning pointers, and a device context or an object
// selected into one for the length of a scope. Nothing else releases these by hand. Also the
// one registration of our child window classes.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/win32_windows.h"
// windows.h first.
#include <commctrl.h>

namespace qv::ui {

struct GdiFree {
  void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct IconFree {
  void operator()(HICON h) const { DestroyIcon(h); }
};
struct CursorFree {
  void operator()(HCURSOR h) const { DestroyCursor(h); }
};
struct MenuFree {
  void operator()(HMENU h) const { DestroyMenu(h); }
};
struct AcceleratorFree {
  void operator()(HACCEL h) const { DestroyAcceleratorTable(h); }
};
struct ImageListFree {
  void operator()(HIMAGELIST h) const { ImageList_Destroy(h); }
};

template <typename Handle, typename Free>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Free>;

using OwnedFont = Owned<HFONT, GdiFree>;
using OwnedBrush = Owned<HBRUSH, GdiFree>;
using OwnedPen = Owned<HPEN, GdiFree>;
using OwnedIcon = Owned<HICON, IconFree>;
using OwnedCursor = Owned<HCURSOR, CursorFree>;
using OwnedMenu = Owned<HMENU, MenuFree>;
using OwnedAccelerators = Owned<HACCEL, AcceleratorFree>;
using OwnedImageList = Owned<HIMAGELIST, ImageListFree>;

// A window's device context, released at the end of the scope.
class WindowDc {
 public:
  explicit WindowDc(HWND h) : hwnd_(h), dc_(GetDC(h)) {}
  ~WindowDc() { ReleaseDC(hwnd_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// An object selected into a device context, the old one selected back at the end.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, old_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Registers a child window class of ours (arrow cursor, dialog-face background) once per
// process; a class already registered counts as done.
inline bool RegisterChildClass(HINSTANCE inst, const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(inst, name, &wc)) return true;
  wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace qv::ui
