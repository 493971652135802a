// The platform interface on Windows: thin calls into user32, gdi32, shell32 and the DDE
// library. Texts are converted between code page 932 and UTF-16 here and nowhere else.
#include "platform/win32_platform.h"

#include "platform/win32_key_source.h"
#include "platform/win32_windows.h"
// windows.h first.
#include "platform/win32_handles.h"
// The declarations above come first.
#include <algorithm>
#include <chrono>

#include "platform/cp932.h"

namespace qv {

std::wstring WideFromSjis(std::string_view sjis) {
  std::u16string u = Cp932ToUtf16(sjis);
  return std::wstring(u.begin(), u.end());
}

std::string SjisFromWide(std::wstring_view wide) {
  return Utf16ToCp932(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

namespace {

HWND H(Hwnd h) {
  return reinterpret_cast<HWND>(h);
}
Hwnd Q(HWND h) {
  return reinterpret_cast<Hwnd>(h);
}

// A zero-terminated list of zero-terminated names ("a\0b\0\0") converted name by name.
std::wstring WideList(const std::string& list) {
  std::wstring out;
  std::size_t i = 0;
  while (i < list.size() && list[i] != '\0') {
    std::size_t z = list.find('\0', i);
    if (z == std::string::npos) z = list.size();
    out += WideFromSjis(std::string_view(list).substr(i, z - i));
    out.push_back(L'\0');
    i = z + 1;
  }
  out.push_back(L'\0');
  return out;
}

// The clipboard may be held by another program for a moment: try a few times.
bool OpenClipboardPatiently() {
  for (int i = 0; i < 20; ++i) {
    if (::OpenClipboard(nullptr)) return true;
    ::Sleep(10);
  }
  return false;
}

BOOL CALLBACK CollectWindow(HWND h, LPARAM out) {
  reinterpret_cast<std::vector<Hwnd>*>(out)->push_back(Q(h));
  return TRUE;
}

// Text of a list-box line or combo-box item through the W message (the A message is not
// marshalled across processes everywhere), as code page 932.
std::wstring ItemTextW(HWND h, UINT lenMsg, UINT textMsg, WPARAM item) {
  LRESULT len = ::SendMessageW(h, lenMsg, item, 0);
  if (len <= 0) return {};
  std::wstring buf(static_cast<std::size_t>(len) + 1, L'\0');
  LRESULT got = ::SendMessageW(h, textMsg, item, reinterpret_cast<LPARAM>(buf.data()));
  if (got <= 0) return {};
  buf.resize(std::min(static_cast<std::size_t>(got), static_cast<std::size_t>(len)));
  return buf;
}

}  // namespace

Win32Platform::Win32Platform()
    : random_(static_cast<unsigned>(::GetTickCount() ^ ::GetCurrentProcessId())) {}
Win32Platform::~Win32Platform() = default;

// ---- Window management and lookup ----

std::vector<Hwnd> Win32Platform::EnumWindows() {
  std::vector<Hwnd> out;
  ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&out));
  return out;
}

Hwnd Win32Platform::FindWindowA(const std::string* className, const std::string* windowName) {
  std::wstring cls = className ? WideFromSjis(*className) : std::wstring();
  std::wstring title = windowName ? WideFromSjis(*windowName) : std::wstring();
  return Q(::FindWindowW(className ? cls.c_str() : nullptr, windowName ? title.c_str() : nullptr));
}

std::string Win32Platform::GetWindowTextA(Hwnd h) {
  wchar_t buf[512];
  int n = ::GetWindowTextW(H(h), buf, 512);
  return SjisFromWide(std::wstring_view(buf, static_cast<std::size_t>(std::max(n, 0))));
}

std::string Win32Platform::GetClassNameA(Hwnd h) {
  wchar_t buf[257];
  int n = ::GetClassNameW(H(h), buf, 257);
  return SjisFromWide(std::wstring_view(buf, static_cast<std::size_t>(std::max(n, 0))));
}

bool Win32Platform::GetWindowRect(Hwnd h, Rect* r) {
  RECT rc;
  if (!::GetWindowRect(H(h), &rc)) return false;
  *r = Rect{rc.left, rc.top, rc.right, rc.bottom};
  return true;
}

bool Win32Platform::IsWindow(Hwnd h) {
  return h != 0 && ::IsWindow(H(h));
}
bool Win32Platform::IsWindowVisible(Hwnd h) {
  return ::IsWindowVisible(H(h));
}
bool Win32Platform::IsWindowEnabled(Hwnd h) {
  return ::IsWindowEnabled(H(h));
}
std::int32_t Win32Platform::GetWindowLongA(Hwnd h, int index) {
  return static_cast<std::int32_t>(::GetWindowLongW(H(h), index));
}
bool Win32Platform::IsIconic(Hwnd h) {
  return ::IsIconic(H(h));
}
bool Win32Platform::IsZoomed(Hwnd h) {
  return ::IsZoomed(H(h));
}
Hwnd Win32Platform::GetForegroundWindow() {
  return Q(::GetForegroundWindow());
}
bool Win32Platform::SetForegroundWindow(Hwnd h) {
  return ::SetForegroundWindow(H(h));
}
ThreadId Win32Platform::GetWindowThreadProcessId(Hwnd h) {
  return ::GetWindowThreadProcessId(H(h), nullptr);
}
ThreadId Win32Platform::GetCurrentThreadId() {
  return ::GetCurrentThreadId();
}
bool Win32Platform::AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach) {
  return ::AttachThreadInput(attach, attachTo, doAttach);
}

