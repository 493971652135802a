/*
 * Picks one UI font face, creates fonts at a given DPI and sends them to a window tree, and reads
 * DPI and system metrics per window. The newer user32 calls are looked up by name once and used
 * when present; otherwise the screen's values are scaled. UiFaceName caches its pick on first use,
 * so every CreateUiFont call uses the same face.
 */
#include "main_app/win32_ui_metrics.h"

#include <array>
#include <string>

#include "main_app/win32_handles.h"

namespace qv::ui {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one match is enough
}

bool FaceInstalled(const wchar_t* face) {
  LOGFONTW lf{};
  // The Shift-JIS character set narrows the enumeration, so a face without that set counts as not
  // installed.
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  const WindowDc screen(nullptr);
  EnumFontFamiliesExW(screen.get(), &lf, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

std::wstring PickFace() {
  // The proportional IPA face before the last: where the system's own faces are stand-ins
  // for the fixed-pitch one, that draws no underscore at the list's sizes.
  constexpr std::array<const wchar_t*, 4> kPreferred = {L"Meiryo UI", L"Yu Gothic UI",
                                                        L"IPAPGothic", L"MS UI Gothic"};
  for (const wchar_t* face : kPreferred) {
    if (FaceInstalled(face)) return face;
  }
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof(ncm);
  // With no preferred face found, the system message font is used when the call succeeds and names
  // a face.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0) &&
      ncm.lfMessageFont.lfFaceName[0])
    return ncm.lfMessageFont.lfFaceName;
  return L"MS Shell Dlg";
}

BOOL CALLBACK SetFontOnChild(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
  return TRUE;
}

}  // namespace

int MetricAt(int index, int dpi) {
  using ForDpiFn = int(WINAPI*)(int, UINT);
  static const auto for_dpi = reinterpret_cast<ForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  if (for_dpi) return for_dpi(index, static_cast<UINT>(dpi));
  // The fallback scales the system-DPI value by the asked DPI over the screen DPI (a null handle
  // skips GetDpiForWindow): 16 pixels at 96 asked at 144 gives 24.
  return MulDiv(GetSystemMetrics(index), dpi, WindowDpi(nullptr));
}

int WindowDpi(HWND hwnd) {
  static const auto get_dpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (get_dpi && hwnd) {
    const UINT dpi = get_dpi(hwnd);
    if (dpi) return static_cast<int>(dpi);
  }
  const WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? dpi : kBaseDpi;
}

const wchar_t* UiFaceName() {
  static const std::wstring face = PickFace();
  return face.c_str();
}

HFONT CreateUiFont(int dpi, int points, bool bold) {
  LOGFONTW lf{};
  // A negative height asks for the character height in pixels: 9 points at 96 DPI gives -MulDiv(9,
  // 96, 72) = -12.
  lf.lfHeight = -MulDiv(points, dpi, 72);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, UiFaceName(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

void ApplyFont(HWND root, HFONT font) {
  SendMessageW(root, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EnumChildWindows(root, SetFontOnChild, reinterpret_cast<LPARAM>(font));
}

}  // namespace qv::ui
