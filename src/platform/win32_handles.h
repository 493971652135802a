// Handles of ours that free themselves: fonts, brushes, pens, icons and cursors, menus,
// accelerator tables and image lists as owning pointers, and a device context or an object
// selected into one for the length of a scope. Nothing else releases these by hand: the
// platform's screen reads and the programs' window support layer both use them.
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
struct DcFree {
  void operator()(HDC h) const { DeleteDC(h); }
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
using OwnedBitmap = Owned<HBITMAP, GdiFree>;
using OwnedMemoryDc = Owned<HDC, DcFree>;  // from CreateCompatibleDC
using OwnedIcon = Owned<HICON, IconFree>;
using OwnedCursor = Owned<HCURSOR, CursorFree>;
using OwnedMenu = Owned<HMENU, MenuFree>;
using OwnedAccelerators = Owned<HACCEL, AcceleratorFree>;
using OwnedImageList = Owned<HIMAGELIST, ImageListFree>;

// A window's device context (the screen's for a null window), released at the end of the
// scope.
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

}  // namespace qv::ui
