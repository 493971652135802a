// windows.h for the Windows-only files, without the macros that would rename the platform
// interface's own methods (MessageBox would otherwise become MessageBoxW in some files only).
// Include it after the platform headers: windows.h defines macros named like the constants of
// qv::win (WM_CLOSE, VK_SHIFT, ...), so qv::win::NAME cannot be written in such files; the
// plain Windows names have the same values.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h must come first.
#include <ddeml.h>
#include <shellapi.h>

#undef MessageBox

#include <string>
#include <string_view>

namespace qv {

// Code page 932 bytes <-> the UTF-16 of the W functions.
std::wstring WideFromSjis(std::string_view sjis);
std::string SjisFromWide(std::wstring_view wide);

}  // namespace qv
