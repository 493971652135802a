/*
 * Asks the person for a file or a folder through the standard Windows dialogs. AskFileName builds
 * the dialog's filter list from each filter's caption (converted to wide text through Shift-JIS)
 * and pattern, then runs the Open or Save dialog. AskFolder runs the shell's folder browser, which
 * opens at a starting folder through a callback. Both give the chosen path, or std::nullopt when
 * the person cancels or nothing usable is chosen.
 */
#include "main_app/win32_file_dialog.h"

#include "platform/cp932.h"
// windows.h first.
#include <commdlg.h>
#include <shlobj.h>

namespace qv::ui {
namespace {

int CALLBACK BrowseStart(HWND h, UINT msg, LPARAM, LPARAM start) {
  // The browser sends BFFM_INITIALIZED once it is ready; TRUE marks the lParam as a path string
  // rather than an item list.
  if (msg == BFFM_INITIALIZED && start) SendMessageW(h, BFFM_SETSELECTIONW, TRUE, start);
  return 0;
}

}  // namespace

std::wstring FilterText(std::span<const FileFilter> filters) {
  std::wstring text;
  for (const FileFilter& f : filters) {
    text += WideFromSjis(Sjis(f.caption));
    // Each caption and pattern ends in its own null: two filters give "A\0*.a\0B\0*.b\0", and the
    // string's terminator makes the closing double null.
    text.push_back(L'\0');
    text += f.pattern;
    text.push_back(L'\0');
  }
  return text;  // the string's own terminator ends the list
}

std::optional<std::wstring> AskFileName(HWND owner, const FileDialogSpec& ask) {
  wchar_t name[MAX_PATH] = {};
  // A null initial name starts the box empty; a longer name is cut to MAX_PATH-1 characters.
  lstrcpynW(name, ask.initialName ? ask.initialName : L"", MAX_PATH);
  const std::wstring filter = FilterText(ask.filters);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrDefExt = ask.defaultExtension;
  ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (ask.save) ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (ask.fileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
  const BOOL ok = ask.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  // A cancel and a dialog failure both give nullopt.
  if (!ok) return std::nullopt;
  return std::wstring(name);
}

std::optional<std::wstring> AskFolder(HWND owner, const std::wstring& start) {
  // Only a successful CoInitializeEx (S_OK or S_FALSE) is balanced by CoUninitialize below, so a
  // thread already in another apartment mode is left as it was.
  const HRESULT co = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  BROWSEINFOW bi{};
  bi.hwndOwner = owner;
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  bi.lpfn = BrowseStart;
  bi.lParam = reinterpret_cast<LPARAM>(start.c_str());
  wchar_t path[MAX_PATH] = {};
  bool chosen = false;
  if (PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi)) {
    // A chosen item with no file-system path gives false here and so nullopt.
    chosen = SHGetPathFromIDListW(pidl, path) != FALSE;
    CoTaskMemFree(pidl);
  }
  if (SUCCEEDED(co)) CoUninitialize();
  if (!chosen) return std::nullopt;
  return std::wstring(path);
}

}  // namespace qv::ui
