/*
 * Shared helpers for the command-line commands: option parsing against a Usage record, bounded
 * integer parsing, refusal messages on stderr, opening a macro file, printing JSON and reading
 * whole text files. Usage errors print the command's usage text and return kExitUsage; refusals
 * print the path with a CP932 message converted to UTF-8 and return kExitRefused.
 */
#include "cli/cli_util.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "document/file_access.h"
#include "document/macro_file.h"
#include "platform/cp932.h"

namespace qv::cli {

void PrintHelp(const Usage& usage) {
  std::fputs(usage.text, stdout);
}

int UsageError(const Usage& usage, const std::string& what) {
  std::fprintf(stderr, "quorva %s: %s\n%s", usage.command, what.c_str(), usage.text);
  return kExitUsage;
}

// "-h"/"--help" only set help, which skips the positional count check. An argument shorter than
// two characters or without a leading '-' is positional, so "-" alone is one. Every option needs a
// value, either after '=' or as the next argument, and a repeated option keeps its last value.
// With options {"out"}, {"--out", "a.json", "x"} gives out=a.json and positional {"x"}.
std::optional<ParsedArgs> ParseArgs(const Args& args, const Usage& usage,
                                    std::initializer_list<std::string_view> options,
                                    std::size_t min_positional, std::size_t max_positional) {
  ParsedArgs out;
  auto known = [&](std::string_view name) {
    for (std::string_view o : options)
      if (o == name) return true;
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out.help = true;
      continue;
    }
    if (a.size() < 2 || a[0] != '-') {
      out.positional.push_back(a);
      continue;
    }
    std::string name = a.substr(a[1] == '-' ? 2 : 1);
    std::optional<std::string> value;
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (!known(name)) {
      UsageError(usage, "unknown option '" + a + "'");
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        UsageError(usage, "option '" + a + "' needs a value");
        return std::nullopt;
      }
      value = args[++i];
    }
    out.options[name] = *value;
  }
  if (out.help) return out;
  if (out.positional.size() < min_positional || out.positional.size() > max_positional) {
    UsageError(usage,
               out.positional.size() < min_positional ? "missing argument" : "too many arguments");
    return std::nullopt;
  }
  return out;
}

// The whole text must be digits with an optional leading '-', within lo..hi inclusive. "12a",
// "+5", "" and values that overflow long long all fail, and out is left untouched.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || v < lo || v > hi)
    return false;
  out = v;
  return true;
}

int Refuse(const std::string& path, const std::string& sjis_message) {
  std::fprintf(stderr, "quorva: %s: %s\n", path.c_str(), Cp932ToUtf8(sjis_message).c_str());
  return kExitRefused;
}

int Refuse(const std::string& path, const FileResult& result) {
  // A missing file gets the shared not-found message instead of the result's own text.
  if (result.status == FileStatus::Missing) return Refuse(path, FileNotFoundMessage());
  return Refuse(path, result.message);
}

std::optional<int> OpenMacroFile(const std::string& path, MacroDocument& doc) {
  int version = 0;
  FileResult r = FileSaveOpen(doc, 0, path, &version);
  if (!r.ok()) {
    Refuse(path, r);
    return std::nullopt;
  }
  return version;
}

void PrintJson(const Json& j) {
  // Non-ASCII stays as UTF-8, and invalid byte sequences are replaced instead of throwing.
  const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

bool ReadTextFile(const std::string& path, std::string& out) {
  // Folders are refused up front. The binary read keeps bytes unchanged, and out is set only on
  // success.
  if (IsFolder(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return false;
  out = s.str();
  return true;
}

}  // namespace qv::cli
