// The group-file dialog TQvdxComF ("単体ﾌｧｲﾙ作成ｵﾌﾟｼｮﾝ"): the stop key, the real cursor and the
// stop window of a group file; "作成開始" asks for a file name and writes the group there,
// "ｷｬﾝｾﾙ" writes nothing.
#pragma once

#include <cstdint>

#include "document/model.h"
#include "platform/win32_windows.h"

namespace qv {

inline constexpr wchar_t kGroupFileDialogClass[] = L"TQvdxComF";

namespace group_file_ids {
inline constexpr int kStopKey = 1002;        // HHot1
inline constexpr int kRealCursorOn = 1004;   // RCRad1
inline constexpr int kRealCursorOff = 1005;  // RCRad2
inline constexpr int kStopWindowOn = 1007;   // STRad1
inline constexpr int kStopWindowOff = 1008;  // STRad2
inline constexpr int kCreate = IDOK;         // Button2 "作成開始"
inline constexpr int kCancel = IDCANCEL;     // Button1 "ｷｬﾝｾﾙ"
}  // namespace group_file_ids

// Shows the dialog modally for group `group` (0-based) of `doc`, whose edited group the caller
// has written back. The stop key field starts at `emergencyStop` (EdtSc3), the radio buttons
// at "使用する" and "表示する". Returns true when a file was written; a failed write is
// reported in a message box.
bool RunGroupFileDialog(HWND owner, const MacroDocument& doc, int group,
                        std::int32_t emergencyStop);

}  // namespace qv
