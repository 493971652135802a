// Whether a UTF-8 text can be kept as code-page-932 bytes, and if not, which character is the
// first that cannot: one rule for every place a person's text enters the document.
#include "platform/cp932_storable.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/cp932.h"

namespace qv {
namespace {

// The length of the well-formed UTF-8 sequence at `at` (shortest form, no surrogates, at most
// U+10FFFF); 0 when the bytes there are not one.
std::size_t SequenceAt(std::string_view s, std::size_t at) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[at + k]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  const std::size_t len = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
  if (len == 0 || at + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k)
    if ((b(k) & 0xC0) != 0x80) return 0;
  if (lead == 0xE0 && b(1) < 0xA0) return 0;   // overlong
  if (lead == 0xED && b(1) >= 0xA0) return 0;  // a surrogate
  if (lead == 0xF0 && b(1) < 0x90) return 0;   // overlong
  if (lead == 0xF4 && b(1) >= 0x90) return 0;  // beyond U+10FFFF
  return len;
}

char32_t CodePoint(std::string_view seq) {
  const auto lead = static_cast<unsigned char>(seq[0]);
  if (seq.size() == 1) return lead;
  char32_t cp = lead & (0x7F >> seq.size());
  for (std::size_t i = 1; i < seq.size(); ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(seq[i]) & 0x3F);
  return cp;
}

}  // namespace

std::string NameOfCharacter(std::string_view one) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(CodePoint(one)));
  return "\"" + std::string(one) + "\" (" + code + ")";
}

Cp932Check CheckCp932(std::string_view utf8) {
  Cp932Check r;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t len = SequenceAt(utf8, at);
    if (len == 0) {
      r.invalidAt = at;
      r.reason = "is not valid UTF-8 (byte " + std::to_string(at + 1) + ")";
      return r;
    }
    at += len;
  }
  r.sjis = Utf8ToCp932(utf8);
  // The converter marks a character without a form with '?': only a text that gained one is
  // looked at character by character.
  if (std::count(r.sjis.begin(), r.sjis.end(), '?') == std::count(utf8.begin(), utf8.end(), '?'))
    return r;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::string_view one = utf8.substr(at, SequenceAt(utf8, at));
    // One '?' or more: a character outside the basic plane may become one per half.
    if (one != "?" && Utf8ToCp932(one).find('?') != std::string::npos) {
      r.character = NameOfCharacter(one);
      r.reason = "has the character " + r.character + ", which has no Shift-JIS form";
      r.sjis.clear();
      return r;
    }
    at += one.size();
  }
  return r;
}

}  // namespace qv
