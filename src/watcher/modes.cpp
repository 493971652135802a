/*
 * Gives each program state its caption and icon from a table indexed in enum order (Editing,
 * Watching, then WatchRun), and turns a tray callback's mouse message into what the main window
 * should do.
 */
#include "watcher/modes.h"

#include "platform/version.h"

namespace qv {

const StateLook& LookOf(ProgramState state) {
  static const StateLook kLooks[] = {
      {"Quorvandelix Ver" QV_VERSION "  [ 編集中 ]", "NOTRUN"},
      {"Quorvandelix Ver" QV_VERSION "  [ 監視中 ]", "RUN"},
      {"Quorvandelix Ver" QV_VERSION "  [ 実行中 ]", "RUN"},
  };
  return kLooks[static_cast<int>(state)];
}

TrayAction TrayCallbackAction(std::intptr_t lParam, bool mainWindowVisible) {
  constexpr std::intptr_t kLeftButtonDown = 513, kRightButtonDown = 516;
  if (lParam == kLeftButtonDown)
    return mainWindowVisible ? TrayAction::HideMainWindow : TrayAction::ShowMainWindow;
  if (lParam == kRightButtonDown) return TrayAction::OpenPopupMenu;
  return TrayAction::None;
}

}  // namespace qv
