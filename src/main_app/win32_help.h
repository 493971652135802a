// Help: the help file "Quorvandelix.HLP" in the program folder, opened with its viewer. Current
// systems have no viewer for that format, so the user guide "Quorvandelix.html" beside the
// program opens in the default browser when the help file is missing or does not open.
#pragma once

#include <string>
#include <vector>

#include "platform/win32_windows.h"

namespace qv {

inline constexpr wchar_t kUserGuideFile[] = L"Quorvandelix.html";

// The files help tries, in order, for a program folder (ending with a separator): the help
// file, then the guide, each only when it exists.
std::vector<std::wstring> HelpCandidates(const std::wstring& folder);

// Opens the first candidate of the program's folder that opens; tells the user when none
// does. Returns whether something opened.
bool OpenHelp(HWND owner);

}  // namespace qv
