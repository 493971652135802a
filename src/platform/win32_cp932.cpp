// Code page 932 conversion through the Windows converter: the Windows build.
#include <windows.h>

#include <string>

#include "platform/cp932.h"

namespace qv {

// Converts in two passes: the first, with no buffer, gets the length in UTF-16 units, and the
// second writes into a string of that size. Empty input returns at once, because a call with zero
// length fails.
std::u16string Cp932ToUtf16(std::string_view sjis) {
  if (sjis.empty()) return {};
  int n = MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()), nullptr, 0);
  // If the size pass fails and returns 0, the result is an empty string.
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()),
                      reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

std::string Utf16ToCp932(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  auto w = reinterpret_cast<const wchar_t*>(utf16.data());
  // "?" stands in for every character that has no code page 932 form.
  int n = WideCharToMultiByte(932, 0, w, static_cast<int>(utf16.size()), nullptr, 0, "?", nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(932, 0, w, static_cast<int>(utf16.size()), out.data(), n, "?", nullptr);
  return out;
}

static std::u16string Utf8ToUtf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                      reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

static std::string Utf16ToUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  auto w = reinterpret_cast<const wchar_t*>(utf16.data());
  int n = WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(utf16.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(utf16.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

// Goes through UTF-16, because the Windows converters only convert between a code page and UTF-16.
std::string Cp932ToUtf8(std::string_view sjis) {
  return Utf16ToUtf8(Cp932ToUtf16(sjis));
}
std::string Utf8ToCp932(std::string_view utf8) {
  return Utf16ToCp932(Utf8ToUtf16(utf8));
}

}  // namespace qv
