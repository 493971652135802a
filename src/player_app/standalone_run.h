// One run of one group on the real desktop, as the standalone player performs it: the player
// engine in its standalone mode on the player's window "操作中" with its two timers, until the
// group ends, EndOperation, the stop key or the stop button. Plaxorun.exe and `quorva run`
// both run groups through this.
#pragma once

#include <cstdint>
#include <functional>

#include "document/model.h"
#include "document/run_buffer.h"
#include "platform/win32_platform.h"
#include "player/run_host.h"
#include "player/standalone_window.h"

namespace qv {

struct StandaloneRunOptions {
  bool showWindow = true;    // the player window with its stop button
  std::int32_t stopKey = 0;  // shortcut code; 0 never stops
  bool realCursor = false;   // the visible cursor glide
  // The platform the engine acts through (a tracing wrapper around `os`); `os` when null.
  Platform* engine = nullptr;
  int group = -1;                 // the group's number in its macro file (0-based), for the trace
  std::function<void()> onStart;  // told just before the run's first event is due
};

// Runs `run` from its first event until it ends and returns why it ended. Pumps this
// thread's messages meanwhile; `vars` is the variable store the run reads and writes.
RunEnd RunStandalone(Win32Platform& os, const RunBuffer& run, VariableBlock& vars,
                     const StandaloneRunOptions& options);

}  // namespace qv
