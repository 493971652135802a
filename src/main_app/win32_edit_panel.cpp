#include "main_app/win32_edit_panel.h"

#include <algorithm>

#include "editor/key_capture.h"
#include "editor/panel_layout.h"
#include "main_app/win32_drawn_icons.h"
#include "main_app/win32_panel_art.h"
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
constexpr UINT_PTR kGlideTimer = 1;
constexpr int kGlideSteps = 10;
constexpr int kTokenColumns = 4;

struct Updating {
  explicit Updating(int& n) : n_(n) { ++n_; }
  ~Updating() { --n_; }
  int& n_;
};

std::wstring W(const char* utf8) {
  return WideFromSjis(Sjis(utf8));
}

std::wstring TextOf(HWND h) {
  std::wstring w(static_cast<std::size_t>(GetWindowTextLengthW(h)), L'\0');
  GetWindowTextW(h, w.data(), static_cast<int>(w.size()) + 1);
  return w;
}

// Sets a control's text only when it differs, so a caret in it stays where it is.
void SetText(HWND h, const std::wstring& text) {
  if (TextOf(h) != text) SetWindowTextW(h, text.c_str());
}

std::string Quoted(const std::string& sjis) {
  return "\"" + Cp932ToUtf8(sjis) + "\"";
}

// The palette's tools and buttons: component name, caption (buttons) and hint, UTF-8.
struct ToolDef {
  const char* name;
  const char* caption;  // null: a drawn image
  const char* hint;
};
const ToolDef kTools[] = {
    {"IMZah", nullptr, "座標の入力"},
    {"IMWin", nullptr, "ﾀｲﾄﾙ/ｸﾗｽの入力"},
    {"IMCol", nullptr, "色の入力"},
    {"IMSiz", nullptr, "ｳｨﾝﾄﾞｳｻｲｽﾞの入力"},
    {"IMGen", nullptr, "基準座標の入力"},
    {"IMCop", nullptr, "文字の取得"},
    {"ColPic", nullptr, nullptr},
    {"CCLBot1", "↑", nullptr},
    {"CCLBot2", "←", nullptr},
    {"CCLBot3", "→", nullptr},
    {"CCLBot4", "↓", nullptr},
    {"JpSB", "ｼﾞｬﾝﾌﾟ", "ｶｰｿﾙを座標にｼﾞｬﾝﾌﾟ"},
    {"JicBot1", "現在時刻", "現在時刻を入力"},
    {"TexTB1", "ﾌｧｲﾙ...", "ﾌｧｲﾙ名の入力"},
    {"fileSHB1", "ﾌｫﾙﾀﾞ...", "ﾌｫﾙﾀﾞの参照"},
    {"fileSHB2", "ﾌｫﾙﾀﾞ2...", "ﾌｫﾙﾀﾞの参照"},
    {"fileSHB3", "ﾌｧｲﾙ...", "ﾌｧｲﾙの参照"},
};
constexpr int kTokenButtons = 12;

bool IsTextEdit(const std::string& n) {
  return n == "ETText1" || n == "WCB" || n == "HiLText1" || n == "HiLText2";
}

bool IsImageTool(const std::string& n) {
  return n.size() == 5 && n.rfind("IM", 0) == 0;
}

const char* const kSpinNames[] = {"BT", "BT2", "XText", "YText", "ZText", "AText"};
const char* const kComboNames[] = {"SCB2", "SCB3", "SCB4", "SCB5", "SinCB1"};
const char* const kEditNames[] = {"ETText1", "WCB", "HiLText1", "HiLText2"};
const char* const kRadioNames[] = {"RBB1", "RBB2"};
constexpr int kLabelCount = 40;

}  // namespace

EditPanel::EditPanel(MainController& controller, Platform* platform)
    : controller_(controller),
      ownPlatform_(platform ? nullptr : std::make_unique<Win32Platform>()),
      platform_(platform ? *platform : *ownPlatform_),
      session_(controller.model(), platform_) {}

EditPanel::~EditPanel() {
  if (area_) RemoveWindowSubclass(area_, AreaProc, 1);
  if (panel_) DestroyWindow(panel_);
  if (font_) DeleteObject(font_);
  if (symbols_) ImageList_Destroy(symbols_);
  if (captureCursor_) DestroyCursor(captureCursor_);
}

