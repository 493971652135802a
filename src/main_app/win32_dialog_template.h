// Dialogs built in memory from a table of controls, so they work the same in the program and
// in a test program that links this library (no resource script needed). Each dialog has its
// own window class, a copy of the system dialog class under the dialog's name (TQvdxJF, ...),
// so automation finds it by class. Layouts are in pixels at 96 DPI and scaled to the
// dialog's DPI when it is created; the Japanese UI font is sent to every control.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "main_app/win32_handles.h"
#include "platform/win32_windows.h"

namespace qv::ui {

// One control: window class, text (UTF-8, shown as the system text), id, style (WS_CHILD
// and WS_VISIBLE are added) and its rectangle in client pixels at 96 DPI.
struct DialogItem {
  const wchar_t* className;
  const char* text;
  int id;
  DWORD style;
  int x, y, width, height;
  DWORD exStyle = 0;
};

struct DialogLayout {
  const wchar_t* className;       // the dialog's own window class
  const char* caption;            // UTF-8
  DWORD style;                    // frame style; WS_POPUP, WS_CAPTION and DS_SETFONT are added
  int clientWidth, clientHeight;  // at 96 DPI
  std::span<const DialogItem> items;
};

// Registers the layout's class as a copy of the system dialog class, once per process.
bool RegisterDialogClass(const wchar_t* className);

// The in-memory DLGTEMPLATEEX of the layout (aligned, ready for DialogBoxIndirectParamW).
std::vector<WORD> BuildDialogTemplate(const DialogLayout& layout);

// Per-dialog presentation state: the UI font at the dialog's DPI.
class DialogFrame {
 public:
  DialogFrame() = default;
  DialogFrame(const DialogFrame&) = delete;
  DialogFrame& operator=(const DialogFrame&) = delete;

  // For WM_INITDIALOG: places every item at its scaled rectangle, sizes the client area,
  // centres the dialog on its monitor and sends the UI font to all controls.
  void SetUp(HWND dialog, const DialogLayout& layout);
  // Lays the dialog out again at a new DPI (WM_DPICHANGED), keeping it centred where it is.
  void Rescale(HWND dialog, const DialogLayout& layout, int dpi);

  int dpi() const { return dpi_; }
  int Px(int px96) const;  // a 96-DPI length at the dialog's DPI

 private:
  void Place(HWND dialog, const DialogLayout& layout);
  OwnedFont font_;
  int dpi_ = 96;
};

// The one base of our modal dialogs: registers the dialog's class, finds the object from the
// dialog (DWLP_USER), lays the dialog out at its DPI and again when the DPI changes.
class ModalDialog {
 public:
  ModalDialog() = default;
  virtual ~ModalDialog() = default;
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Runs the dialog modally over `owner`; the EndDialog result, -1 on failure.
  INT_PTR Run(HWND owner);

 protected:
  virtual const DialogLayout& Layout() const = 0;
  // The controls are placed and have the font: fill them.
  virtual void OnInit(HWND dialog) = 0;
  // The dialog was laid out again at a new DPI.
  virtual void OnRescaled(HWND) {}
  // Any other message, as a dialog procedure answers it.
  virtual INT_PTR OnMessage(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) = 0;
  const DialogFrame& frame() const { return frame_; }

 private:
  static INT_PTR CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  DialogFrame frame_;
};

// A system text (UTF-8 source literal) as the UTF-16 the W functions take.
std::wstring SystemText(const char* utf8);

}  // namespace qv::ui
