// The macro document in memory: groups, events, the event store and the edit buffer.
// Every text is a fixed-width Shift-JIS byte field, zero-terminated when shorter and
// zero-filled after the terminator. Nothing here includes an operating-system header.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"

namespace qv {

inline constexpr int kMaxGroups = 100;
inline constexpr int kMaxEvents = 100;
inline constexpr int kParamSets = 5;
inline constexpr int kConditionSlots = 3;
inline constexpr int kColorValues = 16;
inline constexpr std::uint8_t kNoGroupLoaded = 255;  // EditBuffer::count when nothing is loaded

// A fixed-width byte field holding Shift-JIS text.
template <std::size_t N>
struct FixedText {
  std::array<char, N> bytes{};

  // The text up to its first zero byte (the whole field when it has none).
  std::string_view view() const {
    const void* z = std::memchr(bytes.data(), 0, N);
    return {bytes.data(),
            z ? static_cast<std::size_t>(static_cast<const char*>(z) - bytes.data()) : N};
  }
  std::string str() const { return std::string(view()); }
  bool empty() const { return bytes[0] == 0; }
  void clear() { bytes.fill(0); }
  // Stores at most max_chars bytes of s (N - 1 by default, leaving room for the terminator),
  // never half a double-byte character, and zero-fills the rest.
  void set(std::string_view s, std::size_t max_chars = N - 1) {
    bytes.fill(0);
    const std::string_view kept = Cp932Fit(s, max_chars < N ? max_chars : N);
    if (!kept.empty()) std::memcpy(bytes.data(), kept.data(), kept.size());
  }
  bool operator==(const FixedText&) const = default;
};

struct Condition {
  std::uint8_t category = 0;  // 0 unset .. 7 time (condition categories)
  std::uint8_t detail = 0;
  std::uint8_t option3 = 0;  // 0: holds when the test is true, 1: when it is false
  std::uint8_t option4 = 0;
  FixedText<64> text;
  std::int16_t x = 0, y = 0, z = 0, a = 0;
  bool operator==(const Condition&) const = default;
};

struct Group {
  std::uint8_t eventCount = 0;
  std::uint8_t symbol = 0;
  std::uint8_t enabled = 0;
  FixedText<64> title;
  FixedText<64> comment;
  std::uint8_t startMatch = 0;  // 0 all must hold, 1 any one suffices
  std::uint8_t stopMatch = 0;
  std::array<Condition, kConditionSlots> startConditions{};
  std::array<Condition, kConditionSlots> stopConditions{};
  bool operator==(const Group&) const = default;
};

// A 256-byte event text keeps at most 250 bytes: what a field takes, what a typed text expands
// to, the longest leading part a run tries as a program.
inline constexpr std::size_t kLongTextBytes = 250;

// A file event's text holds two paths, each in its own 125 bytes: the first from byte 0, the
// second from byte 125, each up to its terminator.
inline constexpr std::size_t kFilePathBytes = 125;
// Path 0 or 1 of a file event's whole field.
inline std::string_view FilePathIn(std::string_view field, int which) {
  const std::size_t from = which == 0 ? 0 : kFilePathBytes;
  if (field.size() <= from) return {};
  const std::string_view part = field.substr(from, kFilePathBytes);
  return part.substr(0, std::min(part.size(), part.find('\0')));
}
inline std::string_view FilePathOf(const FixedText<256>& text, int which) {
  return FilePathIn(std::string_view(text.bytes.data(), text.bytes.size()), which);
}

// One parameter set in its edit-buffer widths (options are int16 here, uint8 in the store).
struct EventParam {
  std::int16_t option1 = 0, option2 = 0, option3 = 0, option4 = 0;
  std::int16_t x = 0, y = 0, z = 0, a = 0;
  FixedText<256> text;
  bool operator==(const EventParam&) const = default;
};

struct Event {
  std::uint8_t kind = 0;  // EventKind code 1..39; 0 marks an empty slot
  std::uint8_t loopDepth = 0;
  std::uint8_t branchDepth = 0;
  std::int16_t wait = 0;  // 100 ms units
  std::array<EventParam, kParamSets> params{};
  std::array<std::int32_t, kColorValues> colorPattern{};
  bool operator==(const Event&) const = default;
};

// The edited group expanded into 100 slots.
struct EditBuffer {
  std::uint8_t count = kNoGroupLoaded;
  std::array<Event, kMaxEvents> slots{};
};

// ---- Event store: the persistent form, joined by (group, position). ----

struct IndexRow {
  std::uint8_t group = 0, position = 0, loopDepth = 0, branchDepth = 0, kind = 0;
  std::int16_t storageClass = 0;
  bool operator==(const IndexRow&) const = default;
};

struct StoredParam {  // one parameter set of a BranchRows row
  std::uint8_t option1 = 0, option2 = 0, option3 = 0, option4 = 0;
  std::int16_t x = 0, y = 0, z = 0, a = 0;
  FixedText<64> text;
  bool operator==(const StoredParam&) const = default;
};

struct BranchRow {  // class 0: Branch, BranchEnd (no wait column)
  std::uint8_t group = 0, position = 0;
  std::array<StoredParam, kParamSets> params{};
  bool operator==(const BranchRow&) const = default;
};

struct PlainRow {  // class 1; also the common head of classes 2..4
  std::int16_t wait = 0;
  std::uint8_t group = 0, position = 0;
  std::uint8_t option1 = 0, option2 = 0, option3 = 0, option4 = 0;
  std::int16_t x = 0, y = 0, z = 0, a = 0;
  bool operator==(const PlainRow&) const = default;
};

struct ShortTextRow : PlainRow {  // class 2
  FixedText<64> text;
  bool operator==(const ShortTextRow&) const = default;
};

struct LongTextRow : PlainRow {  // class 3
  FixedText<256> text;
  bool operator==(const LongTextRow&) const = default;
};

struct ColorRow : PlainRow {  // class 4
  std::array<std::int32_t, kColorValues> colorPattern{};
  bool operator==(const ColorRow&) const = default;
};

struct EventStore {
  std::vector<IndexRow> index;          // EventIndexTable
  std::vector<BranchRow> branchRows;    // class 0
  std::vector<PlainRow> plainRows;      // class 1
  std::vector<ShortTextRow> shortRows;  // class 2
  std::vector<LongTextRow> longRows;    // class 3
  std::vector<ColorRow> colorRows;      // class 4
  bool operator==(const EventStore&) const = default;
};

// ---- Variable store: 40 entries of each of four kinds, 15880 bytes on disk. ----

inline constexpr int kVariableEntries = 40;
inline constexpr std::size_t kVariableBlockBytes = 15880;

// A window entry's find mode that takes the window under the point of the data entry in
// windowSecond (0 .. 2 find by title or class, 3 .. 5 are fixed windows).
inline constexpr int kWindowModeUnderPoint = 6;

struct VariableBlock {
  std::array<std::int32_t, kVariableEntries> numbers{};
  std::array<std::uint8_t, kVariableEntries>
      windowMode{};  // 0 similar title, 1 same title, 2 same class
  std::array<std::uint8_t, kVariableEntries> windowSecond{};  // second byte of a window entry
  std::array<FixedText<64>, kVariableEntries> windowText{};
  std::array<FixedText<256>, kVariableEntries> texts{};
  std::array<std::int16_t, kVariableEntries> pointX{};
  std::array<std::int16_t, kVariableEntries> pointY{};
  std::array<std::uint8_t, kVariableEntries>
      pointWindow{};  // window entry a relative point refers to
  std::array<std::uint8_t, kVariableEntries> pointRelative{};  // 0 absolute, 1 relative to a window
  std::array<std::uint8_t, kVariableEntries> pointWindowMode{};  // how that window is found
  std::array<FixedText<64>, kVariableEntries> pointWindowText{};
  bool operator==(const VariableBlock&) const = default;
};

// The whole macro: group table, event store, edit buffer and run-time companions.
struct MacroDocument {
  std::vector<Group> groups;  // groupCount == groups.size() (at most 100)
  EventStore store;
  EditBuffer edit;
  int editedGroup = -1;  // group loaded in the edit buffer, -1 when none
  std::array<std::uint8_t, kMaxGroups> runEnabled{};
  std::string currentFile;  // path of the current macro file, empty for a new document
  bool modified = false;

  int groupCount() const { return static_cast<int>(groups.size()); }
};

}  // namespace qv
