// The rules of the macro check, by what they look at. Each adds its findings to `out`.
#pragma once

#include <vector>

#include "editor/lint.h"
#include "editor/lint_input.h"

namespace qv {

struct LintSink {
  std::vector<LintFinding>& out;
  void Add(int group, int line, LintCode code) { out.push_back({group, line, code}); }
};

// Nesting, labels, loops, group calls and what an EndOperation cuts off, in group g.
void LintFlow(const std::vector<LintGroup>& groups, int g, LintSink& sink);

// Fields of every group's events and conditions: variable numbers, placeholders, key tokens,
// window texts, file paths and times.
void LintFields(const std::vector<LintGroup>& groups, LintSink& sink);

// Watch mode across groups: a group whose start conditions an earlier group always takes.
void LintWatch(const std::vector<LintGroup>& groups, LintSink& sink);

}  // namespace qv
