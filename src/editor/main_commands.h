// The main window's commands as data: every menu item and button with its identifier, its
// item name, its caption and where its shortcut comes from. The Win32 menus, the accelerator
// table and the controller's dispatch are all built from this one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qv {

enum class Command : int {
  None = 0,
  // file menu
  New,
  Open,
  Save,
  SaveAs,
  SaveGroup,
  Hide,
  Exit,
  // edit menu (acts on the view that had the focus last; records no undo)
  Undo,
  Cut,
  Copy,
  Paste,
  Delete,
  // run menu
  TestRun,
  Record,
  ManualStop,
  WatchSwitch,
  Check,
  DryRun,
  // tools and help
  ResetVariables,
  Options,
  HelpContents,
  Version,
  // the tree's pop-up (groups; records undo)
  TreeUndo,
  TreeCut,
  TreeCopy,
  TreePaste,
  TreeDelete,
  // the list's pop-up (events; records undo)
  ListUndo,
  ListCut,
  ListCopy,
  ListPaste,
  ListDelete,
  // speed buttons without a menu item
  AddGroup,
  AddEventButton,
  MoveUp,
  MoveDown,
  Count
};

// Window command identifiers: commands from 100 on, adding an event of kind n is 1000 + n
// (the same identifier in every add menu, so one accelerator serves them all).
inline constexpr int kCommandIdBase = 100;
inline constexpr int kAddEventIdBase = 1000;
constexpr int CommandId(Command c) {
  return kCommandIdBase + static_cast<int>(c);
}
constexpr int AddEventId(int kind) {
  return kAddEventIdBase + kind;
}
// The command of a window command identifier (None when it is not one), and the event kind of
// an add-event identifier (0 when it is not one).
Command CommandOfId(int id);
int KindOfId(int id);

// The menus an item appears in.
enum class MenuId { File, Edit, Run, AddEvent, Tools, Help, TreePopup, ListPopup, Buttons };

// Where an item's shortcut comes from.
enum class ShortcutSource : std::uint8_t {
  None,
  Fixed,     // `fixedCode`, a shortcut code that never changes (the editing keys)
  EditSlot,  // EdtSc `slot`
};

struct CommandInfo {
  Command command;
  MenuId menu;
  const char* name;     // the item's name ("New1", "LB2Cut")
  const char* caption;  // UTF-8; shown through Sjis()
  ShortcutSource shortcut = ShortcutSource::None;
  std::int32_t value = 0;  // the fixed code or the EdtSc slot
  bool separatorBefore = false;
};

// Every item of every menu, in menu order, then the speed buttons.
std::span<const CommandInfo> CommandTable();
const CommandInfo* FindCommand(Command c);

// The top-level menus of the main menu: caption (UTF-8) and menu.
struct TopMenu {
  MenuId menu;
  const char* caption;
};
std::span<const TopMenu> TopMenus();

// The speed buttons from left to right: command and hint (UTF-8). A `Command::None` row is a gap.
struct SpeedButton {
  Command command;
  const char* name;
  const char* hint;
};
std::span<const SpeedButton> SpeedButtons();

// The text after "\t" on a menu item for a shortcut code ("Ctrl+Shift+F5"); empty for 0.
std::string ShortcutText(std::int32_t code);

// The keyboard's way between the window's parts: Tab and F6 go tree → list → panel → tree,
// with Shift backwards; a hidden panel is passed over.
enum class Pane : std::uint8_t { Tree, List, Panel };
Pane NextPane(Pane from, bool back, bool panelShown);

}  // namespace qv
