// quorva describe: a group's event lines, or its condition sentences, as the editor shows
// them. Output is UTF-8.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "document/describe_listing.h"
#include "document/macro_file.h"
#include "platform/cp932.h"

namespace qv::cli {
namespace {

// Printed whole on stdout for --help, and after the problem line on stderr for a usage error.
constexpr const char* kUsage =
    "usage: quorva describe IN.qxd --group N [--conditions]\n"
    "\n"
    "Prints one line per event of group N (1-based):\n"
    "  No: <number> TAB <indentation level> TAB <list text> TAB <status-bar sentence>\n"
    "where the sentence reads as when that single line is selected with the edit panel on\n"
    "its first tab. With --conditions, prints the six condition sentences of the group\n"
    "instead, one per line: start conditions 1-3, then stop conditions 1-3.\n"
    "Output is UTF-8. Exit 0 on success, 1 when the file is refused, 2 on a usage error.\n";

struct DescribeOptions {
  std::string path;
  int group = 0;  // 1-based
  bool conditions = false;
  bool help = false;
};

// from_chars must consume the whole text, so "3x", "" and "+3" fail. An out-of-range value sets
// ec, and 0 or a negative fails the last test.
bool ParseGroupNumber(std::string_view text, int& number) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, number);
  return ec == std::errc() && ptr == end && number >= 1;
}

// Returns an empty string on success, else what was wrong.
std::string ParseArgs(const Args& args, DescribeOptions& options) {
  bool haveGroup = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--conditions") {
      options.conditions = true;
    } else if (a == "--group" || a.rfind("--group=", 0) == 0) {
      std::string value;
      if (a == "--group") {
        if (i + 1 >= args.size()) return "--group needs a group number";
        value = args[++i];
      } else {
        value = a.substr(8);
      }
      if (!ParseGroupNumber(value, options.group)) {
        return "--group needs a group number of 1 or more, not '" + value + "'";
      }
      haveGroup = true;
    } else if (a.rfind("--", 0) == 0) {
      return "unknown option '" + a + "'";
    } else if (options.path.empty()) {
      options.path = a;
    } else {
      return "more than one input file";
    }
  }
  // If --help was seen before any error return, the missing path or group is not reported, because
  // CmdDescribe tests help first.
  if (options.help) return {};
  if (options.path.empty()) return "no input file";
  if (!haveGroup) return "--group is required";
  return {};
}

// fwrite writes the string's full length, whatever bytes it holds.
void WriteLine(std::FILE* out, const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), out);
  std::fputc('\n', out);
}

}  // namespace

int CmdDescribe(const Args& args) {
  DescribeOptions options;
  std::string problem = ParseArgs(args, options);
  if (options.help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "quorva describe: %s\n%s", problem.c_str(), kUsage);
    return kExitUsage;
  }

  MacroDocument doc;
  FileResult opened = FileSaveOpen(doc, 0, options.path);
  // A missing file gets this command's own message. Other refusals carry the reader's message,
  // converted from code page 932.
  if (opened.status == FileStatus::Missing) {
    std::fprintf(stderr, "quorva describe: %s: no such file\n", options.path.c_str());
    return kExitRefused;
  }
  if (!opened.ok()) {
    std::fprintf(stderr, "quorva describe: %s: %s\n", options.path.c_str(),
                 Cp932ToUtf8(opened.message).c_str());
    return kExitRefused;
  }
  // Parsing only enforces a lower bound, so the upper bound is checked here against the opened
  // document. A group number that is too large is a usage error (2), not a refusal.
  if (options.group > doc.groupCount()) {
    std::fprintf(stderr, "quorva describe: %s has %d group(s), there is no group %d\n",
                 options.path.c_str(), doc.groupCount(), options.group);
    return kExitUsage;
  }

  // Turns the 1-based option into the 0-based index that both describe functions take.
  const int g = options.group - 1;
  if (options.conditions) {
    for (const std::string& sentence :
         DescribeGroupConditions(doc.groups[static_cast<std::size_t>(g)])) {
      WriteLine(stdout, Cp932ToUtf8(sentence));
    }
  } else {
    for (const EventDescription& line : DescribeGroupEvents(doc, g)) {
      WriteLine(stdout, "No: " + std::to_string(line.number) + "\t" + std::to_string(line.level) +
                            "\t" + Cp932ToUtf8(line.listText) + "\t" + Cp932ToUtf8(line.sentence));
    }
  }
  // A failed flush of stdout makes the command exit with 1 even though the lines were produced.
  return std::fflush(stdout) == 0 ? kExitOk : kExitRefused;
}

}  // namespace qv::cli
