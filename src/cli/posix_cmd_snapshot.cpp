// quorva snapshot, outside Windows: there is no Windows desktop to read.
#include <cstdio>

#include "cli/commands.h"

namespace qv::cli {

int CmdSnapshot(const Args&) {
  std::fprintf(stderr,
               "quorva snapshot: reads the Windows desktop and is only available in quorva.exe "
               "on Windows (or under Wine); here, write a desktop file by hand (README, "
               "\"Dry run\")\n");
  return kExitUsage;
}

}  // namespace qv::cli
