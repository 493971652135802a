#include <cstdio>

#include "cli/commands.h"

namespace qv::cli {

int CmdRun(const Args&) {
  std::fprintf(stderr, "quorva: this command is not available yet\n");
  return kExitUsage;
}

}  // namespace qv::cli
