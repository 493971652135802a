#include "cli/cli_util.h"
#include "document/macro_file.h"

namespace qv::cli {

namespace {
constexpr Usage kUsage{"resave",
                       "usage: quorva resave IN.qxd -o OUT.qxd\n"
                       "Opens a macro file (upgrading an older one) and saves it again. A current\n"
                       "file comes out byte for byte the same.\n"};
}

int CmdResave(const Args& args) {
  auto a = ParseArgs(args, kUsage, {"o", "output"}, 1, 1);
  if (!a) return kExitUsage;
  if (a->help) return PrintHelp(kUsage), kExitOk;
  const std::string out = a->get("o", a->get("output"));
  if (out.empty()) return UsageError(kUsage, "missing -o OUT.qxd");
  MacroDocument doc;
  if (!OpenMacroFile(a->positional[0], doc)) return kExitRefused;
  FileResult r = FileSaveOpen(doc, 1, out);
  return r.ok() ? kExitOk : Refuse(out, r);
}

}  // namespace qv::cli
