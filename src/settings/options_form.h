// The options dialog's state, apart from its window: what it shows when it opens, the working
// copy of the shortcut codes that its tabs edit, and what OK stores. Cancel is simply
// dropping the form: nothing is written and the next opening starts from the codes in use.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "recorder/record_options.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "settings/shortcuts.h"

namespace qv {

inline constexpr int kMaxWaitSeconds = 200;  // BT: whole seconds of the initial wait
inline constexpr int kMaxWaitTenths = 9;     // BT2: tenths

class OptionsForm {
 public:
  // Opening (ChangeSC 0 and FormShow): the working copy is the codes in use, BT and BT2 the
  // initial wait split into seconds and tenths, the check boxes the flags. A stored wait
  // outside what the two fields can show is shown at the nearest end.
  explicit OptionsForm(const Settings& s);

  int waitSeconds = 0;  // BT
  int waitTenths = 0;   // BT2
  bool realUse = true;  // RealU
  bool datBUp = true;   // HenDatBk
  RecordOptions record;

  int tab() const { return tab_; }
  const ShortcutCodes& working() const { return working_; }

  // The codes the rows of a tab show (SyouSetSC), one per row of ShortcutTabs()[tab].
  std::vector<std::int32_t> RowCodes(int tab) const;

  // Changing the tab: the rows of the current tab, as their fields show them now, are stored
  // into the working copy (SaveSC) before the new tab is taken.
  void ChangeTab(int newTab, std::span<const std::int32_t> shownCodes);

  // OK: stores the current tab's rows, makes the working copy the codes in use, sets the
  // initial wait and the flags, and writes what OK writes (WriteOptionSettings). The caller
  // then applies the shortcuts to its menus.
  void Accept(std::span<const std::int32_t> shownCodes, Settings& s, SettingsStore& store);

 private:
  void StoreTab(std::span<const std::int32_t> shownCodes);

  ShortcutCodes working_;
  int tab_ = 0;
};

}  // namespace qv
