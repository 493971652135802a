/*
 * Keeps the options dialog's edits in a working copy until Accept writes them to Settings and the
 * store. The shown codes must be passed to ChangeTab or Accept, because StoreTab saves them
 * against the rows of the tab open at that moment.
 */
#include "settings/options_form.h"

#include <algorithm>

namespace qv {

OptionsForm::OptionsForm(const Settings& s)
    : realUse(s.realUse), datBUp(s.datBUp), record(s.record), working_(s.shortcuts) {
  // The stored tenths are clamped to 0..2009: 25 shows as 2 s and 5 tenths, and 3000 as 200 and 9.
  const int times = std::clamp(s.times, 0, kMaxWaitSeconds * 10 + kMaxWaitTenths);
  waitSeconds = times / 10;
  waitTenths = times % 10;
}

std::vector<std::int32_t> OptionsForm::RowCodes(int tab) const {
  std::vector<std::int32_t> codes;
  const auto tabs = ShortcutTabs();
  if (tab < 0 || tab >= static_cast<int>(tabs.size())) return codes;
  for (const ShortcutTabRow& row : tabs[tab].rows) codes.push_back(working_.codes[row.entry]);
  return codes;
}

void OptionsForm::StoreTab(std::span<const std::int32_t> shownCodes) {
  const auto rows = ShortcutTabs()[tab_].rows;
  std::vector<ShortcutRow> stored;
  // Rows and shown codes are paired up to the shorter of the two.
  for (std::size_t i = 0; i < rows.size() && i < shownCodes.size(); ++i)
    stored.push_back({rows[i].entry, shownCodes[i]});
  SaveSC(working_, stored);
}

void OptionsForm::ChangeTab(int newTab, std::span<const std::int32_t> shownCodes) {
  // An out-of-range tab is ignored, and nothing is stored.
  if (newTab < 0 || newTab >= static_cast<int>(ShortcutTabs().size())) return;
  StoreTab(shownCodes);
  tab_ = newTab;
}

void OptionsForm::Accept(std::span<const std::int32_t> shownCodes, Settings& s,
                         SettingsStore& store) {
  StoreTab(shownCodes);
  s.shortcuts = working_;
  s.times =
      std::clamp(waitSeconds, 0, kMaxWaitSeconds) * 10 + std::clamp(waitTenths, 0, kMaxWaitTenths);
  s.record = record;
  s.realUse = realUse;
  s.datBUp = datBUp;
  WriteOptionSettings(store, s);
}

}  // namespace qv
