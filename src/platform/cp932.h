// Conversion between Shift-JIS (code page 932) bytes and UTF-8 / UTF-16.
// The document and its files keep code-page-932 bytes; anything shown to a person is
// converted explicitly, so it reads right on a system of any language.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Invalid or unmappable input never throws: an undecodable byte becomes U+FFFD
// (towards UTF-8) or '?' (towards code page 932).
std::string Cp932ToUtf8(std::string_view sjis);
std::string Utf8ToCp932(std::string_view utf8);
std::u16string Cp932ToUtf16(std::string_view sjis);
std::string Utf16ToCp932(std::u16string_view utf16);

// Code-page-932 lead byte test (0x81..0x9F, 0xE0..0xFC).
inline bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The longest start of `sjis` that fits in `max_bytes` without cutting a double-byte
// character in half: text limits are counted in code-page-932 bytes, and a field must never
// keep a lone lead byte.
inline std::string_view Cp932Fit(std::string_view sjis, std::size_t max_bytes) {
  std::size_t n = 0;
  while (n < sjis.size()) {
    const std::size_t w = IsSjisLeadByte(static_cast<unsigned char>(sjis[n])) ? 2 : 1;
    if (n + w > max_bytes || n + w > sjis.size()) break;
    n += w;
  }
  return sjis.substr(0, n);
}

// A system text written in UTF-8 in the source, as the code-page-932 bytes the system
// stores and compares. Converted once per literal and kept for the program's lifetime.
const std::string& Sjis(std::string_view utf8_literal);

}  // namespace qv
