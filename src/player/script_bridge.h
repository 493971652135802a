// The engine's uses of the variable store, text expansion and key scripts, in one place.
#pragma once

#include <cstdint>
#include <string>

#include "document/model.h"
#include "platform/platform.h"
#include "player/run_state.h"

namespace qv {

// GetIntDat: selector 0/1 screen x/y of point entry `entry`, 2 the window of window entry
// `entry` (0 when none). Entries outside 0..39 give 0.
std::int32_t EngineGetIntDat(Platform& os, const VariableBlock& vars, int selector, int entry);
// A Data event's operation on the store. Returns the variable type and entry it changed
// (type -1 when nothing changed).
struct DataChange {
  int type = -1, entry = 0;
};
DataChange EnginePerformData(Platform& os, VariableBlock& vars, const EventParam& p);
// The variable expansion of file paths.
std::string EnginePlusTextEx(const VariableBlock& vars, std::string_view text);
// The text-input expansion (dates, times, variables; at most 250 characters).
std::string EngineExpandTextInput(Platform& os, const VariableBlock& vars, std::string_view text);
// Text capture at a point and from a browser.
std::string EngineGetContText(Platform& os, Point p);
std::string EngineGetBrowserURL(Platform& os, const std::string& service);
// One key-player step and one hold step; true when the KeyInput event is finished.
bool EngineKeyPlayerStep(Platform& os, KeyPlayerRunState& keys, const Event& e);
bool EngineKeyHoldStep(Platform& os, KeyPlayerRunState& keys, const Event& e);
// The key-state test of a branch key condition; `firstElementOnly` is the standalone
// player's form (only the first element, failing when its key code is 0).
bool EngineAllKeysDown(Platform& os, std::string_view script, bool firstElementOnly);

}  // namespace qv
