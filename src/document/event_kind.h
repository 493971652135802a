// The 39 event kinds, kept once as data: code, name, menu caption, menu group, list text
// and storage class. Everything else that depends on the kind looks it up here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

enum class EventKind : std::uint8_t {
  None = 0,
  LeftClick = 1,
  RightClick = 2,
  LeftDoubleClick = 3,
  CursorMove = 4,
  KeyInput = 5,
  LeftDrag = 6,
  LeftDrop = 7,
  Loop = 8,
  MenuSelect = 9,
  WindowToFront = 10,
  WindowClose = 11,
  WindowMove = 12,
  GroupCall = 13,
  Branch = 14,
  BranchEnd = 15,
  Label = 16,
  WindowMaximize = 17,
  WindowMinimize = 18,
  ColorSearch = 19,
  EndOperation = 20,
  WindowToBack = 21,
  RightDoubleClick = 22,
  RightDrag = 23,
  RightDrop = 24,
  WindowRestore = 25,
  Data = 26,
  Beep = 27,
  SpecialWait = 28,
  RunFile = 29,
  TextInput = 30,
  WindowResize = 31,
  GetText = 32,
  MessageBox = 33,
  OpenUrl = 34,
  FolderCreate = 35,
  FileDelete = 36,
  FileCopy = 37,
  FileMove = 38,
  FileRename = 39,
};

inline constexpr int kEventKindCount = 39;

// Storage classes: which detail table of the event store holds a kind's fields.
enum StorageClass : std::int16_t {
  kClassBranch = 0,     // BranchRows
  kClassPlain = 1,      // PlainRows
  kClassShortText = 2,  // ShortTextRows (text char[64])
  kClassLongText = 3,   // LongTextRows (text char[256])
  kClassColor = 4,      // ColorRows
};

struct EventKindInfo {
  std::uint8_t code;
  const char* name;         // the enumerator's name, ASCII
  const char* menuCaption;  // UTF-8 in the source; use the Sjis accessors below for bytes
  const char* menuGroup;
  const char* listText;
  std::int16_t storageClass;
};

// The row of a kind code 1..39, or nullptr for any other code.
const EventKindInfo* FindEventKind(int code);
inline bool IsValidEventKind(int code) {
  return code >= 1 && code <= kEventKindCount;
}

// Storage class of a kind code; codes outside 1..39 are treated as class 1.
std::int16_t StorageClassOf(int code);

// System texts of a kind as code-page-932 bytes (empty for an unknown code).
const std::string& MenuCaptionSjis(int code);
const std::string& MenuGroupSjis(int code);
const std::string& ListTextSjis(int code);

inline bool IsWindowKind(int code) {
  switch (static_cast<EventKind>(code)) {
    case EventKind::WindowToFront:
    case EventKind::WindowClose:
    case EventKind::WindowMove:
    case EventKind::WindowMaximize:
    case EventKind::WindowMinimize:
    case EventKind::WindowToBack:
    case EventKind::WindowRestore:
    case EventKind::WindowResize:
      return true;
    default:
      return false;
  }
}
inline bool IsFileKind(int code) {
  return code >= 35 && code <= 39;
}

}  // namespace qv
