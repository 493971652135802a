// A compact notation for edit buffers in tests: one token per event, a kind letter
// followed by the loop and the branch depth ("L00 a10 a10 E01"). L Loop, B Branch,
// E BranchEnd; a..h plain kinds that tell events apart.
#pragma once

#include <sstream>
#include <string>

#include "document/model.h"

namespace qv::test {

inline int KindOfLetter(char c) {
  switch (c) {
    case 'L':
      return 8;
    case 'B':
      return 14;
    case 'E':
      return 15;
    case 'a':
      return 1;
    case 'b':
      return 2;
    case 'c':
      return 3;
    case 'd':
      return 4;
    case 'e':
      return 6;
    case 'f':
      return 7;
    case 'g':
      return 10;
    case 'h':
      return 13;
    default:
      return 0;
  }
}

inline char LetterOfKind(int kind) {
  for (char c : std::string("LBEabcdefgh"))
    if (KindOfLetter(c) == kind) return c;
  return '?';
}

inline EditBuffer MakeList(const std::string& tokens) {
  EditBuffer b;
  b.count = 0;
  std::istringstream in(tokens);
  std::string t;
  while (in >> t) {
    Event& e = b.slots[b.count++];
    e.kind = static_cast<std::uint8_t>(KindOfLetter(t[0]));
    e.loopDepth = static_cast<std::uint8_t>(t[1] - '0');
    e.branchDepth = static_cast<std::uint8_t>(t[2] - '0');
  }
  return b;
}

inline std::string ListText(const EditBuffer& b) {
  std::string out;
  int n = b.count == kNoGroupLoaded ? 0 : b.count;
  for (int i = 0; i < n; ++i) {
    if (!out.empty()) out += ' ';
    out += LetterOfKind(b.slots[i].kind);
    out += static_cast<char>('0' + b.slots[i].loopDepth);
    out += static_cast<char>('0' + b.slots[i].branchDepth);
  }
  return out;
}

}  // namespace qv::test
