// The document first: windows.h comes after the platform headers.
#include "editor/program_view.h"
#include "platform/cp932.h"
// The Windows side.
#include "platform/win32_windows.h"
// windows.h before the common controls.
#include <commctrl.h>

#include "main_app/win32_dialog_template.h"
#include "main_app/win32_file_dialog.h"
#include "main_app/win32_group_file_dialog.h"
#include "main_app/win32_hot_key.h"

namespace qv {
namespace {

using namespace group_file_ids;

// Short names for the two button styles the item table uses again and again.
constexpr DWORD kGroup = BS_GROUPBOX;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

// Each item is a class, a caption, a control id, a style and a rectangle. WS_GROUP on the first
// radio of each pair starts a new arrow-key group, so the two pairs switch on their own. WS_GROUP
// on 作成開始 closes the second pair.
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

constexpr ui::FileFilter kFilters[] = {{"ｸﾞﾙｰﾌﾟ単体ﾌｧｲﾙ(*.qgd)", L"*.qgd"},
                                       {"すべてのﾌｧｲﾙ(*.*)", L"*.*"}};

// GrSD: the save dialog; empty when the user cancels.
std::wstring AskFileName(HWND owner) {
  // The braces fill the members in order: the filters, the initial name GroupDat1.qgd and the
  // default extension qgd. save follows the defaulted members, so it is set by name afterwards.
  ui::FileDialogSpec ask{kFilters, L"GroupDat1.qgd", L"qgd"};
  ask.save = true;
  // value_or turns a cancel into an empty string, which Create reads as no file chosen.
  return ui::AskFileName(owner, ask).value_or(std::wstring());
}

class GroupFileDialog : public ui::ModalDialog {
 public:
  explicit GroupFileDialog(std::int32_t emergencyStop) : emergencyStop_(emergencyStop) {}
  const std::optional<GroupFileRequest>& request() const { return request_; }

 private:
  const ui::DialogLayout& Layout() const override { return kLayout; }
  void OnInit(HWND dialog) override {
    // The stored shortcut code becomes the control's hot-key word. A code naming no key gives 0
    // and leaves the field empty.
    SendDlgItemMessageW(dialog, kStopKey, HKM_SETHOTKEY, ui::HotKeyFromShortcut(emergencyStop_), 0);
    CheckRadioButton(dialog, kRealCursorOn, kRealCursorOff, kRealCursorOn);
    CheckRadioButton(dialog, kStopWindowOn, kStopWindowOff, kStopWindowOn);
  }
  INT_PTR OnMessage(HWND dialog, UINT msg, WPARAM wp, LPARAM) override {
    if (msg != WM_COMMAND) return FALSE;
    if (LOWORD(wp) == kCreate) {
      // Create fills request_ only when a name was chosen. Cancelling the save dialog therefore
      // still closes this dialog, and RunGroupFileDialog returns nothing.
      Create(dialog);
      EndDialog(dialog, IDOK);  // closes in every case
      return TRUE;
    }
    if (LOWORD(wp) == kCancel) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    return FALSE;
  }
  void Create(HWND dialog);

  std::int32_t emergencyStop_;
  std::optional<GroupFileRequest> request_;
};

// Button2Click: the options count only once a file name is confirmed.
void GroupFileDialog::Create(HWND dialog) {
  // The save dialog is owned by this dialog and stays modal over it. Its result is read while the
  // controls still exist, before EndDialog destroys them.
  const std::wstring path = AskFileName(dialog);
  if (path.empty()) return;
  GroupFileRequest r;
  r.options.stopKey =
      ui::ShortcutFromHotKey(SendDlgItemMessageW(dialog, kStopKey, HKM_GETHOTKEY, 0, 0));
  r.options.realCursor = IsDlgButtonChecked(dialog, kRealCursorOn) == BST_CHECKED;
  r.options.stopWindow = IsDlgButtonChecked(dialog, kStopWindowOn) == BST_CHECKED;
  // The path is stored in the program's multibyte encoding. request_ is set only after every
  // option has been read, so it is never left half filled.
  r.path = SjisFromWide(path);
  request_ = std::move(r);
}

}  // namespace

std::optional<GroupFileRequest> RunGroupFileDialog(HWND owner, std::int32_t emergencyStop) {
  // Registers the hot-key control class named by the template's item before the dialog is built
  // from that template.
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&icc);
  GroupFileDialog d(emergencyStop);
  d.Run(owner);
  // request() is set only by a confirmed 作成開始. Both the cancel button and a cancelled save dialog
  // therefore give nullopt.
  return d.request();
}

}  // namespace qv
