/*
 * Decides what each press and release does in a key-script field and applies a whole keystroke.
 * Keys with a KeySCX token insert that token once per stroke. With a modifier held, other keys are
 * swallowed, except Ctrl+X, C, V and Z without Alt.
 */
#include "editor/key_capture.h"

#include "editor/panel_rows.h"
#include "script/key_tokens.h"

namespace qv {

KeyAction KeyCaptureAction(int vk, bool down, KeyModifiers held) {
  if (!KeySCX(vk).empty()) {
    if (vk == kKeyPrintScreen) return down ? KeyAction::Swallow : KeyAction::Insert;
    return down ? KeyAction::Insert : KeyAction::Swallow;
  }
  // The field's own editing keys keep working with Ctrl held.
  const bool editing = held.ctrl && !held.alt && (vk == 'X' || vk == 'C' || vk == 'V' || vk == 'Z');
  if ((held.shift || held.ctrl || held.alt) && !editing) return KeyAction::Swallow;
  return KeyAction::PassOn;
}

bool KeyCaptureStroke(std::string& text, std::size_t& caret, int vk, KeyModifiers held,
                      std::size_t max_bytes) {
  bool changed = false;
  // Runs the down edge, then the up edge. A token key returns Insert on only one of the two, and
  // PassOn types only on the down edge.
  for (bool down : {true, false}) {
    switch (KeyCaptureAction(vk, down, held)) {
      case KeyAction::Insert:
        changed |= InsertToken(text, caret, KeySCX(vk), max_bytes);
        break;
      case KeyAction::PassOn: {
        // Typing: a key that makes a single character on its own types that character.
        const std::string typed = down && !held.ctrl ? KeyXecScan(vk) : std::string();
        // A character is typed only when KeyXecScan gives exactly one byte and it fits; a caret
        // past the end is clamped first.
        if (typed.size() == 1 && text.size() + 1 <= max_bytes) {
          if (caret > text.size()) caret = text.size();
          text.insert(caret, 1, typed[0]);
          ++caret;
          changed = true;
        }
        break;
      }
      case KeyAction::Swallow:
        break;
    }
  }
  return changed;
}

}  // namespace qv
