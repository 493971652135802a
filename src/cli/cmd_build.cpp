/*
 * Turns a JSON description of a macro document into a macro file. The input is read as text,
 * parsed strictly into a Json value, converted into a MacroDocument and then saved. A failure at
 * any of these steps prints the input path and that step's reason on stderr and exits with
 * kExitRefused. A missing -o is a usage error instead.
 */
#include "cli/cli_util.h"
#include "desktop_file/strict_json.h"
#include "document/file_access.h"
#include "document/macro_file.h"

namespace qv::cli {

namespace {
constexpr Usage kUsage{
    "build",
    "usage: quorva build IN.json -o OUT.qxd\n"
    "Builds a macro file from JSON in the shape 'quorva dump' prints. Groups are\n"
    "kept in order; each group's events are stored as the editor stores them\n"
    "(options narrowed to a byte, short texts cut to 63 bytes, and so on).\n"
    "\"kind\" may be a code 1..39 or a kind name such as \"TextInput\".\n"};
}

int CmdBuild(const Args& args) {
  auto a = ParseArgs(args, kUsage, {"o", "output"}, 1, 1);
  if (!a) return kExitUsage;
  if (a->help) return PrintHelp(kUsage), kExitOk;
  // When both are given, -o wins over --output; with neither, out is empty and the usage error
  // below follows.
  const std::string out = a->get("o", a->get("output"));
  if (out.empty()) return UsageError(kUsage, "missing -o OUT.qxd");
  const std::string& in = a->positional[0];
  std::string text;
  // The folder test comes first so that a folder gets the program's folder message rather than the
  // plain read failure below.
  if (IsFolder(in)) return Refuse(in, FolderMessage());
  if (!ReadTextFile(in, text)) {
    std::fprintf(stderr, "quorva: %s: cannot read the file\n", in.c_str());
    return kExitRefused;
  }
  Json j;
  std::string error;
  if (!ParseStrictJson(text, j, error)) {
    std::fprintf(stderr, "quorva: %s: %s\n", in.c_str(), error.c_str());
    return kExitRefused;
  }
  MacroDocument doc;
  if (!DocumentFromJson(j, doc, error)) {
    std::fprintf(stderr, "quorva: %s: %s\n", in.c_str(), error.c_str());
    return kExitRefused;
  }
  // Mode 1 writes doc to out; the other commands pass 0 to read a file.
  FileResult r = FileSaveOpen(doc, 1, out);
  return r.ok() ? kExitOk : Refuse(out, r);
}

}  // namespace qv::cli
