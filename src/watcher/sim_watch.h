// Watch mode on the simulated desktop and a simulated clock: BstTimer every 200 ms from the
// moment it is switched on, RunTimer1 at every 100 ms while a run is active, CurTim1 every
// 20 ms while on. Used by `quorva watch` and by the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/model.h"
#include "platform/sim_desktop.h"
#include "player/player.h"
#include "player/sim_run.h"
#include "watcher/watcher.h"

namespace qv {

// The main window as far as watch mode is concerned, in plain flags.
class SimWatchView : public WatchView {
 public:
  explicit SimWatchView(const SimDesktop& desk) : desk_(desk) {}

  bool watchTimer = false;
  std::uint64_t watchTimerOnAt = 0;  // when BstTimer was last switched on
  std::function<void(int group)> onRunStarted;
  std::string caption;  // code page 932
  std::string icon;
  bool watchSwitch = false;
  bool editingButtons = true;
  int storedGroups = 0, emptiedPanels = 0, panelRefreshes = 0, shown = 0, unhooks = 0;

  void SetWatchTimer(bool on) override {
    if (on && !watchTimer) watchTimerOnAt = desk_.nowMs;
    watchTimer = on;
  }
  void SetCaption(const std::string& sjis) override { caption = sjis; }
  void SetIcon(const char* resource) override { icon = resource; }
  void ShowWatchSwitch(bool watchMode) override { watchSwitch = watchMode; }
  void EnableEditingButtons(bool enabled) override { editingButtons = enabled; }
  void StoreEditedGroup() override { ++storedGroups; }
  void EmptyEditPanel() override { ++emptiedPanels; }
  void ShowSelectionInPanel() override { ++panelRefreshes; }
  void ShowMainWindow() override { ++shown; }
  void UninstallHookIfInstalled() override { ++unhooks; }
  void WatchRunStarted(int group) override {
    if (onRunStarted) onRunStarted(group);
  }

 private:
  const SimDesktop& desk_;
};

// The run host of a watch simulation: every group's run copy taken from the document.
class SimWatchHost : public SimRunHost {
 public:
  std::function<void(RunEnd)> onRunEnded;
  void RunEnded(RunEnd reason) override {
    SimRunHost::RunEnded(reason);
    if (onRunEnded) onRunEnded(reason);
  }
};

// Everything watch mode needs, wired together: the document's groups become the host's run
// copies; GroupCall enabling and disabling writes the document's runEnabled store, which the
// watcher reads.
class WatchSimulation {
 public:
  WatchSimulation(SimDesktop& desk, MacroDocument& doc, VariableBlock& vars);

  SimDesktop& desk;
  MacroDocument& doc;
  SimWatchHost host;
  SimWatchView view;
  Player player;
  ModeFlag mode;  // the watcher's edit/watch flag (no editor here)
  Watcher watcher;

  // Called when a watch run starts (group 0-based) and when one ends.
  std::function<void(std::uint64_t ms, int group)> onStart;
  std::function<void(std::uint64_t ms, RunEnd reason)> onEnd;

  // Enters watch mode as at a start with "WatchModes" 0 and steps the clock until `maxMs`
  // or until the program leaves watch mode. Returns the time it stopped.
  std::uint64_t Run(std::uint64_t maxMs);
  // Steps the clock by one 20 ms step; false once watch mode has been left.
  bool Step();
};

}  // namespace qv
