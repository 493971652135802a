/*
 * Finds which of three file kinds a path holds and opens it with that kind's reader, printing a
 * one-line summary on stdout when it opens. The kind comes from a case-insensitive four-character
 * extension. For any other name it comes from the leading signature bytes, which can only give a
 * macro or a group file. The existence and folder checks come before detection so that those cases
 * get the program's own messages. A reader's failure goes through Refuse and an unknown kind gets
 * its own stderr line; both exit with kExitRefused.
 */
#include <algorithm>
#include <cctype>
#include <memory>

#include "cli/cli_util.h"
#include "document/file_access.h"
#include "document/group_file.h"
#include "document/macro_file.h"
#include "document/variable_file.h"

namespace qv::cli {

namespace {
constexpr Usage kUsage{
    "check",
    "usage: quorva check FILE\n"
    "Exits 0 when FILE opens: a macro file (.qxd), a group file (.qgd) or a variable\n"
    "backup file (.sdf), told apart by extension (or by signature for any other\n"
    "name). Otherwise prints the program's message and exits 1.\n"};

enum class Kind { Macro, Group, Variables, Unknown };

// Example: "A.QXD" lowers to ".qxd" and is a Macro. A name shorter than four characters leaves ext
// empty and goes straight to the signature test.
Kind KindOf(const std::string& path) {
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (ext == ".qxd") return Kind::Macro;
  if (ext == ".qgd") return Kind::Group;
  if (ext == ".sdf") return Kind::Variables;
  std::vector<std::uint8_t> head;
  // Any status other than Ok, such as an unreadable file, gives Unknown rather than an error of
  // its own.
  if (ReadFileBytes(path, head, kSignatureBytes) != ReadStatus::Ok) return Kind::Unknown;
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  if (text.starts_with(kGroupFileSignature)) return Kind::Group;
  if (text.starts_with(kOldMacroSignature)) return Kind::Macro;
  return Kind::Unknown;
}

}  // namespace

int CmdCheck(const Args& args) {
  auto a = ParseArgs(args, kUsage, {}, 1, 1);
  if (!a) return kExitUsage;
  if (a->help) return PrintHelp(kUsage), kExitOk;
  const std::string& path = a->positional[0];
  if (!FileExists(path)) return Refuse(path, FileNotFoundMessage());
  if (IsFolder(path)) return Refuse(path, FolderMessage());
  switch (KindOf(path)) {
    case Kind::Macro: {
      MacroDocument doc;
      auto version = OpenMacroFile(path, doc);
      if (!version) return kExitRefused;
      // The version shown is the one OpenMacroFile reports having read, not the version of the
      // loaded document.
      std::printf("%s: macro file, version %d, %d groups\n", path.c_str(), *version,
                  doc.groupCount());
      return kExitOk;
    }
    case Kind::Group: {
      auto file = std::make_unique<GroupFile>();
      FileResult r = ReadGroupFile(path, *file);
      if (!r.ok()) return Refuse(path, r);
      std::printf("%s: group file, %d events\n", path.c_str(), file->run.eventCount);
      return kExitOk;
    }
    case Kind::Variables: {
      VariableBlock vars;
      FileResult r = ReadVariableFile(path, vars);
      if (!r.ok()) return Refuse(path, r);
      std::printf("%s: variable backup file\n", path.c_str());
      return kExitOk;
    }
    case Kind::Unknown:
      break;
  }
  std::fprintf(stderr, "quorva: %s: not a macro, group or variable backup file\n", path.c_str());
  return kExitRefused;
}

}  // namespace qv::cli
