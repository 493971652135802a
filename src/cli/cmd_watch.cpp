// quorva watch: the program in watch mode with one macro, against a simulated desktop on a
// simulated clock. Prints when each watch run starts and ends and why, between the acting
// calls of the runs, so a user sees which group would fire and when.
#include <cstdio>
#include <optional>
#include <string>

#include "cli/cli_util.h"
#include "cli/commands.h"
#include "cli/sim_setup.h"
#include "document/store.h"
#include "player/sim_run.h"
#include "watcher/sim_watch.h"

namespace qv::cli {
namespace {

constexpr const char* kUsage =
    "usage: quorva watch IN.qxd [--desktop D.json] [--max-ms T]\n"
    "Starts watch mode with the macro (each group may run when it is enabled) against a\n"
    "simulated desktop and prints, one line each: \"start MS GROUP\" when a watch run of group\n"
    "GROUP (1-based) starts, the acting calls of the run as the dry run prints them, and\n"
    "\"end MS REASON\" when the run ends. Watching stops at T milliseconds (default 60000) or\n"
    "when the emergency-stop key (F12) throws the program back into edit mode. Without\n"
    "--desktop the screen is 1024 x 768 with no windows; the desktop file's format is in the\n"
    "README under \"Dry run\". Nothing real is touched.\n";

struct Options {
  std::string input, desktop;
  std::uint64_t maxMs = 60000;
};

// Returns an empty message when the arguments are good.
std::string ParseArgs(const Args& args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--desktop") {
      if (!hasValue) return "--desktop takes a file name";
      o.desktop = args[++i];
    } else if (a == "--max-ms") {
      long long n = 0;
      if (!hasValue || !ParseInt(args[++i], 0, kMaxSimulatedMs, n))
        return "--max-ms takes a number of milliseconds";
      o.maxMs = static_cast<std::uint64_t>(n);
    } else if (!a.empty() && a[0] == '-') {
      return "unknown option " + a;
    } else if (o.input.empty()) {
      o.input = a;
    } else {
      return "only one macro file can be watched";
    }
  }
  if (o.input.empty()) return "a macro file is needed";
  return {};
}

}  // namespace

int CmdWatch(const Args& args) {
  // Help is looked for before parsing, so --help wins even beside arguments that would be refused.
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
  Options o;
  if (std::string error = ParseArgs(args, o); !error.empty()) {
    std::fprintf(stderr, "quorva watch: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }

  MacroDocument doc;
  SimDesktop desk;
  if (auto failed = OpenSimulation("watch", o.input, o.desktop, doc, desk)) return *failed;
  // Called on the opened document before the simulation is built, as DocumentFromJson also does
  // after building one.
  RunEnabledFromEnabled(doc);

  // No variable file is read here: the watch starts from a value-initialized block.
  VariableBlock vars{};
  WatchSimulation sim(desk, doc, vars);
  // The group index arrives 0-based and is printed 1-based.
  sim.onStart = [](std::uint64_t ms, int group) {
    std::printf("start %llu %d\n", static_cast<unsigned long long>(ms), group + 1);
  };
  sim.onEnd = [](std::uint64_t ms, RunEnd reason) {
    std::printf("end %llu %s\n", static_cast<unsigned long long>(ms), RunEndName(reason));
  };
  // Run returns the simulated millisecond at which watching stopped.
  const std::uint64_t stoppedAt = sim.Run(o.maxMs);
  // A run still active at the limit never reached onEnd, so its end line is printed here with the
  // reason max-ms.
  if (sim.player.state().watchRunActive)
    std::printf("end %llu max-ms\n", static_cast<unsigned long long>(stoppedAt));
  return kExitOk;
}

}  // namespace qv::cli
