// Key capture in a key-script field (a KeyInput's text, a key condition): a key that has a
// script token is written as that token at the caret instead of being typed.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

inline constexpr int kKeyPrintScreen = 44;

enum class KeyAction {
  Insert,   // the key's token goes in at the caret (when five more characters fit)
  Swallow,  // the key does nothing
  PassOn,   // the field takes the key as it would (typing, Ctrl+C, Del ...)
};

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false;
};

// What key `vk` going down (`down`) or up does in a key-script field. Print Screen is taken
// on its release (the system keeps its press), every other token key on its press.
KeyAction KeyCaptureAction(int vk, bool down, KeyModifiers held);

// A key pressed and released in a field holding `text` (code-page-932 bytes, at most
// `max_bytes`) with the caret at `caret`: inserts the token or the typed character.
// Returns true when the text changed.
bool KeyCaptureStroke(std::string& text, std::size_t& caret, int vk, KeyModifiers held,
                      std::size_t max_bytes);

}  // namespace qv
