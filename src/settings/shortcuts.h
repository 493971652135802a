// The 49 shortcut codes (EdtSc0..9 and EvnSc1..39) and the rules by which the options
// dialog stores them. A code is modifier * 1000 + virtual-key code; 0 means none.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qv {

inline constexpr int kEditShortcutSlots = 10;   // EdtSc0..9
inline constexpr int kEventShortcutSlots = 39;  // EvnSc1..39, one per event kind
inline constexpr int kShortcutEntries = kEditShortcutSlots + kEventShortcutSlots;

// Slots of EdtSc in use.
inline constexpr int kScTestRun = 0;        // manual run (F9)
inline constexpr int kScRecord = 1;         // automatic recording (F10)
inline constexpr int kScManualStop = 2;     // manual stop (F11)
inline constexpr int kScEmergencyStop = 3;  // emergency stop (F12)

// Defaults of EdtSc0..3 when the stored value is missing or 0: F9, F10, F11, F12.
inline constexpr std::array<std::int32_t, 4> kDefaultEditShortcuts{120, 121, 122, 123};

// Shortcut entries are numbered 0..48: EdtSc0..9 first, then EvnSc1..39.
constexpr int EditShortcutEntry(int slot) {
  return slot;
}
constexpr int EventShortcutEntry(int kind) {
  return kEditShortcutSlots + kind - 1;
}
// The value name of an entry in the "ShortCut" section ("EdtSc3", "EvnSc12").
std::string ShortcutEntryName(int entry);

struct ShortcutCodes {
  std::array<std::int32_t, kShortcutEntries> codes{};

  std::int32_t edit(int slot) const { return codes[EditShortcutEntry(slot)]; }
  std::int32_t event(int kind) const { return codes[EventShortcutEntry(kind)]; }
  bool operator==(const ShortcutCodes&) const = default;
};

// Gives EdtSc0..3 their defaults where they are 0.
void ApplyEditShortcutDefaults(ShortcutCodes& codes);

// The editing keys of the main window, which no command may take: Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z.
bool IsReservedShortcut(std::int32_t code);

// One row of a tab of the options dialog: the entry it edits and the code in its hot-key field.
struct ShortcutRow {
  int entry;
  std::int32_t code;
};

// Stores a tab's rows into the working copy, in row order: each row's code is first taken away
// from every other entry holding it, then stored in the row's entry (a reserved code as 0).
void SaveSC(ShortcutCodes& working, std::span<const ShortcutRow> rows);

// The shortcut tabs of the options dialog: caption and the rows' labels and entries.
struct ShortcutTabRow {
  const char* label;  // UTF-8; shown through Sjis()
  int entry;
};
struct ShortcutTab {
  const char* caption;  // UTF-8
  std::span<const ShortcutTabRow> rows;
};
std::span<const ShortcutTab> ShortcutTabs();

}  // namespace qv