bool EditPanel::Create(HWND area) {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(area, GWLP_HINSTANCE));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(inst, kPanelClass, &wc)) {
    wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPanelClass;
    if (!RegisterClassExW(&wc)) return false;
    wc.lpfnWndProc = ToolProc;
    wc.lpszClassName = kToolClass;
    if (!RegisterClassExW(&wc)) return false;
  }
  area_ = area;
  SetWindowLongPtrW(area_, GWL_STYLE, GetWindowLongPtrW(area_, GWL_STYLE) | WS_CLIPCHILDREN);
  dpi_ = WindowDpi(area_);
  font_ = CreateUiFont(dpi_);
  RECT rc;
  GetClientRect(area_, &rc);
  panel_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rc.right, rc.bottom,
                           area_, nullptr, inst, this);
  body_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL, 0, 0, 0, 0, panel_,
                          nullptr, inst, this);
  if (!panel_ || !body_) return false;
  captureCursor_ = CreateCrossHair(inst);
  CreateControls();
  ApplyFonts();
  SetWindowSubclass(area_, AreaProc, 1, reinterpret_cast<DWORD_PTR>(this));
  Show();
  return true;
}

HWND EditPanel::Child(const wchar_t* cls, DWORD style, const std::string& name, DWORD exStyle) {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(body_, GWLP_HINSTANCE));
  HWND h = CreateWindowExW(exStyle, cls, nullptr, WS_CHILD | style, 0, 0, 0, 0, body_, nullptr,
                           inst, cls == kToolClass ? this : nullptr);
  if (!name.empty() && !spins_.count(name)) named_.push_back({name, h, {}});
  return h;
}

