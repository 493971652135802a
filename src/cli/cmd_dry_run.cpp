// quorva dry-run: runs one group as a test run against a simulated desktop and prints every
// acting call with its time.
#include <cstdio>
#include <optional>
#include <string>

#include "cli/cli_util.h"
#include "cli/commands.h"
#include "cli/sim_setup.h"
#include "document/run_buffer.h"
#include "player/player.h"
#include "player/sim_run.h"

namespace qv::cli {
namespace {

constexpr const char* kUsage =
    "usage: quorva dry-run IN.qxd --group N [--real-cursor 0|1] [--desktop D.json] [--max-ms T]\n"
    "Runs group N (1-based) as a test run against a simulated desktop and prints one line per\n"
    "acting call: the time in milliseconds, the call's name and its arguments. The last line\n"
    "is \"end MS REASON\". Without --desktop the screen is 1024 x 768 with no windows. The\n"
    "desktop file's format is in the README under \"Dry run\". Nothing real is touched.\n";

struct Options {
  std::string input, desktop;
  int group = 0;
  bool realCursor = false;
  std::uint64_t maxMs = 600000;
};

// Returns an empty message when the arguments are good.
std::string ParseArgs(const Args& args, Options& o) {
  bool haveGroup = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--group") {
      auto v = value();
      long long n = 0;
      if (!v || !ParseInt(*v, 1, kMaxGroups, n))
        return "--group takes a group number from 1 to 100";
      o.group = static_cast<int>(n);
      haveGroup = true;
    } else if (a == "--real-cursor") {
      auto v = value();
      if (!v || (*v != "0" && *v != "1")) return "--real-cursor takes 0 or 1";
      o.realCursor = *v == "1";
    } else if (a == "--desktop") {
      auto v = value();
      if (!v) return "--desktop takes a file name";
      o.desktop = *v;
    } else if (a == "--max-ms") {
      auto v = value();
      long long n = 0;
      if (!v || !ParseInt(*v, 0, kMaxSimulatedMs, n))
        return "--max-ms takes a number of milliseconds";
      o.maxMs = static_cast<std::uint64_t>(n);
    } else if (!a.empty() && a[0] == '-') {
      return "unknown option " + a;
    } else if (o.input.empty()) {
      o.input = a;
    } else {
      return "only one macro file can be run";
    }
  }
  if (o.input.empty()) return "a macro file is needed";
  if (!haveGroup) return "--group N is needed";
  return {};
}

}  // namespace

int CmdDryRun(const Args& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
  Options o;
  if (std::string error = ParseArgs(args, o); !error.empty()) {
    std::fprintf(stderr, "quorva dry-run: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }

  MacroDocument doc;
  SimDesktop desk;
  if (auto failed = OpenSimulation("dry-run", o.input, o.desktop, doc, desk)) return *failed;
  if (o.group > doc.groupCount()) {
    std::fprintf(stderr, "quorva dry-run: the file has %d group(s); there is no group %d\n",
                 doc.groupCount(), o.group);
    return kExitUsage;
  }

  SimRunHost host;
  host.UseDocument(doc);

  VariableBlock vars{};
  Player player(desk, host, vars);
  player.options.realCursor = o.realCursor;
  player.TestRunStart(o.group - 1, 0);
  std::uint64_t endMs = 0;
  const char* reason = "end-of-group";  // a group without events does not start
  if (player.running()) {
    endMs = RunOnSimulatedClock(player, desk, host, o.maxMs);
    reason = player.running() ? "max-ms" : RunEndName(host.ended.value_or(RunEnd::EndOfGroup));
  }
  std::printf("end %llu %s\n", static_cast<unsigned long long>(endMs), reason);
  return kExitOk;
}

}  // namespace qv::cli
