// The edit panel: its controls made from the control table, filled from the panel
// description, and every change forwarded to the panel controller.
#include "main_app/win32_edit_panel.h"

#include <algorithm>

#include "editor/key_capture.h"
#include "editor/panel_rows.h"
#include "main_app/win32_drawn_icons.h"
#include "main_app/win32_file_dialog.h"
#include "main_app/win32_handles.h"
#include "main_app/win32_panel_art.h"
#include "main_app/win32_tooltip.h"
#include "main_app/win32_ui_metrics.h"
#include "platform/cp932.h"
#include "platform/win32_platform.h"
#include "script/key_tokens.h"
// windows.h first.
#include <commctrl.h>
#include <windowsx.h>

namespace qv::ui {
namespace {

constexpr const wchar_t* kPanelClass = L"QvEditPanel";
constexpr const wchar_t* kToolClass = L"QvPaletteTool";

struct Updating {
  explicit Updating(int& n) : n_(n) { ++n_; }
  ~Updating() { --n_; }
  int& n_;
};

std::wstring W(const char* utf8) {
  return WideFromSjis(Sjis(utf8));
}

// Sets a control's text only when it differs, so a caret in it stays where it is.
void SetText(HWND h, const std::wstring& text) {
  if (TextOf(h) != text) SetWindowTextW(h, text.c_str());
}

// A person's text as UTF-8 (every character kept, so the rules can name the one that code
// page 932 lacks), and the UTF-8 of a message as the W calls take it.
std::string Utf8FromWide(const std::wstring& w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::wstring WideFromUtf8(const std::string& s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

constexpr UINT kTipMs = 5000;

bool SameElement(const PanelElement& a, const PanelElement& b) {
  return a.kind == b.kind && a.name == b.name && a.text == b.text && a.items == b.items &&
         a.selected == b.selected && a.value == b.value && a.button == b.button && a.on == b.on &&
         a.min == b.min && a.max == b.max && a.newLine == b.newLine && a.topRight == b.topRight;
}

// Whether two descriptions show the same (every shown value included).
bool SameView(const PanelDescription& a, const PanelDescription& b) {
  return a.tabs == b.tabs && a.tab == b.tab && a.tools == b.tools && a.tokens == b.tokens &&
         a.dateTokens == b.dateTokens && a.keyCapture == b.keyCapture &&
         a.colorPattern == b.colorPattern && a.shownItem == b.shownItem &&
         std::equal(a.elements.begin(), a.elements.end(), b.elements.begin(), b.elements.end(),
                    SameElement);
}

constexpr int kLabelCount = 40;

}  // namespace

std::wstring TextOf(HWND h) {
  std::wstring w(static_cast<std::size_t>(GetWindowTextLengthW(h)), L'\0');
  GetWindowTextW(h, w.data(), static_cast<int>(w.size()) + 1);
  return w;
}

EditPanel::EditPanel(MainController& controller, Platform* platform)
    : controller_(controller),
      ownPlatform_(platform ? nullptr : std::make_unique<Win32Platform>()),
      platform_(platform ? *platform : *ownPlatform_),
      panelCtl_(controller.model(), platform_) {}

EditPanel::~EditPanel() {
  DestroyOwnWindows();
}

bool EditPanel::Create(HWND area) {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(area, GWLP_HINSTANCE));
  toolClass_ = RegisterClassOnce(inst, kToolClass);
  if (!RegisterClassOnce(inst, kPanelClass) || !toolClass_) return false;
  area_ = area;
  SetWindowLongPtrW(area_, GWL_STYLE, GetWindowLongPtrW(area_, GWL_STYLE) | WS_CLIPCHILDREN);
  dpi_ = WindowDpi(area_);
  font_.reset(CreateUiFont(dpi_));
  RECT rc;
  GetClientRect(area_, &rc);
  panel_ = CreateOwnWindow(WS_EX_CONTROLPARENT, kPanelClass, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, area_, nullptr, inst);
  body_ = CreateOwnWindow(WS_EX_CONTROLPARENT, kPanelClass, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL, {}, panel_, nullptr,
                          inst);
  if (!panel_ || !body_) return false;
  captureCursor_.reset(CreateCrossHair(inst, dpi_));
  CreateControls();
  ApplyFonts();
  Subclass(area_, kArea);
  Show();
  return true;
}

HWND EditPanel::Child(const wchar_t* cls, DWORD style, const std::string& name, DWORD exStyle) {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(body_, GWLP_HINSTANCE));
  HWND h = cls == kToolClass
               ? CreateOwnWindow(exStyle, cls, nullptr, WS_CHILD | style, {}, body_, nullptr, inst)
               : CreateWindowExW(exStyle, cls, nullptr, WS_CHILD | style, 0, 0, 0, 0, body_,
                                 nullptr, inst, nullptr);
  if (!name.empty() && !spins_.count(name)) named_.push_back({name, h, {}});
  return h;
}

void EditPanel::CreateControls() {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(body_, GWLP_HINSTANCE));
  tab_ = CreateWindowExW(0, WC_TABCONTROLW, nullptr,
                         WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_FOCUSNEVER, 0, 0, 0, 0,
                         panel_, nullptr, inst, nullptr);
  tooltip_ = CreateToolTips(panel_);
  // The balloon that says why a typed text was refused, under the field that refused it.
  balloon_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, panel_, nullptr, inst, nullptr);
  {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = panel_;
    ti.uId = 1;
    ti.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(balloon_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  for (int i = 0; i < kLabelCount; ++i)
    labels_.push_back(
        Child(WC_STATICW, SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, {}));
  for (const PanelControl& c : PanelControls()) CreateControl(c);
  for (const PaletteTool& t : PaletteTools()) {
    // Every button and capture tool is reached by Tab; the preview only shows a colour.
    HWND h = t.kind == ToolKind::Token || t.caption
                 ? Child(WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, t.name)
                 : Child(kToolClass, IsPreview(t.name) ? 0 : WS_TABSTOP, t.name);
    if (t.caption) SetWindowTextW(h, W(t.caption).c_str());
    if (t.hint) AddToolTip(tooltip_, h, W(t.hint));
  }
  // Every control takes Tab to the next one (the edits also their limits and key capture).
  for (const auto& [name, s] : spins_) Subclass(s.sign, kField);
  for (const Named& n : named_)
    if (!IsPreview(n.name) && !IsKind(ElementKind::Edit, n.name)) Subclass(n.hwnd, kField);
}

void EditPanel::CreateControl(const PanelControl& c) {
  switch (c.kind) {
    case ElementKind::Spin: {
      Spin s;
      s.sign = Child(WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, {});
      s.edit = Child(WC_EDITW, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, {}, WS_EX_CLIENTEDGE);
      s.updown = Child(UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, {});
      SendMessageW(s.updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(s.edit), 0);
      Subclass(s.edit, kField);
      spins_[c.name] = s;
      return;
    }
    case ElementKind::Combo: {
      const bool drawn = c.control == Control::SinCB1;  // symbols with their images
      Child(WC_COMBOBOXW,
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP |
                (drawn ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0),
            c.name);
      return;
    }
    case ElementKind::Edit: {
      HWND e = Child(WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, c.name, WS_EX_CLIENTEDGE);
      Subclass(e, kField);
      return;
    }
    case ElementKind::Radio:
      Child(WC_BUTTONW, BS_RADIOBUTTON | WS_TABSTOP, c.name);
      return;
    case ElementKind::Label:
      return;
  }
}

void EditPanel::ApplyFonts() {
  ApplyFont(panel_, font_.get());
  symbols_.reset(CreateTreeImages(Scale(16, dpi_)));
  const int itemH = ComboItemHeight();
  for (const Named& n : named_)
    if (IsKind(ElementKind::Combo, n.name)) {
      SendMessageW(n.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemH);
      SendMessageW(n.hwnd, CB_SETITEMHEIGHT, 0, itemH);
    }
  // The tab control's own padding is in pixels at 96 DPI: scaled, captions keep their margin.
  TabCtrl_SetPadding(tab_, Scale(6, dpi_), Scale(3, dpi_));
  tabTexts_.clear();  // the tab strip is measured again
}

// A drop-down's item: a line of the font, and room for a symbol's image.
int EditPanel::ComboItemHeight() const {
  TEXTMETRICW tm;
  WindowDc dc(body_);
  Selected font(dc.get(), font_.get());
  GetTextMetricsW(dc.get(), &tm);
  return std::max<int>(tm.tmHeight + Scale(2, dpi_), Scale(16, dpi_) + 2);
}

void EditPanel::DpiChanged() {
  const int dpi = WindowDpi(area_);
  if (dpi == dpi_) return;
  dpi_ = dpi;
  OwnedFont old = std::move(font_);  // freed once the controls use the new one
  font_.reset(CreateUiFont(dpi_));
  ApplyFonts();
  layoutKey_.clear();
  Show();
}

HWND EditPanel::control(const std::string& name) const {
  if (auto it = spins_.find(name); it != spins_.end()) return it->second.edit;
  for (const Named& n : named_)
    if (n.name == name) return n.hwnd;
  return nullptr;
}

HWND EditPanel::signButton(const std::string& name) const {
  auto it = spins_.find(name);
  return it == spins_.end() ? nullptr : it->second.sign;
}

const std::string& EditPanel::NameOf(HWND h) const {
  static const std::string kNone;
  for (const auto& [name, s] : spins_)
    if (s.edit == h || s.sign == h) return name;
  for (const Named& n : named_)
    if (n.hwnd == h) return n.name;
  return kNone;
}

bool EditPanel::WantsKey(const MSG* msg) const {
  const bool key = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP ||
                   msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP;
  if (!key) return false;
  return PanelOwnsKey(view_, NameOf(msg->hwnd), static_cast<int>(msg->wParam));
}

// ---- filling ----

void EditPanel::Show() {
  if (!panel_) return;
  PanelDescription v = panelCtl_.Describe();
  // The controls already show this view: nothing is set, placed or drawn again (a refresh for
  // the list or the status bar alone costs the panel nothing). After a change of the person's
  // the fields are filled anyway, so a refused or cut value shows the stored one again.
  if (!refill_ && !layoutKey_.empty() && SameView(v, view_)) return;
  refill_ = false;
  Updating guard(guard_);
  SendMessageW(body_, WM_SETREDRAW, FALSE, 0);
  Fill(std::move(v));
  SendMessageW(body_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(panel_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void EditPanel::Fill(PanelDescription v) {
  view_ = std::move(v);
  if (view_.tabs != tabTexts_) {
    TabCtrl_DeleteAllItems(tab_);
    for (std::size_t i = 0; i < view_.tabs.size(); ++i) {
      std::wstring t = WideFromSjis(view_.tabs[i]);
      TCITEMW it{};
      it.mask = TCIF_TEXT;
      it.pszText = t.data();
      SendMessageW(tab_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&it));
    }
    tabTexts_ = view_.tabs;
  }
  if (!view_.tabs.empty()) TabCtrl_SetCurSel(tab_, view_.tab);
  std::size_t label = 0;
  for (const PanelElement& e : view_.elements) {
    if (e.kind == ElementKind::Label) {
      if (label < labels_.size()) SetText(labels_[label++], WideFromSjis(e.text));
    } else {
      FillControl(e);
    }
  }
  for (std::size_t i = 0; i < view_.tokens.size(); ++i)
    SetText(control(std::string(TokenButtonName(static_cast<int>(i) + 1))),
            WideFromSjis(view_.tokens[i]));
  for (const PaletteTool& t : PaletteTools())
    if (HWND h = t.kind == ToolKind::Preview ? control(t.name) : nullptr)
      InvalidateRect(h, nullptr, FALSE);
  // Another item (or tab) starts at the top; the same one keeps its scroll position. Only a
  // scrolled panel moves for it: the places follow the placement key and the scroll alone.
  if (view_.shownItem != shownItem_) {
    shownItem_ = view_.shownItem;
    if (scrollY_ != 0) {
      scrollY_ = 0;
      layoutKey_.clear();
    }
  }
  // The places change only with what is shown, not with the values.
  if (std::string key = PlacementKey(view_); key != layoutKey_) {
    layoutKey_ = std::move(key);
    Layout();
  }
}

void EditPanel::FillControl(const PanelElement& e) {
  HWND h = control(e.name);
  switch (e.kind) {
    case ElementKind::Spin: {
      const Spin& s = spins_[e.name];
      SendMessageW(s.updown, UDM_SETRANGE32, static_cast<WPARAM>(e.min), e.max);
      SendMessageW(s.edit, EM_SETLIMITTEXT, std::to_string(e.max).size(), 0);
      // "007" being typed already shows 7: left alone, so the caret stays.
      const std::wstring typed = TextOf(s.edit);
      const bool same = !typed.empty() && typed.size() <= 6 &&
                        typed.find_first_not_of(L"0123456789") == std::wstring::npos &&
                        std::stoi(typed) == e.value;
      if (!same) {
        SetWindowTextW(s.edit, std::to_wstring(e.value).c_str());
        SendMessageW(s.edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
      }
      SetText(s.sign, WideFromSjis(e.button));
      return;
    }
    case ElementKind::Combo:
      FillCombo(e);
      return;
    case ElementKind::Edit:
      SendMessageW(h, EM_SETLIMITTEXT, static_cast<WPARAM>(e.max), 0);
      // Compared as shown: a character without a Shift-JIS form must not pass for the "?"
      // the conversion would make of it.
      SetText(h, WideFromSjis(e.text));
      return;
    case ElementKind::Radio:
      SetText(h, WideFromSjis(e.text));
      SendMessageW(h, BM_SETCHECK, e.on ? BST_CHECKED : BST_UNCHECKED, 0);
      return;
    case ElementKind::Label:
      return;
  }
}

void EditPanel::FillCombo(const PanelElement& e) {
  for (Named& n : named_) {
    if (n.name != e.name) continue;
    if (n.items != e.items) {
      SendMessageW(n.hwnd, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : e.items)
        SendMessageW(n.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromSjis(item).c_str()));
      n.items = e.items;
    }
    if (SendMessageW(n.hwnd, CB_GETCURSEL, 0, 0) != e.selected)
      SendMessageW(n.hwnd, CB_SETCURSEL, static_cast<WPARAM>(e.selected), 0);
  }
}

// ---- changes ----

void EditPanel::Report(const PanelResult& r) {
  if (r.beep) platform_.MessageBeep(MB_OK);
  refill_ = true;
  controller_.Refresh();  // the list line, the tree, the status bar and this panel
}

void EditPanel::OnEditChange(const std::string& name, HWND edit) {
  const std::wstring t = TextOf(edit);
  if (spins_.count(name)) {
    // An edit being emptied waits for the number; a refused one shows the stored number again.
    if (!t.empty() && t.size() <= 6) Report(panelCtl_.SetNumber(name, std::stoi(t)));
    return;
  }
  const std::size_t before =
      WideFromSjis(FindElement(view_, name) ? FindElement(view_, name)->text : std::string())
          .size();
  DWORD caret = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  const PanelResult r = panelCtl_.TypeText(name, Utf8FromWide(t));
  if (r.refusal != TextRefusal::None) {
    // The field shows the stored text again, the caret where it stood before the insertion.
    Report(r);
    const std::size_t added = t.size() > before ? t.size() - before : 0;
    const auto at = static_cast<WPARAM>(caret > added ? caret - added : 0);
    SendMessageW(edit, EM_SETSEL, at, static_cast<LPARAM>(at));
    ShowBalloon(edit, RefusalForPerson(r, false));
    return;
  }
  HideBalloon();
  Report(r);
  if (r.beep) SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);  // cut to fit
}

void EditPanel::ShowBalloon(HWND edit, const std::string& utf8) {
  tipText_ = WideFromUtf8(utf8);
  const std::wstring title = W("保存できない文字");
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = panel_;
  ti.uId = 1;
  ti.lpszText = tipText_.data();
  SendMessageW(balloon_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(balloon_, TTM_SETTITLEW, TTI_WARNING, reinterpret_cast<LPARAM>(title.c_str()));
  RECT r;
  GetWindowRect(edit, &r);
  // Pointing near the field's left end and wrapped to its width, so it stays over the window.
  SendMessageW(balloon_, TTM_SETMAXTIPWIDTH, 0, std::max<LONG>(r.right - r.left, Scale(200, dpi_)));
  SendMessageW(balloon_, TTM_TRACKPOSITION, 0, MAKELPARAM(r.left + Scale(16, dpi_), r.bottom));
  SendMessageW(balloon_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  SetTimer(panel_, kBalloonTimer, kTipMs, nullptr);
}

void EditPanel::HideBalloon() {
  if (tipText_.empty()) return;
  tipText_.clear();
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = panel_;
  ti.uId = 1;
  SendMessageW(balloon_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  KillTimer(panel_, kBalloonTimer);
}

// The caret of the key-script field in code-page-932 bytes, and back after an insertion.
std::size_t EditPanel::CaretBytes(HWND edit) const {
  const std::wstring wide = TextOf(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return SjisFromWide(wide.substr(0, std::min<std::size_t>(start, wide.size()))).size();
}

void EditPanel::Inserted(HWND edit, const PanelResult& r) {
  Report(r);
  if (!r.ok || r.beep) return;
  const auto at =
      static_cast<WPARAM>(WideFromSjis(SjisFromWide(TextOf(edit)).substr(0, r.caret)).size());
  SendMessageW(edit, EM_SETSEL, at, static_cast<LPARAM>(at));
}

void EditPanel::OnCommand(HWND from, int code) {
  if (guard_) return;
  const std::string& name = NameOf(from);
  if (name.empty()) return;
  if (code == EN_CHANGE) {
    OnEditChange(name, from);
    return;
  }
  if (code == CBN_SELCHANGE) {
    const auto i = SendMessageW(from, CB_GETCURSEL, 0, 0);
    if (i >= 0) Report(panelCtl_.Choose(name, static_cast<int>(i) + 1));
    return;
  }
  if (code == BN_CLICKED) OnButton(name);
}

void EditPanel::OnButton(const std::string& name) {
  const ButtonRoute route = RouteOfButton(name);
  switch (route.job) {
    case ButtonJob::Sign:
      Report(panelCtl_.PressSign(name));
      return;
    case ButtonJob::Token: {
      HWND edit = control(ControlName(route.field));
      Inserted(edit, panelCtl_.PressToken(TokenButtonNumber(name), CaretBytes(edit)));
      SetFocus(edit);
      return;
    }
    case ButtonJob::PickFile:
    case ButtonJob::PickFolder:
      Pick(route);
      return;
    case ButtonJob::Write:
      Report(panelCtl_.Press(name));  // radio buttons, the time, the colour arrows, the jump
      return;
  }
}

void EditPanel::Pick(const ButtonRoute& route) {
  const std::string into = ControlName(route.field);
  HWND owner = GetAncestor(panel_, GA_ROOT);
  static constexpr FileFilter kAnyFile[] = {{"すべてのﾌｧｲﾙ(*.*)", L"*.*"}};
  FileDialogSpec ask{kAnyFile};
  ask.fileMustExist = true;
  const std::optional<std::wstring> path = route.job == ButtonJob::PickFile
                                               ? AskFileName(owner, ask)
                                               : AskFolder(owner, TextOf(control(into)));
  if (!path) return;
  const PanelResult r = panelCtl_.SetPicked(into, Utf8FromWide(*path));
  if (r.refusal != TextRefusal::None) {
    // Nothing half-written goes in: the person is told why and the field keeps its text.
    MessageBoxW(owner, WideFromUtf8(RefusalForPerson(r, true)).c_str(),
                W("パスを入れられません").c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  Report(r);
}

}  // namespace qv::ui