bool Win32Platform::SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                                 std::uint32_t flags) {
  // HWND_TOP (0) and HWND_BOTTOM (1) have the same values in the interface and in Win32.
  return ::SetWindowPos(H(h), H(insertAfter), x, y, cx, cy, flags);
}

bool Win32Platform::PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
  return ::PostMessageA(H(h), msg, wParam, lParam);
}

std::intptr_t Win32Platform::SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
  if (msg == WM_GETTEXT) {
    // The caller's buffer gets code page 932 bytes whatever the system's code page is.
    if (wParam == 0 || lParam == 0) return 0;
    std::string text = SendTextQueryA(h, msg, wParam);  // cut to fit, never inside a character
    auto* out = reinterpret_cast<char*>(lParam);
    std::size_t n = text.size();
    std::copy_n(text.data(), n, out);
    out[n] = '\0';
    return static_cast<std::intptr_t>(n);
  }
  return ::SendMessageA(H(h), msg, wParam, lParam);
}

std::vector<Hwnd> Win32Platform::EnumChildWindows(Hwnd parent) {
  std::vector<Hwnd> out;
  ::EnumChildWindows(H(parent), CollectWindow, reinterpret_cast<LPARAM>(&out));
  return out;
}

Hwnd Win32Platform::GetParent(Hwnd h) {
  // The parent itself, never an owner (as ::GetParent gives for a popup).
  HWND parent = ::GetAncestor(H(h), GA_PARENT);
  return parent == ::GetDesktopWindow() ? 0 : Q(parent);
}

Hwnd Win32Platform::WindowFromPoint(Point p) {
  return Q(::WindowFromPoint(POINT{p.x, p.y}));
}
bool Win32Platform::IsOwnWindow(Hwnd h) {
  return ownWindows_.count(h) != 0;
}

// ---- Input synthesis and key state ----

