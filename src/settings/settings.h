// The program's persisted preferences: every value with its default, how it is encoded
// in the settings store, and when it is read and written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "recorder/record_options.h"
#include "settings/settings_store.h"
#include "settings/shortcuts.h"

namespace qv {

// Size of the main window, which the centred default position is computed from.
inline constexpr int kMainWindowWidth = 502;
inline constexpr int kMainWindowHeight = 366;

struct Settings {
  int times = 10;           // Times: initial wait of a new event, in tenths of a second
  bool realUse = true;      // RealUse: real-cursor glide
  bool datBUp = true;       // DatBUp: keep the variable store in QvpSys.sdf
  int winTop = 0;           // WinTop
  int winLeft = 0;          // WinLeft
  bool editMode = true;     // WatchModes: 1 start in edit mode, 0 in watch mode
  bool formVisible = true;  // FormVisible: show the main window at start
  RecordOptions record;     // RecMov .. RecKey
  std::string lastFile;     // LastFile (code page 932)
  ShortcutCodes shortcuts;  // EdtSc0..9, EvnSc1..39
};

// A stored integer: optional sign and decimal digits, or "0x" and hexadecimal digits.
// Anything else (empty, blanks, trailing characters, out of the 32-bit range) is no number.
std::optional<std::int32_t> ParseStoredInt(std::string_view text);

// Reads every value with its default. The centred window position needs the screen size.
Settings ReadSettings(SettingsStore& store, int screenWidth, int screenHeight);
// Reads only "FormVisible" (program entry reads it before anything else exists).
bool ReadFormVisible(SettingsStore& store);

// What the options dialog's OK writes: Times, the eight recording values, EdtSc0..9,
// EvnSc1..39, RealUse and DatBUp.
void WriteOptionSettings(SettingsStore& store, const Settings& s);
// What closing the main window writes: WinTop, WinLeft, WatchModes and FormVisible.
void WriteCloseSettings(SettingsStore& store, const Settings& s);
// The main window as it is when the program closes.
struct CloseState {
  int left = 0, top = 0;  // the window's top left on the screen
  bool editMode = true;
  bool visible = true;
};
// Closing: the state taken into `s` (WinLeft, WinTop, WatchModes, FormVisible), then written.
void StoreCloseState(SettingsStore& store, Settings& s, const CloseState& at);
// Every successful open and save.
void WriteLastFile(SettingsStore& store, std::string_view path);

}  // namespace qv
