// Settings and the options form first: windows.h comes after the platform headers.
#include "settings/options_form.h"
// The Windows side.
#include "platform/win32_windows.h"
// windows.h before the common controls.
#include <commctrl.h>

#include <array>
#include <vector>

#include "main_app/win32_dialog_template.h"
#include "main_app/win32_hot_key.h"
#include "main_app/win32_options_dialog.h"

namespace qv {
namespace {

using namespace options_ids;

// The dialog holds this many label and hot-key pairs, shared by all tabs. FillRows shows only as
// many as the current tab lists.
constexpr int kMaxRows = 10;
// Row geometry in dialog units, turned into pixels by frame.Px in PlaceRows. Row r's field sits
// kRowTop + 22·r below the display area's top, so row 3 is at 72.
constexpr int kRowTop = 6, kRowPitch = 22, kLabelWidth = 104, kHotKeyWidth = 170;
constexpr int kSecondsSpin = 1004, kTenthsSpin = 1007;

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kGroup = BS_GROUPBOX;
constexpr DWORD kNumber = ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP;
// UDS_SETBUDDYINT makes each spin write its position into its edit as an integer. The edit is set
// explicitly in SetUpSpin.
constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// The recording check boxes, in the order of RecordOptions' members.
constexpr std::array<const char*, 8> kRecordTexts = {"ﾏｳｽ移動",          "左ｸﾘｯｸ", "左ﾀﾞﾌﾞﾙｸﾘｯｸ",
                                                     "左ﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟ", "右ｸﾘｯｸ", "右ﾀﾞﾌﾞﾙｸﾘｯｸ",
                                                     "右ﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟ", "ｷｰ入力"};
// Pointers into `r`, in the order of kRecordTexts, so index i pairs a text, control
// kFirstRecordFlag + i and one member. They are valid only while `r` lives.
std::array<bool*, 8> RecordFlags(RecordOptions& r) {
  return {&r.cursorMoves, &r.leftClicks,        &r.leftDoubleClicks, &r.leftDragDrop,
          &r.rightClicks, &r.rightDoubleClicks, &r.rightDragDrop,    &r.keys};
}

// The shortcut tab and its rows: the rows are placed inside the tab's display area at run time.
constexpr int kTabX = 246, kTabY = 24, kTabWidth = 350, kTabHeight = 296;

// Each item gives a class, text, control ID, style and then position and size in dialog units.
// Items whose ID is 0 or 0 offsets are placed later by code.
std::vector<ui::DialogItem> MakeItems() {
  std::vector<ui::DialogItem> items = {
      {L"BUTTON", "一般設定", 1001, kGroup, 8, 6, 222, 102},
      {L"STATIC", "初期ｳｴｲﾄ :", 1002, SS_LEFT, 20, 31, 66, 18},
      {L"EDIT", "", kWaitSeconds, kNumber, 88, 28, 50, 22},
      {UPDOWN_CLASSW, "", kSecondsSpin, kSpin, 122, 28, 16, 22},
      {L"STATIC", ".", 1005, SS_CENTER, 140, 31, 10, 18},
      {L"EDIT", "", kWaitTenths, kNumber, 152, 28, 40, 22},
      {UPDOWN_CLASSW, "", kTenthsSpin, kSpin, 176, 28, 16, 22},
      {L"STATIC", "秒", 1008, SS_LEFT, 198, 31, 24, 18},
      {L"BUTTON", "ﾘｱﾙｶｰｿﾙ機能の使用", kRealCursor, kCheck, 20, 56, 204, 20},
      {L"BUTTON", "変数ﾃﾞｰﾀのﾊﾞｯｸｱｯﾌﾟ", kBackup, kCheck, 20, 80, 204, 20},
      {L"BUTTON", "自動記録で記録するｲﾍﾞﾝﾄ", 1020, kGroup, 8, 114, 222, 214},
  };
  // The recording boxes stack 22 units apart from 138. The eighth (i = 7) starts at 292 and ends
  // at 312, inside the group box that spans 114 to 328.
  for (int i = 0; i < 8; ++i)
    items.push_back(
        {L"BUTTON", kRecordTexts[i], kFirstRecordFlag + i, kCheck, 20, 138 + 22 * i, 204, 20});
  items.push_back({L"BUTTON", "ｼｮｰﾄｶｯﾄ", 1030, kGroup, 236, 6, 370, 322});
  // WS_CLIPSIBLINGS keeps the tab control's painting out of the row controls that lie over it.
  items.push_back({WC_TABCONTROLW, "", kTabs, TCS_MULTILINE | WS_TABSTOP | WS_CLIPSIBLINGS, kTabX,
                   kTabY, kTabWidth, kTabHeight});
  // Created at 0,0; PlaceRows moves them onto the tab's display area once its headers exist.
  for (int r = 0; r < kMaxRows; ++r) {
    items.push_back({L"STATIC", "", kFirstRowLabel + r, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0,
                     kLabelWidth, 18});
    items.push_back(
        {HOTKEY_CLASSW, "", kFirstHotKey + r, WS_BORDER | WS_TABSTOP, 0, 0, kHotKeyWidth, 22});
  }
  items.push_back({L"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 420, 338, 88, 26});
  items.push_back({L"BUTTON", "ｷｬﾝｾﾙ", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 516, 338, 88, 26});
  return items;
}

// `tab` must be a valid index into ShortcutTabs().
int RowCount(int tab) {
  return static_cast<int>(ShortcutTabs()[tab].rows.size());
}

// The codes the current tab's hot-key fields show now.
std::vector<std::int32_t> ShownCodes(HWND dialog, int tab) {
  // Only the tab's used rows are read, so the result has exactly RowCount(tab) codes, in row
  // order.
  std::vector<std::int32_t> codes;
  for (int r = 0; r < RowCount(tab); ++r)
    codes.push_back(
        ui::ShortcutFromHotKey(SendDlgItemMessageW(dialog, kFirstHotKey + r, HKM_GETHOTKEY, 0, 0)));
  return codes;
}

// Rows follow the tab's display area, whatever height its headers take.
void PlaceRows(HWND dialog, const ui::DialogFrame& frame) {
  HWND tab = GetDlgItem(dialog, kTabs);
  RECT area;
  GetClientRect(tab, &area);
  // With FALSE, the tab's client rectangle shrinks to its display area below the headers. A
  // multi-line header row can make that top edge vary, then it is mapped into dialog coordinates.
  TabCtrl_AdjustRect(tab, FALSE, &area);
  MapWindowPoints(tab, dialog, reinterpret_cast<POINT*>(&area), 2);
  const int x = area.left + frame.Px(10);
  for (int r = 0; r < kMaxRows; ++r) {
    const int y = area.top + frame.Px(kRowTop + kRowPitch * r);
    // The label sits 3 units below its field's top so its text lines up. The field starts
    // kLabelWidth + 6 units to the right.
    SetWindowPos(GetDlgItem(dialog, kFirstRowLabel + r), HWND_TOP, x, y + frame.Px(3),
                 frame.Px(kLabelWidth), frame.Px(18), SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(dialog, kFirstHotKey + r), HWND_TOP, x + frame.Px(kLabelWidth + 6), y,
                 frame.Px(kHotKeyWidth), frame.Px(20), SWP_NOACTIVATE);
  }
}

// SyouSetSC: the tab's labels and codes; rows beyond its list are hidden.
void FillRows(HWND dialog, const OptionsForm& form) {
  const int tab = form.tab();
  const auto rows = ShortcutTabs()[tab].rows;
  // `codes` must hold at least one entry per listed row, since it is indexed by r for each used
  // row.
  const std::vector<std::int32_t> codes = form.RowCodes(tab);
  for (int r = 0; r < kMaxRows; ++r) {
    const bool used = r < static_cast<int>(rows.size());
    HWND label = GetDlgItem(dialog, kFirstRowLabel + r);
    HWND field = GetDlgItem(dialog, kFirstHotKey + r);
    // The wide string is a temporary, and its c_str stays valid until SetWindowTextW returns.
    SetWindowTextW(label, used ? ui::SystemText(rows[r].label).c_str() : L"");
    // Unused rows are cleared to no hot key and hidden, so ShownCodes and Accept never see a
    // previous tab's keys.
    SendMessageW(field, HKM_SETHOTKEY, used ? ui::HotKeyFromShortcut(codes[r]) : 0, 0);
    ShowWindow(label, used ? SW_SHOWNA : SW_HIDE);
    ShowWindow(field, used ? SW_SHOWNA : SW_HIDE);
  }
}

void SetUpSpin(HWND dialog, int spin, int edit, int max, int value) {
  SendDlgItemMessageW(dialog, spin, UDM_SETBUDDY,
                      reinterpret_cast<WPARAM>(GetDlgItem(dialog, edit)), 0);
  // The range is 0..max and the position is set after it, so a value above max is clamped by the
  // control.
  SendDlgItemMessageW(dialog, spin, UDM_SETRANGE32, 0, max);
  SendDlgItemMessageW(dialog, spin, UDM_SETPOS32, 0, value);
}

// A spin field's value within 0..max; a field that holds no number keeps `fallback`.
int ReadSpin(HWND dialog, int edit, int max, int fallback) {
  BOOL ok = FALSE;
  // Read as unsigned. Empty or non-numeric text fails and returns `fallback`, and a number above
  // max is cut to max: with max 9, a field holding 12 gives 9.
  const UINT v = GetDlgItemInt(dialog, edit, &ok, FALSE);
  if (!ok) return fallback;
  return v > static_cast<UINT>(max) ? max : static_cast<int>(v);
}

// The row labels stand on the tab's body: a themed tab paints it in the window colour, a
// classic one in the face colour that statics use anyway.
int TabBodyColour(HWND dialog) {
  using GetWindowThemeFn = HANDLE(WINAPI*)(HWND);
  // Looked up once per process. When uxtheme.dll or its export is absent, get_theme is null and
  // the tab is treated as classic.
  static const auto get_theme = reinterpret_cast<GetWindowThemeFn>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"uxtheme.dll"), "GetWindowTheme")));
  const bool themed = get_theme && get_theme(GetDlgItem(dialog, kTabs)) != nullptr;
  return themed ? COLOR_WINDOW : COLOR_BTNFACE;
}

