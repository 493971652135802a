/*
 * Writes one group of a macro file as a group file for the standalone player. The group number, a
 * stop key and two 0/1 switches are checked as arguments first, with defaults of stop key 123,
 * cursor on and stop window on. Then the file is opened and the group checked against its count.
 * The 1-based number becomes the 0-based index that ExportGroupFile takes. Argument errors exit
 * with kExitUsage; a refused file, a missing group or a failed write exits with kExitRefused.
 */
#include "cli/cli_util.h"
#include "document/group_export.h"

namespace qv::cli {

namespace {
constexpr Usage kUsage{
    "export-group",
    "usage: quorva export-group IN.qxd --group N -o OUT.qgd [--stop-key CODE]\n"
    "                           [--real-cursor 0|1] [--stop-window 0|1]\n"
    "Writes group N (1 = the first group) as a group file for the standalone player.\n"
    "  --stop-key CODE     stop key as modifier x 1000 + virtual key (default 123, F12;\n"
    "                      0 none)\n"
    "  --real-cursor 0|1   glide the visible cursor (default 1)\n"
    "  --stop-window 0|1   show the stop-button window (default 1)\n"};
}

int CmdExportGroup(const Args& args) {
  auto a = ParseArgs(args, kUsage,
                     {"group", "o", "output", "stop-key", "real-cursor", "stop-window"}, 1, 1);
  if (!a) return kExitUsage;
  if (a->help) return PrintHelp(kUsage), kExitOk;
  const std::string out = a->get("o", a->get("output"));
  if (out.empty()) return UsageError(kUsage, "missing -o OUT.qgd");
  long long group = 0, stop_key = 123, real_cursor = 1, stop_window = 1;
  if (!a->has("group")) return UsageError(kUsage, "missing --group N");
  if (!ParseInt(a->get("group"), 1, 100, group))
    return UsageError(kUsage, "--group must be a number 1..100");
  // 7255 is the largest code with a modifier digit up to 7 and a key up to 255. The remainder test
  // also refuses codes such as 1300, whose key part exceeds 255.
  if (a->has("stop-key") &&
      (!ParseInt(a->get("stop-key"), 0, 7255, stop_key) || stop_key % 1000 > 255))
    return UsageError(kUsage, "--stop-key must be a shortcut code 0..7255");
  if (a->has("real-cursor") && !ParseInt(a->get("real-cursor"), 0, 1, real_cursor))
    return UsageError(kUsage, "--real-cursor must be 0 or 1");
  if (a->has("stop-window") && !ParseInt(a->get("stop-window"), 0, 1, stop_window))
    return UsageError(kUsage, "--stop-window must be 0 or 1");

  MacroDocument doc;
  if (!OpenMacroFile(a->positional[0], doc)) return kExitRefused;
  // Parsing only capped the group at 100, so the real count is checked once the file is open; a
  // missing group here is a refusal, not a usage error.
  if (group > doc.groupCount()) {
    std::fprintf(stderr, "quorva: %s: there is no group %lld (the file has %d)\n",
                 a->positional[0].c_str(), group, doc.groupCount());
    return kExitRefused;
  }
  GroupFileOptions options;
  options.stopKey = static_cast<std::int32_t>(stop_key);
  options.realCursor = real_cursor != 0;
  options.stopWindow = stop_window != 0;
  FileResult r = ExportGroupFile(doc, static_cast<int>(group - 1), options, out);
  return r.ok() ? kExitOk : Refuse(out, r);
}

}  // namespace qv::cli
