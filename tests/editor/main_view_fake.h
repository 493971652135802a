// A main window without a window: records what the controller shows and answers its
// questions and file dialogs from scripts.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/main_view.h"
#include "platform/cp932.h"
#include "support/scripted_dialogs.h"

namespace qv::test {

// Every override records into a public field or bumps a counter, so a test reads back what the
// controller showed, while messages and questions go through ScriptedDialogs.
struct FakeMainView : MainView, ScriptedDialogs {
  std::vector<std::string> treeTexts;  // UTF-8
  int treeBuilds = 0;
  int selectedNode = -1;
  std::vector<std::string> listTexts;  // UTF-8
  LineSelection selectedLines;
  int topLine = 0;
  std::string status[kStatusParts];  // UTF-8
  std::deque<std::optional<std::string>> openPaths, savePaths;
  int addMenus = 0, hidden = 0, closed = 0;
  ResultListContent results;
  int resultShows = 0;

  // The texts are cleared before each build, so treeTexts holds only the latest tree. Each text is
  // turned from CP932 into UTF-8 so that tests can compare it with UTF-8 literals.
  void ShowTree(const std::vector<TreeNodeText>& nodes) override {
    ++treeBuilds;
    treeTexts.clear();
    for (const auto& n : nodes) treeTexts.push_back(Cp932ToUtf8(n.text));
  }
  void SelectTreeNode(int node) override { selectedNode = node; }
  void ShowList(const std::vector<ListLine>& lines) override {
    listTexts.clear();
    for (const auto& l : lines) listTexts.push_back(Cp932ToUtf8(l.text));
  }
  // The selection and the top line are stored together. Tests read topLine to see whether the
  // controller kept the user's scroll or reset it.
  void SelectListLines(const LineSelection& lines, int top) override {
    selectedLines = lines;
    topLine = top;
  }
  void SetStatus(int part, const std::string& text) override { status[part] = Cp932ToUtf8(text); }
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowMessage(MessageKind, const std::string& text) override { NoteMessage(text); }
  Answer Ask(const std::string& q, bool) override { return NextAnswer(q); }
  // Pops the next scripted path. An empty queue yields nullopt, the same answer as a scripted
  // nullopt, so a test that scripts nothing gets no path.
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto p = q.front();
    q.pop_front();
    return p;
  }
  std::optional<std::string> AskOpenPath() override { return Next(openPaths); }
  std::optional<std::string> AskSavePath() override { return Next(savePaths); }
  void PopupAddEventMenu() override { ++addMenus; }
  void HideWindow() override { ++hidden; }
  void CloseWindow() override { ++closed; }
  // Keeps the latest content and counts how many times it was shown.
  void ShowResults(const ResultListContent& content) override {
    results = content;
    ++resultShows;
  }
};

}  // namespace qv::test
