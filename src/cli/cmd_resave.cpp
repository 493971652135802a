#include <cstdio>

#include "cli/commands.h"

namespace qv::cli {

int CmdResave(const Args&) {
  std::fprintf(stderr, "quorva: this command is not available yet\n");
  return kExitUsage;
}

}  // namespace qv::cli
