/*
 * Turns command-line parameters such as "N12-500" into entries of a VariableBlock. ApplyPreset
 * reads the kind letter in either case and lets ReadTarget split off the entry and the value after
 * the "-". It then passes both to the number, text, window or point setter. Each setter writes
 * only after all its checks pass, so a refused parameter leaves the store as it was. ApplyPresets
 * does this for each of the first kMaxPresetParameters parameters and counts the successes.
 */
#include "script/presets.h"

#include <charconv>
#include <optional>

#include "script/data_operation.h"

namespace qv {
namespace {

// A whole decimal integer with an optional sign, nothing else.
std::optional<std::int64_t> ReadInteger(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || s[0] == '+') return std::nullopt;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Trailing bytes such as "12a" are refused, and so are values outside int64.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The 0-based entry written as one or two digits directly before a "-" at the start of `s`,
// and what follows the "-".
struct Target {
  std::size_t entry;
  std::string_view value;
};
std::optional<Target> ReadTarget(std::string_view s) {
  std::size_t digits = 0;
  while (digits < s.size() && digits < 3 && IsDigit(s[digits])) ++digits;
  // A third digit is counted only so it can be refused, which keeps "123-x" from reading as entry
  // 12.
  if (digits == 0 || digits > 2 || digits >= s.size() || s[digits] != '-') return std::nullopt;
  const int n = digits == 1 ? s[0] - '0' : (s[0] - '0') * 10 + (s[1] - '0');
  // Entries are 1-based on the command line: "N12-500" gives entry 11 and value "500".
  if (n < 1 || n > kVariableEntries) return std::nullopt;
  return Target{static_cast<std::size_t>(n - 1), s.substr(digits + 1)};
}

// Checks shared by numbers and coordinates: an integer other than -1 (its "no value" mark).
std::optional<std::int64_t> ReadPresetInteger(std::string_view s) {
  auto v = ReadInteger(s);
  if (!v || *v == -1) return std::nullopt;
  return v;
}

bool PresetNumber(VariableBlock& vars, const Target& t) {
  auto v = ReadPresetInteger(t.value);
  // Negatives down to the int32 minimum pass, so the cast below keeps the value.
  if (!v || *v >= 10000 || *v < INT32_MIN) return false;
  vars.numbers[t.entry] = static_cast<std::int32_t>(*v);
  return true;
}

bool PresetText(VariableBlock& vars, const Target& t) {
  if (t.value.size() >= 255) return false;
  vars.texts[t.entry].set(t.value);
  return true;
}

bool PresetWindow(VariableBlock& vars, char how, const Target& t) {
  // The letter picks the mode: "Wb2-Memo" stores mode 1 and text "Memo" in entry 1.
  if (how < 'A' || how > 'C' || t.value.size() >= 64) return false;
  vars.windowMode[t.entry] = static_cast<std::uint8_t>(how - 'A');
  vars.windowText[t.entry].set(t.value);
  return true;
}

bool PresetPoint(VariableBlock& vars, const Target& t) {
  const std::size_t comma = t.value.find(',');
  // The x part must be 1 to 4 bytes: "P7-100,200" splits at index 3 and sets entry 6.
  if (comma == std::string_view::npos || comma < 1 || comma > 4) return false;
  auto x = ReadPresetInteger(t.value.substr(0, comma));
  auto y = ReadPresetInteger(t.value.substr(comma + 1));
  // y below -32768 could not be stored in the 16-bit coordinate.
  if (!x || !y || *y >= 10000 || *y < INT16_MIN) return false;
  vars.pointX[t.entry] = static_cast<std::int16_t>(*x);
  vars.pointY[t.entry] = static_cast<std::int16_t>(*y);
  vars.pointRelative[t.entry] = 0;
  vars.pointWindow[t.entry] = 0;
  return true;
}

}  // namespace

bool ApplyPreset(VariableBlock& vars, std::string_view parameter) {
  if (parameter.size() < 2) return false;
  const char kind = Upper(parameter[0]);
  if (kind == 'W') {
    // The mode letter sits at index 1, so the entry starts at index 2; the size check above makes
    // this substr valid.
    auto t = ReadTarget(parameter.substr(2));
    return t && PresetWindow(vars, Upper(parameter[1]), *t);
  }
  auto t = ReadTarget(parameter.substr(1));
  if (!t) return false;
  switch (kind) {
    case 'N':
      return PresetNumber(vars, *t);
    case 'S':
      return PresetText(vars, *t);
    case 'P':
      return PresetPoint(vars, *t);
    default:
      return false;
  }
}

int ApplyPresets(VariableBlock& vars, const std::vector<std::string>& parameters) {
  int applied = 0;
  const std::size_t count =
      parameters.size() < kMaxPresetParameters ? parameters.size() : kMaxPresetParameters;
  for (std::size_t i = 0; i < count; ++i)
    if (ApplyPreset(vars, parameters[i])) ++applied;
  return applied;
}

}  // namespace qv
