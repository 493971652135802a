/*
 * Opens a macro file with OpenMacroFile and prints the document as indented JSON on stdout. The
 * version the file was read with is added as "sourceVersion". A file it refuses exits with
 * kExitRefused.
 */
#include "cli/cli_util.h"

namespace qv::cli {

namespace {
constexpr Usage kUsage{
    "dump",
    "usage: quorva dump IN.qxd\n"
    "Opens a macro file (upgrading an older one) and prints the document as JSON:\n"
    "each group with its conditions and its events, texts in UTF-8.\n"
    "\"sourceVersion\" is the version the file was written with.\n"};
}

int CmdDump(const Args& args) {
  auto a = ParseArgs(args, kUsage, {}, 1, 1);
  if (!a) return kExitUsage;
  if (a->help) return PrintHelp(kUsage), kExitOk;
  MacroDocument doc;
  auto version = OpenMacroFile(a->positional[0], doc);
  if (!version) return kExitRefused;
  Json j = DocumentToJson(doc);
  j["sourceVersion"] = *version;
  PrintJson(j);
  return kExitOk;
}

}  // namespace qv::cli
