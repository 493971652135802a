// The main window's menus and keys, built from the command table: the main menu, the tree's
// pop-up LB2Pop, the list's pop-up InputMenu1 with its add-event submenu (MMM1..MMM39), the
// add button's InputMenu2 (NN1..NN39), and the accelerator table of the shortcut codes.
#pragma once

#include "editor/main_commands.h"
#include "script/key_code.h"
#include "settings/shortcuts.h"
// windows.h after the platform headers.
#include "main_app/win32_handles.h"
#include "platform/win32_windows.h"

namespace qv::ui {

struct MainMenus {
  HMENU bar = nullptr;
  HMENU treePopup = nullptr;  // LB2Pop
  HMENU listPopup = nullptr;  // InputMenu1
  HMENU addPopup = nullptr;   // InputMenu2
  HACCEL accelerators = nullptr;
};

// Builds every menu with the "\t" shortcut texts of `codes` (SetSC) and the accelerator table.
MainMenus BuildMainMenus(const ShortcutCodes& codes);

// The menus of one build, freed together when replaced or at the end; the bar only while no
// window holds it (a window destroys its own menu bar).
class OwnedMainMenus {
 public:
  OwnedMainMenus() = default;
  explicit OwnedMainMenus(const MainMenus& menus);
  const MainMenus& get() const { return menus_; }
  // The window holding the bar is gone, and the bar with it.
  void BarDestroyedWithWindow();

 private:
  MainMenus menus_;
  OwnedMenu bar_, treePopup_, listPopup_, addPopup_;
  OwnedAccelerators accelerators_;
};

// The command of an editing key (Ctrl+X/C/V/Z, Del) pressed in the tree or the list: the item
// of that view's pop-up. None for any other key.
Command EditingKeyCommand(int virtualKey, bool ctrl, bool shift, bool alt, bool inTree);

}  // namespace qv::ui
