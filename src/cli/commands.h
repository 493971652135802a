// The quorva commands. Each lives in its own cmd_*.cpp; main.cpp dispatches by name.
// Exit codes: 0 success, 1 a file was refused (message on stderr, UTF-8), 2 usage error.
#pragma once

#include <string>
#include <vector>

namespace qv::cli {

using Args = std::vector<std::string>;  // the arguments after the command's name

struct Command {
  const char* name;
  const char* summary;
  int (*run)(const Args& args);
};

// The command table, in the order --help lists it.
const std::vector<Command>& Commands();

int CmdNew(const Args& args);
int CmdDump(const Args& args);
int CmdBuild(const Args& args);
int CmdResave(const Args& args);
int CmdExportGroup(const Args& args);
int CmdCheck(const Args& args);
int CmdVars(const Args& args);
int CmdDescribe(const Args& args);
int CmdDryRun(const Args& args);
int CmdRun(const Args& args);
int CmdSnapshot(const Args& args);
int CmdWatch(const Args& args);
int CmdEdit(const Args& args);
int CmdPanel(const Args& args);
int CmdLint(const Args& args);

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

}  // namespace qv::cli
