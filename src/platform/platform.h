// The operating-system services the system uses, shaped after the Win32 calls that
// perform them (same names, same arguments where that makes sense), so the core reads
// like the Windows program it drives. One implementation talks to Windows
// (win32_platform.*), one simulates a desktop for tests and the dry run (sim_desktop.*).
//
// Texts cross this layer as code-page-932 bytes. Handles are opaque integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

using Hwnd = std::uintptr_t;  // 0 = no window
using ThreadId = std::uint32_t;

struct Point {
  std::int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::int32_t width() const { return right - left; }
  std::int32_t height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// Local time as GetLocalTime gives it.
struct SystemTime {
  int year = 2000, month = 1, day = 1, dayOfWeek = 6, hour = 0, minute = 0, second = 0,
      milliseconds = 0;
};

// One FindFirstFileA/FindNextFileA match.
// One command of a menu: its identifier and its caption (code page 932).
struct MenuItem {
  int id = 0;
  std::string caption;
  bool operator==(const MenuItem&) const = default;
};
inline constexpr std::size_t kMaxMenuItems = 249;

// One press of a key by the user (the key going down), with the modifiers held at that
// moment. Serials count up from 1 in the order of the presses.
struct KeyPress {
  std::uint64_t serial = 0;
  int vk = 0;
  bool shift = false, ctrl = false, alt = false;
};

struct FindData {
  std::string name;  // file name only, code page 932
  bool directory = false;
};

// Win32 constants the core uses, with their Windows values.
namespace win {
inline constexpr int GWL_STYLE = -16;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_PASTE = 0x0302;
inline constexpr std::uint32_t WM_GETTEXT = 0x000D;
inline constexpr std::uintptr_t SC_MINIMIZE = 0xF020;
inline constexpr std::uintptr_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uintptr_t SC_RESTORE = 0xF120;
inline constexpr Hwnd HWND_TOP = 0;
inline constexpr Hwnd HWND_BOTTOM = 1;
inline constexpr std::uint32_t SWP_NOSIZE = 0x0001;
inline constexpr std::uint32_t SWP_NOMOVE = 0x0002;
inline constexpr std::uint32_t SWP_NOZORDER = 0x0004;
inline constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
inline constexpr std::uint32_t MOUSEEVENTF_MOVE = 0x0001;
inline constexpr std::uint32_t MOUSEEVENTF_LEFTDOWN = 0x0002;
inline constexpr std::uint32_t MOUSEEVENTF_LEFTUP = 0x0004;
inline constexpr std::uint32_t MOUSEEVENTF_RIGHTDOWN = 0x0008;
inline constexpr std::uint32_t MOUSEEVENTF_RIGHTUP = 0x0010;
inline constexpr std::uint32_t KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr std::uint32_t KEYEVENTF_KEYUP = 0x0002;
inline constexpr int VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_MBUTTON = 0x04;
inline constexpr int VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12;
inline constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1;
inline constexpr std::uint32_t MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;
inline constexpr std::uint32_t FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4;
inline constexpr std::uint16_t FOF_SILENT = 0x0004, FOF_NOCONFIRMATION = 0x0010,
                               FOF_ALLOWUNDO = 0x0040;
// List-box and combo-box queries (text capture).
inline constexpr std::uint32_t LB_GETTEXT = 0x0189, LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B;
inline constexpr std::uint32_t LB_GETTOPINDEX = 0x018E, LB_GETITEMHEIGHT = 0x01A1;
inline constexpr std::uint32_t CB_GETCOUNT = 0x0146, CB_GETCURSEL = 0x0147, CB_GETLBTEXT = 0x0148;
inline constexpr std::uint32_t CB_GETLBTEXTLEN = 0x0149;
inline constexpr std::intptr_t LB_ERR = -1, CB_ERR = -1;
}  // namespace win

class Platform {
 public:
  virtual ~Platform() = default;

