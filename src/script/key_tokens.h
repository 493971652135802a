// The key-script vocabulary: five-character tokens for keys ("{Ent}", "{F 1}", "{Sft}") and
// the conversions between key codes and script text. Key codes are virtual-key codes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace qv {

inline constexpr std::size_t kKeyTokenLength = 5;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyCtrl = 17;
inline constexpr int kKeyAlt = 18;

struct KeyToken {
  std::string_view text;
  int code;
};

// The whole token table, in the order KeySCXScan compares it.
std::span<const KeyToken> KeyTokens();

// Script element (one character or a five-character token) to key code. A character gives
// the key that produces it on the current layout without its Shift bit; a character that
// needs Ctrl or Alt keeps its high byte, one the layout cannot produce gives -1.
int KeySCXScan(Platform& platform, std::string_view element);

// Key code to script text for the recorder (tokens, digits, small letters, punctuation of
// the Japanese 106-key layout). Empty for an unknown code.
std::string KeyXecScan(int code);

// Key code to the token of a key an edit field does not take as text. Empty when unknown.
std::string KeySCX(int code);

// Key code to the token of a key with its own button in the editor. Empty when unknown.
std::string KeySCZ(int code);

// Key code to a readable key name ("Enter", "F1", "Num0"), code page 932. Empty when unknown.
std::string KeySCZZ(int code);

}  // namespace qv
