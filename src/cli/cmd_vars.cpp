/*
 * Prints the variable backup file named by the one positional argument as JSON on stdout; a file
 * ReadVariableFile refuses ends in Refuse with its exit code.
 */
#include "cli/cli_util.h"
#include "document/variable_file.h"

namespace qv::cli {

namespace {
constexpr Usage kUsage{"vars",
                       "usage: quorva vars FILE.sdf\n"
                       "Prints a variable backup file as JSON: the 40 numbers, texts, points and\n"
                       "windows (entries 0..39, shown to the user as 1..40).\n"};
}

int CmdVars(const Args& args) {
  auto a = ParseArgs(args, kUsage, {}, 1, 1);
  if (!a) return kExitUsage;
  if (a->help) return PrintHelp(kUsage), kExitOk;
  VariableBlock vars;
  FileResult r = ReadVariableFile(a->positional[0], vars);
  if (!r.ok()) return Refuse(a->positional[0], r);
  PrintJson(VariablesToJson(vars));
  return kExitOk;
}

}  // namespace qv::cli
