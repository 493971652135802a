// The options dialog TQvdxJF ("ｵﾌﾟｼｮﾝ"): the initial wait, the real cursor, the variable
// backup, what a recording records, and the shortcut keys on six tabs of hot-key fields.
#pragma once

#include "platform/win32_windows.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

namespace qv {

inline constexpr wchar_t kOptionsDialogClass[] = L"TQvdxJF";

// Control ids, for the program's own tests and for automation.
namespace options_ids {
inline constexpr int kWaitSeconds = 1003;  // BT
inline constexpr int kWaitTenths = 1006;   // BT2
inline constexpr int kRealCursor = 1010;   // RealU
inline constexpr int kBackup = 1011;       // HenDatBk
inline constexpr int kFirstRecordFlag = 1021;
inline constexpr int kTabs = 1031;  // SCTab
inline constexpr int kFirstRowLabel = 1040;
inline constexpr int kFirstHotKey = 1050;  // HHot1 .. HHot10
}  // namespace options_ids

// Shows the dialog modally over `owner`. OK stores the edited values into `s` and writes
// them to `store` (returns true; the caller then applies the shortcuts to its menus); Cancel
// changes and writes nothing (returns false).
bool RunOptionsDialog(HWND owner, SettingsStore& store, Settings& s);

}  // namespace qv
