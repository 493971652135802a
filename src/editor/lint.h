// The macro check: mistakes a macro holds that are certain from the document alone, each
// with a stable code, a level and a Japanese sentence. Used by `quorva lint` and by the
// editor's check command.
#pragma once

#include <string>
#include <vector>

#include "document/model.h"

namespace qv {

enum class LintLevel { Error, Warning };

// One code per kind of finding; the order is the order of the code table.
enum class LintCode {
  LabelPastEnd,
  LabelNumberMissing,
  LabelLineNumber,
  CallMissingGroup,
  CallEmptyGroup,
  CallSelfFirst,
  LoopEndlessInstant,
  Unreachable,
  VariableOutOfRange,
  TextVariableOutOfRange,
  KeyTokenUnknown,
  WindowTextEmpty,
  FilePathEmpty,
  ConditionTimeRange,
  StartShadowed,
  NestingJump,
  NestingTooDeep,
  BranchEndOrphan,
};

struct LintCodeInfo {
  LintCode code;
  const char* name;  // kebab-case, stable
  LintLevel level;
  const char* message;  // one sentence, UTF-8
};

// The code table, in LintCode order.
const std::vector<LintCodeInfo>& LintCodes();
const LintCodeInfo& InfoOf(LintCode code);
const char* LevelName(LintLevel level);  // "error", "warning"

struct LintFinding {
  int group = 0;  // 0-based
  int line = 0;   // 0-based event line; -1 for the group itself (its conditions)
  LintCode code = LintCode::LabelPastEnd;
  bool operator==(const LintFinding&) const = default;
};

// Every finding of the document in group and line order. The edited group is read from the
// edit buffer, the others from the event store.
std::vector<LintFinding> LintDocument(const MacroDocument& doc);

// "G:LINE<TAB>LEVEL<TAB>CODE<TAB>MESSAGE" with 1-based numbers (LINE 0 for the group).
std::string LintLine(const LintFinding& f);

}  // namespace qv
