/*
 * Builds the "ShortCut" value names, fills in the default edit shortcuts, merges the rows of one
 * options-dialog tab into a working copy of all 49 codes, and holds the static tables that
 * describe the dialog's six shortcut tabs. The tables only pair a label with an entry number.
 * SaveSC is what keeps a code from being held by two entries: after each row is stored, that row's
 * code is held by no other entry.
 */
#include "settings/shortcuts.h"

#include <algorithm>

namespace qv {

// Entries below kEditShortcutSlots keep their slot number. The rest are renumbered from 1, so
// entry 10 gives "EvnSc1" and entry 48 gives "EvnSc39".
std::string ShortcutEntryName(int entry) {
  if (entry < kEditShortcutSlots) return "EdtSc" + std::to_string(entry);
  return "EvnSc" + std::to_string(entry - kEditShortcutSlots + 1);
}

// Only slots 0..3 have defaults. A nonzero stored code is kept, and slots 4..9 are never touched.
void ApplyEditShortcutDefaults(ShortcutCodes& codes) {
  for (std::size_t slot = 0; slot < kDefaultEditShortcuts.size(); ++slot)
    if (codes.codes[slot] == 0) codes.codes[slot] = kDefaultEditShortcuts[slot];
}

// A linear search through the four codes that the header names as the main window's editing keys.
bool IsReservedShortcut(std::int32_t code) {
  constexpr std::array<std::int32_t, 4> kReserved{2067, 2086, 2088, 2090};
  return std::find(kReserved.begin(), kReserved.end(), code) != kReserved.end();
}

// Rows outside 0..48 are skipped. Because other holders are cleared before storing, the later row
// wins a code shared by two rows: rows {10, 1065} then {11, 1065} leave entry 10 at 0 and entry 11
// at 1065. A reserved code still clears its other holders before being stored as 0.
void SaveSC(ShortcutCodes& working, std::span<const ShortcutRow> rows) {
  for (const ShortcutRow& row : rows) {
    if (row.entry < 0 || row.entry >= kShortcutEntries) continue;
    for (int e = 0; e < kShortcutEntries; ++e)
      if (e != row.entry && working.codes[e] == row.code) working.codes[e] = 0;
    working.codes[row.entry] = IsReservedShortcut(row.code) ? 0 : row.code;
  }
}

namespace {

// Shorthand for EventShortcutEntry that keeps the tables compact; kind 1 maps to entry 10.
constexpr int Ev(int kind) {
  return EventShortcutEntry(kind);
}

constexpr ShortcutTabRow kEditRows[] = {
    {"手動実行      :", EditShortcutEntry(kScTestRun)},
    {"自動記録      :", EditShortcutEntry(kScRecord)},
    {"手動停止      :", EditShortcutEntry(kScManualStop)},
    {"緊急停止      :", EditShortcutEntry(kScEmergencyStop)},
};
constexpr ShortcutTabRow kMouseRows[] = {
    {"左ｸﾘｯｸ         :", Ev(1)},  {"左ﾀﾞﾌﾞﾙｸﾘｯｸ  :", Ev(3)},    {"左ﾄﾞﾗｯｸﾞ       :", Ev(6)},
    {"左ﾄﾞﾛｯﾌﾟ       :", Ev(7)},  {"右ｸﾘｯｸ         :", Ev(2)},  {"右ﾀﾞﾌﾞﾙｸﾘｯｸ  :", Ev(22)},
    {"右ﾄﾞﾗｯｸﾞ       :", Ev(23)}, {"右ﾄﾞﾛｯﾌﾟ       :", Ev(24)}, {"ｶｰｿﾙ移動    :", Ev(4)},
    {"色の検索      :", Ev(19)},
};
constexpr ShortcutTabRow kWindowRows[] = {
    {"最前面化      :", Ev(10)}, {"最下面化      :", Ev(21)}, {"ｳｨﾝﾄﾞｳ移動  :", Ev(12)},
    {"ｳｨﾝﾄﾞｳ閉じる :", Ev(11)},  {"ｻｲｽﾞ標準化  :", Ev(25)},   {"ｻｲｽﾞ最大化  :", Ev(17)},
    {"ｻｲｽﾞ最小化  :", Ev(18)},   {"ｻｲｽﾞ変更     :", Ev(31)},
};
constexpr ShortcutTabRow kDataRows[] = {
    {"ﾙｰﾌﾟ           :", Ev(8)},  {"条件分岐      :", Ev(14)},   {"分岐外         :", Ev(15)},
    {"ﾗﾍﾞﾙ           :", Ev(16)}, {"ﾃﾞｰﾀ            :", Ev(26)}, {"ｸﾞﾙｰﾌﾟ属性   :", Ev(13)},
    {"操作終了      :", Ev(20)},
};
constexpr ShortcutTabRow kSpecialRows[] = {
    {"特殊ｳｴｲﾄ     :", Ev(28)}, {"ﾒﾆｭｰ選択     :", Ev(9)},    {"ｷｰ入力        :", Ev(5)},
    {"文字の取得   :", Ev(32)}, {"文章の入力   :", Ev(30)},   {"ﾌｧｲﾙの実行  :", Ev(29)},
    {"ﾒｯｾｰｼﾞﾎﾞｯｸｽ :", Ev(33)},  {"警告音         :", Ev(27)}, {"URL             :", Ev(34)},
};
constexpr ShortcutTabRow kFileRows[] = {
    {"ﾌｫﾙﾀﾞ作成     :", Ev(35)},    {"削除             :", Ev(36)}, {"ｺﾋﾟｰ             :", Ev(37)},
    {"移動             :", Ev(38)}, {"名前変更       :", Ev(39)},
};

// Each row array converts to a span, so a tab's row count comes from its array size.
constexpr ShortcutTab kTabs[] = {
    {"編集全般", kEditRows}, {"ﾏｳｽ", kMouseRows},        {"ｳｨﾝﾄﾞｳ", kWindowRows},
    {"ﾃﾞｰﾀ処理", kDataRows}, {"特殊操作", kSpecialRows}, {"ﾌｧｲﾙ操作", kFileRows},
};

}  // namespace

// The spans point into static constexpr arrays, so they stay valid for the program's whole life.
std::span<const ShortcutTab> ShortcutTabs() {
  return kTabs;
}

}  // namespace qv
