// What the macro check reads of a document: every group with its events, the edited group
// taken from the edit buffer. Texts are views into the document, which must outlive this.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/model.h"

namespace qv {

struct LintParam {
  std::int16_t option1 = 0, option2 = 0, option3 = 0, option4 = 0;
  std::int16_t x = 0, y = 0, z = 0, a = 0;
  std::string_view text;   // up to its terminator
  std::string_view field;  // the whole field (a file event keeps two paths in it)
};

struct LintEvent {
  std::uint8_t kind = 0, loopDepth = 0, branchDepth = 0;
  std::array<LintParam, kParamSets> params{};
};

struct LintGroup {
  const Group* group = nullptr;
  std::vector<LintEvent> events;
};

std::vector<LintGroup> CollectLintGroups(const MacroDocument& doc);

}  // namespace qv
