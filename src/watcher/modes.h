// Edit mode and watch mode as the main window shows them: caption and icon of every state,
// the task-tray record and what a tray click asks for.
#pragma once

#include <cstdint>
#include <string>

#include "platform/version.h"

namespace qv {

enum class ProgramState { Editing, Watching, WatchRun };

// The program's one edit/watch mode flag. The main window owns it and hands it to the editor
// and the watcher, so that switching modes in one place is seen by all. It reads as "in edit
// mode" where a condition is tested.
class ModeFlag {
 public:
  bool editMode() const { return editMode_; }
  void SetEditMode(bool on) { editMode_ = on; }
  explicit operator bool() const { return editMode_; }

 private:
  bool editMode_ = true;
};

struct StateLook {
  const char* captionUtf8;  // main window caption (through Sjis())
  const char* icon;         // icon resource of the application and the tray
};
const StateLook& LookOf(ProgramState state);

inline constexpr const char* kApplicationTitle = "Quorvandelix Ver" QV_VERSION;
inline constexpr const char* kRecordingTitleUtf8 = "記録中";

// The tray icon record.
// Period of the watch scheduler (BstTimer).
inline constexpr unsigned kWatchTickMs = 200;

inline constexpr std::uint32_t kTrayIconId = 1;
inline constexpr std::uint32_t kTrayFlags = 7;  // message, icon and tip
inline constexpr std::uint32_t kTrayCallbackMessage = 1133;
inline constexpr const char* kTrayTip = "QuorvandelixVer" QV_VERSION;

// What the main window does with a tray callback (lParam is the mouse message).
enum class TrayAction { None, HideMainWindow, ShowMainWindow, OpenPopupMenu };
TrayAction TrayCallbackAction(std::intptr_t lParam, bool mainWindowVisible);

// The system command that restores a window; while a test run is active it stops the run.
inline constexpr std::uintptr_t kRestoreSystemCommand = 61728;

}  // namespace qv
