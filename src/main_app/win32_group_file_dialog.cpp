// The document first: windows.h comes after the platform headers.
#include "document/group_export.h"
#include "platform/cp932.h"
// The Windows side.
#include "platform/win32_windows.h"
// windows.h before the common controls.
#include <commctrl.h>
#include <commdlg.h>

#include "main_app/win32_dialog_template.h"
#include "main_app/win32_group_file_dialog.h"
#include "main_app/win32_hot_key.h"

namespace qv {
namespace {

using namespace group_file_ids;

constexpr DWORD kGroup = BS_GROUPBOX;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

constexpr ui::DialogItem kItems[] = {
    {L"BUTTON", "緊急停止ｷｰ", 1001, kGroup, 8, 6, 264, 54},
    {HOTKEY_CLASSW, "", kStopKey, WS_BORDER | WS_TABSTOP, 20, 26, 240, 22},
    {L"BUTTON", "ﾘｱﾙｶｰｿﾙ", 1003, kGroup, 8, 66, 264, 48},
    {L"BUTTON", "使用する", kRealCursorOn, kRadio | WS_GROUP | WS_TABSTOP, 20, 86, 116, 20},
    {L"BUTTON", "使用しない", kRealCursorOff, kRadio, 144, 86, 116, 20},
    {L"BUTTON", "停止ﾎﾞﾀﾝｳｨﾝﾄﾞｳ", 1006, kGroup, 8, 120, 264, 48},
    {L"BUTTON", "表示する", kStopWindowOn, kRadio | WS_GROUP | WS_TABSTOP, 20, 140, 116, 20},
    {L"BUTTON", "表示しない", kStopWindowOff, kRadio, 144, 140, 116, 20},
    {L"BUTTON", "作成開始", kCreate, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 92, 180, 88, 26},
    {L"BUTTON", "ｷｬﾝｾﾙ", kCancel, BS_PUSHBUTTON | WS_TABSTOP, 184, 180, 88, 26},
};
constexpr ui::DialogLayout kLayout = {
    kGroupFileDialogClass, "単体ﾌｧｲﾙ作成ｵﾌﾟｼｮﾝ", WS_SYSMENU, 280, 216, kItems};

struct GroupFileDialog {
  const MacroDocument& doc;
  int group;
  std::int32_t emergencyStop;
  bool written = false;
  ui::DialogFrame frame;
};

// The common filter string: pairs of zero-terminated texts, then an empty one.
std::wstring Filter() {
  std::wstring f = ui::SystemText("ｸﾞﾙｰﾌﾟ単体ﾌｧｲﾙ(*.qgd)") + L'\0' + L"*.qgd" + L'\0' +
                   ui::SystemText("すべてのﾌｧｲﾙ(*.*)") + L'\0' + L"*.*" + L'\0';
  return f;
}

// GrSD: the save dialog; empty when the user cancels.
std::wstring AskFileName(HWND owner) {
  wchar_t name[MAX_PATH] = L"GroupDat1.qgd";
  const std::wstring filter = Filter();
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrDefExt = L"qgd";
  ofn.Flags =
      OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  return GetSaveFileNameW(&ofn) ? std::wstring(name) : std::wstring();
}

// Button2Click: the file is written only when a group is chosen and a name confirmed.
void Create(HWND dialog, GroupFileDialog& d) {
  if (d.group < 0 || d.group >= d.doc.groupCount()) return;
  const std::wstring path = AskFileName(dialog);
  if (path.empty()) return;
  GroupFileOptions options;
  options.stopKey =
      ui::ShortcutFromHotKey(SendDlgItemMessageW(dialog, kStopKey, HKM_GETHOTKEY, 0, 0));
  options.realCursor = IsDlgButtonChecked(dialog, kRealCursorOn) == BST_CHECKED;
  options.stopWindow = IsDlgButtonChecked(dialog, kStopWindowOn) == BST_CHECKED;
  const FileResult r = ExportGroupFile(d.doc, d.group, options, SjisFromWide(path));
  if (r.ok()) {
    d.written = true;
    return;
  }
  MessageBoxW(dialog, WideFromSjis(r.message).c_str(), ui::SystemText("ｴﾗｰ").c_str(),
              MB_OK | MB_ICONERROR);
}

INT_PTR CALLBACK GroupFileProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  auto* d = reinterpret_cast<GroupFileDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      d = reinterpret_cast<GroupFileDialog*>(lp);
      SetWindowLongPtrW(dialog, DWLP_USER, lp);
      d->frame.SetUp(dialog, kLayout);
      SendDlgItemMessageW(dialog, kStopKey, HKM_SETHOTKEY, ui::HotKeyFromShortcut(d->emergencyStop),
                          0);
      CheckRadioButton(dialog, kRealCursorOn, kRealCursorOff, kRealCursorOn);
      CheckRadioButton(dialog, kStopWindowOn, kStopWindowOff, kStopWindowOn);
      return TRUE;
    case WM_DPICHANGED:
      if (d) d->frame.Rescale(dialog, kLayout, HIWORD(wp));
      return TRUE;
    case WM_COMMAND:
      if (!d) return FALSE;
      if (LOWORD(wp) == kCreate) {
        Create(dialog, *d);
        EndDialog(dialog, IDOK);  // closes in every case
        return TRUE;
      }
      if (LOWORD(wp) == kCancel) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

bool RunGroupFileDialog(HWND owner, const MacroDocument& doc, int group,
                        std::int32_t emergencyStop) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&icc);
  GroupFileDialog d{doc, group, emergencyStop};
  ui::RunDialog(owner, kLayout, GroupFileProc, reinterpret_cast<LPARAM>(&d));
  return d.written;
}

}  // namespace qv