void EditPanel::CreateControls() {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(body_, GWLP_HINSTANCE));
  tab_ = CreateWindowExW(0, WC_TABCONTROLW, nullptr,
                         WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_FOCUSNEVER, 0, 0, 0, 0,
                         panel_, nullptr, inst, nullptr);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, panel_,
                             nullptr, inst, nullptr);
  for (int i = 0; i < kLabelCount; ++i)
    labels_.push_back(
        Child(WC_STATICW, SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, {}));
  for (const char* n : kSpinNames) {
    Spin s;
    s.sign = Child(WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, {});
    s.edit = Child(WC_EDITW, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, {}, WS_EX_CLIENTEDGE);
    s.updown = Child(UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, {});
    SendMessageW(s.updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(s.edit), 0);
    SetWindowSubclass(s.edit, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    spins_[n] = s;
  }
  for (const char* n : kComboNames)
    Child(WC_COMBOBOXW,
          CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP |
              (std::string(n) == "SinCB1" ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0),
          n);
  for (const char* n : kEditNames) {
    HWND e = Child(WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, n, WS_EX_CLIENTEDGE);
    SetWindowSubclass(e, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  for (const char* n : kRadioNames) Child(WC_BUTTONW, BS_RADIOBUTTON | WS_TABSTOP, n);
  for (const ToolDef& t : kTools) {
    HWND h = t.caption ? Child(WC_BUTTONW, BS_PUSHBUTTON, t.name) : Child(kToolClass, 0, t.name);
    if (t.caption) SetWindowTextW(h, W(t.caption).c_str());
    if (!t.hint) continue;
    std::wstring hint = W(t.hint);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = body_;
    ti.uId = reinterpret_cast<UINT_PTR>(h);
    ti.lpszText = hint.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  for (int i = 1; i <= kTokenButtons; ++i)
    Child(WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, "StrN" + std::to_string(i));
  // Every control takes Tab to the next one (the edits also their limits and key capture).
  for (const auto& [name, s] : spins_)
    SetWindowSubclass(s.sign, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
  for (const Named& n : named_)
    if (!IsTextEdit(n.name) && !IsImageTool(n.name) && n.name != "ColPic")
      SetWindowSubclass(n.hwnd, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void EditPanel::ApplyFonts() {
  ApplyFont(panel_, font_);
  if (symbols_) ImageList_Destroy(symbols_);
  symbols_ = CreateTreeImages(Scale(16, dpi_));
  HDC dc = GetDC(body_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(body_, dc);
  const int itemH = std::max<int>(tm.tmHeight + Scale(2, dpi_), Scale(16, dpi_) + 2);
  for (const Named& n : named_)
    if (n.name.rfind("SCB", 0) == 0 || n.name == "SinCB1") {
      SendMessageW(n.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemH);
      SendMessageW(n.hwnd, CB_SETITEMHEIGHT, 0, itemH);
    }
  tabTexts_.clear();  // the tab strip is measured again
}

void EditPanel::DpiChanged() {
  const int dpi = WindowDpi(area_);
  if (dpi == dpi_) return;
  dpi_ = dpi;
  HFONT old = font_;
  font_ = CreateUiFont(dpi_);
  ApplyFonts();
  if (old) DeleteObject(old);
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

int EditPanel::MaxBytes(const std::string& name) const {
  const PanelElement* e = FindElement(view_, name);
  return e ? e->max : 0;
}

bool EditPanel::WantsKey(const MSG* msg) const {
  const bool key = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP ||
                   msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP;
  if (!key) return false;
  if (view_.keyCapture && msg->hwnd == control("HiLText1")) return true;  // every key a token
  // Typing and editing keys (Del, Ctrl+C ...) stay in the panel's edits; function keys
  // keep their shortcuts.
  const std::string& name = NameOf(msg->hwnd);
  const bool edit = spins_.count(name) || IsTextEdit(name);
  return edit && !(msg->wParam >= VK_F1 && msg->wParam <= VK_F24);
}

// ---- filling ----

void EditPanel::Show() {
  if (!panel_) return;
  Updating guard(guard_);
  SendMessageW(body_, WM_SETREDRAW, FALSE, 0);
  Fill();
  SendMessageW(body_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(panel_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void EditPanel::Fill() {
  menuIds_.clear();
  view_ = DescribePanel(controller_.model(), &platform_, &menuIds_);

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

  // Values and captions; the layout key says whether the places change.
  std::string key = view_.tabs.empty() ? "-" : "T";
  std::size_t label = 0;
  for (const PanelElement& e : view_.elements) {
    key += static_cast<char>('0' + static_cast<int>(e.kind));
    key += e.newLine ? '\n' : ' ';
    key += e.name + "|" + e.button + "|";
    switch (e.kind) {
      case ElementKind::Label:
        key += e.text;
        if (label < labels_.size()) SetText(labels_[label++], WideFromSjis(e.text));
        break;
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
        break;
      }
      case ElementKind::Combo: {
        for (Named& n : named_) {
          if (n.name != e.name) continue;
          if (n.items != e.items) {
            SendMessageW(n.hwnd, CB_RESETCONTENT, 0, 0);
            for (const std::string& item : e.items)
              SendMessageW(n.hwnd, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(WideFromSjis(item).c_str()));
            n.items = e.items;
          }
          if (SendMessageW(n.hwnd, CB_GETCURSEL, 0, 0) != e.selected)
            SendMessageW(n.hwnd, CB_SETCURSEL, static_cast<WPARAM>(e.selected), 0);
        }
        for (const std::string& item : e.items) key += item + "|";
        break;
      }
      case ElementKind::Edit: {
        HWND h = control(e.name);
        SendMessageW(h, EM_SETLIMITTEXT, static_cast<WPARAM>(e.max), 0);
        if (SjisFromWide(TextOf(h)) != e.text) SetWindowTextW(h, WideFromSjis(e.text).c_str());
        break;
      }
      case ElementKind::Radio: {
        HWND h = control(e.name);
        SetText(h, WideFromSjis(e.text));
        SendMessageW(h, BM_SETCHECK, e.on ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < kTokenButtons; ++i)
    if (i < view_.tokens.size())
      SetText(control("StrN" + std::to_string(i + 1)), WideFromSjis(view_.tokens[i]));
  key += "#" + std::to_string(view_.tools) + "#" + std::to_string(view_.tokens.size());
  if (HWND col = control("ColPic")) InvalidateRect(col, nullptr, FALSE);
  // Another item (or tab) starts at the top; the same one keeps its scroll position.
  const EditorModel& m = controller_.model();
  const std::string shown = std::to_string(m.panelState()) + "/" + std::to_string(m.panelIndex()) +
                            "/" + std::to_string(m.panelTab()) + "/" +
                            std::to_string(m.SelectedGroup()) + "/" +
                            std::to_string(m.listCategory());
  if (shown != shownItem_) {
    shownItem_ = shown;
    scrollY_ = 0;
    layoutKey_.clear();
  }
  if (key != layoutKey_) {
    layoutKey_ = key;
    Layout();
  }
}

// ---- placement ----

namespace {

struct Metrics {
  int dpi, margin, gap, ctlH, rowH, charW;
  int S(int px) const { return Scale(px, dpi); }
};

int TextWidth(HWND h, HFONT font, const std::wstring& text) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE sz{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return sz.cx;
}

}  // namespace

void EditPanel::Layout() {
  if (!panel_) return;
  RECT rc;
  GetClientRect(panel_, &rc);
  const int width = rc.right, height = rc.bottom;
  HDC dc = GetDC(body_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(body_, dc);
  Metrics m{dpi_, Scale(4, dpi_), Scale(4, dpi_), 0, 0, static_cast<int>(tm.tmAveCharWidth)};
  m.ctlH = std::max<int>(tm.tmHeight + m.S(8), m.S(20));
  m.rowH = m.ctlH + m.S(3);

  int top = 0;
  if (!view_.tabs.empty()) {
    RECT ir{};
    TabCtrl_GetItemRect(tab_, 0, &ir);
    top = std::max<int>(ir.bottom + m.S(2), m.ctlH + m.S(4));
    MoveWindow(tab_, 0, 0, width, top + m.S(2), TRUE);
    ShowWindow(tab_, SW_SHOWNA);
  } else {
    ShowWindow(tab_, SW_HIDE);
  }
  MoveWindow(body_, 0, top, width, std::max(0, height - top), TRUE);
  const int bodyH = std::max(0, height - top);

  const std::vector<std::string> tools = ToolNames(view_);
  auto toolShown = [&](const std::string& n) {
    return std::find(tools.begin(), tools.end(), n) != tools.end();
  };
  const int toolsW = tools.empty() ? 0 : m.S(156);

  struct Place {
    HWND h;
    int x, y, w, h2;
  };
  std::vector<Place> places;
  // Flows the elements into rows; returns the content height.
  auto flow = [&](int w) {
    places.clear();
    int toolsBottom = 0;
    // The tools column at the right: palette images, the colour preview with its arrows,
    // the buttons, then the token buttons.
    if (toolsW) {
      const int left = w - m.margin - toolsW;
      int tx = left, ty = m.margin, rowBottom = ty;
      const int img = m.ctlH + m.S(2), bh = m.ctlH;
      auto put = [&](const std::string& name, int cw2, int ch) {
        if (tx > left && tx + cw2 > left + toolsW) {
          tx = left;
          ty = rowBottom + m.S(3);
        }
        places.push_back({control(name), tx, ty, cw2, ch});
        tx += cw2 + m.S(3);
        rowBottom = std::max(rowBottom, ty + ch);
      };
      for (const ToolDef& t : kTools)
        if (IsImageTool(t.name) && toolShown(t.name)) put(t.name, img, img);
      if (toolShown("ColPic")) {
        const int a = m.S(18), pic = m.S(64);
        tx = left;
        ty = rowBottom + m.S(3);
        places.push_back({control("CCLBot1"), left + a, ty, pic, a});
        places.push_back({control("CCLBot2"), left, ty + a, a, pic});
        places.push_back({control("ColPic"), left + a, ty + a, pic, pic});
        places.push_back({control("CCLBot3"), left + a + pic, ty + a, a, pic});
        places.push_back({control("CCLBot4"), left + a, ty + a + pic, pic, a});
        rowBottom = ty + 2 * a + pic;
        tx = left + toolsW;  // what follows starts a new row
      }
      for (const ToolDef& t : kTools)
        if (t.caption && t.name[0] != 'C' && toolShown(t.name))
          put(t.name, TextWidth(body_, font_, W(t.caption)) + m.S(14), bh);
      if (!view_.tokens.empty()) {
        // As many columns (at most four) as the widest caption allows.
        int widest = 0;
        for (const std::string& t : view_.tokens)
          widest = std::max(widest, TextWidth(body_, font_, WideFromSjis(t)) + m.S(8));
        int columns = kTokenColumns;
        while (columns > 1 && columns * widest + (columns - 1) * m.S(3) > toolsW) --columns;
        const int tw = (toolsW - (columns - 1) * m.S(3)) / columns;
        tx = left + toolsW;
        for (std::size_t i = 0; i < view_.tokens.size(); ++i)
          put("StrN" + std::to_string(i + 1), tw, bh);
      }
      toolsBottom = rowBottom;
    }
    // Rows beside the tools end before them; rows below them take the whole width.
    auto rightAt = [&](int rowY) {
      return w - m.margin - (toolsW && rowY < toolsBottom ? toolsW + m.gap : 0);
    };
    int x = m.margin, y = m.margin, indent = m.margin;
    bool first = true;
    std::size_t label = 0;
    for (std::size_t i = 0; i < view_.elements.size(); ++i) {
      const PanelElement& e = view_.elements[i];
      if (e.newLine && !first) {
        y += m.rowH;
        x = indent = m.margin;
      }
      int cw = 0;
      switch (e.kind) {
        case ElementKind::Label:
          cw = TextWidth(body_, font_, WideFromSjis(e.text)) + m.S(2);
          break;
        case ElementKind::Spin: {
          const int digits = static_cast<int>(std::to_string(e.max).size());
          cw = m.charW * digits + m.S(12) + m.S(16);
          if (!e.button.empty())
            cw += std::max(m.S(18), TextWidth(body_, font_, WideFromSjis(e.button)) + m.S(10));
          break;
        }
        case ElementKind::Combo: {
          int itemW = m.S(40);
          for (const std::string& it : e.items)
            itemW = std::max(itemW, TextWidth(body_, font_, WideFromSjis(it)));
          cw =
              itemW + GetSystemMetrics(SM_CXVSCROLL) + m.S(10) + (e.name == "SinCB1" ? m.S(20) : 0);
          break;
        }
        case ElementKind::Edit:
          cw = std::max(m.S(90), rightAt(y) - x);
          break;
        case ElementKind::Radio:
          cw = TextWidth(body_, font_, WideFromSjis(e.text)) + m.S(24);
          break;
      }
      // A selector at the top right moves on with its label: the two stay together.
      int together = cw;
      if (e.topRight && e.kind == ElementKind::Label && i + 1 < view_.elements.size()) {
        const PanelElement& next = view_.elements[i + 1];
        int itemW = m.S(40);
        for (const std::string& it : next.items)
          itemW = std::max(itemW, TextWidth(body_, font_, WideFromSjis(it)));
        together += m.S(2) + itemW + GetSystemMetrics(SM_CXVSCROLL) + m.S(10);
      }
      if (e.topRight && e.kind == ElementKind::Label) x += m.S(10);
      // Too wide for the rest of the row: continue on a new row under the first control.
      if (!first && !e.newLine && x + together > rightAt(y) && x > indent) {
        y += m.rowH;
        x = indent;
      }
      if (e.kind == ElementKind::Edit) cw = std::max(m.S(60), rightAt(y) - x);
      cw = std::min(cw, std::max(m.S(40), rightAt(y) - x));
      first = false;
      HWND h = nullptr;
      switch (e.kind) {
        case ElementKind::Label:
          h = label < labels_.size() ? labels_[label++] : nullptr;
          if (h) places.push_back({h, x, y, cw, m.ctlH});
          if (e.newLine) indent = x + cw + m.S(2);
          break;
        case ElementKind::Spin: {
          const Spin& s = spins_[e.name];
          int sx = x;
          if (!e.button.empty()) {
            const int bw =
                std::max(m.S(18), TextWidth(body_, font_, WideFromSjis(e.button)) + m.S(10));
            places.push_back({s.sign, sx, y, bw, m.ctlH});
            sx += bw;
          }
          const int ud = m.S(16);
          const int ew = x + cw - sx - ud;
          places.push_back({s.edit, sx, y, ew, m.ctlH});
          places.push_back({s.updown, sx + ew, y, ud, m.ctlH});
          break;
        }
        case ElementKind::Combo: {
          const int shown = std::min<int>(static_cast<int>(e.items.size()), 12);
          places.push_back({control(e.name), x, y, cw, m.ctlH + (shown + 1) * m.ctlH});
          break;
        }
        case ElementKind::Edit:
        case ElementKind::Radio:
          places.push_back({control(e.name), x, y, cw, m.ctlH});
          break;
      }
      x += cw + (e.kind == ElementKind::Label ? m.S(2) : m.gap);
    }
    int bottom = view_.elements.empty() ? 0 : y + m.rowH + m.margin;

    return std::max(bottom, toolsBottom + m.margin);
  };

  RECT br;
  GetClientRect(body_, &br);
  const int sb = GetSystemMetrics(SM_CXVSCROLL);
  contentH_ = flow(width);
  const bool scroll = contentH_ > bodyH;
  if (scroll) contentH_ = flow(width - sb);
  scrollY_ = scroll ? std::clamp(scrollY_, 0, contentH_ - bodyH) : 0;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = scroll ? contentH_ - 1 : 0;
  si.nPage = scroll ? static_cast<UINT>(bodyH) : 0;
  si.nPos = scrollY_;
  SetScrollInfo(body_, SB_VERT, &si, TRUE);
  ShowScrollBar(body_, SB_VERT, scroll);

  std::vector<HWND> shown;
  for (const Place& p : places) {
    if (!p.h) continue;
    MoveWindow(p.h, p.x, p.y - scrollY_, p.w, p.h2, FALSE);
    shown.push_back(p.h);
  }
  std::vector<HWND> all(labels_);
  for (const auto& [name, s] : spins_) all.insert(all.end(), {s.sign, s.edit, s.updown});
  for (const Named& n : named_) all.push_back(n.hwnd);
  for (HWND h : all) {
    const bool on = std::find(shown.begin(), shown.end(), h) != shown.end();
    // The style bit, not IsWindowVisible: the body is hidden from drawing while it is filled.
    const bool visible = (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible != on) ShowWindow(h, on ? SW_SHOWNA : SW_HIDE);
  }
  // The controls were moved without drawing: they are drawn again where they now stand (a
  // restore from minimised otherwise leaves them blank).
  RedrawWindow(body_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void EditPanel::EnsureVisible(HWND h) {
  RECT r, b;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, body_, reinterpret_cast<POINT*>(&r), 2);
  GetClientRect(body_, &b);
  if (r.top < 0)
    Scroll(scrollY_ + r.top - Scale(4, dpi_));
  else if (r.bottom > b.bottom)
    Scroll(scrollY_ + r.bottom - b.bottom + Scale(4, dpi_));
}

void EditPanel::Scroll(int to) {
  RECT rc;
  GetClientRect(body_, &rc);
  const int limit = std::max(0, contentH_ - static_cast<int>(rc.bottom));
  to = std::clamp(to, 0, limit);
  if (to == scrollY_) return;
  scrollY_ = to;
  Layout();
}

// ---- changes ----

void EditPanel::Apply(PanelOpKind kind, std::vector<std::string> words) {
  ApplyPanelOp(controller_.model(), session_, kind, words);
  controller_.Refresh();  // the list line, the tree, the status bar and this panel
}

void EditPanel::OnEditChange(const std::string& name, HWND edit) {
  if (spins_.count(name)) {
    const std::wstring t = TextOf(edit);
    if (t.empty() || t.size() > 6) return;  // an edit being emptied: wait for the number
    Apply(PanelOpKind::Set, {name, SjisFromWide(t)});
    return;
  }
  // The limit is in code-page-932 bytes; the edit counts UTF-16 units.
  std::string text = SjisFromWide(TextOf(edit));
  const auto max = static_cast<std::size_t>(MaxBytes(name));
  if (text.size() > max) {
    text = std::string(Cp932Fit(text, max));
    Updating guard(guard_);
    SetWindowTextW(edit, WideFromSjis(text).c_str());
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    MessageBeep(MB_OK);
  }
  Apply(PanelOpKind::Set, {name, Quoted(text)});
}

void EditPanel::InsertAtCaret(HWND edit, const std::string& token) {
  const std::wstring wide = TextOf(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::string text = SjisFromWide(wide);
  std::size_t caret =
      SjisFromWide(wide.substr(0, std::min<std::size_t>(start, wide.size()))).size();
  if (!InsertToken(text, caret, token, static_cast<std::size_t>(MaxBytes("HiLText1")))) {
    MessageBeep(MB_OK);
    return;
  }
  {
    Updating guard(guard_);
    SetWindowTextW(edit, WideFromSjis(text).c_str());
    const auto at = static_cast<WPARAM>(WideFromSjis(text.substr(0, caret)).size());
    SendMessageW(edit, EM_SETSEL, at, static_cast<LPARAM>(at));
  }
  Apply(PanelOpKind::Set, {"HiLText1", Quoted(text)});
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
    if (i >= 0) Apply(PanelOpKind::Set, {name, std::to_string(i + 1)});
    return;
  }
  if (code != BN_CLICKED) return;
  if (spins_.count(name)) {  // the sign button; "個別" keeps its number
    const std::wstring b = TextOf(from);
    if (b == L"+" || b == L"-") Apply(PanelOpKind::Sign, {name});
  } else if (name.rfind("StrN", 0) == 0) {
    const int n = std::stoi(name.substr(4));
    HWND edit = control("HiLText1");
    InsertAtCaret(edit, std::string(TokenOfButton(n, view_.dateTokens)));
    SetFocus(edit);
  } else if (name == "JpSB") {
    StartGlide();
  } else if (name == "TexTB1" || name == "fileSHB3") {
    PickFile("HiLText1");
  } else if (name == "fileSHB1" || name == "fileSHB2") {
    PickFolder(name == "fileSHB1" ? "HiLText1" : "HiLText2");
  } else {
    Apply(PanelOpKind::Click, {name});  // radio buttons, JicBot1, the colour arrows
  }
}

void EditPanel::PickFile(const std::string& into) {
  if (const std::optional<std::wstring> path = PickExistingFile(GetAncestor(panel_, GA_ROOT)))
    Apply(PanelOpKind::Set,
          {into, Quoted(std::string(
                     Cp932Fit(SjisFromWide(*path), static_cast<std::size_t>(MaxBytes(into)))))});
}

void EditPanel::PickFolder(const std::string& into) {
  if (const std::optional<std::wstring> path =
          PickFolderFrom(GetAncestor(panel_, GA_ROOT), TextOf(control(into))))
    Apply(PanelOpKind::Set,
          {into, Quoted(std::string(
                     Cp932Fit(SjisFromWide(*path), static_cast<std::size_t>(MaxBytes(into)))))});
}

void EditPanel::StartGlide() {
  const std::optional<Point> to = JumpTarget(controller_.model(), platform_);
  if (!to) return;
  GetCursorPos(&glideFrom_);
  glideTo_ = {to->x, to->y};
  glideStep_ = 0;
  SetTimer(body_, kGlideTimer, 20, nullptr);
}

// ---- window procedures ----

LRESULT CALLBACK EditPanel::Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<EditPanel*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  return self ? self->Handle(h, msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
}

LRESULT EditPanel::Handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DESTROY:
      if (h == panel_) panel_ = body_ = nullptr;
      return 0;
    case WM_SIZE:
      if (h == panel_ && body_) {
        layoutKey_.clear();
        Layout();
      }
      return 0;
    case WM_COMMAND:
      if (lp) OnCommand(reinterpret_cast<HWND>(lp), HIWORD(wp));
      return 0;
    case WM_NOTIFY: {
      const auto* nm = reinterpret_cast<const NMHDR*>(lp);
      if (nm->hwndFrom == tab_ && nm->code == static_cast<UINT>(TCN_SELCHANGE) && !guard_)
        Apply(PanelOpKind::Tab, {std::to_string(TabCtrl_GetCurSel(tab_) + 1)});
      return 0;
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      mi->itemHeight = static_cast<UINT>(Scale(20, dpi_));
      return TRUE;
    }
    case WM_DRAWITEM:
      DrawSymbolItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_VSCROLL: {
      if (lp) return 0;  // an up-down control: its edit reports the change
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_ALL;
      GetScrollInfo(h, SB_VERT, &si);
      int to = scrollY_;
      const int line = Scale(20, dpi_);
      switch (LOWORD(wp)) {
        case SB_LINEUP:
          to -= line;
          break;
        case SB_LINEDOWN:
          to += line;
          break;
        case SB_PAGEUP:
          to -= static_cast<int>(si.nPage);
          break;
        case SB_PAGEDOWN:
          to += static_cast<int>(si.nPage);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          to = si.nTrackPos;
          break;
        default:
          break;
      }
      Scroll(to);
      return 0;
    }
    case WM_MOUSEWHEEL:
      Scroll(scrollY_ - GET_WHEEL_DELTA_WPARAM(wp) * Scale(20, dpi_) / WHEEL_DELTA);
      return 0;
    case WM_TIMER:
      if (wp == kGlideTimer) {
        ++glideStep_;
        SetCursorPos(glideFrom_.x + (glideTo_.x - glideFrom_.x) * glideStep_ / kGlideSteps,
                     glideFrom_.y + (glideTo_.y - glideFrom_.y) * glideStep_ / kGlideSteps);
        if (glideStep_ >= kGlideSteps) KillTimer(h, kGlideTimer);
      }
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

void EditPanel::DrawSymbolItem(const DRAWITEMSTRUCT* di) {
  if (di->CtlType != ODT_COMBOBOX) return;
  const bool selected = (di->itemState & ODS_SELECTED) != 0;
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (di->itemID == static_cast<UINT>(-1)) return;
  const int icon = Scale(16, dpi_);
  const int y = (di->rcItem.top + di->rcItem.bottom - icon) / 2;
  ImageList_Draw(symbols_, static_cast<int>(di->itemID) + 1, di->hDC, di->rcItem.left + 2, y,
                 ILD_TRANSPARENT);
  const auto len = SendMessageW(di->hwndItem, CB_GETLBTEXTLEN, di->itemID, 0);
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)), L'\0');
  SendMessageW(di->hwndItem, CB_GETLBTEXT, di->itemID, reinterpret_cast<LPARAM>(text.data()));
  RECT r = di->rcItem;
  r.left += icon + 6;
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextW(di->hDC, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK EditPanel::AreaProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                     DWORD_PTR ref) {
  auto* self = reinterpret_cast<EditPanel*>(ref);
  if (msg == WM_SIZE && self->panel_) {
    self->DpiChanged();
    MoveWindow(self->panel_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
  }
  return DefSubclassProc(h, msg, wp, lp);
}

LRESULT CALLBACK EditPanel::EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                     DWORD_PTR ref) {
  bool done = false;
  const LRESULT r = reinterpret_cast<EditPanel*>(ref)->HandleEdit(h, msg, wp, lp, done);
  return done ? r : DefSubclassProc(h, msg, wp, lp);
}

LRESULT EditPanel::HandleEdit(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool& done) {
  (void)lp;
  const bool key =
      msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
  if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) swallowChar_ = false;
  if (msg == WM_KEYDOWN && wp == VK_TAB && !(view_.keyCapture && h == control("HiLText1"))) {
    // Tab and Shift+Tab walk the shown controls, scrolling the one reached into view.
    if (HWND next = GetNextDlgTabItem(body_, h, GetKeyState(VK_SHIFT) < 0)) {
      SetFocus(next);
      EnsureVisible(next);
    }
    swallowChar_ = true;
    done = true;
    return 0;
  }
  if (key && view_.keyCapture && h == control("HiLText1")) {
    const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    const int vk = static_cast<int>(wp);
    KeyModifiers held;
    held.shift = GetKeyState(VK_SHIFT) < 0;
    held.ctrl = GetKeyState(VK_CONTROL) < 0;
    held.alt = GetKeyState(VK_MENU) < 0;
    switch (KeyCaptureAction(vk, down, held)) {
      case KeyAction::Insert:
        InsertAtCaret(h, std::string(KeySCX(vk)));
        swallowChar_ = down;
        done = true;
        return 0;
      case KeyAction::Swallow:
        swallowChar_ = swallowChar_ || down;
        done = true;
        return 0;
      case KeyAction::PassOn:
        break;
    }
  }
  if (msg == WM_CHAR) {
    if (swallowChar_) {
      swallowChar_ = false;
      done = true;
      return 0;
    }
    const std::string& name = NameOf(h);
    if (wp >= 0x20 && IsTextEdit(name)) {
      // A character that would not fit in the stored bytes is refused as it is typed.
      std::wstring text = TextOf(h);
      DWORD start = 0, end = 0;
      SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
      end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
      text.replace(start, end - start, 1, static_cast<wchar_t>(wp));
      if (SjisFromWide(text).size() > static_cast<std::size_t>(MaxBytes(name))) {
        MessageBeep(MB_OK);
        done = true;
        return 0;
      }
    }
  }
  return 0;
}

// ---- palette tools ----

LRESULT CALLBACK EditPanel::ToolProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<EditPanel*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  return self ? self->HandleTool(h, msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
}

LRESULT EditPanel::HandleTool(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  const std::string& name = NameOf(h);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      PaintTool(h, dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!IsImageTool(name)) return 0;
      capturing_ = h;
      SetCapture(h);
      SetCursor(captureCursor_);
      return 0;
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
      if (capturing_ == h) {
        SetCursor(captureCursor_);
        return msg == WM_SETCURSOR ? TRUE : 0;
      }
      break;
    case WM_LBUTTONUP:
      if (capturing_ == h) {
        capturing_ = nullptr;
        ReleaseCapture();
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(h, &p);
        Apply(PanelOpKind::Capture, {name, std::to_string(p.x), std::to_string(p.y)});
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (capturing_ == h) capturing_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

void EditPanel::PaintTool(HWND h, HDC dc) {
  RECT r;
  GetClientRect(h, &r);
  const std::string& name = NameOf(h);
  if (name == "ColPic") {
    const EditorModel& m = controller_.model();
    std::array<std::int32_t, kColorValues> pattern{};
    if (m.panelState() == kPanelEvent && m.panelIndex() >= 0 && m.panelIndex() < m.doc().edit.count)
      pattern = m.doc().edit.slots[static_cast<std::size_t>(m.panelIndex())].colorPattern;
    PaintColourPattern(dc, r, pattern);
    return;
  }
  PaintPaletteTool(dc, r, name, font_, capturing_ == h);
}

}  // namespace qv::ui
