/*
 * Turns the command table and the user's shortcut codes into the main window's menus and
 * accelerator table. BuildItems fills one menu with the table entries of a MenuId, and
 * BuildAddEventMenu files the event kinds into one submenu per group. BuildMainMenus combines them
 * into the bar, the tree and list pop-ups and the add pop-up, building a fresh add-event submenu
 * wherever one is needed. OwnedMainMenus takes ownership of the handles of one build.
 * EditingKeyCommand maps the tree's and list's editing keys to their pop-up commands.
 */
#include "main_app/win32_main_menus.h"

#include <string>
#include <vector>

#include "document/event_kind.h"
#include "platform/cp932.h"
#include "script/key_code.h"

namespace qv::ui {
namespace {

// The caption passes from a UTF-8 literal through the multibyte encoding to wide text. The
// shortcut text is widened byte by byte, so it is taken as plain ASCII. The tab makes the menu
// right-align it.
std::wstring Caption(const char* utf8, std::int32_t code) {
  std::wstring text = WideFromSjis(Sjis(utf8));
  const std::string keys = ShortcutText(code);
  if (!keys.empty()) text += L"\t" + std::wstring(keys.begin(), keys.end());
  return text;
}

// A Fixed entry carries its code itself in value. An EditSlot entry holds a slot number that the
// user's codes look up. Any other source has no key and gives 0.
std::int32_t CodeOf(const CommandInfo& info, const ShortcutCodes& codes) {
  switch (info.shortcut) {
    case ShortcutSource::Fixed:
      return info.value;
    case ShortcutSource::EditSlot:
      return codes.edit(info.value);
    default:
      return 0;
  }
}

HMENU BuildItems(MenuId menu, const ShortcutCodes& codes, bool popup) {
  HMENU m = popup ? CreatePopupMenu() : CreateMenu();
  bool first = true;
  for (const CommandInfo& info : CommandTable()) {
    if (info.menu != menu) continue;
    if (info.command == Command::ManualStop) continue;  // hidden and disabled
    // first keeps a separator from opening a menu whose first shown entry asks for one.
    if (info.separatorBefore && !first) AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING, static_cast<UINT_PTR>(CommandId(info.command)),
                Caption(info.caption, CodeOf(info, codes)).c_str());
    first = false;
  }
  return m;
}

// The 39 kinds, one submenu per menu group in the order the groups first appear.
HMENU BuildAddEventMenu(const ShortcutCodes& codes) {
  HMENU menu = CreatePopupMenu();
  std::vector<std::string> groups;
  // There are two passes. The first collects the group names in the order they first appear, with
  // a linear check against the names seen so far. The second fills each group's submenu in kind
  // order, so a kind appears only under its own group.
  for (int kind = 1; kind <= kEventKindCount; ++kind) {
    const std::string& g = MenuGroupSjis(kind);
    bool seen = false;
    for (const std::string& s : groups) seen = seen || s == g;
    if (!seen) groups.push_back(g);
  }
  for (const std::string& g : groups) {
    HMENU sub = CreatePopupMenu();
    for (int kind = 1; kind <= kEventKindCount; ++kind) {
      if (MenuGroupSjis(kind) != g) continue;
      std::wstring text = WideFromSjis(MenuCaptionSjis(kind));
      const std::string keys = ShortcutText(codes.event(kind));
      if (!keys.empty()) text += L"\t" + std::wstring(keys.begin(), keys.end());
      AppendMenuW(sub, MF_STRING, static_cast<UINT_PTR>(AddEventId(kind)), text.c_str());
    }
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), WideFromSjis(g).c_str());
  }
  return menu;
}

// A zero code, a code SplitKeyCode cannot split and a code naming no key add nothing. FVIRTKEY
// makes key a virtual-key code rather than a character. The modifiers map one to one onto FSHIFT,
// FCONTROL and FALT.
void AddAccelerator(std::vector<ACCEL>& out, std::int32_t code, int id) {
  auto parts = SplitKeyCode(code);
  if (code == 0 || !parts || parts->virtualKey == 0) return;
  ACCEL a{};
  a.fVirt = FVIRTKEY;
  if (parts->modifiers.shift) a.fVirt |= FSHIFT;
  if (parts->modifiers.ctrl) a.fVirt |= FCONTROL;
  if (parts->modifiers.alt) a.fVirt |= FALT;
  a.key = static_cast<WORD>(parts->virtualKey);
  a.cmd = static_cast<WORD>(id);
  out.push_back(a);
}

}  // namespace

