// A simulated desktop: windows, cursor, keys, screen pixels, clipboard, a small in-memory
// file system and a clock, all in plain data. Tests set it up directly and read back the
// calls made on it; the dry run uses it so that nothing real is touched.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/key_press_log.h"
#include "platform/platform.h"
#include "platform/trace_lines.h"

namespace qv {

struct SimWindow {
  Hwnd handle = 0;
  std::string title;      // code page 932
  std::string className;  // code page 932
  Rect rect;
  bool visible = true;
  bool enabled = true;
  std::uint32_t style = win::WS_CAPTION;
  bool minimized = false;
  bool maximized = false;
  ThreadId thread = 1;
  Hwnd parent = 0;                     // 0 for a top-level window
  bool own = false;                    // one of this program's own windows
  std::vector<std::string> listItems;  // list box / combo box lines, for text capture
  int listItemHeight = 0;              // a list box when not 0 (answers LB_GETITEMHEIGHT)
  int listTopIndex = 0;                // first visible line of a list box
  bool comboBox = false;               // a combo box (answers CB_GETCOUNT)
  int comboSelection = -1;             // selected combo-box item, -1 none
  std::uint32_t messages = 0;          // messages posted or sent to this window
  std::uintptr_t menu = 0;             // menu handle (GetMenu), 0 for none
  std::vector<std::pair<int, std::string>> menuItems;  // command identifier and caption
  std::map<std::uint32_t, std::intptr_t> answers;      // what the window answers a query message
};

// A DDE server that answers one request.
struct SimDdeServer {
  std::string service, topic, item;
  std::optional<std::string> reply;  // nothing: the conversation opens but the request fails
};

struct SimFile {
  bool directory = false;
  std::string content;
};

// A change of the simulated desktop at a given time (keys pressed by the user, windows that
// open or close, the cursor moved by hand), applied by SimDesktop::AdvanceTo.
struct SimTimedChange {
  enum class Kind { KeyDown, KeyUp, WindowAppears, WindowCloses, CursorMoves, ForegroundChanges };
  std::uint64_t atMs = 0;
  Kind kind = Kind::KeyDown;
  int key = 0;       // KeyDown, KeyUp: virtual-key code (1, 2, 4 are the mouse buttons)
  SimWindow window;  // WindowAppears: the new window, placed on top of the Z order
  Hwnd handle = 0;   // WindowCloses, ForegroundChanges
  Point cursor;      // CursorMoves
};

class SimDesktop : public Platform {
 public:
  SimDesktop();

  // ---- State, set by tests and read back ----
  int screenWidth = 1024, screenHeight = 768;
  Point cursor;
  std::vector<SimWindow> windows;  // Z order, topmost first (children included, with parent set)
  Hwnd foreground = 0;
  // The next this many SetForegroundWindow calls leave no window in front, as some systems do
  // with a window of another program.
  int refusedForegrounds = 0;
  std::set<int> keysDown;  // virtual-key codes held down
  std::optional<std::string> clipboard;
  std::map<std::string, SimFile> files;  // full path (code page 932, '\\' separators) -> entry
  std::deque<int> messageBoxAnswers;     // answers for MessageBox, IDOK when empty
  std::uint64_t nowMs = 0;               // milliseconds since the simulated start
  SystemTime startTime{2026, 12, 13, 0, 9, 0, 0, 0};
  ThreadId currentThread = 1000;
  std::uint32_t randomState = 12345;
  // One line per acting call: "MS Name arg arg ...". Kept here only while neither `onTrace`
  // nor `onTraceRecord` is set: a long simulation streams its lines and keeps nothing.
  std::vector<std::string> trace;
  std::function<void(const std::string&)> onTrace;
  // The same calls as records, with the group and line of the event that made each.
  std::function<void(const TraceRecord&)> onTraceRecord;
  Hwnd focus = 0;  // window with the keyboard focus; 0: the foreground window has it
  // Changes not taken in yet: AdvanceTo moves them into its queue (ordered by time, ties in
  // the order they were added) and applies each once it is due.
  std::vector<SimTimedChange> timedChanges;
  int screenCopies = 0;                  // CopyScreenRect calls so far
  std::vector<SimDdeServer> ddeServers;  // answered by DdeRequestText

  // The window with handle `h` (the first, when a list holds two), through an index by
  // handle. The calls here keep the index; code that edits `windows` directly without
  // changing its length calls WindowsChanged() afterwards.
  SimWindow* Find(Hwnd h);
  void WindowsChanged() { windowIndexStale_ = true; }
  Hwnd AddWindow(SimWindow w);  // appends below existing windows; gives a handle when 0
  // The screen's pixels (0x00BBGGRR), 0 until painted. Points off the screen are not stored.
  void SetPixel(int x, int y, std::uint32_t colour);
  void FillRect(const Rect& r, std::uint32_t colour);  // right and bottom excluded
  std::uint32_t Pixel(int x, int y);
  void AddFile(const std::string& path, std::string content = {});
  void AddDirectory(const std::string& path);
  void AdvanceMs(std::uint64_t ms) { nowMs += ms; }
  // Moves the clock to `ms`, applying every timed change due by then (in time order, ties in
  // list order). Applying a change is not a call of the program: it leaves no trace line.
  void AdvanceTo(std::uint64_t ms);

