// Any bytes as a variable backup file: a short input leaves the store zeroed, a long one
// is read from its first 15880 bytes, which write back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "document/variable_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::VariableBlock vars;
  vars.numbers[0] = 1;
  const bool ok = qv::ParseVariables(std::span(data, size), vars).ok();
  if (!ok) {
    if (!(vars == qv::VariableBlock{})) std::abort();
    return 0;
  }
  const auto bytes = qv::SerializeVariables(vars);
  if (!std::equal(bytes.begin(), bytes.end(), data)) std::abort();
  return 0;
}
