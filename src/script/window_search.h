// Finding top-level windows for variables, window events and conditions. Every search runs
// over EnumWindows (top of the Z order first) and the first match wins.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace qv {

// Window titles are compared as read with at most this many bytes.
inline constexpr std::size_t kTitleReadBytes = 63;
// Class names captured into a window entry keep at most this many bytes.
inline constexpr std::size_t kCapturedClassBytes = 62;

// A valid, visible, enabled top-level window with the full caption style that is not one of
// this program's own windows.
bool IsQualifyingWindow(Platform& platform, Hwnd h);

// The first qualifying window whose title (first 63 bytes) contains `part` byte-wise.
// An empty `part` matches no window.
Hwnd FindSimilarTitleWindow(Platform& platform, std::string_view part);

// The first qualifying window whose rectangle contains `p`, edges included.
Hwnd FindWindowUnderPoint(Platform& platform, Point p);

// The first qualifying window in Z order that is not minimised (the frontmost): the one to
// take the foreground when the main window minimises itself for a run or a recording.
Hwnd FindFrontmostWindow(Platform& platform);

// The last qualifying window in Z order that is not minimised (the rearmost).
Hwnd FindRearmostWindow(Platform& platform);

// A window by find mode: 0 similar title, 1 exact title, 2 exact class name (the system
// lookups, which take any top-level window); any other mode finds nothing.
Hwnd FindWindowByMode(Platform& platform, int mode, std::string_view name);

}  // namespace qv
