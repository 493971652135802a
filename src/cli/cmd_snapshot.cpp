// quorva snapshot: writes the real desktop as a desktop file, the shape dry-run --desktop reads,
// so that a dry run sees the desktop as it is now.
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "cli/cli_util.h"
#include "cli/commands.h"
#include "cli/snapshot_command.h"
#include "document/file_access.h"

namespace qv::cli {
namespace {

constexpr const char* kUsage =
    "usage: quorva snapshot [-o D.json] [--for IN.qxd --group N] [--pixels L,T,R,B]...\n"
    "Writes the desktop as it is now as a desktop file (the README's \"Dry run\" format) on\n"
    "stdout or to D.json: the screen, the cursor, the clipboard, the local time, every window\n"
    "in Z order with the children of the visible ones, the foreground and the focus.\n"
    "--pixels adds the screen's pixels in a rectangle (right and bottom excluded); --for adds\n"
    "what group N of IN.qxd reads: the squares its colour searches scan (the whole screen for\n"
    "one centred at the cursor or a variable) and the files and folders its file events name.\n";

// Reads exactly four comma-separated numbers in -32768..32767; the fourth runs to the end of the
// text, so "1,2,3,4,5" hands "4,5" to ParseInt and fails. For "10,20,30,40" the rectangle is kept,
// while "30,20,10,40" is refused because left must be below right.
bool ParseRect(const std::string& text, Rect& out) {
  long long v[4] = {};
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
    if (comma == std::string::npos) return false;
    if (!ParseInt(text.substr(from, comma - from), -32768, 32767, v[i])) return false;
    from = comma + 1;
  }
  out = Rect{static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]),
             static_cast<std::int32_t>(v[2]), static_cast<std::int32_t>(v[3])};
  return out.left < out.right && out.top < out.bottom;
}

}  // namespace

// Builds a SnapshotRequest from the arguments, hands it to `take` and writes the JSON text take
// returns, to stdout or the -o file.
int RunSnapshot(const Args& args, const SnapshotTaker& take) {
  std::string output, macro;
  long long group = 0;
  SnapshotRequest request;
  // Prints the problem and the whole usage on stderr and returns the usage exit code.
  const auto usage = [](const std::string& what) {
    std::fprintf(stderr, "quorva snapshot: %s\n%s", what.c_str(), kUsage);
    return kExitUsage;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
    // An option given as the last argument has no value and falls through to the unknown-argument
    // branch.
    const bool hasValue = i + 1 < args.size();
    if (a == "-o" && hasValue) {
      output = args[++i];
    } else if (a == "--for" && hasValue) {
      macro = args[++i];
    } else if (a == "--group" && hasValue) {
      if (!ParseInt(args[++i], 1, kMaxGroups, group))
        return usage("--group takes a group number from 1 to 100");
    } else if (a == "--pixels" && hasValue) {
      Rect r;
      if (!ParseRect(args[++i], r))
        return usage("--pixels takes LEFT,TOP,RIGHT,BOTTOM with LEFT < RIGHT and TOP < BOTTOM");
      request.pixelAreas.push_back(r);
    } else {
      return usage("unknown argument " + a);
    }
  }
  // --for without --group, or --group without --for, is refused: group stays 0 only when --group
  // was absent.
  if (macro.empty() != (group == 0)) return usage("--for and --group go together");
  if (!macro.empty()) {
    MacroDocument doc;
    // An open that fails returns its own exit code.
    if (auto failed = OpenMacroFile(macro, doc)) return *failed;
    if (group > doc.groupCount())
      return usage("the file has " + std::to_string(doc.groupCount()) +
                   " group(s); there is no group " + std::to_string(group));
    // The group number is 1-based on the command line and 0-based for SnapshotRequestForGroup.
    SnapshotRequest forGroup = SnapshotRequestForGroup(doc, static_cast<int>(group - 1));
    // The group's areas are appended after any --pixels areas, while wholeScreen and paths come
    // from the group request alone.
    request.pixelAreas.insert(request.pixelAreas.end(), forGroup.pixelAreas.begin(),
                              forGroup.pixelAreas.end());
    request.wholeScreen = forGroup.wholeScreen;
    request.paths = std::move(forGroup.paths);
  }
  const std::string json = take(request);
  if (output.empty()) {
    std::fwrite(json.data(), 1, json.size(), stdout);
    return kExitOk;
  }
  // The JSON text is written byte for byte; ReplaceFileContents takes it as a span of unsigned
  // bytes.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
  if (!ReplaceFileContents(output, std::span<const std::uint8_t>(bytes, json.size()))) {
    std::fprintf(stderr, "quorva snapshot: cannot write %s\n", output.c_str());
    return kExitRefused;
  }
  return kExitOk;
}

}  // namespace qv::cli
