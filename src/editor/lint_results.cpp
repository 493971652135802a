/*
 * Turns check findings into what the main window shows: a result list with one row per finding,
 * the status-bar count text, and error marks on group nodes of the tree.
 */
#include "editor/lint_results.h"

#include "platform/cp932.h"

namespace qv {

ResultListContent CheckResults(const MacroDocument& doc, const std::vector<LintFinding>& findings) {
  ResultListContent c;
  c.title = Utf8ToCp932("ﾁｪｯｸ結果 - " + std::to_string(findings.size()) + "件");
  c.columns = {{Sjis("ｸﾞﾙｰﾌﾟ"), 150}, {Sjis("行"), 44}, {Sjis("種類"), 48}, {Sjis("内容"), 420}};
  for (const LintFinding& f : findings) {
    // A finding whose group lies past the document's groups shows an empty title.
    const std::string title =
        f.group < doc.groupCount() ? doc.groups[static_cast<std::size_t>(f.group)].title.str() : "";
    const LintCodeInfo& info = InfoOf(f.code);
    c.rows.push_back({{std::to_string(f.group + 1) + ": " + title,
                       f.line < 0 ? Sjis("条件") : std::to_string(f.line + 1),
                       Sjis(info.level == LintLevel::Error ? "ｴﾗｰ" : "警告"), Sjis(info.message)},
                      ResultPlace{f.group, f.line}});
  }
  if (findings.empty()) c.rows.push_back({{"", "", "", Sjis("問題は見つかりませんでした")}, {}});
  return c;
}

std::string FindingCountText(std::size_t findings) {
  return findings == 0 ? Sjis("指摘なし") : Utf8ToCp932("指摘" + std::to_string(findings) + "件");
}

void MarkGroupsWithErrors(std::vector<TreeNodeText>& nodes,
                          const std::vector<LintFinding>& findings) {
  // Only error-level findings mark a group; warnings leave the node as it is. Groups outside
  // 0..kMaxGroups-1 are ignored, both in findings and in nodes.
  std::vector<char> error(kMaxGroups, 0);
  for (const LintFinding& f : findings)
    if (f.group >= 0 && f.group < kMaxGroups && InfoOf(f.code).level == LintLevel::Error)
      error[static_cast<std::size_t>(f.group)] = 1;
  for (TreeNodeText& n : nodes)
    if (n.role == TreeNodeRole::Group && n.index >= 0 && n.index < kMaxGroups &&
        error[static_cast<std::size_t>(n.index)])
      n.text = Sjis("×") + n.text;
}

}  // namespace qv
