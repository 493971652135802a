// The start-up order of the main program, as logic the window code follows: the single
// instance check, the steps of the main window's creation, and the choice of the start-up
// document.
#pragma once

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

// Program entry: when a main window of this program exists already it is brought to the
// foreground and the caller ends (returns false). Otherwise returns true; `formVisible`
// tells whether the main window is shown at start.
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
