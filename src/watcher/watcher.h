// The watcher: in watch mode it tests the start conditions of every group five times a
// second and starts the first satisfied group as a watch run; during the run it answers the
// engine's stop test; it switches between edit mode and watch mode and handles the
// emergency stop that throws the program back into edit mode.
#pragma once

#include <cstdint>
#include <string>

#include "document/model.h"
#include "platform/platform.h"
#include "player/player.h"
#include "script/key_code.h"
#include "watcher/modes.h"
#include "watcher/tick_platform.h"

namespace qv {

// What the main window does for the watcher.
class WatchView {
 public:
  virtual ~WatchView() = default;
  virtual void SetWatchTimer(bool on) = 0;  // BstTimer, 200 ms
  virtual void SetCaption(const std::string& sjis) = 0;
  // The application icon and the tray icon (resource "RUN" or "NOTRUN").
  virtual void SetIcon(const char* resource) = 0;
  // The menu item MPWatch checked and the switch button AllWCls up in watch mode.
  virtual void ShowWatchSwitch(bool watchMode) = 0;
  // The recording, add-event, add-group and move buttons.
  virtual void EnableEditingButtons(bool enabled) = 0;
  virtual void StoreEditedGroup() = 0;
  // Entering watch mode: empty the edit panel unless the variable view is selected.
  virtual void EmptyEditPanel() = 0;
  // Entering edit mode: show the selected event or group in the panel.
  virtual void ShowSelectionInPanel() = 0;
  virtual void ShowMainWindow() = 0;
  virtual void UninstallHookIfInstalled() = 0;
  // A watch run of `group` has just started (modes 2 and 3).
  virtual void WatchRunStarted(int /*group*/) {}
};

class Watcher : public WatchHooks {
 public:
  // `mode` is the program's one edit/watch flag, shared with the editor.
  Watcher(Platform& os, const MacroDocument& doc, const VariableBlock& vars, Player& player,
          WatchView& view, ModeFlag& mode);

  // The emergency-stop key code (EdtSc slot 3), tested on every watch tick.
  std::int32_t emergencyStopKey = 123;

  bool editMode() const { return mode_.editMode(); }
  bool watchTimerOn() const { return watchTimer_; }
  int watchedGroup() const { return watchedGroup_; }
  ProgramState state();
  // How often the window list was read for condition tests (once per tick at most).
  int windowEnumerations() const { return tick_.enumerations(); }

  // ---- Modes ----
  // Watch mode from the switch button or menu; `atStartup` skips storing the edited group and
  // emptying the edit panel (the program starts in watch mode).
  void EnterWatchMode(bool atStartup = false);
  void EnterEditMode();
  void ToggleMode();  // MPWatchClick
  void SwitchButtonClicked(bool buttonDown) { buttonDown ? EnterEditMode() : EnterWatchMode(); }
  // The emergency-stop key in watch mode, watching or during a watch run.
  void EmergencyStop();

  // ---- Scheduler ----
  void BstTimerTimer();
  int BstRunStops() override;
  void RunWatchStep(WatchStep step, int group) override;
  // The manual-run command in watch mode (runEnabled is not consulted).
  void ManualRun(int group);
  // The engine's report that a watch run ended (its timers are already off).
  void WatchRunEnded(RunEnd reason) override;

 private:
  bool WatchRunActive() const;
  // RunTimer1 and the cursor timer off, watchRunActive 0; the run's owner is told `reason`.
  void StopWatchRun(RunEnd reason);
  void SetWatchTimer(bool on);
  void ShowState(ProgramState s);
  bool GroupHasEvents(int g) const;

  Platform& os_;
  TickPlatform tick_;
  const MacroDocument& doc_;
  const VariableBlock& vars_;
  Player& player_;
  WatchView& view_;
  ModeFlag& mode_;
  bool watchTimer_ = false;
  StopKeyReader stopKeys_;  // armed when the watch timer is switched on
  int watchedGroup_ = -1;
  bool leavingWatchMode_ = false;  // the run stopped by leaving watch mode is not resumed
};

}  // namespace qv
