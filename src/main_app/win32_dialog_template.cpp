#include "main_app/win32_dialog_template.h"

#include <string>

#include "main_app/win32_ui_metrics.h"
#include "platform/cp932.h"

namespace qv::ui {
namespace {

constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
constexpr WORD kTemplatePoints = 9;

class TemplateWriter {
 public:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void Text(const std::wstring& s) {
    for (wchar_t c : s) Word(static_cast<WORD>(c));
    Word(0);
  }
  void AlignDword() {
    if (words_.size() % 2) Word(0);
  }
  std::vector<WORD> Take() { return std::move(words_); }

 private:
  std::vector<WORD> words_;
};

// Template coordinates are dialog units; every item is placed in pixels at WM_INITDIALOG, so
// these are only a rough first size (a dialog unit is about two pixels at 96 DPI).
short Dlu(int px96) {
  return static_cast<short>(px96 / 2);
}

// Calls newer than the oldest supported system, looked up once.
template <class Fn>
Fn User32Call(const char* name) {
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The frame around a client area at a DPI (the non-client metrics follow the DPI too).
void AdjustFrame(RECT& r, HWND dialog, int dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = User32Call<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
  const auto ex = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
  if (adjust)
    adjust(&r, style, FALSE, ex, static_cast<UINT>(dpi));
  else
    AdjustWindowRectEx(&r, style, FALSE, ex);
}

// The system would rescale a per-monitor-aware dialog by itself on a DPI change; these
// dialogs lay themselves out, so that is switched off.
void DisableSystemDpiScaling(HWND dialog) {
  using SetBehaviorFn = BOOL(WINAPI*)(HWND, int, int);
  static const auto set = User32Call<SetBehaviorFn>("SetDialogDpiChangeBehavior");
  constexpr int kDisableAll = 1;  // DDC_DISABLE_ALL
  if (set) set(dialog, kDisableAll, kDisableAll);
}

}  // namespace

std::wstring SystemText(const char* utf8) {
  return utf8 ? WideFromSjis(Sjis(utf8)) : std::wstring();
}

bool RegisterDialogClass(const wchar_t* className) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{sizeof(existing)};
  if (GetClassInfoExW(instance, className, &existing)) return true;
  WNDCLASSEXW wc{sizeof(wc)};
  if (!GetClassInfoExW(nullptr, MAKEINTRESOURCEW(0x8002), &wc)) return false;  // the dialog class
  wc.cbSize = sizeof(wc);
  wc.hInstance = instance;
  wc.lpszClassName = className;
  wc.style &= ~CS_GLOBALCLASS;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::vector<WORD> BuildDialogTemplate(const DialogLayout& layout) {
  TemplateWriter t;
  t.Word(1);       // dlgVer
  t.Word(0xFFFF);  // signature: extended template
  t.Dword(0);      // helpID
  t.Dword(0);      // exStyle
  t.Dword(layout.style | kDialogStyle);
  t.Word(static_cast<WORD>(layout.items.size()));
  t.Word(0);
  t.Word(0);
  t.Word(static_cast<WORD>(Dlu(layout.clientWidth)));
  t.Word(static_cast<WORD>(Dlu(layout.clientHeight)));
  t.Word(0);  // no menu
  t.Text(layout.className);
  t.Text(SystemText(layout.caption));
  t.Word(kTemplatePoints);
  t.Word(FW_NORMAL);
  t.Word(MAKEWORD(FALSE, SHIFTJIS_CHARSET));  // italic, character set
  t.Text(UiFaceName());
  for (const DialogItem& item : layout.items) {
    t.AlignDword();
    t.Dword(0);  // helpID
    t.Dword(item.exStyle);
    t.Dword(item.style | kItemStyle);
    t.Word(static_cast<WORD>(Dlu(item.x)));
    t.Word(static_cast<WORD>(Dlu(item.y)));
    t.Word(static_cast<WORD>(Dlu(item.width)));
    t.Word(static_cast<WORD>(Dlu(item.height)));
    t.Dword(static_cast<DWORD>(item.id));
    t.Text(item.className);
    t.Text(SystemText(item.text));
    t.Word(0);  // no creation data
  }
  return t.Take();
}

int DialogFrame::Px(int px96) const {
  return Scale(px96, dpi_);
}

void DialogFrame::Place(HWND dialog, const DialogLayout& layout) {
  for (const DialogItem& item : layout.items) {
    HWND control = GetDlgItem(dialog, item.id);
    if (!control) continue;
    // Group boxes go beneath the controls they frame, so a clipping sibling (a tab control)
    // inside one is not hidden by it.
    const bool frame =
        (item.style & BS_TYPEMASK) == BS_GROUPBOX && lstrcmpiW(item.className, L"BUTTON") == 0;
    SetWindowPos(control, frame ? HWND_BOTTOM : nullptr, Px(item.x), Px(item.y), Px(item.width),
                 Px(item.height), (frame ? 0 : SWP_NOZORDER) | SWP_NOACTIVATE);
  }
  ApplyFont(dialog, font_.get());
}

void DialogFrame::SetUp(HWND dialog, const DialogLayout& layout) {
  DisableSystemDpiScaling(dialog);
  Rescale(dialog, layout, WindowDpi(dialog));
  // Centred on the monitor of the dialog's owner (the screen, on a single monitor).
  HWND owner = GetWindow(dialog, GW_OWNER);
  MONITORINFO mi{sizeof(mi)};
  GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTOPRIMARY), &mi);
  RECT r;
  GetWindowRect(dialog, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const RECT& m = mi.rcMonitor;
  SetWindowPos(dialog, nullptr, m.left + (m.right - m.left - w) / 2,
               m.top + (m.bottom - m.top - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogFrame::Rescale(HWND dialog, const DialogLayout& layout, int dpi) {
  dpi_ = dpi;
  OwnedFont old = std::move(font_);  // freed once the controls hold the new one
  font_.reset(CreateUiFont(dpi_));
  Place(dialog, layout);
  old.reset();
  RECT before;
  GetWindowRect(dialog, &before);
  RECT frame{0, 0, Px(layout.clientWidth), Px(layout.clientHeight)};
  AdjustFrame(frame, dialog, dpi_);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  const int cx = (before.left + before.right) / 2, cy = (before.top + before.bottom) / 2;
  SetWindowPos(dialog, nullptr, cx - w / 2, cy - h / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR ModalDialog::Run(HWND owner) {
  const DialogLayout& layout = Layout();
  if (!RegisterDialogClass(layout.className)) return -1;
  std::vector<WORD> tmpl = BuildDialogTemplate(layout);
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                 reinterpret_cast<LPCDLGTEMPLATEW>(tmpl.data()), owner, Proc,
                                 reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK ModalDialog::Proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<ModalDialog*>(lp);
    SetWindowLongPtrW(dialog, DWLP_USER, lp);
    self->frame_.SetUp(dialog, self->Layout());
    self->OnInit(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!self) return FALSE;
  if (msg == WM_DPICHANGED) {
    self->frame_.Rescale(dialog, self->Layout(), HIWORD(wp));
    self->OnRescaled(dialog);
    return TRUE;
  }
  return self->OnMessage(dialog, msg, wp, lp);
}

}  // namespace qv::ui
