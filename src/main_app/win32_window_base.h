// The one base of every window class of ours: the class registered once per process, the
// object found from the windows it created (GWLP_USERDATA), and subclasses of other windows
// that end themselves when that window goes (WM_NCDESTROY) or when the object ends.
#pragma once

#include <utility>
#include <vector>

#include "platform/win32_windows.h"

namespace qv::ui {

class WindowBase {
 public:
  WindowBase() = default;
  virtual ~WindowBase();
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  // Registers a window class of ours (arrow cursor, dialog-face background, `icon` when given)
  // once per process; a class already registered counts as done. Its atom, 0 on failure.
  static ATOM RegisterClassOnce(HINSTANCE inst, const wchar_t* name, HICON icon = nullptr);

 protected:
  // Creates a window of a class registered above; its messages come to OnMessage, from
  // WM_NCCREATE on, until WM_NCDESTROY.
  HWND CreateOwnWindow(DWORD exStyle, const wchar_t* cls, const wchar_t* title, DWORD style,
                       RECT place, HWND parent, HMENU menuOrId, HINSTANCE inst);
  // The messages of the windows created above (`h` says which); DefWindowProcW for the rest.
  virtual LRESULT OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) = 0;

  // Sends the messages of another window to OnSubclassed with the tag `id` until that window
  // is destroyed or this object ends.
  void Subclass(HWND h, UINT_PTR id);
  // A subclassed window's message; by default it goes on to the window's own procedure.
  virtual LRESULT OnSubclassed(HWND h, UINT_PTR id, UINT msg, WPARAM wp, LPARAM lp);
  // A subclassed window's message passed on to the procedure it had before.
  static LRESULT Forward(HWND h, UINT msg, WPARAM wp, LPARAM lp);

  // Ends the subclasses and destroys the windows created above while the derived object still
  // answers their last messages: the first thing a derived destructor does.
  void DestroyOwnWindows();

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM);
  static bool Unhook(HWND h);
  void EndSubclasses();

  std::vector<HWND> windows_;                          // created and not yet destroyed
  std::vector<std::pair<HWND, UINT_PTR>> subclassed_;  // still subclassed
};

}  // namespace qv::ui
