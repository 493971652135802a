#include "main_app/win32_version_dialog.h"

#include "main_app/win32_dialog_template.h"
#include "platform/version.h"

namespace qv {
namespace {

constexpr int kIconId = 1000, kNameId = 1002;

constexpr ui::DialogItem kItems[] = {
    {L"STATIC", nullptr, kIconId, SS_ICON, 20, 18, 32, 32},
    {L"STATIC", "Quorvandelix", kNameId, SS_LEFT, 68, 18, 180, 18},
    {L"STATIC", "Version " QV_VERSION, kVersionTextId, SS_LEFT, 68, 40, 180, 18},
    {L"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 94, 76, 84, 26},
};
constexpr ui::DialogLayout kLayout = {
    kVersionDialogClass, "ﾊﾞｰｼﾞｮﾝ情報", WS_SYSMENU, 272, 112, kItems};

INT_PTR CALLBACK VersionProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  auto* frame = reinterpret_cast<ui::DialogFrame*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      frame = reinterpret_cast<ui::DialogFrame*>(lp);
      SetWindowLongPtrW(dialog, DWLP_USER, lp);
      frame->SetUp(dialog, kLayout);
      // The program's own icon when the module has one, else the system's.
      HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"NOTRUN");
      if (!icon) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
      SendDlgItemMessageW(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
      return TRUE;
    }
    case WM_DPICHANGED:
      if (frame) frame->Rescale(dialog, kLayout, HIWORD(wp));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dialog, IDOK);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void RunVersionDialog(HWND owner) {
  ui::DialogFrame frame;
  ui::RunDialog(owner, kLayout, VersionProc, reinterpret_cast<LPARAM>(&frame));
}

}  // namespace qv
