// Beep, running files, typed text, text capture, message boxes and addresses.
#include "platform/cp932.h"
#include "player/player.h"
#include "player/window_lookup.h"
#include "script/text_capture.h"
#include "script/text_expand.h"
#include "script/variables.h"

namespace qv {
namespace {

// The show command given to ShellExecuteA when a file is run.
constexpr int kShowNormal = 5;  // SW_SHOW
constexpr int kShowHidden = 0;  // SW_HIDE
// GetText cuts window titles and class names to this many characters before storing or copying
// them.
constexpr std::size_t kCapturedChars = 63;

// A case-insensitive test for a name ending in "exe". Only ASCII A to Z are lowered, and a name
// shorter than three characters never matches.
bool EndsWithExe(std::string_view name) {
  if (name.size() < 3) return false;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(name[name.size() - 3]) == 'e' && lower(name[name.size() - 2]) == 'x' &&
         lower(name[name.size() - 1]) == 'e';
}

}  // namespace

void Player::DoBeep() {
  os_.MessageBeep(0);
}

void Player::DoRunFile() {
  std::string text = Current().params[0].text.str();
  Hwnd owner = host_.MainWindow();
  // Text that names an existing file as a whole is opened as it is, with no parameters, before any
  // split is tried.
  if (os_.FileExists(text)) {
    os_.ShellExecuteA(owner, "", text, "", "", kShowNormal);
    return;
  }
  // The shortest leading part that names a file is the program; the rest are its parameters.
  for (std::size_t n = 1; n <= text.size() && n <= kLongTextBytes; ++n) {
    std::string program = text.substr(0, n);
    // Prefixes are tried from one character upward. For "tool.exe  -q", if "tool.exe" is the first
    // existing prefix, the spaces after it are skipped and the parameters are "-q".
    if (!os_.FileExists(program)) continue;
    std::size_t first = text.find_first_not_of(' ', n);
    std::string parameters = first == std::string::npos ? std::string() : text.substr(first);
    // Documents open with their program; only a program takes the parameters.
    os_.ShellExecuteA(owner, "", program, EndsWithExe(program) ? parameters : "", "", kShowNormal);
    return;
  }
}

void Player::DoTextInput() {
  const EventParam& p = Current().params[0];
  std::string text = ExpandTextInput(os_, vars_, p.text.view());
  os_.SetClipboardText(text);
  // Mode 0 pastes with a synthetic Ctrl+V into whatever has the keyboard focus. The order Ctrl
  // down, V down, V up, Ctrl up makes it one chord. Modes other than 0 and 1 only fill the
  // clipboard.
  if (p.option1 == 0) {
    constexpr std::uint8_t kV = 'V';
    os_.keybd_event(win::VK_CONTROL, 0, 0, 0);
    os_.keybd_event(kV, 0, 0, 0);
    os_.keybd_event(kV, 0, win::KEYEVENTF_KEYUP, 0);
    os_.keybd_event(win::VK_CONTROL, 0, win::KEYEVENTF_KEYUP, 0);
  } else if (p.option1 == 1) {
    ThreadId self = os_.GetCurrentThreadId();
    ThreadId front = os_.GetWindowThreadProcessId(os_.GetForegroundWindow());
    // Attaching to the foreground window's thread makes GetFocus return that thread's focused
    // control, which then gets WM_PASTE. If the attach fails, nothing is pasted.
    if (os_.AttachThreadInput(self, front, true)) {
      os_.SendMessageA(os_.GetFocus(), win::WM_PASTE, 0, 0);
      os_.AttachThreadInput(self, front, false);
    }
  }
}

void Player::DoGetText() {
  const EventParam& p = Current().params[0];
  Point at{0, 0};
  // Point modes: 0 uses the given x and y, 1 the cursor, and 2 point entry x of the variables. Any
  // other value keeps (0, 0).
  if (p.option1 != 3) {  // for an address, option4 chooses the browser
    if (p.option4 == 0)
      at = Point{p.x, p.y};
    else if (p.option4 == 1)
      at = os_.GetCursorPos();
    else if (p.option4 == 2)
      at = Point{static_cast<std::int32_t>(GetIntDat(os_, vars_, 0, p.x)),
                 static_cast<std::int32_t>(GetIntDat(os_, vars_, 1, p.x))};
  }
  std::string result;
  switch (p.option1) {
    case 0:
    case 1: {
      st_.foundWindow = FindWindowUnderPoint(os_, at);
      if (st_.foundWindow != 0)
        result = p.option1 == 0 ? os_.GetWindowTextA(st_.foundWindow)
                                : os_.GetClassNameA(st_.foundWindow);
      // Only titles and class names are cut, so a 100-character title keeps its first 63.
      if (result.size() > kCapturedChars) result.resize(kCapturedChars);
      break;
    }
    case 2:
      result = GetContText(os_, at);
      break;
    case 3:
      // Browser choices other than 0 and 1 leave the result empty, and the empty result is still
      // stored.
      if (p.option4 == 0 || p.option4 == 1)
        result = GetBrowserURL(os_, p.option4 == 0 ? "Iexplore" : "netscape");
      break;
    default:
      return;
  }
  if (p.option2 == 0) {
    // An out-of-range text entry drops the result.
    if (p.z < 0 || p.z >= kVariableEntries) return;
    vars_.texts[static_cast<std::size_t>(p.z)].set(result, 255);
    host_.VariableChanged(1, p.z);
  } else if (p.option2 == 1) {
    os_.SetClipboardText(result);
  }
}

void Player::DoMessageBox() {
  constexpr std::uint32_t kForeground = 0x10000;  // MB_SETFOREGROUND, an OK button
  // The run pauses while the box is open: no tick runs, the clock included.
  host_.SetRunTimer(false);
  os_.MessageBox(host_.MainWindow(), Current().params[0].text.str(), Sjis("Quorvandelixﾒｯｾｰｼﾞ"),
                 kForeground | win::MB_OK);
  // The timer comes back only if the run is still active when the box closes.
  if (running()) host_.SetRunTimer(true);
}

void Player::DoOpenUrl() {
  os_.ShellExecuteA(host_.MainWindow(), "", Current().params[0].text.str(), "", "", kShowHidden);
}

}  // namespace qv
