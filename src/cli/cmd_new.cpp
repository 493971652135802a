/*
 * Saves a fresh document to the one positional path: NewDocument fills an empty MacroDocument,
 * FileSaveOpen writes it, and a failed save becomes Refuse's exit code with that path named.
 */
#include "cli/cli_util.h"
#include "document/macro_file.h"
#include "document/store.h"

namespace qv::cli {

namespace {
constexpr Usage kUsage{"new",
                       "usage: quorva new OUT.qxd\n"
                       "Saves a new document of one group.\n"};
}

int CmdNew(const Args& args) {
  auto a = ParseArgs(args, kUsage, {}, 1, 1);
  if (!a) return kExitUsage;
  if (a->help) return PrintHelp(kUsage), kExitOk;
  MacroDocument doc;
  NewDocument(doc);
  FileResult r = FileSaveOpen(doc, 1, a->positional[0]);
  return r.ok() ? kExitOk : Refuse(a->positional[0], r);
}

}  // namespace qv::cli
