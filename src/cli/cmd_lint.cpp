// quorva lint: the mistakes a macro holds that are certain from the file alone.
#include <algorithm>
#include <cstdio>

#include "cli/cli_util.h"
#include "editor/lint.h"

namespace qv::cli {

namespace {
constexpr Usage kUsage{
    "lint",
    "usage: quorva lint IN.qxd [--group N] [--json]\n"
    "Prints one line per finding, in group and line order:\n"
    "  G:LINE TAB LEVEL TAB CODE TAB MESSAGE\n"
    "G and LINE from 1 (LINE 0: the group's own conditions), LEVEL error or warning,\n"
    "CODE a stable name, MESSAGE in Japanese (UTF-8). --group N: only group N's findings;\n"
    "--json: the same as a JSON object {\"findings\": [...]}.\n"
    "Exit 0 no findings, 1 the file is refused, 2 usage error, 3 findings printed.\n"};
constexpr int kExitFindings = 3;
}  // namespace

int CmdLint(const Args& args) {
  Args rest;
  bool json = false;
  // ParseArgs treats listed options as taking a value and any other dash argument as an error, so
  // the valueless --json flag is taken out first.
  for (const std::string& a : args) {
    if (a == "--json")
      json = true;
    else
      rest.push_back(a);
  }
  auto a = ParseArgs(rest, kUsage, {"group"}, 1, 1);
  if (!a) return kExitUsage;
  if (a->help) return PrintHelp(kUsage), kExitOk;
  MacroDocument doc;
  if (!OpenMacroFile(a->positional[0], doc)) return kExitRefused;
  long long group = 0;
  // The upper bound is the opened document's group count, so the file is opened before --group is
  // checked. group stays 0 without the option, which keeps every group's findings.
  if (a->has("group") && !ParseInt(a->get("group"), 1, doc.groupCount(), group))
    return UsageError(kUsage,
                      "--group needs a group number from 1 to " + std::to_string(doc.groupCount()));
  std::vector<LintFinding> findings = LintDocument(doc);
  if (group > 0)
    std::erase_if(findings, [&](const LintFinding& f) { return f.group != group - 1; });
  if (json) {
    Json list = Json::array();
    for (const LintFinding& f : findings) {
      const LintCodeInfo& info = InfoOf(f.code);
      list.push_back({{"group", f.group + 1},
                      {"line", f.line + 1},
                      {"level", LevelName(info.level)},
                      {"code", info.name},
                      {"message", info.message}});
    }
    PrintJson(Json{{"findings", list}});
  } else {
    for (const LintFinding& f : findings) std::printf("%s\n", LintLine(f).c_str());
  }
  // Any finding, even a warning, gives exit 3.
  return findings.empty() ? kExitOk : kExitFindings;
}

}  // namespace qv::cli
