// One event parameter set and one start condition built from numbers in a line, for tests that
// write their cases as tables.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/model.h"

namespace qv::test {

// The four numbers a parameter set and a start condition both carry.
template <class T>
void SetNumbers(T& to, int x, int y, int z, int a) {
  to.x = static_cast<std::int16_t>(x);
  to.y = static_cast<std::int16_t>(y);
  to.z = static_cast<std::int16_t>(z);
  to.a = static_cast<std::int16_t>(a);
}

// A parameter set; the options, numbers and text a test does not name stay zero and empty.
inline EventParam Param(int option1, int x = 0, int y = 0, int z = 0, int a = 0, int option2 = 0,
                        int option3 = 0, int option4 = 0, std::string_view text = {}) {
  EventParam p;
  p.option1 = static_cast<std::int16_t>(option1);
  p.option2 = static_cast<std::int16_t>(option2);
  p.option3 = static_cast<std::int16_t>(option3);
  p.option4 = static_cast<std::int16_t>(option4);
  SetNumbers(p, x, y, z, a);
  p.text.set(text, 255);
  return p;
}

// A start condition of a group: its category and detail first, then the rest as stored.
inline Condition Cond(int category, int detail, int option4 = 0, int x = 0, int y = 0, int z = 0,
                      int a = 0, std::string_view text = {}, int option3 = 0) {
  Condition c;
  c.category = static_cast<std::uint8_t>(category);
  c.detail = static_cast<std::uint8_t>(detail);
  c.option3 = static_cast<std::uint8_t>(option3);
  c.option4 = static_cast<std::uint8_t>(option4);
  SetNumbers(c, x, y, z, a);
  if (!text.empty()) c.text.set(text);
  return c;
}

}  // namespace qv::test
