// System texts kept in the source as UTF-8, handed out as code-page-932 bytes.
#include <map>
#include <mutex>
#include <string>

#include "platform/cp932.h"

namespace qv {

const std::string& Sjis(std::string_view utf8_literal) {
  static std::mutex m;
  static std::map<std::string, std::string, std::less<>> cache;
  std::lock_guard<std::mutex> lock(m);
  auto it = cache.find(utf8_literal);
  if (it == cache.end())
    it = cache.emplace(std::string(utf8_literal), Utf8ToCp932(utf8_literal)).first;
  return it->second;
}

}  // namespace qv
