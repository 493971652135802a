// The operations of the Data event on the variable store. The event's parameter set 0
// carries them: option1 the variable type, option2 the operation, option4 a point's find
// mode, x and y values or the source entry, z the target entry, a a window entry, text the
// text operand.
#pragma once

#include <optional>

#include "document/model.h"
#include "platform/platform.h"
#include "script/variables.h"

namespace qv {

// Adding to a number keeps the result within 0..kNumberAddMax.
inline constexpr std::int32_t kNumberAddMax = 9999;
// Prepending or appending happens only while the combined length stays below this.
inline constexpr std::size_t kTextJoinLimit = 251;
// Window and point-window names keep at most this many bytes.
inline constexpr std::size_t kWindowNameBytes = 63;

// The entry an operation changed, so that a view showing it can be refreshed.
struct VariableRef {
  VariableType type = VariableType::Number;
  int entry = 0;
  bool operator==(const VariableRef&) const = default;
};

// Performs the Data operation of `param` on the store. Returns the target entry (also when a
// text join was refused by its limit), or nothing when the type, operation or an entry
// number is out of range and nothing was done.
std::optional<VariableRef> RunDataOperation(Platform& platform, VariableBlock& vars,
                                            const EventParam& param);

}  // namespace qv
