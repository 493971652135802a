// quorva: the command-line tool for macro files.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/commands.h"

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(
      out, "usage: quorva COMMAND [ARGS...]   (quorva COMMAND --help for details)\n\ncommands:\n");
  for (const auto& c : qv::cli::Commands()) std::fprintf(out, "  %-13s %s\n", c.name, c.summary);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return qv::cli::kExitUsage;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(stdout);
    return qv::cli::kExitOk;
  }
  for (const auto& c : qv::cli::Commands()) {
    if (name == c.name) return c.run(qv::cli::Args(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "quorva: unknown command '%s'\n", name.c_str());
  PrintUsage(stderr);
  return qv::cli::kExitUsage;
}
