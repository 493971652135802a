// The variable store: 40 numbers, texts, points and windows in a VariableBlock, the
// resolvers that turn a point or window entry into screen values, and the reset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/model.h"
#include "platform/platform.h"

namespace qv {

enum class VariableType : std::uint8_t { Number = 0, Text = 1, Point = 2, Window = 3 };

// How a window entry finds its window. Only the first three resolve to a window.
enum class WindowFindMode : std::uint8_t {
  SimilarTitle = 0,
  SameTitle = 1,
  SameClass = 2,
  Frontmost = 3,
  Rearmost = 4,
  UnderCursor = 5,
  UnderPoint = 6,
};

// How a window-relative point finds its window (pointWindowMode).
enum class PointFindMode : std::uint8_t {
  SimilarTitle = 0,
  SameTitle = 1,
  SameClass = 2,
  WindowEntry = 3
};

// GetIntDat selectors.
inline constexpr int kSelectPointX = 0;
inline constexpr int kSelectPointY = 1;
inline constexpr int kSelectWindow = 2;

inline bool IsVariableEntry(int n) {
  return n >= 0 && n < kVariableEntries;
}

// Selector 0 or 1: the screen x or y of point entry `entry` (a window-relative point is
// clamped to the screen and gives 0 when its window is gone). Selector 2: the window handle
// that window entry `entry` denotes, 0 when there is none. An entry outside 0..39 gives 0.
std::int64_t GetIntDat(Platform& platform, const VariableBlock& vars, int selector, int entry);

// The window of window entry `entry` (GetIntDat selector 2, as a handle).
Hwnd ResolveWindowEntry(Platform& platform, const VariableBlock& vars, int entry);

// The find mode of an event or a point that takes the window of a data entry (the last of the
// modes "類似ﾀｲﾄﾙ|同一ﾀｲﾄﾙ|同一ｸﾗｽ|ﾃﾞｰﾀ"); the others find by `text`.
inline constexpr int kFindModeDataEntry = 3;
// The window a find mode names: window entry `entry` for the data mode, else by `text`.
Hwnd LookUpWindow(Platform& platform, const VariableBlock& vars, int mode, std::string_view text,
                  int entry);

// Clears every entry of every type (the store side of the user's reset, and of a new or
// opened document).
void ResetVariables(VariableBlock& vars);

// The question the reset asks first (Yes / Cancel), code page 932.
const std::string& ResetVariablesQuestion();

}  // namespace qv
