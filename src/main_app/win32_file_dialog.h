// The system's file and folder choosers: one set-up of the open and save dialogs with their
// filters, and the folder browser.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/win32_windows.h"

namespace qv::ui {

// One line of a file dialog's type list: its caption (UTF-8, shown as the system text) and
// its pattern ("*.qxd").
struct FileFilter {
  const char* caption;
  const wchar_t* pattern;
};

struct FileDialogSpec {
  std::span<const FileFilter> filters;
  const wchar_t* initialName = L"";
  const wchar_t* defaultExtension = nullptr;  // added to a typed name without one (save)
  bool save = false;                          // a save dialog that asks before replacing
  bool fileMustExist = false;                 // an open dialog that refuses unknown names
};

// The filter text the dialogs take: caption and pattern pairs, each zero-terminated, then an
// empty one.
std::wstring FilterText(std::span<const FileFilter> filters);

// The open or save dialog; nothing when cancelled.
std::optional<std::wstring> AskFileName(HWND owner, const FileDialogSpec& ask);

// The folder browser starting at `start`; nothing when cancelled.
std::optional<std::wstring> AskFolder(HWND owner, const std::wstring& start);

}  // namespace qv::ui
