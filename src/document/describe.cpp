/*
 * Turns events, groups and conditions into the code-page-932 texts the editor shows: list texts,
 * status-bar sentences and the group tree's nodes. Sentences come from ComposeSentence, given a
 * row table, a code choosing the row and four option values. The tab of the edit panel decides
 * which parameter set or condition is described.
 */
#include "document/describe.h"

#include "document/event_kind.h"
#include "document/sentence_tables.h"
#include "platform/cp932.h"

namespace qv {
namespace {

// Indexed by the category index that BuildGroupTree gives each variable category node.
constexpr const char* kVariableCategoryNames[kVariableCategories] = {"数値", "文字列", "座標",
                                                                     "ｳｨﾝﾄﾞｳ"};

// Option 1 to 4 of a parameter set, in order, are the values a sentence row selects on.
SelectorValues ValuesOf(const EventParam& p) {
  return {p.option1, p.option2, p.option3, p.option4};
}

bool IsBranchKind(int kind) {
  return kind == static_cast<int>(EventKind::Branch) ||
         kind == static_cast<int>(EventKind::BranchEnd);
}

}  // namespace

const std::string& GetEvensText(int kind) {
  return IsValidEventKind(kind) ? ListTextSjis(kind) : Sjis("場外");
}

std::string StatusNumberText(int index) {
  return "No: " + std::to_string(index + 1);
}

std::string EventSentence(const Event& event, int tab) {
  // Only Branch and BranchEnd on tabs 1 up to kParamSets-1 describe that tab's condition; any
  // other case describes parameter set 0 under the event's kind.
  if (IsBranchKind(event.kind) && tab >= 1 && tab < kParamSets) {
    return BranchConditionSentence(event.params[static_cast<std::size_t>(tab)]);
  }
  return ComposeSentence(EventSentenceRows(), event.kind, ValuesOf(event.params[0]));
}

std::optional<std::string> EventListStatusText(const EditBuffer& buffer,
                                               std::span<const int> selectedLines, int tab) {
  if (selectedLines.size() != 1) return std::nullopt;
  const int line = selectedLines[0];
  // A line outside the edit buffer's kMaxEvents slots also leaves the panel as it is.
  if (line < 0 || line >= kMaxEvents) return std::nullopt;
  return EventSentence(buffer.slots[static_cast<std::size_t>(line)], tab);
}

std::string GroupConditionSentence(const Condition& c) {
  // The category is both the row code and the first selector value.
  return ComposeSentence(GroupConditionRows(), c.category,
                         {c.category, c.detail, c.option3, c.option4});
}

std::string BranchConditionSentence(const EventParam& condition) {
  return ComposeSentence(BranchConditionRows(), condition.option1, ValuesOf(condition));
}

std::string GroupStatusText(const Group& group, int tab, bool watchMode) {
  if (watchMode || tab < 0) return group.comment.str();
  if (tab == 0) return Sjis("ｸﾞﾙｰﾌﾟの基本情報の設定");
  // Tabs 1 .. kConditionSlots map to start conditions and the next kConditionSlots tabs to stop
  // conditions; with three slots, tab 5 gives stopConditions[1]. Higher tabs give an empty text.
  if (tab <= kConditionSlots) {
    return GroupConditionSentence(group.startConditions[static_cast<std::size_t>(tab - 1)]);
  }
  if (tab <= 2 * kConditionSlots) {
    return GroupConditionSentence(
        group.stopConditions[static_cast<std::size_t>(tab - 1 - kConditionSlots)]);
  }
  return {};
}

int GroupNodeImage(const Group& group) {
  // Only an enabled value of exactly 1 counts as enabled; for symbol 2 the image is 3 when enabled
  // and 12 otherwise.
  return group.enabled == 1 ? group.symbol + 1 : group.symbol + 10;
}

std::vector<TreeNodeText> BuildGroupTree(const MacroDocument& document) {
  std::vector<TreeNodeText> nodes;
  // Both roots sit at depth 0 with image 0; the groups and categories under them sit at depth 1.
  nodes.push_back({TreeNodeRole::ProjectRoot, 0, 0, Sjis("ﾌﾟﾛｼﾞｪｸﾄﾃﾞｰﾀ"), 0});
  for (int g = 0; g < document.groupCount(); ++g) {
    const Group& group = document.groups[static_cast<std::size_t>(g)];
    nodes.push_back({TreeNodeRole::Group, g, 1, group.title.str(), GroupNodeImage(group)});
  }
  nodes.push_back({TreeNodeRole::VariablesRoot, 0, 0, Sjis("変数ﾃﾞｰﾀ"), 0});
  for (int c = 0; c < kVariableCategories; ++c) {
    nodes.push_back({TreeNodeRole::VariableCategory, c, 1, Sjis(kVariableCategoryNames[c]), 0});
  }
  return nodes;
}

}  // namespace qv
