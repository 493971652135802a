// The window searches of the player engine over the enumerated top-level windows.
#pragma once

#include <array>
#include <string_view>

#include "platform/platform.h"

namespace qv {
// Kept in a namespace of their own so that their symbols never meet the variable store's
// searches of the same names.
namespace engine_windows {

// A top-level window that is valid, visible, enabled, has the full caption style and is not
// one of this program's own windows.
bool IsQualifyingWindow(Platform& os, Hwnd h);

// The first qualifying window (top of the Z order first) whose title, read with at most 63
// characters, contains `text` byte for byte (a match may begin inside a double-byte
// character). An empty text finds nothing.
Hwnd FindSimilarTitle(Platform& os, std::string_view text);

// The first qualifying window whose rectangle contains `p`, edges included.
Hwnd FindWindowUnderPoint(Platform& os, Point p);

// Every qualifying window in enumeration order, at most 64; the rest stays 0. Returns the count.
int CollectQualifyingWindows(Platform& os, std::array<Hwnd, 64>& out);

}  // namespace engine_windows

using engine_windows::CollectQualifyingWindows;
using engine_windows::FindSimilarTitle;
using engine_windows::FindWindowUnderPoint;
using engine_windows::IsQualifyingWindow;

}  // namespace qv
