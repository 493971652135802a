// quorva dry-run: runs one group as a test run (or, with --as-player, as the standalone player
// runs it) against a simulated desktop and prints every acting call with its time.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/cli_util.h"
#include "cli/commands.h"
#include "cli/sim_setup.h"
#include "document/run_buffer.h"
#include "platform/cp932.h"
#include "player/player.h"
#include "player/sim_run.h"
#include "player/standalone_window.h"
#include "script/presets.h"

namespace qv::cli {
namespace {

constexpr const char* kUsage =
    "usage: quorva dry-run IN.qxd --group N [--real-cursor 0|1] [--desktop D.json] [--max-ms T]\n"
    "                      [--lines] [--as-player [--stop-key CODE] [--stop-window 0|1]]\n"
    "                      [--preset P]...\n"
    "Runs group N (1-based) as a test run against a simulated desktop and prints one line per\n"
    "acting call: the time in milliseconds, the call's name and its arguments. The last line\n"
    "is \"end MS REASON\". Without --desktop the screen is 1024 x 768 with no windows. The\n"
    "desktop file's format is in the README under \"Dry run\". Nothing real is touched.\n"
    "--lines puts the group and line of the event that made each call first (\"G:L\").\n"
    "--as-player runs the group as the standalone player does with a group file of the same\n"
    "options: GroupCall only goes on, one stop key (a shortcut code, default 123 = F12, 0 none)\n"
    "and, unless --stop-window 0, the player's window at the bottom right of the screen.\n"
    "--preset fills the variable store before the run as a command-line preset of the player\n"
    "and the editor does (N1-5, S2-text, P3-100,200, Wb4-Class; UTF-8); give it once per\n"
    "preset. A preset that does not fit a form is refused.\n";

// maxMs defaults to 600000, which is ten minutes of simulated time. stopKey defaults to 123, the
// F12 shortcut code named in the usage.
struct Options {
  std::string input, desktop;
  int group = 0;
  bool realCursor = false;
  bool lines = false;
  std::uint64_t maxMs = 600000;
  bool asPlayer = false, stopWindow = true;
  std::int32_t stopKey = 123;
  bool playerOptionGiven = false;    // --stop-key or --stop-window
  std::vector<std::string> presets;  // code page 932
};

// Returns an empty message when the arguments are good.
std::string ParseArgs(const Args& args, Options& o) {
  bool haveGroup = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // value() takes the next argument by advancing i, so the outer loop skips it. At the end of
    // the list it gives nullopt, and the option returns its own error message.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--group") {
      auto v = value();
      long long n = 0;
      // ParseInt refuses anything that is not a number in 1..kMaxGroups. Whether the document has
      // that many groups is checked only after it is opened.
      if (!v || !ParseInt(*v, 1, kMaxGroups, n))
        return "--group takes a group number from 1 to 100";
      o.group = static_cast<int>(n);
      haveGroup = true;
    } else if (a == "--real-cursor") {
      auto v = value();
      if (!v || (*v != "0" && *v != "1")) return "--real-cursor takes 0 or 1";
      o.realCursor = *v == "1";
    } else if (a == "--lines") {
      o.lines = true;
    } else if (a == "--as-player") {
      o.asPlayer = true;
    } else if (a == "--stop-key") {
      auto v = value();
      long long n = 0;
      // A shortcut code is modifier x 1000 + virtual key, so its last three digits must not exceed
      // 255. For example, 2065 (modifier 2, key 65) passes and 1300 fails; 0 means no stop key.
      if (!v || !ParseInt(*v, 0, 7999, n) || n % 1000 > 255)
        return "--stop-key takes a shortcut code (modifier x 1000 + virtual key)";
      o.stopKey = static_cast<std::int32_t>(n);
      o.playerOptionGiven = true;
    } else if (a == "--stop-window") {
      auto v = value();
      if (!v || (*v != "0" && *v != "1")) return "--stop-window takes 0 or 1";
      o.stopWindow = *v == "1";
      o.playerOptionGiven = true;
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
    } else if (a == "--preset") {
      auto v = value();
      if (!v) return "--preset takes a preset such as N1-5";
      o.presets.push_back(*v);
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
  // Options that only the player uses are refused without --as-player rather than ignored.
  if (o.playerOptionGiven && !o.asPlayer) return "--stop-key and --stop-window need --as-player";
  return {};
}

// The player's window with its stop button: on top, one of the program's own windows, shown
// without taking the foreground.
void ShowPlayerWindow(SimDesktop& desk) {
  // The player window takes the desktop's size for its rectangle and the current thread as its
  // owner.
  SimWindow w;
  w.title = Sjis(kPlayerWindowTitleUtf8);
  w.className = kPlayerWindowClass;
  w.rect = PlayerWindowRect(desk.screenWidth, desk.screenHeight);
  w.own = true;
  w.thread = desk.currentThread;
  desk.AddWindow(w);
  // std::rotate moves the last window, the one just added, to the front of desk.windows and shifts
  // the rest back by one. WindowsChanged is then told of the new order.
  std::rotate(desk.windows.begin(), desk.windows.end() - 1, desk.windows.end());
  desk.WindowsChanged();
}

}  // namespace

int CmdDryRun(const Args& args) {
  // --help is looked for before parsing so that it works even when the other arguments are bad.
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
  // OpenSimulation gives an exit code only on failure; on success doc and desk are filled.
  if (auto failed = OpenSimulation("dry-run", o.input, o.desktop, doc, desk)) return *failed;
  if (o.lines) {
    // With --lines the plain trace callback is cleared, and every trace record is printed through
    // FormatTraceLine with true passed.
    desk.onTrace = nullptr;
    desk.onTraceRecord = [](const TraceRecord& r) {
      std::printf("%s\n", FormatTraceLine(r, true).c_str());
    };
  }
  // This check can only run after opening, since the document holds the group count. It exits 2,
  // like the other argument errors.
  if (o.group > doc.groupCount()) {
    std::fprintf(stderr, "quorva dry-run: the file has %d group(s); there is no group %d\n",
                 doc.groupCount(), o.group);
    return kExitUsage;
  }

  SimRunHost host;
  host.UseDocument(doc);

  // The variable store starts zeroed. Presets are applied in command-line order, each converted
  // from UTF-8 to code page 932 first.
  VariableBlock vars{};
  for (const std::string& p : o.presets) {
    if (!ApplyPreset(vars, Utf8ToCp932(p))) {
      std::fprintf(stderr, "quorva dry-run: --preset %s is not a variable preset\n%s", p.c_str(),
                   kUsage);
      return kExitUsage;
    }
  }
  Player player(desk, host, vars);
  player.options.realCursor = o.realCursor;
  // Standalone mode turns the emergency stop key off and may add the player window. It loads the
  // group into a RunBuffer through the host and starts from that buffer, whereas the test run
  // starts from the group index alone.
  if (o.asPlayer) {
    player.options.standalone = true;
    player.options.stopKey = o.stopKey;
    player.options.emergencyStopKey = 0;
    if (o.stopWindow) ShowPlayerWindow(desk);
    RunBuffer run;
    host.LoadGroup(o.group - 1, run);
    player.StartStandalone(run, o.group - 1);
  } else {
    player.StartTestRun(o.group - 1);
  }
  std::uint64_t endMs = 0;
  // endMs stays 0 and reason stays "end-of-group" when neither start left the player running.
  const char* reason = "end-of-group";  // a group without events does not start
  if (player.running()) {
    endMs = RunOnSimulatedClock(player, desk, host, o.maxMs);
    // If the player is still running after the clock loop, the time limit stopped it. Otherwise
    // host.ended names the reason, and EndOfGroup is used when no reason was recorded.
    reason = player.running() ? "max-ms" : RunEndName(host.ended.value_or(RunEnd::EndOfGroup));
  }
  std::printf("end %llu %s\n", static_cast<unsigned long long>(endMs), reason);
  // The exit code is 0 however the run ended; the reason appears only in the last printed line.
  return kExitOk;
}

}  // namespace qv::cli
