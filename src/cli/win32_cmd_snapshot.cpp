/*
 * Runs quorva snapshot on Windows with the real desktop snapshot taker.
 */
#include "cli/commands.h"
#include "cli/snapshot_command.h"
#include "desktop_file/desktop_snapshot.h"

namespace qv::cli {

int CmdSnapshot(const Args& args) {
  return RunSnapshot(args, TakeDesktopSnapshot);
}

}  // namespace qv::cli
