// The start-up order of the main program, as logic the window code follows: the single
// instance check, the steps of the main window's creation, and the choice of the start-up
// document.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "script/presets.h"
#include "settings/settings.h"
#include "settings/variable_backup.h"

namespace qv {

inline constexpr const char* kMainWindowClass = "TQvdxMF";
inline constexpr const char* kHelpFile = "Quorvandelix.HLP";

// Posted to the running main window by a second start: it comes to the foreground, or
// during a run or a recording it only flashes (the macro keeps the foreground).
inline constexpr std::uint32_t kSecondStartMessage = 0x0400 + 110;  // WM_USER + 110

// Asked of a window of the main window's class; a main window answers kMainWindowAnswer. The
// class name cannot tell by itself: the standalone player's window class "TQvdxMf" differs
// from the main window's only in case, the system's class lookup ignores case, and the
// system keeps one spelling for both (the one registered first), so either may read back as
// the other.
inline constexpr std::uint32_t kIdentifyMessage = 0x0400 + 111;  // WM_USER + 111
inline constexpr std::intptr_t kMainWindowAnswer = 0x51764D46;

// The main window of a running instance: a top-level window of the main window's class (in
// any case) that answers kIdentifyMessage as a main window.
Hwnd FindRunningMainWindow(Platform& platform);

// Program entry: when a main window of this program exists already it is told of the second
// start (kSecondStartMessage) and the caller ends (returns false). Otherwise returns true;
// `formVisible` tells whether the main window is shown at start.
bool ProgramEntry(Platform& platform, SettingsStore& store, bool* formVisible);

// What the main window's creation asks of its owner, in the order it asks.
class MainFormSteps {
 public:
  virtual ~MainFormSteps() = default;
  virtual void ClearVariables() = 0;
  virtual void EnterWatchModeAtStart() = 0;                     // when WatchModes is 0
  virtual void ApplyShortcuts(const ShortcutCodes& codes) = 0;  // SetSC
  virtual void ReadVariableBackup() = 0;  // when DatBUp is 1; the owner knows the places
  virtual void RegisterFileType() = 0;
  virtual void SizeMainWindow(int width, int height) = 0;
  virtual void EmptyDocument() = 0;
};

// The settings part of the main window's creation.
Settings CreateMainForm(MainFormSteps& steps, Platform& platform, SettingsStore& store);

// The start-up document: the first parameter when it names an existing file; otherwise the
// parameters as variable presets, then "LastFile" when it exists, else a new document.
struct StartupDocument {
  enum class Action { OpenParameter, OpenLastFile, NewDocument };
  Action action = Action::NewDocument;
  std::string path;                      // the file to open
  std::span<const std::string> presets;  // parameters to apply as variable presets first
};
StartupDocument ChooseStartupDocument(Platform& platform, std::string_view lastFile,
                                      std::span<const std::string> parameters);

}  // namespace qv