bool Win32Platform::SetCursorPos(int x, int y) {
  return ::SetCursorPos(x, y);
}
Point Win32Platform::GetCursorPos() {
  POINT p{};
  ::GetCursorPos(&p);
  return Point{p.x, p.y};
}
void Win32Platform::mouse_event(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                                std::int32_t data, std::uintptr_t extraInfo) {
  ::mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), static_cast<DWORD>(data),
                extraInfo);
}
void Win32Platform::keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                                std::uintptr_t extraInfo) {
  // Tagged as our own, so the stop keys never take a key the macro types for a press.
  ::keybd_event(vk, scan, flags, extraInfo ? extraInfo : kOwnKeyTag);
}
std::int16_t Win32Platform::VkKeyScanA(char ch) {
  return ::VkKeyScanA(ch);
}
std::int16_t Win32Platform::GetAsyncKeyState(int vk) {
  return ::GetAsyncKeyState(vk);
}
std::vector<KeyPress> Win32Platform::KeyPressesAfter(std::uint64_t serial) {
  return Win32KeyPressesAfter(serial);
}
std::uint64_t Win32Platform::LatestKeyPress() {
  return Win32LatestKeyPress();
}

// ---- Screen ----

int Win32Platform::GetSystemMetrics(int index) {
  return ::GetSystemMetrics(index);
}

std::vector<std::uint32_t> Win32Platform::CopyScreenRect(int x, int y, int w, int h) {
  std::vector<std::uint32_t> out;
  if (w <= 0 || h <= 0) return out;
  out.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  // Only the part on the screen is copied; the rest stays 0.
  int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
  int left = std::max(x, 0), top = std::max(y, 0);
  int right = std::min(x + w, sw), bottom = std::min(y + h, sh);
  if (left >= right || top >= bottom) return out;

  using namespace qv::ui;
  const WindowDc screen(nullptr);
  const OwnedMemoryDc mem(::CreateCompatibleDC(screen.get()));
  const OwnedBitmap bmp(::CreateCompatibleBitmap(screen.get(), w, h));
  {
    const Selected into(mem.get(), bmp.get());
    ::PatBlt(mem.get(), 0, 0, w, h, BLACKNESS);
    ::BitBlt(mem.get(), left - x, top - y, right - left, bottom - top, screen.get(), left, top,
             SRCCOPY);
  }

  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  int rows =
      ::GetDIBits(mem.get(), bmp.get(), 0, static_cast<UINT>(h), out.data(), &bi, DIB_RGB_COLORS);
  if (rows != h) {
    std::fill(out.begin(), out.end(), 0);
    return out;
  }
  // A 32-bit DIB pixel reads 0x00RRGGBB; the colours the system compares are 0x00BBGGRR.
  for (auto& px : out) px = ((px & 0xFF) << 16) | (px & 0xFF00) | ((px >> 16) & 0xFF);
  return out;
}

// ---- Shell, user messages, clipboard ----

std::intptr_t Win32Platform::ShellExecuteA(Hwnd owner, const std::string& verb,
                                           const std::string& file, const std::string& parameters,
                                           const std::string& directory, int showCommand) {
  std::wstring v = WideFromSjis(verb), f = WideFromSjis(file), p = WideFromSjis(parameters),
               d = WideFromSjis(directory);
  HINSTANCE r = ::ShellExecuteW(H(owner), verb.empty() ? nullptr : v.c_str(), f.c_str(),
                                parameters.empty() ? nullptr : p.c_str(),
                                directory.empty() ? nullptr : d.c_str(), showCommand);
  return reinterpret_cast<std::intptr_t>(r);
}

bool Win32Platform::MessageBeep(std::uint32_t type) {
  return ::MessageBeep(type);
}

int Win32Platform::MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                              std::uint32_t flags) {
  return ::MessageBoxW(H(owner), WideFromSjis(text).c_str(), WideFromSjis(caption).c_str(), flags);
}

bool Win32Platform::SetClipboardText(const std::string& sjis) {
  // Stored as Unicode text; the system derives CF_TEXT (and OEM text) from it on request, so
  // a program of any language pastes the same characters.
  std::wstring w = WideFromSjis(sjis);
  HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
  if (!mem) return false;
  auto* dst = static_cast<wchar_t*>(::GlobalLock(mem));
  std::copy(w.begin(), w.end(), dst);
  dst[w.size()] = L'\0';
  ::GlobalUnlock(mem);
  if (!OpenClipboardPatiently()) {
    ::GlobalFree(mem);
    return false;
  }
  ::EmptyClipboard();
  bool ok = ::SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
  ::CloseClipboard();
  if (!ok) ::GlobalFree(mem);
  return ok;
}

