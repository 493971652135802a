// The standalone player's window "操作中" (class TQvdxMf) with its stop button: its fixed size
// and place at the bottom right of the screen, 28 pixels above the bottom edge. The player
// program creates it; the dry run of a player run puts it on the simulated desktop.
#pragma once

#include "platform/platform.h"

namespace qv {

inline constexpr const char* kPlayerWindowClass = "TQvdxMf";
inline constexpr const char* kPlayerWindowTitleUtf8 = "操作中";
inline constexpr int kPlayerWindowWidth = 79, kPlayerWindowHeight = 53, kPlayerWindowBottomGap = 28;

inline Rect PlayerWindowRect(int screenWidth, int screenHeight) {
  const int left = screenWidth - kPlayerWindowWidth;
  const int top = screenHeight - kPlayerWindowHeight - kPlayerWindowBottomGap;
  return {left, top, left + kPlayerWindowWidth, top + kPlayerWindowHeight};
}

}  // namespace qv
