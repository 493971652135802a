// Path rules of the file events, aware of double-byte characters: a "\" that is the second
// byte of a double-byte character is not a separator.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Whether the last whole character of `path` is "\".
bool EndsWithSeparator(std::string_view path);
// `path` without its last character when that is "\".
std::string RemoveTrailingSeparator(std::string_view path);
// `path` with a "\" appended unless it already ends in one.
std::string WithTrailingSeparator(std::string_view path);
// Everything up to and including the last separator ("" when there is none).
std::string FolderPart(std::string_view path);
// The part after the last separator.
std::string NamePart(std::string_view path);
// The extension of a name, with its dot ("" when the name has none).
std::string Extension(std::string_view name);
// The name without its extension.
std::string Stem(std::string_view name);

}  // namespace qv
