/*
 * Builds a modal version box from a fixed layout: an icon, the program name, the version text and
 * a default OK button. OnInit sets the icon once the dialog exists, and an OK or cancel command
 * ends it.
 */
#include "main_app/win32_version_dialog.h"

#include "main_app/win32_dialog_template.h"

namespace qv {
namespace {

constexpr int kIconId = 1000, kNameId = 1002;

constexpr ui::DialogItem kItems[] = {
    {L"STATIC", nullptr, kIconId, SS_ICON, 20, 18, 32, 32},
    {L"STATIC", "Quorvandelix", kNameId, SS_LEFT, 68, 18, 180, 18},
    {L"STATIC", "Version 2.19", kVersionTextId, SS_LEFT, 68, 40, 180, 18},
    {L"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 94, 76, 84, 26},
};
constexpr ui::DialogLayout kLayout = {
    kVersionDialogClass, "ﾊﾞｰｼﾞｮﾝ情報", WS_SYSMENU, 272, 112, kItems};

class VersionDialog : public ui::ModalDialog {
 private:
  const ui::DialogLayout& Layout() const override { return kLayout; }
  void OnInit(HWND dialog) override {
    // The program's own icon when the module has one, else the system's.
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"NOTRUN");
    if (!icon) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    SendDlgItemMessageW(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }
  INT_PTR OnMessage(HWND dialog, UINT msg, WPARAM wp, LPARAM) override {
    // Only WM_COMMAND is claimed; every other message returns FALSE for the default dialog
    // handling.
    if (msg != WM_COMMAND) return FALSE;
    // Esc and the close box arrive as IDCANCEL; both paths end the dialog with IDOK.
    if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dialog, IDOK);
    return TRUE;
  }
};

}  // namespace

void RunVersionDialog(HWND owner) {
  VersionDialog().Run(owner);
}

}  // namespace qv
