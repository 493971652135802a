#include "player/file_paths.h"

#include "platform/cp932.h"

namespace qv {
namespace {

// Start of the last whole character, and of the character after the last separator.
struct Scan {
  std::size_t lastChar = std::string_view::npos;
  std::size_t afterSeparator = 0;
};

Scan ScanPath(std::string_view path) {
  Scan s;
  for (std::size_t i = 0; i < path.size();) {
    s.lastChar = i;
    if (IsSjisLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      i += 2;
      continue;
    }
    if (path[i] == '\\') s.afterSeparator = i + 1;
    ++i;
  }
  return s;
}

}  // namespace

bool EndsWithSeparator(std::string_view path) {
  Scan s = ScanPath(path);
  return s.lastChar != std::string_view::npos && s.lastChar == path.size() - 1 &&
         path.back() == '\\';
}

std::string RemoveTrailingSeparator(std::string_view path) {
  if (EndsWithSeparator(path)) path.remove_suffix(1);
  return std::string(path);
}

std::string WithTrailingSeparator(std::string_view path) {
  std::string out(path);
  if (!EndsWithSeparator(path)) out += '\\';
  return out;
}

std::string FolderPart(std::string_view path) {
  return std::string(path.substr(0, ScanPath(path).afterSeparator));
}

std::string NamePart(std::string_view path) {
  return std::string(path.substr(ScanPath(path).afterSeparator));
}

// A dot is never the second byte of a double-byte character, so a byte search is exact.
std::string Extension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string Stem(std::string_view name) {
  std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace qv