  // ---- Platform ----
  std::vector<Hwnd> EnumWindows() override;
  Hwnd FindWindowA(const std::string* className, const std::string* windowName) override;
  std::string GetWindowTextA(Hwnd h) override;
  std::string GetClassNameA(Hwnd h) override;
  bool GetWindowRect(Hwnd h, Rect* r) override;
  bool IsWindow(Hwnd h) override;
  bool IsWindowVisible(Hwnd h) override;
  bool IsWindowEnabled(Hwnd h) override;
  std::int32_t GetWindowLongA(Hwnd h, int index) override;
  bool IsIconic(Hwnd h) override;
  bool IsZoomed(Hwnd h) override;
  Hwnd GetForegroundWindow() override;
  bool SetForegroundWindow(Hwnd h) override;
  ThreadId GetWindowThreadProcessId(Hwnd h) override;
  ThreadId GetCurrentThreadId() override { return currentThread; }
  bool AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach) override;
  bool SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  bool PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                    std::intptr_t lParam) override;
  std::intptr_t SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
  std::vector<Hwnd> EnumChildWindows(Hwnd parent) override;
  Hwnd GetParent(Hwnd h) override;
  Hwnd WindowFromPoint(Point p) override;
  bool IsOwnWindow(Hwnd h) override;

  bool SetCursorPos(int x, int y) override;
  Point GetCursorPos() override { return cursor; }
  void mouse_event(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                   std::uintptr_t extraInfo) override;
  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                   std::uintptr_t extraInfo) override;
  std::int16_t VkKeyScanA(char ch) override;
  std::int16_t GetAsyncKeyState(int vk) override;
  // A timed key-down change of a key that was up is the user's press; the program's own
  // keybd_event calls are not.
  std::vector<KeyPress> KeyPressesAfter(std::uint64_t serial) override {
    return keyPresses_.After(serial);
  }
  std::uint64_t LatestKeyPress() override { return keyPresses_.latest(); }

  int GetSystemMetrics(int index) override;
  std::vector<std::uint32_t> CopyScreenRect(int x, int y, int w, int h) override;

  std::intptr_t ShellExecuteA(Hwnd owner, const std::string& verb, const std::string& file,
                              const std::string& parameters, const std::string& directory,
                              int showCommand) override;
  bool MessageBeep(std::uint32_t type) override;
  int MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                 std::uint32_t flags) override;
  bool SetClipboardText(const std::string& sjis) override;
  std::optional<std::string> GetClipboardText() override { return clipboard; }

  bool CreateDirectoryA(const std::string& path) override;
  std::vector<FindData> FindFiles(const std::string& pattern) override;
  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists) override;
  bool MoveFileA(const std::string& from, const std::string& to) override;
  bool DeleteFileA(const std::string& path) override;
  int SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                       const std::string& to, std::uint16_t flags) override;

  SystemTime GetLocalTime() override;
  std::uint32_t GetTickCount() override { return static_cast<std::uint32_t>(nowMs); }
  int Random(int n) override;
  std::uintptr_t GetMenu(Hwnd h) override;
  Hwnd GetFocus() override;
  std::vector<MenuItem> GetMenuItems(Hwnd h) override;

  std::intptr_t SendQueryMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) override;
  std::string SendTextQueryA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) override;
  std::optional<std::string> DdeRequestText(const std::string& service, const std::string& topic,
                                            const std::string& item) override;

  void SetCurrentEvent(int group, int line) override {
    traceGroup_ = group;
    traceLine_ = line;
  }

  // Adds a trace line for `call` ("Name arg arg ..."), stamped with the time and the event
  // last named by SetCurrentEvent (also used by the dry run for its own lines).
  void Trace(std::string call);

 private:
  // Matches the pixel buffer to the screen size (allocated at the first paint), keeping what
  // still lies on the screen.
  void FitPixels();
  Point OnScreen(Point p) const;  // the nearest point of the screen, as Windows keeps the cursor

  KeyPressLog keyPresses_;
  void IndexWindows();

  std::unordered_map<Hwnd, std::size_t> windowIndex_;  // handle -> position in `windows`
  std::size_t windowIndexSize_ = 0;                    // the length it was made for
  bool windowIndexStale_ = true;
  std::multimap<std::uint64_t, SimTimedChange> pendingChanges_;  // by time, ties in order
  std::vector<std::uint32_t> pixels_;  // row-major, pixelsWidth_ x pixelsHeight_
  int pixelsWidth_ = 0, pixelsHeight_ = 0;
  Hwnd nextHandle_ = 0x10010;
  int traceGroup_ = -1, traceLine_ = -1;
};

}  // namespace qv
