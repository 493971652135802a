// Start and stop conditions of a group: what each category and detail tests, the sense
// (option3) and the match mode that combines a group's three slots.
#pragma once

#include <array>
#include <cstdint>

#include "document/model.h"
#include "platform/platform.h"

namespace qv {

enum class ConditionCategory : std::uint8_t {
  Unset = 0,
  Number = 1,
  Text = 2,
  Cursor = 3,
  Window = 4,
  MouseButton = 5,
  Keys = 6,
  TimeOfDay = 7,
};

// The outcome of one slot after its sense is applied.
enum class ConditionOutcome { Skipped, Met, Failed };

// Tests one condition now. A category of 0 or a detail the category does not know is skipped.
ConditionOutcome TestCondition(Platform& platform, const VariableBlock& vars, const Condition& c);

// A group's start or stop slots under a match mode: 0 all present conditions must hold (and at
// least one is present), otherwise at least one must be met.
struct ConditionsResult {
  bool anyPresent = false;  // a slot with a category other than 0
  bool satisfied = false;
};
ConditionsResult TestConditions(Platform& platform, const VariableBlock& vars,
                                const std::array<Condition, kConditionSlots>& slots,
                                std::uint8_t matchMode);

}  // namespace qv
