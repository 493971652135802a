// The texts by which the editor shows a macro: the list text of an event, the group tree's
// labels and images, and the status-bar sentences of events, group conditions and branch
// conditions. Every text is code-page-932 bytes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/model.h"

namespace qv {

// The list text of a kind; "場外" for a code outside 1 .. 39.
const std::string& GetEvensText(int kind);

// Status panel 0: "No: " and the 1-based number of a 0-based index.
std::string StatusNumberText(int index);

// The sentence of one selected event with the edit panel on tab `tab`. Only Branch and
// BranchEnd read the tab: tab 0 describes how their conditions combine, tabs 1 .. 4 the
// condition of that parameter set. Kinds without a sentence give an empty text.
std::string EventSentence(const Event& event, int tab = 0);

// Status panel 2 with the event list focused: the sentence of the one selected line
// (0 .. 99) of the edit buffer; nullopt, meaning the panel keeps its text, when no line,
// several lines or a line outside 0 .. 99 is selected.
std::optional<std::string> EventListStatusText(const EditBuffer& buffer,
                                               std::span<const int> selectedLines, int tab);

// The sentence of a group start or stop condition.
std::string GroupConditionSentence(const Condition& condition);

// The sentence of a branch condition (parameter set 1 .. 4 of a Branch or BranchEnd).
std::string BranchConditionSentence(const EventParam& condition);

// What status panel 2 shows with a group selected in the tree. `tab` is the edit panel's
// tab: 0 basic settings, 1 .. 3 start conditions, 4 .. 6 stop conditions, -1 no tabs shown.
// In watch mode, and with no tabs, the group's comment.
std::string GroupStatusText(const Group& group, int tab, bool watchMode);

// ---- The group tree ----

enum class TreeNodeRole { ProjectRoot, Group, VariablesRoot, VariableCategory };

struct TreeNodeText {
  TreeNodeRole role;
  int index;  // group index for a group, 0 .. 3 for a variable category, 0 for a root
  int depth;  // 0 for the two roots, 1 for their children
  std::string text;
  int image;
};

inline constexpr int kVariableCategories = 4;  // numbers, strings, coordinates, windows

// The tree's nodes in display order (absolute index order): the project root and one node
// per group, then the variables root and its four categories.
std::vector<TreeNodeText> BuildGroupTree(const MacroDocument& document);

// The image of a group node: symbol + 1 when enabled, symbol + 10 otherwise.
int GroupNodeImage(const Group& group);

}  // namespace qv
