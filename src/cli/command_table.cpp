/*
 * Keeps each quorva command's name, one-line summary and handler in one function-local static
 * table, built on the first call and returned by reference after that.
 */
#include "cli/commands.h"

namespace qv::cli {

const std::vector<Command>& Commands() {
  // Each handler takes the arguments after the command name and returns one of the kExit codes.
  static const std::vector<Command> table = {
      {"new", "save a new document of one group", CmdNew},
      {"dump", "print a macro file as JSON", CmdDump},
      {"build", "build a macro file from JSON", CmdBuild},
      {"resave", "open a macro file and save it again", CmdResave},
      {"export-group", "write one group as a group file for the standalone player", CmdExportGroup},
      {"check", "exit 0 when a .qxd, .qgd or .sdf file opens", CmdCheck},
      {"vars", "print a variable backup file as JSON", CmdVars},
      {"describe", "print a group's event lines and sentences", CmdDescribe},
      {"dry-run", "run a group against a simulated desktop and print what it would do", CmdDryRun},
      {"run", "run a group for real, as the standalone player does", CmdRun},
      {"snapshot", "write the desktop as it is now as a desktop file for dry-run", CmdSnapshot},
      {"watch", "simulate watch mode against a simulated desktop", CmdWatch},
      {"edit", "apply editor operations to a macro and save it", CmdEdit},
      {"panel", "print the edit panel of a group, an event or a variable", CmdPanel},
      {"lint", "list the mistakes a macro holds that are certain from the file", CmdLint},
  };
  return table;
}

}  // namespace qv::cli
