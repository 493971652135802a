// Until the variable store, text expansion and key-script functions are available, the
// engine sees an empty store and scripts that finish at once.
#include "player/script_bridge.h"

namespace qv {

std::int32_t EngineGetIntDat(Platform&, const VariableBlock&, int, int) {
  return 0;
}
DataChange EnginePerformData(Platform&, VariableBlock&, const EventParam&) {
  return {};
}
std::string EnginePlusTextEx(const VariableBlock&, std::string_view text) {
  return std::string(text);
}
std::string EngineExpandTextInput(Platform&, const VariableBlock&, std::string_view text) {
  return std::string(text.substr(0, 250));
}
std::string EngineGetContText(Platform&, Point) {
  return {};
}
std::string EngineGetBrowserURL(Platform&, const std::string&) {
  return {};
}
bool EngineKeyPlayerStep(Platform&, KeyPlayerRunState&, const Event&) {
  return true;
}
bool EngineKeyHoldStep(Platform&, KeyPlayerRunState& keys, const Event&) {
  keys.holdTicks = 0;
  return true;
}
bool EngineAllKeysDown(Platform&, std::string_view, bool) {
  return false;
}

}  // namespace qv
