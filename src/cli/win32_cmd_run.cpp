// quorva run IN.qxd --group N [--real-cursor 0|1] [--stop-key CODE] [--trace [--lines]]: runs one
// group of a macro file on the real desktop, as the standalone player runs its group file (its
// window and stop button, its stop key; a group call only advances), and prints one line when
// the run ends; with --trace, first the dry run's line for every acting call as it is made.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/commands.h"
#include "document/macro_file.h"
#include "document/run_buffer.h"
#include "platform/cp932.h"
#include "platform/tracing_platform.h"
#include "player/sim_run.h"
#include "player_app/standalone_run.h"
// The declarations above come first.
#include "platform/win32_windows.h"

namespace qv::cli {
namespace {

constexpr const char* kUsage =
    "usage: quorva run IN.qxd --group N [--real-cursor 0|1] [--stop-key CODE] [--trace [--lines]]\n"
    "  runs group N (1-based) on the desktop until it ends, EndOperation, the stop key\n"
    "  (a shortcut code, modifier x 1000 + virtual key; default 123 = F12, 0 none) or the\n"
    "  stop button; --real-cursor 1 (default) glides the visible cursor to mouse targets;\n"
    "  --trace prints each acting call as it is made, as dry-run prints it, with the\n"
    "  milliseconds since the start, and last \"end MS REASON\"; --lines adds the group and\n"
    "  line of the event that made the call (\"G:L\") first\n";

// The arguments as the code-page-932 bytes of what the user typed: the wide command line
// keeps characters that the console's code page cannot hold.
Args ArgumentsAsSjis(const Args& args) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Args out = args;
  if (argv && argc == static_cast<int>(args.size()) + 2)
    for (std::size_t i = 0; i < args.size(); ++i) out[i] = SjisFromWide(argv[i + 2]);
  if (argv) LocalFree(argv);
  return out;
}

bool ParseInt(const std::string& s, long lo, long hi, long* out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

const char* ReasonText(RunEnd reason) {
  switch (reason) {
    case RunEnd::EndOfGroup:
      return "the last event was done";
    case RunEnd::EndOperation:
      return "EndOperation";
    case RunEnd::StopKey:
      return "the stop key was pressed";
    case RunEnd::Restored:
      return "the stop button was pressed";
    default:
      return "stopped";
  }
}

}  // namespace

int CmdRun(const Args& rawArgs) {
  Args args = ArgumentsAsSjis(rawArgs);
  std::string input;
  long group = 0, realCursor = 1, stopKey = 123;
  bool trace = false, lines = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    } else if (a == "--group" && hasValue) {
      if (!ParseInt(args[++i], 1, kMaxGroups, &group))
        return std::fputs(kUsage, stderr), kExitUsage;
    } else if (a == "--real-cursor" && hasValue) {
      if (!ParseInt(args[++i], 0, 1, &realCursor)) return std::fputs(kUsage, stderr), kExitUsage;
    } else if (a == "--stop-key" && hasValue) {
      if (!ParseInt(args[++i], 0, 7255, &stopKey) || stopKey % 1000 > 255)
        return std::fputs(kUsage, stderr), kExitUsage;
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--lines") {
      lines = true;
    } else if (input.empty() && !a.starts_with("--")) {
      input = a;
    } else {
      std::fputs(kUsage, stderr);
      return kExitUsage;
    }
  }
  if (input.empty() || group == 0 || (lines && !trace)) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }

  Win32Platform os;
  if (!os.FileExists(input)) {
    std::fprintf(stderr, "quorva run: %s: no such file\n", Cp932ToUtf8(input).c_str());
    return kExitRefused;
  }
  MacroDocument doc;
  FileResult opened = FileSaveOpen(doc, 0, input);
  if (!opened.ok()) {
    std::fprintf(stderr, "quorva run: %s\n", Cp932ToUtf8(opened.message).c_str());
    return kExitRefused;
  }
  if (group > doc.groupCount()) {
    std::fprintf(stderr, "quorva run: the file has %d groups, there is no group %ld\n",
                 doc.groupCount(), group);
    return kExitUsage;
  }
  RunBuffer run;
  FillRunBuffer(doc, static_cast<int>(group - 1), run);

  VariableBlock vars{};
  StandaloneRunOptions options;
  options.showWindow = true;
  options.realCursor = realCursor == 1;
  options.stopKey = static_cast<std::int32_t>(stopKey);
  options.group = static_cast<int>(group - 1);
  // The trace's time counts from the run's start, as the dry run's does.
  ULONGLONG start = GetTickCount64();
  options.onStart = [&start] { start = GetTickCount64(); };
  const auto sinceStart = [&start] { return static_cast<std::uint64_t>(GetTickCount64() - start); };
  TracingPlatform tracing(os, sinceStart, [lines](const TraceRecord& r) {
    std::printf("%s\n", FormatTraceLine(r, lines).c_str());
    std::fflush(stdout);
  });
  if (trace) options.engine = &tracing;
  RunEnd reason = run.eventCount == 0 ? RunEnd::EndOfGroup : RunStandalone(os, run, vars, options);
  if (trace) {
    std::printf("end %llu %s\n", static_cast<unsigned long long>(sinceStart()), RunEndName(reason));
    std::fflush(stdout);
    return kExitOk;
  }
  std::printf("quorva run: group %ld ended after %.1f s: %s\n", group,
              static_cast<double>(GetTickCount64() - start) / 1000.0, ReasonText(reason));
  std::fflush(stdout);
  return kExitOk;
}

}  // namespace qv::cli