// Members are built in declaration order: `items` is filled by MakeItems before `layout` is built
// from it, so this order must stay.
struct OptionsDialog : ui::ModalDialog {
  OptionsDialog(SettingsStore& st, Settings& se) : store(st), settings(se), form(se) {}
  SettingsStore& store;
  Settings& settings;
  OptionsForm form;
  std::vector<ui::DialogItem> items = MakeItems();
  ui::DialogLayout layout{kOptionsDialogClass, "ｵﾌﾟｼｮﾝ", WS_SYSMENU, 612, 374, items};

 private:
  const ui::DialogLayout& Layout() const override { return layout; }
  void OnInit(HWND dialog) override;
  // The rows are placed by code, not by the template, so each rescale must move them onto the
  // tab's new display area.
  void OnRescaled(HWND dialog) override { PlaceRows(dialog, frame()); }
  INT_PTR OnMessage(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) override;
  void Accept(HWND dialog);
};

// Tabs are inserted in ShortcutTabs() order, so a tab's index is its index in that list. pszText
// points into `caption`, which lives through the insert message.
void OptionsDialog::OnInit(HWND dialog) {
  HWND tab = GetDlgItem(dialog, kTabs);
  int index = 0;
  for (const ShortcutTab& t : ShortcutTabs()) {
    std::wstring caption = ui::SystemText(t.caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tab, TCM_INSERTITEMW, index++, reinterpret_cast<LPARAM>(&item));
  }
  SetUpSpin(dialog, kSecondsSpin, kWaitSeconds, kMaxWaitSeconds, form.waitSeconds);
  SetUpSpin(dialog, kTenthsSpin, kWaitTenths, kMaxWaitTenths, form.waitTenths);
  CheckDlgButton(dialog, kRealCursor, form.realUse ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kBackup, form.datBUp ? BST_CHECKED : BST_UNCHECKED);
  const auto flags = RecordFlags(form.record);
  for (int i = 0; i < 8; ++i)
    CheckDlgButton(dialog, kFirstRecordFlag + i, *flags[i] ? BST_CHECKED : BST_UNCHECKED);
  // PlaceRows runs after the tab items exist, because the number of header rows decides where the
  // display area begins.
  PlaceRows(dialog, frame());
  FillRows(dialog, form);
}

