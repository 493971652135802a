// The main program's font and pixel metrics: one Japanese UI font (Shift-JIS character set,
// so Japanese renders in controls on a system of any language) and DPI scaling of every
// pixel constant, per window, for per-monitor DPI awareness.
#pragma once

#include "platform/win32_windows.h"

namespace qv::ui {

inline constexpr int kBaseDpi = 96;

// The DPI of the monitor the window is on (the system DPI where the call is missing).
int WindowDpi(HWND hwnd);

// A system metric (SM_CXVSCROLL, SM_CYEDGE, SM_CXDRAG ...) at the window's DPI: plain
// GetSystemMetrics answers for the system DPI, wrong on a monitor with another one. Without
// GetSystemMetricsForDpi (older systems) the system value is scaled.
int MetricAt(int index, int dpi);

// A pixel length designed at 96 DPI, at the given DPI.
inline int Scale(int px96, int dpi) {
  return MulDiv(px96, dpi, kBaseDpi);
}

// The face used for the UI: the first installed of "Meiryo UI", "Yu Gothic UI",
// "MS UI Gothic", else the system message font's face. Looked up once.
const wchar_t* UiFaceName();

// A new UI font at the given DPI (9 points unless told), always with SHIFTJIS_CHARSET.
// The caller owns it (DeleteObject).
HFONT CreateUiFont(int dpi, int points = 9, bool bold = false);

// Sends WM_SETFONT to the window and all its children (dialogs built from templates ignore
// a template's character set under Wine, so the font is set explicitly).
void ApplyFont(HWND root, HFONT font);

}  // namespace qv::ui
