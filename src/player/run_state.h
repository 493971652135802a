// The player engine's state between ticks. Everything a run needs from one 100 ms tick to the
// next lives here; a tick keeps nothing of its own.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "script/key_player.h"

namespace qv {

inline constexpr int kLoopLevels = 3;
inline constexpr int kBranchLevels = 3;
inline constexpr int kMaxCallDepth = 3;
inline constexpr int kLoopWindowSlots = 64;

// Loop kinds as kept in RunState::loopKinds (the Loop event's option1 + 1).
enum LoopKind : std::uint8_t {
  kLoopNone = 0,
  kLoopCount = 1,
  kLoopElapsed = 2,
  kLoopTimeRange = 3,
  kLoopEndless = 4,
  kLoopWindows = 5,
};

// Special-wait modes as kept in RunState::specialWaitMode.
enum SpecialWaitMode : std::uint8_t {
  kWaitCountDown = 0,
  kWaitForegroundChange = 1,
  kWaitCursorMoved = 2,
  kWaitAnyKey = 3,
};

// The caller's state, saved when a group calls another.
struct CallFrame {
  std::uint16_t returnEvent = 0;
  std::array<std::int16_t, kLoopLevels> loopCounters{};
  std::array<std::uint8_t, kLoopLevels> loopKinds{};
  std::array<std::uint8_t, kBranchLevels> branchTaken{};
};

// The visible cursor glide (real-cursor option).
struct GlideState {
  std::uint8_t steps = 0;  // glideSteps: steps left
  std::int16_t targetX = 0, targetY = 0;
  std::int16_t stepX = 0, stepY = 0;
  std::int16_t currentX = 0, currentY = 0;
};

struct RunState {
  std::uint8_t testRunActive = 0;
  std::uint8_t watchRunActive = 0;
  std::uint16_t currentEvent = 0;
  std::uint16_t waitedTicks = 0;
  std::int16_t tickCount = 0;   // ticks of the current minute, 0..599
  std::int32_t runMinutes = 0;  // whole minutes since the run started
  std::int8_t callDepth = 0;
  std::array<CallFrame, kMaxCallDepth> callStack{};
  std::array<std::int16_t, kMaxCallDepth> levelGroups{};
  std::array<std::int16_t, kLoopLevels> loopCounters{};
  std::array<std::uint8_t, kLoopLevels> loopKinds{};
  std::array<std::uint8_t, kBranchLevels> branchTaken{};
  std::int16_t loopLimitA = 0, loopLimitB = 0;
  std::array<Hwnd, kLoopWindowSlots> loopWindows{};
  std::uint16_t specialWaitTicks = 0;
  std::uint8_t specialWaitMode = 0;
  Hwnd specialWaitWindow = 0;  // foreground window remembered by a special wait
  Point specialWaitCursor;     // cursor position remembered by a special wait
  KeyPlayerState keys;         // the key player (KeyInput)
  GlideState glide;
  Hwnd foundWindow = 0;
};

}  // namespace qv
