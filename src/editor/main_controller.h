// The main window's rules without a window: it owns the editor model, turns the window's
// commands, clicks and drags into model operations, decides which items are enabled, and
// after every step pushes the tree, the list and the status bar to the view. New, Open,
// Save, Save as and closing run their questions and file dialogs through the view.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/dry_run_controller.h"
#include "editor/editor_model.h"
#include "editor/main_commands.h"
#include "editor/main_view.h"
#include "settings/settings_store.h"
#include "watcher/modes.h"

namespace qv {

class MainController : private EditorUi {
 public:
  MainController(MainView& view, SettingsStore& store, ModeFlag& mode);

  EditorModel& model() { return model_; }
  const EditorModel& model() const { return model_; }
  // A message box of the program's own (the model's messages come the same way).
  void Message(MessageKind kind, const std::string& sjis) { view_.ShowMessage(kind, sjis); }

  // The document at start: a new one of one group, or a file.
  void StartNewDocument();
  bool OpenFile(const std::string& path);  // FileSaveOpen 0 with its messages

  // A menu item, button or key (Command table identifiers).
  void Execute(Command c);
  void ExecuteId(int id);  // a window command identifier (commands and add-event items)
  void AddEvent(int kind);
  bool Enabled(Command c) const;  // the rules applied before a menu opens
  bool AddEventEnabled() const;

  // ---- the views ----
  void TreeSelect(int node);       // TreeSelectionChanged + TreeClicked
  void TreeDoubleClick(int node);  // TB1DblClick: toggles a group
  void TreeDrop(int fromNode, int toNode);
  void ListSelect(const LineSelection& lines);  // LB2Click
  void ListScrolled(int topLine);
  // Whether a press may start dragging: a list line (one event line selected in edit mode,
  // Ctrl not held); a tree node (a group in edit mode, Ctrl not held).
  bool ListDragMayStart(bool ctrlHeld) const;
  bool TreeDragMayStart(int node, bool ctrlHeld) const;
  void ListDrop(int source, int target);  // target -1: below the last line
  void Focus(View v);
  View focus() const { return model_.focus(); }

  // The close request: "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？", then the save question of a modified
  // document. True when the window may close.
  bool QueryClose();

  // The check: every finding of the document in the result window. Choosing a row selects
  // its group and line.
  void Check();
  void ResultChosen(int row);
  const ResultList& results() const { return results_; }

  // The dry run of the selected group against the desktop as it is now: its calls in the
  // result window, choosing a row selects its event. The view's timer steps it.
  void DryRun();
  void DryRunSlice();
  DryRunController& dryRun() { return dryRun_; }

  // Pushes everything that changed to the view, then has it update its command states.
  void Refresh();
  const std::array<std::string, kStatusParts>& status() const { return status_; }
  const std::vector<ListLine>& listLines() const { return listLines_; }

 private:
  // EditorUi
  void ShowMessage(MessageKind kind, const std::string& text) override;
  Answer Ask(const std::string& question, bool withCancel) override;
  void SetCaption(const std::string& text) override;
  bool SaveDocument(MacroDocument& doc) override;

  // Takes the view's top line before a step, so the step and its refresh start from what
  // the user sees.
  void PullTopLine();
  void Open();
  void Save(bool askName);
  bool SaveTo(const std::string& path);
  std::vector<ListLine> BuildListLines() const;
  std::array<std::string, kStatusParts> BuildStatus() const;

  MainView& view_;
  SettingsStore& store_;
  EditorModel model_;

  std::vector<TreeNodeText> treeNodes_;
  bool treeShown_ = false;
  std::vector<ListLine> listLines_;
  bool listShown_ = false;
  std::array<std::string, kStatusParts> status_;
  ResultList results_;
  DryRunController dryRun_;
  std::optional<std::size_t> savedFindings_;  // the check's count after the last save
  // Once the document was checked or saved, the tree marks the groups with errors (kept up
  // to date from then on); a new or opened document starts without marks.
  bool checked_ = false;
  bool statusShown_ = false;
};

}  // namespace qv
