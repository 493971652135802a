// The macro check's findings as a result list and as the marks and counts the main window
// shows (texts in code page 932).
#pragma once

#include <string>
#include <vector>

#include "document/describe.h"
#include "document/model.h"
#include "editor/lint.h"
#include "editor/result_list.h"

namespace qv {

// One row per finding: the group's number and title, the line ("条件" for the group's
// conditions), the level and the message. A check without findings gives one row that says so.
ResultListContent CheckResults(const MacroDocument& doc, const std::vector<LintFinding>& findings);

// The status-bar text after a save: "指摘N件", or "指摘なし".
std::string FindingCountText(std::size_t findings);

// Puts the error mark before the text of every group node whose group has an error.
void MarkGroupsWithErrors(std::vector<TreeNodeText>& nodes,
                          const std::vector<LintFinding>& findings);

}  // namespace qv