  // ---- Window management and lookup ----
  // Top-level windows in Z order, topmost first (EnumWindows).
  virtual std::vector<Hwnd> EnumWindows() = 0;
  // FindWindowA: either argument may be null (not compared).
  virtual Hwnd FindWindowA(const std::string* className, const std::string* windowName) = 0;
  virtual std::string GetWindowTextA(Hwnd h) = 0;
  virtual std::string GetClassNameA(Hwnd h) = 0;
  virtual bool GetWindowRect(Hwnd h, Rect* r) = 0;
  virtual bool IsWindow(Hwnd h) = 0;
  virtual bool IsWindowVisible(Hwnd h) = 0;
  virtual bool IsWindowEnabled(Hwnd h) = 0;
  virtual std::int32_t GetWindowLongA(Hwnd h, int index) = 0;
  virtual bool IsIconic(Hwnd h) = 0;
  virtual bool IsZoomed(Hwnd h) = 0;
  virtual Hwnd GetForegroundWindow() = 0;
  virtual bool SetForegroundWindow(Hwnd h) = 0;
  virtual ThreadId GetWindowThreadProcessId(Hwnd h) = 0;
  virtual ThreadId GetCurrentThreadId() = 0;
  virtual bool AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach) = 0;
  virtual bool SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                            std::uint32_t flags) = 0;
  virtual bool PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                            std::intptr_t lParam) = 0;
  virtual std::intptr_t SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                                     std::intptr_t lParam) = 0;
  // Every child window below `parent`, depth first, each before its own children
  // (EnumChildWindows), and a child's direct parent (0 for a top-level window).
  virtual std::vector<Hwnd> EnumChildWindows(Hwnd /*parent*/) { return {}; }
  virtual Hwnd GetParent(Hwnd /*h*/) { return 0; }
  // The window (child or top-level) under a screen point.
  virtual Hwnd WindowFromPoint(Point p) = 0;
  // True for the windows of this program (main window, dialogs, player window): the
  // qualifying-window rule skips them. The host registers them.
  virtual bool IsOwnWindow(Hwnd h) = 0;
  // The player names the event it is about to perform (group and line, 0-based; -1 for none),
  // so that a trace can say which event made each call. Nothing else depends on it.
  virtual void SetCurrentEvent(int /*group*/, int /*line*/) {}

  // ---- Input synthesis and key state ----
  virtual bool SetCursorPos(int x, int y) = 0;
  virtual Point GetCursorPos() = 0;
  virtual void mouse_event(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                           std::uintptr_t extraInfo) = 0;
  virtual void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                           std::uintptr_t extraInfo) = 0;
  // Key code in the low byte, shift state in the high byte; -1 when the layout cannot produce it.
  virtual std::int16_t VkKeyScanA(char ch) = 0;
  // Sign bit (0x8000) set while the key is down.
  virtual std::int16_t GetAsyncKeyState(int vk) = 0;
  // The user's key presses numbered above `serial`, oldest first (only the most recent few
  // dozen are kept), whichever window has the focus; keys this program sends itself with
  // keybd_event are not among them. The stop keys use them to catch a tap between two ticks.
  virtual std::vector<KeyPress> KeyPressesAfter(std::uint64_t serial) = 0;
  // The serial of the latest press, 0 before any.
  virtual std::uint64_t LatestKeyPress() = 0;

  // ---- Screen ----
  virtual int GetSystemMetrics(int index) = 0;
  // Copies the w x h square with top-left (x, y) from the screen in one read; pixels row-major,
  // each as a COLORREF-style value (0x00BBGGRR). Parts outside the screen read as 0.
  virtual std::vector<std::uint32_t> CopyScreenRect(int x, int y, int w, int h) = 0;

  // ---- Shell, user messages, clipboard ----
  // Returns a value above 32 on success, as ShellExecuteA.
  virtual std::intptr_t ShellExecuteA(Hwnd owner, const std::string& verb, const std::string& file,
                                      const std::string& parameters, const std::string& directory,
                                      int showCommand) = 0;
  virtual bool MessageBeep(std::uint32_t type) = 0;
  // A modal message box; text and caption are code page 932. Returns IDOK, IDYES, ...
  virtual int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                         std::uint32_t flags) = 0;
  virtual bool SetClipboardText(const std::string& sjis) = 0;
  virtual std::optional<std::string> GetClipboardText() = 0;

  // ---- Files (paths are code page 932) ----
  virtual bool CreateDirectoryA(const std::string& path) = 0;
  // All matches of a path with wildcards in its last part (FindFirstFileA/FindNextFileA), in the
  // order the file system returns them. "." and ".." are included as Windows does.
  virtual std::vector<FindData> FindFiles(const std::string& pattern) = 0;
  virtual bool FileExists(const std::string& path) = 0;       // an existing file (not a folder)
  virtual bool DirectoryExists(const std::string& path) = 0;  // an existing folder
  virtual bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists) = 0;
  virtual bool MoveFileA(const std::string& from, const std::string& to) = 0;
  virtual bool DeleteFileA(const std::string& path) = 0;
  // SHFileOperationA; `from` and `to` are lists of zero-terminated names ended by a second zero.
  virtual int SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                               const std::string& to, std::uint16_t flags) = 0;

  // ---- Time and chance ----
  virtual SystemTime GetLocalTime() = 0;
  virtual std::uint32_t GetTickCount() = 0;
  // A uniformly random integer in [0, n) (n > 0).
  virtual int Random(int n) = 0;

  // ---- Player engine: menus and keyboard focus ----
  // GetMenu: the menu handle of a window, 0 when it has none.
  virtual std::uintptr_t GetMenu(Hwnd h) = 0;
  // GetFocus: the window with the keyboard focus in the input attached to this thread.
  virtual Hwnd GetFocus() = 0;
  // The command items of window h's menu bar (GetMenu, GetMenuItemCount, GetMenuItemInfoW,
  // GetSubMenu), depth first down to four levels: every item with a command identifier of 1
  // or more and a non-empty caption, at most kMaxMenuItems. Empty without a menu.
  virtual std::vector<MenuItem> GetMenuItems(Hwnd h) = 0;

  // ---- Text capture: list boxes, combo boxes, DDE ----
  // SendMessageA of a query that changes nothing and answers with an integer (LB_GETITEMHEIGHT,
  // LB_GETTOPINDEX, LB_GETCOUNT, LB_GETTEXTLEN, CB_GETCOUNT, CB_GETCURSEL, CB_GETLBTEXTLEN).
  // A window that does not know the message answers 0.
  virtual std::intptr_t SendQueryMessageA(Hwnd, std::uint32_t, std::uintptr_t) { return 0; }
  // SendMessageA of a message that fills a text buffer: LB_GETTEXT and CB_GETLBTEXT (wParam the
  // item; the buffer sized by the matching length query) or WM_GETTEXT (wParam the buffer size,
  // terminator included). Empty when the window gives nothing.
  virtual std::string SendTextQueryA(Hwnd, std::uint32_t, std::uintptr_t) { return {}; }
  // A DDE client request: connect to service and topic, request item as text, disconnect.
  // Nothing when no conversation opens or the request is not answered.
  virtual std::optional<std::string> DdeRequestText(const std::string&, const std::string&,
                                                    const std::string&) {
    return std::nullopt;
  }
};

}  // namespace qv