MainMenus BuildMainMenus(const ShortcutCodes& codes) {
  MainMenus m;
  m.bar = CreateMenu();
  for (const TopMenu& top : TopMenus()) {
    HMENU sub =
        top.menu == MenuId::AddEvent ? BuildAddEventMenu(codes) : BuildItems(top.menu, codes, true);
    AppendMenuW(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                WideFromSjis(Sjis(top.caption)).c_str());
  }
  m.treePopup = BuildItems(MenuId::TreePopup, codes, true);

  m.listPopup = BuildItems(MenuId::ListPopup, codes, true);
  // "ｲﾍﾞﾝﾄの追加" goes after the undo item, between separators.
  InsertMenuW(m.listPopup, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  // Each insert at position 1 pushes the earlier ones down. After the third, the order is the
  // first item, a separator, the submenu, a separator, then the rest.
  InsertMenuW(m.listPopup, 1, MF_BYPOSITION | MF_POPUP,
              reinterpret_cast<UINT_PTR>(BuildAddEventMenu(codes)),
              WideFromSjis(Sjis("ｲﾍﾞﾝﾄの追加")).c_str());
  InsertMenuW(m.listPopup, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);

  // The add button gets a submenu of its own, because the one inside listPopup is destroyed
  // together with that menu.
  m.addPopup = BuildAddEventMenu(codes);

  std::vector<ACCEL> accel;
  for (const CommandInfo& info : CommandTable())
    if (info.shortcut == ShortcutSource::EditSlot && info.command != Command::ManualStop)
      AddAccelerator(accel, CodeOf(info, codes), CommandId(info.command));
  // Event keys use AddEventId, the same ids as the add-event menu items, so a key runs exactly
  // what choosing the item runs.
  for (int kind = 1; kind <= kEventKindCount; ++kind)
    AddAccelerator(accel, codes.event(kind), AddEventId(kind));
  // Fixed keys of the main menu's items, after the user's keys so that those win; the
  // pop-ups' fixed keys are the editing keys, taken before the accelerators.
  for (const CommandInfo& info : CommandTable())
    if (info.shortcut == ShortcutSource::Fixed && info.menu != MenuId::TreePopup &&
        info.menu != MenuId::ListPopup)
      AddAccelerator(accel, info.value, CommandId(info.command));
  // With no keys at all, accelerators stays null; TranslateKeys checks for that before
  // translating.
  if (!accel.empty())
    m.accelerators = CreateAcceleratorTableW(accel.data(), static_cast<int>(accel.size()));
  return m;
}

OwnedMainMenus::OwnedMainMenus(const MainMenus& m)
    : menus_(m),
      bar_(m.bar),
      treePopup_(m.treePopup),
      listPopup_(m.listPopup),
      addPopup_(m.addPopup),
      accelerators_(m.accelerators) {}

// release() gives up the handle without destroying it, because the window has already destroyed
// its bar. Clearing menus_.bar keeps get() from handing out the freed handle.
void OwnedMainMenus::BarDestroyedWithWindow() {
  (void)bar_.release();
  menus_.bar = nullptr;
}

// Any Shift or Alt gives None. Del without Ctrl deletes, while Ctrl+Del and every other key
// without Ctrl give None. For example, Ctrl+C gives TreeCopy in the tree and ListCopy in the list.
Command EditingKeyCommand(int vk, bool ctrl, bool shift, bool alt, bool inTree) {
  if (shift || alt) return Command::None;
  if (!ctrl && vk == VK_DELETE) return inTree ? Command::TreeDelete : Command::ListDelete;
  if (!ctrl) return Command::None;
  switch (vk) {
    case 'X':
      return inTree ? Command::TreeCut : Command::ListCut;
    case 'C':
      return inTree ? Command::TreeCopy : Command::ListCopy;
    case 'V':
      return inTree ? Command::TreePaste : Command::ListPaste;
    case 'Z':
      return inTree ? Command::TreeUndo : Command::ListUndo;
    default:
      return Command::None;
  }
}

}  // namespace qv::ui
