// Event parameter sets, start conditions and nested events built from numbers in a line, for
// tests that write their cases as tables.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/event_kind.h"
#include "document/model.h"

namespace qv::test {

constexpr std::int16_t I16(int v) {
  return static_cast<std::int16_t>(v);
}
constexpr std::uint8_t U8(int v) {
  return static_cast<std::uint8_t>(v);
}

// A parameter set; the options, numbers and text a test does not name stay zero and empty.
inline EventParam Param(int option1, int x = 0, int y = 0, int z = 0, int a = 0, int option2 = 0,
                        int option3 = 0, int option4 = 0, std::string_view text = {}) {
  EventParam p{.option1 = I16(option1),
               .option2 = I16(option2),
               .option3 = I16(option3),
               .option4 = I16(option4),
               .x = I16(x),
               .y = I16(y),
               .z = I16(z),
               .a = I16(a)};
  p.text.set(text, 255);
  return p;
}

// A start condition of a group: its category and detail first, then the rest as stored.
inline Condition Cond(int category, int detail, int option4 = 0, int x = 0, int y = 0, int z = 0,
                      int a = 0, std::string_view text = {}, int option3 = 0) {
  Condition c{.category = U8(category),
              .detail = U8(detail),
              .option3 = U8(option3),
              .option4 = U8(option4),
              .x = I16(x),
              .y = I16(y),
              .z = I16(z),
              .a = I16(a)};
  if (!text.empty()) c.text.set(text);
  return c;
}

// An event of `kind` that waits `wait` ticks before it acts, with its first parameter set.
inline Event Timed(EventKind kind, int wait, const EventParam& p = {}) {
  Event e;
  e.kind = static_cast<std::uint8_t>(kind);
  e.wait = I16(wait);
  e.params[0] = p;
  return e;
}

// An event of `kind` inside `loop` loops and `branch` branches, options 1 and 2 of its first
// parameter set given.
inline Event Nested(int kind, int loop, int branch, int option1 = 0, int option2 = 0) {
  Event e;
  e.kind = U8(kind);
  e.loopDepth = U8(loop);
  e.branchDepth = U8(branch);
  e.params[0] = Param(option1, 0, 0, 0, 0, option2);
  return e;
}

}  // namespace qv::test
