/*
 * Reads and writes the program settings through a SettingsStore, with kOptionValues as the one
 * table of the option section's numbers and yes/no values. Each table row carries its key, kind,
 * fallback, the moment it is written and an accessor to its Settings field. ReadSettings,
 * WriteOptionSettings and WriteCloseSettings all walk these same rows. Dialog values and shortcuts
 * are written on OK, and window position and visibility on close. Values are stored as decimal
 * text and read back through ParseStoredInt.
 */
#include "settings/settings.h"

#include <charconv>
#include <limits>

namespace qv {
namespace {

// The values of "SecOption" that are numbers or yes/no, as data.
enum class ValueKind { Integer, YesNo };
enum class WrittenBy { OptionsOk, Close };

struct OptionValue {
  const char* name;
  ValueKind kind;
  int defaultValue;  // unused for the centred window position
  WrittenBy writtenBy;
  // Exactly one of the two accessors is set, matching the kind; the macros below fill the other
  // with nullptr.
  int& (*intField)(Settings&);
  bool& (*boolField)(Settings&);
};

#define QV_INT(member) [](Settings& s) -> int& { return s.member; }, nullptr
#define QV_BOOL(member) nullptr, [](Settings& s) -> bool& { return s.member; }

const OptionValue kOptionValues[] = {
    {"Times", ValueKind::Integer, 10, WrittenBy::OptionsOk, QV_INT(times)},
    {"RealUse", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(realUse)},
    {"DatBUp", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(datBUp)},
    {"WinTop", ValueKind::Integer, 0, WrittenBy::Close, QV_INT(winTop)},
    {"WinLeft", ValueKind::Integer, 0, WrittenBy::Close, QV_INT(winLeft)},
    {"WatchModes", ValueKind::YesNo, 1, WrittenBy::Close, QV_BOOL(editMode)},
    {"FormVisible", ValueKind::YesNo, 1, WrittenBy::Close, QV_BOOL(formVisible)},
    {"RecMov", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(record.cursorMoves)},
    {"RecLClk", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(record.leftClicks)},
    {"RecLDClk", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(record.leftDoubleClicks)},
    {"RecLDad", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(record.leftDragDrop)},
    {"RecRClk", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(record.rightClicks)},
    {"RecRDClk", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(record.rightDoubleClicks)},
    {"RecRDad", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(record.rightDragDrop)},
    {"RecKey", ValueKind::YesNo, 1, WrittenBy::OptionsOk, QV_BOOL(record.keys)},
};

#undef QV_INT
#undef QV_BOOL

constexpr const char* kLastFile = "LastFile";

std::int32_t ReadInt(SettingsStore& store, const char* section, std::string_view name,
                     std::int32_t fallback) {
  std::optional<std::string> text = store.ReadString(section, name);
  // A missing key and an unreadable value both give the fallback.
  if (!text) return fallback;
  return ParseStoredInt(*text).value_or(fallback);
}

void WriteInt(SettingsStore& store, const char* section, std::string_view name,
              std::int64_t value) {
  store.WriteString(section, name, std::to_string(value));
}

void WriteValues(SettingsStore& store, const Settings& s, WrittenBy when) {
  Settings copy = s;  // the field accessors hand out references
  for (const OptionValue& v : kOptionValues) {
    if (v.writtenBy != when) continue;
    // Yes/no values are stored as 1 or 0.
    int value = v.kind == ValueKind::Integer ? v.intField(copy) : (v.boolField(copy) ? 1 : 0);
    WriteInt(store, kSectionOption, v.name, value);
  }
}

}  // namespace

std::optional<std::int32_t> ParseStoredInt(std::string_view text) {
  bool negative = false;
  std::size_t pos = 0;
  // One leading sign is taken here, so "-0x10" reads as -16.
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  int base = 10;
  // The length test asks for at least one digit after "0x"; a bare "0x" stays base 10 and fails on
  // the "x".
  if (text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  if (pos >= text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  // from_chars would read a second "-" itself, so "--5" is refused here.
  if (*first == '-' || *first == '+') return std::nullopt;
  auto [end, ec] = std::from_chars(first, last, magnitude, base);
  if (ec != std::errc() || end != last) return std::nullopt;
  std::int64_t value = negative ? -magnitude : magnitude;
  // Hex values from 0x80000000 up to 0xFFFFFFFF wrap into the negative int32 range as a 32-bit
  // pattern.
  if (base == 16 && !negative && value > std::numeric_limits<std::int32_t>::max() &&
      value <= std::numeric_limits<std::uint32_t>::max())
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));  // 0xFFFFFFFF is -1
  // Decimal values outside int32 are refused.
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

Settings ReadSettings(SettingsStore& store, int screenWidth, int screenHeight) {
  Settings s;
  for (const OptionValue& v : kOptionValues) {
    int fallback = v.defaultValue;
    std::string_view name = v.name;
    // The position fallbacks centre the main window: half the screen minus half the window.
    if (name == "WinTop") fallback = screenHeight / 2 - kMainWindowHeight / 2;
    if (name == "WinLeft") fallback = screenWidth / 2 - kMainWindowWidth / 2;
    int value = ReadInt(store, kSectionOption, name, fallback);
    if (v.kind == ValueKind::Integer)
      v.intField(s) = value;
    else
      v.boolField(s) = value != 0;
  }
  s.lastFile = store.ReadString(kSectionOption, kLastFile).value_or(std::string());
  // Shortcut entries missing from the store start at 0 before the edit defaults are applied.
  for (int e = 0; e < kShortcutEntries; ++e)
    s.shortcuts.codes[e] = ReadInt(store, kSectionShortcut, ShortcutEntryName(e), 0);
  ApplyEditShortcutDefaults(s.shortcuts);
  return s;
}

bool ReadFormVisible(SettingsStore& store) {
  // Uses the same key and fallback as the table's FormVisible row, read without the rest.
  return ReadInt(store, kSectionOption, "FormVisible", 1) != 0;
}

void WriteOptionSettings(SettingsStore& store, const Settings& s) {
  WriteValues(store, s, WrittenBy::OptionsOk);
  for (int e = 0; e < kShortcutEntries; ++e)
    WriteInt(store, kSectionShortcut, ShortcutEntryName(e), s.shortcuts.codes[e]);
}

void WriteCloseSettings(SettingsStore& store, const Settings& s) {
  WriteValues(store, s, WrittenBy::Close);
}

void StoreCloseState(SettingsStore& store, Settings& s, const CloseState& at) {
  s.winLeft = at.left;
  s.winTop = at.top;
  s.editMode = at.editMode;
  s.formVisible = at.visible;
  // Only the close-time values are written; the OK-time values keep what the store already has.
  WriteCloseSettings(store, s);
}

void WriteLastFile(SettingsStore& store, std::string_view path) {
  // The path is stored as given, not as a number.
  store.WriteString(kSectionOption, kLastFile, path);
}

}  // namespace qv
