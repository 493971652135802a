/*
 * Holds the main window's command, top-menu, speed-button and key-name tables as constant arrays
 * and answers lookups on them. Callers map a window identifier back to a command or event kind,
 * find a command's row, turn a shortcut code into menu text, and step the keyboard focus between
 * panes. No function keeps state; each reads only the fixed tables and its arguments.
 */
#include "editor/main_commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "script/key_code.h"
#include "settings/shortcuts.h"

namespace qv {

namespace {

using C = Command;
using M = MenuId;
using S = ShortcutSource;

// Shortcut codes add these to the virtual-key code. For example, Ctrl+Z is 2000 + 'Z' = 2090, and
// Shift+F9 is 1000 + 120 = 1120.
constexpr std::int32_t kCtrl = 2000;
constexpr std::int32_t kShift = 1000;
constexpr std::int32_t kVkDelete = 46;
constexpr std::int32_t kVkF9 = 120;

// Captions the form gives are used as they are; the rest (top-level menus, the edit items,
// help) are this program's own conventional choices.
constexpr CommandInfo kCommands[] = {
    {C::New, M::File, "New1", "新規作成(&N)"},
    {C::Open, M::File, "Open1", "開く(&O)"},
    {C::Save, M::File, "Save1", "上書き保存(&S)"},
    {C::SaveAs, M::File, "SaveAs1", "名前を付けて保存(&A)"},
    {C::SaveGroup, M::File, "MGSave1", "ｸﾞﾙｰﾌﾟ単体で保存(&G)", S::None, 0, true},
    {C::Hide, M::File, "H1", "編集ｳｨﾝﾄﾞｳを非表示にする(&H)", S::None, 0, true},
    {C::Exit, M::File, "MExit1", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&E)", S::None, 0, true},

    // The editing keys belong to the pop-ups of the tree and the list (they act on the focused
    // view and record undo); the Edit menu shows no key so as not to promise its variant.
    {C::Undo, M::Edit, "Undo2", "元に戻す(&U)"},
    {C::Cut, M::Edit, "Cut1", "切り取り(&T)", S::None, 0, true},
    {C::Copy, M::Edit, "Copy1", "ｺﾋﾟｰ(&C)"},
    {C::Paste, M::Edit, "Paste1", "貼り付け(&P)"},
    {C::Delete, M::Edit, "Delete1", "削除(&D)"},

    {C::TestRun, M::Run, "MTestRun", "ﾃｽﾄ実行(&T)", S::EditSlot, kScTestRun},
    {C::Record, M::Run, "MRecEvs", "自動記録(&A)", S::EditSlot, kScRecord},
    {C::ManualStop, M::Run, "MMstStp", "動作停止(&S)", S::EditSlot, kScManualStop},
    {C::WatchSwitch, M::Run, "MPWatch", "監視/編集の切り替え(&C)", S::None, 0, true},
    {C::Check, M::Run, "MCheck", "ﾁｪｯｸ(&K)", S::None, 0, true},
    // Shift+F9 beside the test run's F9: no default takes it.
    {C::DryRun, M::Run, "MDryRun", "ﾄﾞﾗｲﾗﾝ(&D)", S::Fixed, kShift + kVkF9},

    {C::ResetVariables, M::Tools, "F1", "変数ﾃﾞｰﾀの初期化(&F)"},
    {C::Options, M::Tools, "E2", "ｵﾌﾟｼｮﾝ(&O)", S::None, 0, true},

    {C::HelpContents, M::Help, "Help1", "目次(&C)"},
    {C::Version, M::Help, "Version1", "ﾊﾞｰｼﾞｮﾝ情報(&A)", S::None, 0, true},

    {C::TreeUndo, M::TreePopup, "Undo1", "元に戻す(&U)", S::Fixed, kCtrl + 'Z'},
    {C::TreeCut, M::TreePopup, "LB2Cut", "切り取り(&T)", S::Fixed, kCtrl + 'X', true},
    {C::TreeCopy, M::TreePopup, "LB2Cpy", "ｺﾋﾟｰ(&C)", S::Fixed, kCtrl + 'C'},
    {C::TreePaste, M::TreePopup, "LB2Psts", "貼り付け(&P)", S::Fixed, kCtrl + 'V'},
    {C::TreeDelete, M::TreePopup, "LB2Del", "削除(&D)", S::Fixed, kVkDelete},

    {C::ListUndo, M::ListPopup, "Undo3", "元に戻す(&U)", S::Fixed, kCtrl + 'Z'},
    {C::ListCut, M::ListPopup, "LCut", "切り取り(&T)", S::Fixed, kCtrl + 'X', true},
    {C::ListCopy, M::ListPopup, "LCop", "ｺﾋﾟｰ(&C)", S::Fixed, kCtrl + 'C'},
    {C::ListPaste, M::ListPopup, "LPst", "貼り付け(&P)", S::Fixed, kCtrl + 'V'},
    {C::ListDelete, M::ListPopup, "LDel", "削除(&D)", S::Fixed, kVkDelete},

    {C::AddGroup, M::Buttons, "SelEvens", "ｸﾞﾙｰﾌﾟの追加"},
    {C::AddEventButton, M::Buttons, "AddEvsBot1", "ｲﾍﾞﾝﾄの追加"},
    {C::MoveUp, M::Buttons, "NodeUps", "項目を上に移動"},
    {C::MoveDown, M::Buttons, "NodeDowns", "項目を下に移動"},
};

// The menu bar in order. No row of kCommands names MenuId::AddEvent.
constexpr TopMenu kTopMenus[] = {
    {M::File, "ﾌｧｲﾙ(&F)"}, {M::Edit, "編集(&E)"},
    {M::Run, "実行(&R)"},  {M::AddEvent, "ｲﾍﾞﾝﾄの追加(&I)"},
    {M::Tools, "ﾂｰﾙ(&T)"}, {M::Help, "ﾍﾙﾌﾟ(&H)"},
};

// Names and hints here are kept apart from kCommands and need not match it. SaveGroup is "MGSave1"
// there but "GSave1" here, and the test run's hint differs from its menu caption.
constexpr SpeedButton kButtons[] = {
    {C::New, "SNew", "新規作成"},
    {C::Open, "SOpen", "開く"},
    {C::Save, "SSave2", "上書き保存"},
    {C::SaveAs, "SSave", "名前を付けて保存"},
    {C::SaveGroup, "GSave1", "ｸﾞﾙｰﾌﾟ単体で保存"},
    {C::None, "", ""},
    {C::AddGroup, "SelEvens", "ｸﾞﾙｰﾌﾟの追加"},
    {C::AddEventButton, "AddEvsBot1", "ｲﾍﾞﾝﾄの追加"},
    {C::MoveUp, "NodeUps", "項目を上に移動"},
    {C::MoveDown, "NodeDowns", "項目を下に移動"},
    {C::None, "", ""},
    {C::TestRun, "TestRunB", "手動実行"},
    {C::Record, "EvnRecoadB", "自動記録"},
    {C::DryRun, "DryRunB", "ﾄﾞﾗｲﾗﾝ"},
    {C::WatchSwitch, "AllWCls", "監視/編集の切り替え"},
    {C::None, "", ""},
    {C::ResetVariables, "SpeedButton2", "変数ﾃﾞｰﾀの初期化"},
    {C::Hide, "SpeedButton1", "編集ｳｨﾝﾄﾞｳを非表示にする"},
};

struct KeyName {
  int vk;
  const char* name;
};
// Names for virtual keys that are not digits, capital letters, F-keys or number-pad digits. Any
// other key falls back to '#' and its code.
constexpr KeyName kKeyNames[] = {
    {8, "BkSp"},    {9, "Tab"},     {13, "Enter"},  {27, "Esc"},    {32, "Space"},
    {33, "PgUp"},   {34, "PgDn"},   {35, "End"},    {36, "Home"},   {37, "Left"},
    {38, "Up"},     {39, "Right"},  {40, "Down"},   {45, "Ins"},    {46, "Del"},
    {106, "Num *"}, {107, "Num +"}, {109, "Num -"}, {110, "Num ."}, {111, "Num /"},
};

}  // namespace

std::span<const CommandInfo> CommandTable() {
  return kCommands;
}

// A linear search that returns the first row for c, or nullptr. None and Count have no row.
const CommandInfo* FindCommand(Command c) {
  for (const CommandInfo& info : kCommands)
    if (info.command == c) return &info;
  return nullptr;
}

std::span<const TopMenu> TopMenus() {
  return kTopMenus;
}

std::span<const SpeedButton> SpeedButtons() {
  return kButtons;
}

// None and Count are excluded, so 100 and anything from 100 + Count on give None. For example, 103
// gives Save (3).
Command CommandOfId(int id) {
  const int n = id - kCommandIdBase;
  if (n <= 0 || n >= static_cast<int>(Command::Count)) return Command::None;
  return static_cast<Command>(n);
}

int KindOfId(int id) {
  const int kind = id - kAddEventIdBase;
  // Kinds 1..39 are accepted. For example, 1007 gives 7, while 1000 and 1040 give 0.
  return kind >= 1 && kind <= 39 ? kind : 0;
}

std::string ShortcutText(std::int32_t code) {
  auto parts = SplitKeyCode(code);
  // A code that SplitKeyCode cannot split, or one without a virtual key, gives an empty text, as
  // does 0.
  if (code == 0 || !parts || parts->virtualKey == 0) return {};
  std::string text;
  // Modifiers are written in the order Shift, Ctrl, Alt.
  if (parts->modifiers.shift) text += "Shift+";
  if (parts->modifiers.ctrl) text += "Ctrl+";
  if (parts->modifiers.alt) text += "Alt+";
  const int vk = parts->virtualKey;
  // Digits and capital letters are their own virtual-key codes, so they print as the character.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return text + static_cast<char>(vk);
  // Virtual keys 112..135 are F1..F24, so 120 gives "F9". Keys 96..105 are the number pad's 0..9.
  if (vk >= 112 && vk <= 135) return text + "F" + std::to_string(vk - 111);
  if (vk >= 96 && vk <= 105) return text + "Num " + std::to_string(vk - 96);
  for (const KeyName& k : kKeyNames)
    if (k.vk == vk) return text + k.name;
  return text + "#" + std::to_string(vk);
}

Pane NextPane(Pane from, bool back, bool panelShown) {
  static constexpr Pane kOrder[] = {Pane::Tree, Pane::List, Pane::Panel};
  const int n = panelShown ? 3 : 2;
  // With the panel hidden, only Tree and List take part, and Panel is first clamped to List.
  // Stepping back adds n - 1 modulo n: from Tree with three panes, (0 + 2) % 3 = 2 gives Panel.
  int at = std::min(static_cast<int>(from), n - 1);
  at = (at + (back ? n - 1 : 1)) % n;
  return kOrder[at];
}

}  // namespace qv
