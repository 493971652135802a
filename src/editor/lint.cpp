/*
 * Collects the groups once, then runs the field, flow and watch checks into one shared output
 * list.
 */
#include "editor/lint.h"

#include <algorithm>

#include "editor/lint_input.h"
#include "editor/lint_rules.h"

namespace qv {

std::vector<LintFinding> LintDocument(const MacroDocument& doc) {
  const std::vector<LintGroup> groups = CollectLintGroups(doc);
  std::vector<LintFinding> out;
  LintSink sink{out};
  LintFields(groups, sink);
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) LintFlow(groups, g, sink);
  LintWatch(groups, sink);
  // The sort is stable, so findings on the same line keep the order in which the checks produced
  // them.
  std::stable_sort(out.begin(), out.end(), [](const LintFinding& a, const LintFinding& b) {
    return a.group != b.group ? a.group < b.group : a.line < b.line;
  });
  return out;
}

}  // namespace qv
