#include "script/text_expand.h"

#include <charconv>
#include <optional>

#include "platform/cp932.h"

namespace qv {
namespace {

// Bytes of the character at i: 2 for a double-byte character, else 1. A token never starts
// inside a double-byte character.
std::size_t CharLength(std::string_view s, std::size_t i) {
  return IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// A 1-based entry number 1..40 written as the whole of `digits` (sign allowed), 0-based.
std::optional<std::size_t> ReadEntryNumber(std::string_view digits) {
  const auto v = ReadTokenNumber(digits);
  if (!v || *v < 1 || *v > kVariableEntries) return std::nullopt;
  return static_cast<std::size_t>(*v - 1);
}

// The text a number or text entry stands for, by the token letter; nothing for other letters.
std::optional<std::string> EntryValue(const VariableBlock& vars, char letter, std::size_t entry,
                                      bool smallLetters) {
  if (letter == 'N' || (smallLetters && letter == 'n')) return std::to_string(vars.numbers[entry]);
  if (letter == 'S' || (smallLetters && letter == 's')) return vars.texts[entry].str();
  return std::nullopt;
}

std::string Padded(int v, int width) {
  std::string s = std::to_string(v);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}

// The date and time tokens of typed text.
std::optional<std::string> DateTimeToken(std::string_view token, const SystemTime& now) {
  if (token == "{4Ye}") return Padded(now.year, 4);
  if (token == "{2Ye}") return Padded(now.year % 100, 2);
  if (token == "{Mon}") return std::to_string(now.month);
  if (token == "{Day}") return std::to_string(now.day);
  if (token == "{Hou}") return std::to_string(now.hour);
  if (token == "{Min}") return std::to_string(now.minute);
  return std::nullopt;
}

}  // namespace

std::optional<int> ReadTokenNumber(std::string_view digits) {
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return v;
}

std::string PlusTextEx(const VariableBlock& vars, std::string_view text) {
  std::string out;
  std::size_t p = 0;
  while (p < text.size()) {
    std::optional<std::string> value;
    std::size_t used = 0;
    if (text[p] == '{' && p + 3 < text.size() && text[p + 3] == '}') {
      const char c = text[p + 2];
      if (c >= '1' && c <= '9')
        value = EntryValue(vars, text[p + 1], static_cast<std::size_t>(c - '1'), true);
      used = 4;
    } else if (text[p] == '{' && p + 4 < text.size() && text[p + 4] == '}') {
      if (auto entry = ReadEntryNumber(text.substr(p + 2, 2)))
        value = EntryValue(vars, text[p + 1], *entry, true);
      used = 5;
    }
    if (value) {
      out += *value;
      p += used;
    } else {
      const std::size_t n = CharLength(text, p);
      out.append(text, p, n);
      p += n;
    }
  }
  return out;
}

std::string ExpandTextInput(const VariableBlock& vars, const SystemTime& now,
                            std::string_view text) {
  // Tokens start only below this position of the 256-byte field.
  constexpr std::size_t kTokenStartLimit = 252;
  std::string out;
  std::size_t p = 0;
  while (p < text.size()) {
    if (text[p] == '{' && p < kTokenStartLimit && p + 4 < text.size() && text[p + 4] == '}') {
      const std::string_view token = text.substr(p, 5);
      if (auto stamp = DateTimeToken(token, now)) {
        out += *stamp;
        p += 5;
        continue;
      }
      if (auto entry = ReadEntryNumber(token.substr(2, 2))) {
        if (auto value = EntryValue(vars, token[1], *entry, false)) {
          if (out.size() + value->size() < kTextInputMaxBytes + 1) out += *value;
          p += 5;
          continue;
        }
      }
    }
    const std::size_t n = CharLength(text, p);
    if (out.size() + n <= kTextInputMaxBytes) out.append(text, p, n);
    p += n;
  }
  // A date at the very end may have run past the limit; never cut a double-byte character.
  if (out.size() > kTextInputMaxBytes) {
    std::size_t keep = 0;
    while (keep < out.size()) {
      const std::size_t n = CharLength(out, keep);
      if (keep + n > kTextInputMaxBytes) break;
      keep += n;
    }
    out.resize(keep);
  }
  return out;
}

std::string ExpandTextInput(Platform& platform, const VariableBlock& vars, std::string_view text) {
  return ExpandTextInput(vars, platform.GetLocalTime(), text);
}

}  // namespace qv