// Copies each field back into the form; a spin field holding no number keeps the form's previous
// value. Only the current tab's codes are read here, and the others reach the form at each
// ChangeTab.
void OptionsDialog::Accept(HWND dialog) {
  form.waitSeconds = ReadSpin(dialog, kWaitSeconds, kMaxWaitSeconds, form.waitSeconds);
  form.waitTenths = ReadSpin(dialog, kWaitTenths, kMaxWaitTenths, form.waitTenths);
  form.realUse = IsDlgButtonChecked(dialog, kRealCursor) == BST_CHECKED;
  form.datBUp = IsDlgButtonChecked(dialog, kBackup) == BST_CHECKED;
  const auto flags = RecordFlags(form.record);
  for (int i = 0; i < 8; ++i)
    *flags[i] = IsDlgButtonChecked(dialog, kFirstRecordFlag + i) == BST_CHECKED;
  form.Accept(ShownCodes(dialog, form.tab()), settings, store);
}

INT_PTR OptionsDialog::OnMessage(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
      // Notifications from other controls return FALSE and get the default handling.
      if (hdr->idFrom != static_cast<UINT_PTR>(kTabs)) return FALSE;
      if (hdr->code == TCN_SELCHANGE) {  // the fields still show the old tab: SaveSC, then
                                         // SyouSetSC of the new one
        const int next = TabCtrl_GetCurSel(hdr->hwndFrom);
        form.ChangeTab(next, ShownCodes(dialog, form.tab()));
        FillRows(dialog, form);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CTLCOLORSTATIC: {
      // Only the row labels get the tab's body colour; the other statics keep the dialog's
      // default.
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
      if (id < kFirstRowLabel || id >= kFirstRowLabel + kMaxRows) return FALSE;
      const int colour = TabBodyColour(dialog);
      SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(colour));
      // A system colour brush is returned, so nothing is created per message.
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(colour));
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        Accept(dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Cancel ends without Accept, so form.Accept is never called for this run.
      if (LOWORD(wp) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// Registers the tab, hot-key and up-down classes before the dialog's controls are created. True
// only when the dialog closed through OK, after Accept.
bool RunOptionsDialog(HWND owner, SettingsStore& store, Settings& s) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TAB_CLASSES | ICC_HOTKEY_CLASS | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  OptionsDialog d(store, s);
  return d.Run(owner) == IDOK;
}

}  // namespace qv
