// Helpers the quorva commands share: argument parsing, --help, printing JSON, and opening
// and saving files with the program's own messages on stderr.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/doc_json.h"
#include "document/file_result.h"
#include "document/model.h"

namespace qv::cli {

struct ParsedArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // by long name without dashes ("o" for -o)
  bool help = false;

  bool has(const std::string& name) const { return options.count(name) != 0; }
  std::string get(const std::string& name, const std::string& fallback = {}) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  }
};

// The command's usage text, printed for --help (stdout) and after a usage error (stderr).
struct Usage {
  const char* command;
  const char* text;  // starts with the synopsis line
};

// Parses "--name value", "--name=value" and "-o value" for the listed option names (given
// without dashes); "--help"/"-h" anywhere sets help. Any other dash argument, a missing
// value or a positional count outside [min, max] is a usage error, printed here.
std::optional<ParsedArgs> ParseArgs(const Args& args, const Usage& usage,
                                    std::initializer_list<std::string_view> options,
                                    std::size_t min_positional, std::size_t max_positional);

void PrintHelp(const Usage& usage);
int UsageError(const Usage& usage, const std::string& what);  // returns kExitUsage

// An integer argument within [lo, hi]; false (nothing printed) otherwise.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out);

// Prints "quorva: PATH: MESSAGE" on stderr, the message converted from code page 932, and
// returns kExitRefused.
int Refuse(const std::string& path, const std::string& sjis_message);
int Refuse(const std::string& path, const FileResult& result);

// Opens a macro file; a missing file is refused with the "file not found" message.
std::optional<int> OpenMacroFile(const std::string& path, MacroDocument& doc);  // the version read

// Prints JSON (UTF-8, indented) on stdout.
void PrintJson(const Json& j);

// Reads a whole text file; false when it cannot be read (or is a folder).
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace qv::cli
