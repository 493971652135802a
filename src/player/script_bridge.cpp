/*
 * Checks whether a key condition's keys are held, either every element through AllKeysDown or only
 * the first element's key.
 */
#include "player/script_bridge.h"

#include "script/key_player.h"

namespace qv {

bool EngineAllKeysDown(Platform& os, std::string_view script, bool firstElementOnly) {
  if (!firstElementOnly) return AllKeysDown(os, script);
  if (script.empty()) return false;
  KeyElement first = ReadKeyElement(os, script, 0, false, false);
  // Only the low byte of the first element's code is tested, and a code of 0 fails without reading
  // the key state.
  return first.code != 0 && (os.GetAsyncKeyState(first.code & 0xFF) & 0x8000) != 0;
}

}  // namespace qv
