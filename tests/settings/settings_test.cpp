/*
 * Tests the reading and writing of settings through an in-memory store, the rules for storing
 * shortcuts, registration of the macro file type, and the startup path. ReadSettings falls back to
 * defaults for missing or unparsable values and centres the main window on the given screen size.
 * WriteOptionSettings and WriteCloseSettings each write their own set of keys. The startup tests
 * cover the single-instance message, the order of the main form's creation steps, and which
 * document and presets are chosen.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/sim_desktop.h"
#include "settings/file_type.h"
#include "settings/startup.h"

namespace qv {
namespace {

TEST(ParseStoredInt, DecimalHexAndRefusals) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"10", 10},   {"-7", -7},         {"0x1F", 31},
      {"0X10", 16}, {"0xFFFFFFFF", -1}, {"2147483647", 2147483647},
      {"", {}},     {"abc", {}},        {"12a", {}},
      {" 12", {}},  {"0x", {}},         {"2147483648", {}},
      {"--1", {}},  {"0x-1", {}},       {"+5", 5},
  };
  // Decimal takes an optional sign and must fit in 32 bits. Hex needs digits after 0x and wraps,
  // so 0xFFFFFFFF reads as -1. Leading spaces, trailing letters and a sign after 0x are refused.
  for (const Case& c : cases) EXPECT_EQ(ParseStoredInt(c.text), c.value) << c.text;
}

TEST(ReadSettings, FirstStartGivesEveryDefault) {
  MemorySettingsStore store;
  Settings s = ReadSettings(store, 1024, 768);
  // A missing Times gives 10.
  EXPECT_EQ(s.times, 10);
  EXPECT_TRUE(s.realUse && s.datBUp && s.editMode && s.formVisible);
  const RecordOptions& r = s.record;
  EXPECT_TRUE(r.cursorMoves && r.leftClicks && r.leftDoubleClicks && r.leftDragDrop &&
              r.rightClicks && r.rightDoubleClicks && r.rightDragDrop && r.keys);
  // The defaults centre a 502 x 366 window: 384 - 183 = 201 from the top and 512 - 251 = 261 from
  // the left.
  EXPECT_EQ(s.winTop, 768 / 2 - 366 / 2);
  EXPECT_EQ(s.winLeft, 1024 / 2 - 502 / 2);
  EXPECT_EQ(s.lastFile, "");
  // The first four edit slots default to codes 120 to 123; the other six edit slots and all 39
  // event kinds default to 0.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(s.shortcuts.edit(slot), 120 + slot);
  for (int slot = 4; slot < 10; ++slot) EXPECT_EQ(s.shortcuts.edit(slot), 0);
  for (int kind = 1; kind <= 39; ++kind) EXPECT_EQ(s.shortcuts.event(kind), 0);
}

TEST(ReadSettings, StoredValuesAndTheirEncodings) {
  MemorySettingsStore store;
  auto put = [&](const char* section, const char* name, const char* v) {
    store.WriteString(section, name, v);
  };
  // 0x20 is read as hex, so times becomes 32.
  put(kSectionOption, "Times", "0x20");
  put(kSectionOption, "RealUse", "0");
  put(kSectionOption, "DatBUp", "5");       // any number but 0 is yes
  put(kSectionOption, "WatchModes", "no");  // not a number: default (yes)
  put(kSectionOption, "WinTop", "-20");
  put(kSectionOption, "LastFile", "C:\\a.qxd");
  put(kSectionShortcut, "EdtSc0", "0");  // 0 in a used slot: F9 again
  put(kSectionShortcut, "EdtSc3", "2123");
  put(kSectionShortcut, "EdtSc5", "0");
  put(kSectionShortcut, "EvnSc39", "1065");
  Settings s = ReadSettings(store, 800, 600);
  EXPECT_EQ(s.times, 32);
  EXPECT_FALSE(s.realUse);
  EXPECT_TRUE(s.datBUp);
  EXPECT_TRUE(s.editMode);
  EXPECT_EQ(s.winTop, -20);
  EXPECT_EQ(s.lastFile, "C:\\a.qxd");
  EXPECT_EQ(s.shortcuts.edit(0), 120);
  EXPECT_EQ(s.shortcuts.edit(3), 2123);
  // Slot 5 has no default, so its stored 0 stays 0.
  EXPECT_EQ(s.shortcuts.edit(5), 0);
  EXPECT_EQ(s.shortcuts.event(39), 1065);
}

TEST(WriteSettings, EachMomentWritesItsOwnValuesAsDecimalText) {
  Settings s;
  s.times = 25;
  s.record.keys = false;
  s.editMode = false;
  s.winLeft = 40;
  ApplyEditShortcutDefaults(s.shortcuts);
  // Event kind 4 is set directly through its flat entry index.
  s.shortcuts.codes[EventShortcutEntry(4)] = 3065;

  MemorySettingsStore ok;
  WriteOptionSettings(ok, s);
  EXPECT_EQ(ok.ReadString(kSectionOption, "Times"), "25");
  EXPECT_EQ(ok.ReadString(kSectionOption, "RecKey"), "0");
  EXPECT_EQ(ok.ReadString(kSectionOption, "RealUse"), "1");
  EXPECT_EQ(ok.ReadString(kSectionShortcut, "EdtSc9"), "0");
  EXPECT_EQ(ok.ReadString(kSectionShortcut, "EdtSc3"), "123");
  EXPECT_EQ(ok.ReadString(kSectionShortcut, "EvnSc4"), "3065");
  // The option write leaves WatchModes alone, since that key belongs to the close write.
  EXPECT_FALSE(ok.ReadString(kSectionOption, "WatchModes"));
  // 11 option keys plus one key for each of the 49 shortcut codes.
  EXPECT_EQ(ok.values.size(), 11u + 49u);

  MemorySettingsStore close;
  WriteCloseSettings(close, s);
  // editMode false is stored under WatchModes as 0.
  EXPECT_EQ(close.ReadString(kSectionOption, "WatchModes"), "0");
  EXPECT_EQ(close.ReadString(kSectionOption, "WinLeft"), "40");
  // The close write stores four keys and no others.
  EXPECT_EQ(close.values.size(), 4u);

  // What was written reads back the same.
  for (auto& [k, v] : close.values) ok.values[k] = v;
  // Joining both writes and a last file gives a store from which every value reads back.
  WriteLastFile(ok, "x.qxd");
  Settings back = ReadSettings(ok, 1024, 768);
  EXPECT_EQ(back.times, 25);
  EXPECT_FALSE(back.record.keys);
  EXPECT_FALSE(back.editMode);
  EXPECT_EQ(back.shortcuts, s.shortcuts);
  EXPECT_EQ(back.lastFile, "x.qxd");
}

TEST(SaveSC, CodeBelongsToOneCommandAndEditingKeysAreRefused) {
  ShortcutCodes w;
  ApplyEditShortcutDefaults(w);
  // F9 moved to the left click takes it away from the manual run.
  ShortcutRow f9[] = {{EventShortcutEntry(1), 120}};
  SaveSC(w, f9);
  EXPECT_EQ(w.edit(0), 0);
  EXPECT_EQ(w.event(1), 120);
  // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z are stored as no shortcut.
  for (std::int32_t code : {2067, 2086, 2088, 2090}) {
    ShortcutRow row[] = {{EventShortcutEntry(2), code}};
    SaveSC(w, row);
    EXPECT_EQ(w.event(2), 0) << code;
  }
  // Rows are stored in order: a later row of the same tab wins the code.
  ShortcutRow tab[] = {{EventShortcutEntry(10), 1065}, {EventShortcutEntry(21), 1065}};
  SaveSC(w, tab);
  EXPECT_EQ(w.event(10), 0);
  EXPECT_EQ(w.event(21), 1065);
  // Clearing a field stores 0 without touching other entries' zeros.
  ShortcutRow clear[] = {{EditShortcutEntry(1), 0}};
  SaveSC(w, clear);
  EXPECT_EQ(w.edit(1), 0);
  // Edit slot 2 keeps its default 122, so clearing touches only the row's own entry.
  EXPECT_EQ(w.edit(2), 122);
}

TEST(ShortcutTabs, EveryEntryOnceAndNamesMatchTheStore) {
  std::vector<int> seen(kShortcutEntries, 0);
  for (const ShortcutTab& tab : ShortcutTabs())
    for (const ShortcutTabRow& row : tab.rows) ++seen[row.entry];
  for (int e = 0; e < kShortcutEntries; ++e) {
    // Four editing entries and the 39 kinds are shown; EdtSc4..9 are not.
    EXPECT_EQ(seen[e], (e >= 4 && e < 10) ? 0 : 1) << ShortcutEntryName(e);
  }
  EXPECT_EQ(ShortcutEntryName(EventShortcutEntry(39)), "EvnSc39");
  EXPECT_EQ(ShortcutEntryName(EditShortcutEntry(0)), "EdtSc0");
}

TEST(FileType, FirstRegistrationWritesAllAndNotifiesLaterOnlyRefreshesThePath) {
  MemoryClassesRegistry reg;
  // The first registration writes the extension, the type name, the icon and the open command,
  // then sends one notification.
  RegisterMacroFileType(reg, "C:\\Prog\\Quorvandelix.exe");
  EXPECT_EQ(reg.defaults[".qxd"], "qxdFile");
  EXPECT_EQ(reg.defaults["qxdFile"], Sjis("Quorvandelixﾌｧｲﾙ"));
  EXPECT_EQ(reg.defaults["qxdFile\\DefaultIcon"], "C:\\Prog\\Quorvandelix.exe,2");
  EXPECT_EQ(reg.defaults["qxdFile\\shell\\open\\command"], "\"C:\\Prog\\Quorvandelix.exe\" \"%1\"");
  EXPECT_EQ(reg.notifications, 1);

  // The renamed type is kept on the second run, the icon follows the new program path, and no
  // further notification is sent.
  reg.defaults["qxdFile"] = "renamed";
  RegisterMacroFileType(reg, "D:\\New\\Quorvandelix.exe");
  EXPECT_EQ(reg.defaults["qxdFile"], "renamed");
  EXPECT_EQ(reg.defaults["qxdFile\\DefaultIcon"], "D:\\New\\Quorvandelix.exe,2");
  EXPECT_EQ(reg.notifications, 1);
}

TEST(Startup, SingleInstanceAndFormVisible) {
  SimDesktop desk;
  MemorySettingsStore store;
  store.WriteString(kSectionOption, "FormVisible", "0");
  bool visible = true;
  // True lets the start go on; the stored FormVisible 0 is handed back as a hidden form.
  EXPECT_TRUE(ProgramEntry(desk, store, &visible));
  EXPECT_FALSE(visible);

  // A running standalone player: its class differs only in case, which the system's class
  // lookup ignores, and may even read back in the main window's spelling; it does not answer
  // as a main window.
  SimWindow player;
  player.className = "TQvdxMF";
  Hwnd p = desk.AddWindow(player);
  EXPECT_TRUE(ProgramEntry(desk, store, &visible));
  EXPECT_EQ(desk.Find(p)->messages, 0u);

  SimWindow running;
  running.className = "TQvdxMf";  // read back in the player's spelling
  running.answers[kIdentifyMessage] = kMainWindowAnswer;
  Hwnd h = desk.AddWindow(running);
  desk.AddWindow(SimWindow{});
  EXPECT_FALSE(ProgramEntry(desk, store, &visible));
  EXPECT_EQ(desk.Find(h)->messages, 1u);  // told of the second start; it decides what to show
  // The last traced call is the post to the answering window, with both parameters 0.
  EXPECT_EQ(desk.trace.back(), "0 PostMessageA " + std::to_string(h) + " 1134 0 0");
}

// Logs each step as a string so the creation order can be compared; ApplyShortcuts logs edit slot
// 0 to show which codes it was given.
struct RecordingSteps : MainFormSteps {
  std::vector<std::string> calls;
  void ClearVariables() override { calls.push_back("clear"); }
  void EnterWatchModeAtStart() override { calls.push_back("watch"); }
  void ApplyShortcuts(const ShortcutCodes& c) override {
    calls.push_back("SetSC " + std::to_string(c.edit(0)));
  }
  void ReadVariableBackup() override { calls.push_back("backup"); }
  void RegisterFileType() override { calls.push_back("filetype"); }
  void SizeMainWindow(int w, int h) override {
    calls.push_back(std::to_string(w) + "x" + std::to_string(h));
  }
  void EmptyDocument() override { calls.push_back("empty"); }
};

TEST(Startup, MainFormCreationOrder) {
  SimDesktop desk;
  MemorySettingsStore store;
  RecordingSteps steps;
  // An empty store means edit mode, so there is no watch step, and the main window gets its 502 x
  // 366 size.
  CreateMainForm(steps, desk, store);
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"clear", "SetSC 120", "backup", "filetype",
                                                   "502x366", "empty"}));

  // WatchModes 0 turns edit mode off, so the watch step comes right after the variables are
  // cleared.
  store.WriteString(kSectionOption, "WatchModes", "0");
  steps.calls.clear();
  CreateMainForm(steps, desk, store);
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"clear", "watch", "SetSC 120", "backup",
                                                   "filetype", "502x366", "empty"}));

  // DatBUp 0 drops the step that reads the variable backup.
  store.WriteString(kSectionOption, "DatBUp", "0");
  steps.calls.clear();
  CreateMainForm(steps, desk, store);
  EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "backup"), 0);
}

TEST(Startup, DocumentChoice) {
  SimDesktop desk;
  desk.AddFile("C:\\m.qxd");
  desk.AddFile("C:\\last.qxd");
  using A = StartupDocument::Action;
  {
    // A first parameter that names an existing file is opened, and the preset after it is dropped.
    std::vector<std::string> p{"C:\\m.qxd", "N1-5"};
    StartupDocument d = ChooseStartupDocument(desk, "C:\\last.qxd", p);
    EXPECT_EQ(d.action, A::OpenParameter);
    EXPECT_EQ(d.path, "C:\\m.qxd");
    EXPECT_TRUE(d.presets.empty());  // no preset applies once a file is opened
  }
  {
    std::vector<std::string> p{"N12-500", "S3-abc"};
    // With no file parameter the last file is opened and both presets are kept.
    StartupDocument d = ChooseStartupDocument(desk, "C:\\last.qxd", p);
    EXPECT_EQ(d.action, A::OpenLastFile);
    EXPECT_EQ(d.path, "C:\\last.qxd");
    EXPECT_EQ(d.presets.size(), 2u);
  }
  {
    std::vector<std::string> p(250, "N1-1");
    // The last file no longer exists, so a new document starts, and only 200 of the 250 parameters
    // are kept.
    StartupDocument d = ChooseStartupDocument(desk, "C:\\gone.qxd", p);
    EXPECT_EQ(d.action, A::NewDocument);
    EXPECT_EQ(d.presets.size(), 200u);
  }
  // An empty last file with no parameters also starts a new document.
  EXPECT_EQ(ChooseStartupDocument(desk, "", {}).action, A::NewDocument);
}

}  // namespace
}  // namespace qv
