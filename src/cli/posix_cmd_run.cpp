// quorva run, outside Windows: a real run needs the Windows desktop.
#include <cstdio>

#include "cli/commands.h"

namespace qv::cli {

int CmdRun(const Args&) {
  std::fprintf(stderr,
               "quorva run: runs a group on the Windows desktop and is only available in "
               "quorva.exe on Windows "
               "(or under Wine: scripts/run.sh shows one); try 'quorva dry-run' here\n");
  return kExitUsage;
}

}  // namespace qv::cli
