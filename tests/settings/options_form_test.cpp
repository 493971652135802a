#include "settings/options_form.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qv {
namespace {

constexpr int kEditTab = 0, kMouseTab = 1, kWindowTab = 2;

// The store as the program finds it after a few runs: close values, a last file, some codes.
MemorySettingsStore UsedStore() {
  MemorySettingsStore store;
  store.WriteString(kSectionOption, "Times", "35");
  store.WriteString(kSectionOption, "WinTop", "12");
  store.WriteString(kSectionOption, "WinLeft", "34");
  store.WriteString(kSectionOption, "WatchModes", "1");
  store.WriteString(kSectionOption, "FormVisible", "1");
  store.WriteString(kSectionOption, "LastFile", "C:\\m.qxd");
  store.WriteString(kSectionShortcut, "EdtSc7", "not a number");
  store.WriteString(kSectionShortcut, "EvnSc26", "2068");
  return store;
}

TEST(OptionsForm, OpeningShowsTheSettingsInUse) {
  MemorySettingsStore store = UsedStore();
  store.WriteString(kSectionShortcut, "EdtSc0", "0");  // a stored 0 shows F9 again
  Settings s = ReadSettings(store, 1024, 768);
  s.realUse = false;
  s.record.rightDragDrop = false;
  OptionsForm form(s);
  EXPECT_EQ(form.waitSeconds, 3);
  EXPECT_EQ(form.waitTenths, 5);
  EXPECT_FALSE(form.realUse);
  EXPECT_TRUE(form.datBUp);
  EXPECT_FALSE(form.record.rightDragDrop);
  EXPECT_EQ(form.tab(), kEditTab);
  EXPECT_EQ(form.RowCodes(kEditTab), (std::vector<std::int32_t>{120, 121, 122, 123}));
  // The data tab: loop, branch, outside, label, data (Ctrl+D), group attribute, end.
  EXPECT_EQ(form.RowCodes(3), (std::vector<std::int32_t>{0, 0, 0, 0, 2068, 0, 0}));
  EXPECT_EQ(form.RowCodes(1).size(), 10u);
  EXPECT_TRUE(form.RowCodes(6).empty());

  // A wait beyond what seconds and tenths can show is shown at the nearest end.
  for (auto [times, seconds, tenths] : {std::tuple{5000, 200, 9}, {-4, 0, 0}, {2009, 200, 9}}) {
    s.times = times;
    OptionsForm f(s);
    EXPECT_EQ(f.waitSeconds, seconds) << times;
    EXPECT_EQ(f.waitTenths, tenths) << times;
  }
}

TEST(OptionsForm, OkWritesExactlyTheOptionValuesAndTheShortcuts) {
  MemorySettingsStore store = UsedStore();
  Settings s = ReadSettings(store, 1024, 768);
  const Settings before = s;
  OptionsForm form(s);
  form.waitSeconds = 12;
  form.waitTenths = 7;
  form.realUse = false;
  form.datBUp = false;
  form.record.cursorMoves = false;
  form.record.keys = false;
  form.Accept(form.RowCodes(form.tab()), s, store);

  EXPECT_EQ(s.times, 127);
  EXPECT_FALSE(s.realUse || s.datBUp || s.record.cursorMoves || s.record.keys);
  EXPECT_TRUE(s.record.leftClicks);
  // What closing writes and what opening writes stay as they were, in the store and in use.
  EXPECT_EQ(s.winTop, before.winTop);
  EXPECT_EQ(s.editMode, before.editMode);
  EXPECT_EQ(s.lastFile, before.lastFile);

  const std::set<std::string> written = {"Times",    "RealUse",  "DatBUp",  "RecMov",
                                         "RecLClk",  "RecLDClk", "RecLDad", "RecRClk",
                                         "RecRDClk", "RecRDad",  "RecKey"};
  MemorySettingsStore old = UsedStore();
  for (const auto& [key, value] : store.values) {
    const auto& [section, name] = key;
    if (section == kSectionShortcut) continue;
    if (written.count(name) == 0) {
      EXPECT_EQ(old.ReadString(section, name), value) << name << " must not be written";
    }
  }
  for (const std::string& name : written)
    EXPECT_TRUE(store.ReadString(kSectionOption, name)) << name;
  const char* expected[][2] = {{"Times", "127"}, {"RealUse", "0"}, {"DatBUp", "0"},
                               {"RecMov", "0"},  {"RecKey", "0"},  {"RecLClk", "1"}};
  for (auto [name, value] : expected) EXPECT_EQ(store.ReadString(kSectionOption, name), value);
  // All 49 codes, in decimal; a code that was not a number is written as the 0 it was read as.
  for (int e = 0; e < kShortcutEntries; ++e)
    EXPECT_EQ(store.ReadString(kSectionShortcut, ShortcutEntryName(e)),
              std::to_string(s.shortcuts.codes[e]));
  EXPECT_EQ(store.ReadString(kSectionShortcut, "EdtSc7"), "0");
  EXPECT_EQ(store.ReadString(kSectionShortcut, "EvnSc26"), "2068");
  EXPECT_EQ(store.values.size(), old.values.size() + 11 - 1 + 49 - 2);
}

TEST(OptionsForm, CancelWritesNothingAndTheNextOpeningStartsFromTheCodesInUse) {
  MemorySettingsStore store = UsedStore();
  Settings s = ReadSettings(store, 1024, 768);
  const auto valuesBefore = store.values;
  const ShortcutCodes inUse = s.shortcuts;
  {
    OptionsForm form(s);
    form.waitSeconds = 99;
    form.record.leftClicks = false;
    std::vector<std::int32_t> rows = form.RowCodes(kEditTab);
    rows[0] = 1065;
    form.ChangeTab(kMouseTab, rows);
    EXPECT_EQ(form.working().edit(0), 1065);
  }  // Cancel: the form is dropped
  EXPECT_EQ(store.values, valuesBefore);
  EXPECT_EQ(s.shortcuts, inUse);
  EXPECT_EQ(s.times, 35);
  EXPECT_TRUE(s.record.leftClicks);
  EXPECT_EQ(OptionsForm(s).RowCodes(kEditTab)[0], 120);
}

TEST(OptionsForm, ShortcutRulesAcrossTabs) {
  MemorySettingsStore store;
  Settings s = ReadSettings(store, 1024, 768);
  OptionsForm form(s);
  // Shift+A on the recording row, then the tab changes: the rows are stored on leaving.
  std::vector<std::int32_t> edit = form.RowCodes(kEditTab);
  edit[1] = 1065;
  form.ChangeTab(kMouseTab, edit);
  EXPECT_EQ(form.RowCodes(kEditTab)[1], 1065);
  // F9 on the left click takes it from the manual run; Ctrl+X on the right click is refused.
  std::vector<std::int32_t> mouse = form.RowCodes(kMouseTab);
  mouse[0] = 120;
  mouse[4] = 2088;
  form.ChangeTab(kWindowTab, mouse);
  EXPECT_EQ(form.RowCodes(kEditTab)[0], 0);
  EXPECT_EQ(form.RowCodes(kMouseTab)[0], 120);
  EXPECT_EQ(form.RowCodes(kMouseTab)[4], 0);
  // Shift+A on the first window row takes it from the recording row; OK stores it all.
  std::vector<std::int32_t> window = form.RowCodes(kWindowTab);
  window[0] = 1065;
  form.Accept(window, s, store);
  EXPECT_EQ(s.shortcuts.edit(kScTestRun), 0);
  EXPECT_EQ(s.shortcuts.edit(kScRecord), 0);
  EXPECT_EQ(s.shortcuts.event(1), 120);
  EXPECT_EQ(s.shortcuts.event(2), 0);
  EXPECT_EQ(s.shortcuts.event(10), 1065);
  EXPECT_EQ(store.ReadString(kSectionShortcut, "EdtSc0"), "0");
  EXPECT_EQ(store.ReadString(kSectionShortcut, "EvnSc1"), "120");
  EXPECT_EQ(store.ReadString(kSectionShortcut, "EvnSc2"), "0");
  EXPECT_EQ(store.ReadString(kSectionShortcut, "EvnSc10"), "1065");
  // An unknown tab is no change: the rows are not stored under the wrong entries.
  OptionsForm again(s);
  again.ChangeTab(17, std::vector<std::int32_t>{777, 777});
  EXPECT_EQ(again.tab(), kEditTab);
  EXPECT_EQ(again.working(), s.shortcuts);
}

}  // namespace
}  // namespace qv
