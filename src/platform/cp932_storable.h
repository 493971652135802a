// Whether a person's text (UTF-8) can be kept as code-page-932 bytes: one rule for every
// place such a text enters the document.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Whether a UTF-8 text (a person's input) can be stored as code page 932. `reason` is empty
// when it can (then `sjis` holds the bytes); else it says why, naming the place of invalid
// UTF-8 or the first character without a Shift-JIS form, as "has the character "€" (U+20AC),
// which has no Shift-JIS form"; `character` is that name alone.
struct Cp932Check {
  std::string sjis;
  std::string reason;
  std::string character;
  std::size_t invalidAt = std::string::npos;
  bool ok() const { return reason.empty(); }
};
Cp932Check CheckCp932(std::string_view utf8);
// One UTF-8 character as "X (U+XXXX)" with X in double quotes.
std::string NameOfCharacter(std::string_view one_utf8);

}  // namespace qv
