// The group-file dialog TQvdxComF ("単体ﾌｧｲﾙ作成ｵﾌﾟｼｮﾝ"): the stop key, the real cursor and the
// stop window of a group file; "作成開始" asks for a file name, "ｷｬﾝｾﾙ" gives nothing. It only
// collects: the program writes the file and reports a failure.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/program_view.h"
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

// Shows the dialog modally. The stop key field starts at `emergencyStop` (EdtSc3), the radio
// buttons at "使用する" and "表示する"; "作成開始" asks for the file name. The options and the
// name, nothing when cancelled at either step.
std::optional<GroupFileRequest> RunGroupFileDialog(HWND owner, std::int32_t emergencyStop);

}  // namespace qv
