// Code page 932 conversion through iconv (glibc's "CP932"): the portable build.
#include <errno.h>
#include <iconv.h>

#include <string>

#include "platform/cp932.h"

namespace qv {
namespace {

std::size_t Utf8Len(unsigned char c);

// Converts with iconv, replacing each unconvertible input unit by `replacement` and
// skipping `skip` input bytes for it (0: one UTF-8 sequence).
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, std::size_t skip) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 2 + 8);
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  char buf[1024];
  while (left > 0) {
    char* dst = buf;
    std::size_t room = sizeof buf;
    std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated sequence at the end): replace and go on.
      out.append(replacement);
      std::size_t want = skip ? skip : Utf8Len(static_cast<unsigned char>(*src));
      std::size_t n = want < left ? want : left;
      src += n;
      left -= n;
    }
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  iconv_close(cd);
  return out;
}

// Length of one UTF-8 sequence starting at c (1 for a stray byte).
std::size_t Utf8Len(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view sjis) {
  return Convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD", 1);
}

std::string Utf8ToCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, "?", 0);
}

std::u16string Cp932ToUtf16(std::string_view sjis) {
  std::string b = Convert("UTF-16LE", "CP932", sjis, std::string("\xFD\xFF", 2), 1);
  std::u16string out(b.size() / 2, u'\0');
  for (std::size_t k = 0; k < out.size(); ++k)
    out[k] = static_cast<char16_t>(static_cast<unsigned char>(b[2 * k]) |
                                   (static_cast<unsigned char>(b[2 * k + 1]) << 8));
  return out;
}

std::string Utf16ToCp932(std::u16string_view utf16) {
  std::string b;
  b.reserve(utf16.size() * 2);
  for (char16_t c : utf16) {
    b.push_back(static_cast<char>(c & 0xFF));
    b.push_back(static_cast<char>(c >> 8));
  }
  return Convert("CP932", "UTF-16LE", b, "?", 2);
}

}  // namespace qv
