// What the main window's controller needs from the window that shows it. The window draws
// what it is given and reports clicks, keys and drags; it decides nothing. Texts are
// code-page-932 bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/describe.h"
#include "document/line_layout.h"
#include "editor/dry_run_controller.h"
#include "editor/editor_model.h"
#include "editor/main_commands.h"
#include "editor/result_list.h"

namespace qv {

// One line of the event list: its text (what LB_GETTEXT gives) and where its parts are drawn.
struct ListLine {
  std::string text;
  LineLayout layout;
  bool operator==(const ListLine& o) const {
    return text == o.text && layout.level == o.layout.level && layout.columns == o.layout.columns &&
           layout.connector == o.layout.connector && layout.icon == o.layout.icon &&
           layout.textX == o.layout.textX;
  }
};

inline constexpr int kStatusParts = 3;

class MainView : public DryRunView {
 public:
  virtual ~MainView() = default;
  // The whole tree (rebuilt only when a text or image changed) and its selected node.
  virtual void ShowTree(const std::vector<TreeNodeText>& nodes) = 0;
  virtual void SelectTreeNode(int node) = 0;
  // The list's lines (only when they changed), then its selection and top line.
  virtual void ShowList(const std::vector<ListLine>& lines) = 0;
  virtual void SelectListLines(const LineSelection& lines, int topLine) = 0;
  // The list's top line as the user scrolled it; nothing when the view has no list. The
  // controller asks before it acts, so a scroll is never lost to a later refresh.
  virtual std::optional<int> ListTopLine() const { return std::nullopt; }
  // The last step of every refresh: buttons and items enabled as the rules say now.
  virtual void UpdateCommandStates() {}
  virtual void SetStatus(int part, const std::string& text) = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  virtual Answer Ask(const std::string& question, bool withCancel) = 0;
  // The standard open and save dialogs; nothing when cancelled.
  virtual std::optional<std::string> AskOpenPath() = 0;
  virtual std::optional<std::string> AskSavePath() = 0;
  // The add-event pop-up of the add button, at its fixed offset from the window's top left.
  virtual void PopupAddEventMenu() = 0;
  virtual void HideWindow() = 0;
  // Ends the program's window (after the close questions were answered).
  virtual void CloseWindow() = 0;
  // The edit panel shows what the model's selection and panel state say.
  virtual void ShowPanel() {}
  // The result window (the check's findings, a dry run's calls).
  void ShowResults(const ResultListContent&) override {}
  // The dry run's desktop (by default a screen without windows) and its timer.
  std::string DesktopSnapshot(const SnapshotRequest&) override { return "{}"; }
  void SetDryRunTimer(bool) override {}
};

}  // namespace qv
