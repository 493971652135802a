// quorva: the command-line tool for macro files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "cli/commands.h"

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(
      out, "usage: quorva COMMAND [ARGS...]   (quorva COMMAND --help for details)\n\ncommands:\n");
  for (const auto& c : qv::cli::Commands()) std::fprintf(out, "  %-13s %s\n", c.name, c.summary);
}

const char* g_command = "";

// Any allocation that fails, wherever it is (also while a large input is being let go, where
// an exception could not pass), ends the command with a message. Nothing is half-written: a
// save replaces its file only once the new one is complete.
[[noreturn]] void OutOfMemory() {
  std::fflush(stdout);
  std::fputs("quorva ", stderr);
  std::fputs(g_command, stderr);
  std::fputs(": not enough memory for this input\n", stderr);
  std::fflush(stderr);
  std::_Exit(qv::cli::kExitRefused);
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
    if (name != c.name) continue;
    // Input that needs more memory than there is (a hostile file within every limit, a small
    // ulimit) ends with a message, not an abort.
    g_command = c.name;
    std::set_new_handler(OutOfMemory);
    try {
      return c.run(qv::cli::Args(argv + 2, argv + argc));
    } catch (const std::bad_alloc&) {  // a size no allocation can have
      OutOfMemory();
    }
  }
  std::fprintf(stderr, "quorva: unknown command '%s'\n", name.c_str());
  PrintUsage(stderr);
  return qv::cli::kExitUsage;
}
