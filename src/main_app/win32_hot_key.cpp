// The platform headers go before windows.h.
#include "script/key_code.h"
// Then the Windows side.
#include "platform/win32_windows.h"
// windows.h before the common controls.
#include <commctrl.h>

#include "main_app/win32_hot_key.h"

namespace qv::ui {
namespace {

// Keys the control names by their extended variant (arrows, not the keypad's digits).
bool IsExtendedKey(int vk) {
  switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
      return true;
  }
  return false;
}

}  // namespace

std::int32_t ShortcutFromHotKey(LRESULT hotKey) {
  const int vk = LOBYTE(LOWORD(hotKey));
  const BYTE flags = HIBYTE(LOWORD(hotKey));
  if (vk == 0) return 0;
  ModifierSet m;
  m.shift = (flags & HOTKEYF_SHIFT) != 0;
  m.ctrl = (flags & HOTKEYF_CONTROL) != 0;
  m.alt = (flags & HOTKEYF_ALT) != 0;
  return MakeKeyCode(vk, m);
}

WPARAM HotKeyFromShortcut(std::int32_t code) {
  auto parts = SplitKeyCode(code);
  if (code == 0 || !parts || parts->virtualKey <= 0 || parts->virtualKey > 255) return 0;
  BYTE flags = 0;
  if (parts->modifiers.shift) flags |= HOTKEYF_SHIFT;
  if (parts->modifiers.ctrl) flags |= HOTKEYF_CONTROL;
  if (parts->modifiers.alt) flags |= HOTKEYF_ALT;
  if (IsExtendedKey(parts->virtualKey)) flags |= HOTKEYF_EXT;
  return MAKEWORD(static_cast<BYTE>(parts->virtualKey), flags);
}

}  // namespace qv::ui