std::optional<std::string> Win32Platform::GetClipboardText() {
  if (!OpenClipboardPatiently()) return std::nullopt;
  std::optional<std::string> out;
  if (HANDLE mem = ::GetClipboardData(CF_UNICODETEXT)) {
    if (auto* src = static_cast<const wchar_t*>(::GlobalLock(mem))) {
      std::size_t max = ::GlobalSize(mem) / sizeof(wchar_t);
      out = SjisFromWide(std::wstring_view(src, std::find(src, src + max, L'\0') - src));
      ::GlobalUnlock(mem);
    }
  }
  ::CloseClipboard();
  return out;
}

// ---- Files ----

bool Win32Platform::CreateDirectoryA(const std::string& path) {
  return ::CreateDirectoryW(WideFromSjis(path).c_str(), nullptr);
}

std::vector<FindData> Win32Platform::FindFiles(const std::string& pattern) {
  std::vector<FindData> out;
  WIN32_FIND_DATAW fd;
  HANDLE f = ::FindFirstFileW(WideFromSjis(pattern).c_str(), &fd);
  if (f == INVALID_HANDLE_VALUE) return out;
  do {
    out.push_back(FindData{SjisFromWide(fd.cFileName),
                           (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (::FindNextFileW(f, &fd));
  ::FindClose(f);
  return out;
}

bool Win32Platform::FileExists(const std::string& path) {
  if (path.empty()) return false;
  DWORD a = ::GetFileAttributesW(WideFromSjis(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Platform::DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  DWORD a = ::GetFileAttributesW(WideFromSjis(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Platform::CopyFileA(const std::string& from, const std::string& to, bool failIfExists) {
  return ::CopyFileW(WideFromSjis(from).c_str(), WideFromSjis(to).c_str(), failIfExists);
}
bool Win32Platform::MoveFileA(const std::string& from, const std::string& to) {
  return ::MoveFileW(WideFromSjis(from).c_str(), WideFromSjis(to).c_str());
}
bool Win32Platform::DeleteFileA(const std::string& path) {
  return ::DeleteFileW(WideFromSjis(path).c_str());
}

int Win32Platform::SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                                    const std::string& to, std::uint16_t flags) {
  std::wstring src = WideList(from), dst = WideList(to);
  SHFILEOPSTRUCTW op{};
  op.hwnd = H(owner);
  op.wFunc = func;
  op.pFrom = src.c_str();
  op.pTo = to.empty() ? nullptr : dst.c_str();
  op.fFlags = flags;
  return ::SHFileOperationW(&op);
}

// ---- Time and chance ----

SystemTime Win32Platform::GetLocalTime() {
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  return SystemTime{st.wYear, st.wMonth,  st.wDay,    st.wDayOfWeek,
                    st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

std::uint32_t Win32Platform::GetTickCount() {
  return ::GetTickCount();
}

int Win32Platform::Random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

// ---- Menus and keyboard focus ----

std::uintptr_t Win32Platform::GetMenu(Hwnd h) {
  return reinterpret_cast<std::uintptr_t>(::GetMenu(H(h)));
}
Hwnd Win32Platform::GetFocus() {
  return Q(::GetFocus());
}

namespace {
// Depth first: the menu bar is level 1, and three levels of submenus below it are walked.
void WalkMenu(HMENU menu, int level, std::vector<MenuItem>& items) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count && items.size() < kMaxMenuItems; ++i) {
    wchar_t caption[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = caption;
    info.cch = 255;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    if (info.wID >= 1 && caption[0] != 0 && !info.hSubMenu)
      items.push_back(
          {static_cast<int>(info.wID),
           Utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(caption)))});
    if (info.hSubMenu && level < 4) WalkMenu(info.hSubMenu, level + 1, items);
  }
}
}  // namespace

std::vector<MenuItem> Win32Platform::GetMenuItems(Hwnd h) {
  std::vector<MenuItem> items;
  if (HMENU menu = ::GetMenu(H(h))) WalkMenu(menu, 1, items);
  return items;
}

// ---- Text capture ----

std::intptr_t Win32Platform::SendQueryMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) {
  if (!::IsWindow(H(h))) return 0;
  // The lengths are those of the code-page-932 text, as the A messages give them on a
  // Japanese system.
  if (msg == LB_GETTEXTLEN || msg == CB_GETLBTEXTLEN) {
    LRESULT len = ::SendMessageW(H(h), msg, wParam, 0);
    if (len <= 0) return len;
    return static_cast<std::intptr_t>(
        SendTextQueryA(h, msg == LB_GETTEXTLEN ? LB_GETTEXT : CB_GETLBTEXT, wParam).size());
  }
  return ::SendMessageW(H(h), msg, wParam, 0);
}

std::string Win32Platform::SendTextQueryA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) {
  if (!::IsWindow(H(h))) return {};
  switch (msg) {
    case LB_GETTEXT:
      return SjisFromWide(ItemTextW(H(h), LB_GETTEXTLEN, LB_GETTEXT, wParam));
    case CB_GETLBTEXT:
      return SjisFromWide(ItemTextW(H(h), CB_GETLBTEXTLEN, CB_GETLBTEXT, wParam));
    case WM_GETTEXT: {
      LRESULT len = ::SendMessageW(H(h), WM_GETTEXTLENGTH, 0, 0);
      if (len <= 0) return {};
      std::wstring buf(static_cast<std::size_t>(len) + 1, L'\0');
      LRESULT got =
          ::SendMessageW(H(h), WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
      buf.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, len)));
      std::string text = SjisFromWide(buf);
      // wParam counts the terminator, as for WM_GETTEXT itself.
      if (wParam > 0 && text.size() > wParam - 1) {
        std::size_t i = 0, keep = 0;
        while (i < wParam - 1) {
          std::size_t step = IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
          if (i + step > wParam - 1) break;
          i += step;
          keep = i;
        }
        text.resize(keep);
      }
      return text;
    }
    default:
      return {};
  }
}

std::optional<std::string> Win32Platform::DdeRequestText(const std::string& service,
                                                         const std::string& topic,
                                                         const std::string& item) {
  DWORD inst = 0;
  if (::DdeInitializeW(&inst, nullptr, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
    return std::nullopt;
  std::optional<std::string> out;
  HSZ hService = ::DdeCreateStringHandleW(inst, WideFromSjis(service).c_str(), CP_WINUNICODE);
  HSZ hTopic = ::DdeCreateStringHandleW(inst, WideFromSjis(topic).c_str(), CP_WINUNICODE);
  HSZ hItem = ::DdeCreateStringHandleW(inst, WideFromSjis(item).c_str(), CP_WINUNICODE);
  if (HCONV conv = ::DdeConnect(inst, hService, hTopic, nullptr)) {
    if (HDDEDATA data =
            ::DdeClientTransaction(nullptr, 0, conv, hItem, CF_TEXT, XTYP_REQUEST, 5000, nullptr)) {
      DWORD size = ::DdeGetData(data, nullptr, 0, 0);
      std::string bytes(size, '\0');
      if (size > 0) ::DdeGetData(data, reinterpret_cast<LPBYTE>(bytes.data()), size, 0);
      bytes.resize(std::min(bytes.find('\0'), bytes.size()));
      out = bytes;
      ::DdeFreeDataHandle(data);
    }
    ::DdeDisconnect(conv);
  }
  ::DdeFreeStringHandle(inst, hItem);
  ::DdeFreeStringHandle(inst, hTopic);
  ::DdeFreeStringHandle(inst, hService);
  ::DdeUninitialize(inst);
  return out;
}

}  // namespace qv
