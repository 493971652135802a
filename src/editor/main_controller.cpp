/*
 * Implements the main window's controller. Most entry points first copy the view's scrolled top
 * line into the model, apply one model operation, then call Refresh. Refresh compares the tree,
 * the list lines and each status part with what it last pushed, sends only what differs, and ends
 * with the view updating its command states. Files go through FileSaveOpen, called with 1 by
 * SaveTo and 0 by OpenFile. A successful save records the lint finding count and sets checked_,
 * after which every refresh marks the groups with errors; a new document or a successful open
 * clears both.
 */
#include "editor/main_controller.h"

#include "document/describe_variables.h"
#include "document/file_access.h"
#include "document/file_result.h"
#include "document/macro_file.h"
#include "document/store.h"
#include "editor/lint.h"
#include "editor/lint_results.h"
#include "platform/cp932.h"
#include "settings/settings.h"

namespace qv {

// model_ receives *this as its EditorUi, so the model's messages, questions and save requests come
// back through the private overrides below; view_ and store_ are held by reference and must
// outlive the controller.
MainController::MainController(MainView& view, SettingsStore& store, ModeFlag& mode)
    : view_(view), store_(store), model_(*this, mode) {}

// ---- EditorUi ----

void MainController::ShowMessage(MessageKind kind, const std::string& text) {
  view_.ShowMessage(kind, text);
}

Answer MainController::Ask(const std::string& question, bool withCancel) {
  return view_.Ask(question, withCancel);
}

void MainController::SetCaption(const std::string& text) {
  view_.SetCaption(text);
}

// The model's save request: a dialog is asked for when the document has no file name or its file
// no longer exists; cancelling the dialog or a failed save gives false.
bool MainController::SaveDocument(MacroDocument& doc) {
  std::string path = doc.currentFile;
  if (path.empty() || !FileExists(path)) {
    auto picked = view_.AskSavePath();
    if (!picked) return false;
    path = *picked;
  }
  return SaveTo(path);
}

// ---- document ----

void MainController::StartNewDocument() {
  // Clearing the saved count and checked_ leaves the status without a finding count and the tree
  // without error marks until the next save or check.
  savedFindings_.reset();
  checked_ = false;
  NewDocument(model_.doc());
  model_.AfterOpen();
  // Selecting group node 0 and then replaying the click puts the new document's first group into
  // the tree selection and the panel, as a user click would.
  model_.TreeSelectionChanged(EditorModel::GroupNode(0));
  model_.TreeClicked();
  Refresh();
}

bool MainController::SaveTo(const std::string& path) {
  // WriteBack first, so edits still pending in the panel are part of what is written.
  model_.WriteBack();
  FileResult r = FileSaveOpen(model_.doc(), 1, path);
  if (!r.ok()) {
    view_.ShowMessage(MessageKind::Error, r.message);
    return false;
  }
  // The settings remember the path only after the write succeeded.
  WriteLastFile(store_, path);
  // The finding count at save time; BuildStatus shows it until the document is modified again.
  savedFindings_ = LintDocument(model_.doc()).size();
  checked_ = true;
  return true;
}

bool MainController::OpenFile(const std::string& path) {
  model_.WriteBack();  // a refused file leaves the document, edits included, as it was
  FileResult r = FileSaveOpen(model_.doc(), 0, path);
  if (!r.ok()) {
    // Nothing was replaced: the views, the modified flag and undo stay as they were; only the
    // variable store is cleared, as by every Open.
    view_.ShowMessage(MessageKind::Error, r.message);
    model_.variables() = VariableBlock{};
    Refresh();
    return false;
  }
  savedFindings_.reset();
  checked_ = false;
  // The path is recorded only when the load left the document with a file name.
  if (!model_.doc().currentFile.empty()) WriteLastFile(store_, path);
  model_.AfterOpen();
  Refresh();
  return true;
}

void MainController::Open() {
  if (!model_.OfferSave(true)) return;  // an unsaved document is never replaced
  auto path = view_.AskOpenPath();
  if (!path) return;
  // A missing file gets the not-found message here instead of reaching FileSaveOpen.
  if (!FileExists(*path)) {
    view_.ShowMessage(MessageKind::Error, FileNotFoundMessage());
    return;
  }
  OpenFile(*path);
}

void MainController::Save(bool askName) {
  // Save as starts from an empty path, so the dialog always opens; plain Save asks only when the
  // file name is empty or the file is gone. Failures are reported inside SaveTo.
  std::string path = askName ? std::string() : model_.doc().currentFile;
  if (path.empty() || !FileExists(path)) {
    auto picked = view_.AskSavePath();
    if (!picked) return;
    path = *picked;
  }
  SaveTo(path);
}

bool MainController::QueryClose() {
  PullTopLine();
  // Only Yes continues; the question has no Cancel button. The model's QueryClose then handles the
  // modified document.
  if (view_.Ask(Sjis("ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？"), false) != Answer::Yes) return false;
  const bool close = model_.QueryClose();
  Refresh();
  return close;
}

// ---- the check ----

constexpr int kShownLines = 10;  // the event list shows ten lines

void MainController::Check() {
  // From now on every Refresh marks groups with errors.
  checked_ = true;
  // The dry run is cancelled before the findings are shown, because both fill the same results_
  // window.
  dryRun_.Cancel(view_);
  results_.Show(view_, CheckResults(model_.doc(), LintDocument(model_.doc())));
}

void MainController::ResultChosen(int row) {
  PullTopLine();
  const auto place = results_.PlaceOf(row);
  // Rows with no place, or whose group is outside the document's current groups, are ignored.
  if (!place || place->group < 0 || place->group >= model_.doc().groupCount()) return;
  const int node = EditorModel::GroupNode(place->group);
  // SelectNode runs only when another node is selected, so choosing a row of the shown group
  // leaves the tree selection alone.
  if (model_.selectedNode() != node) {
    model_.SetFocus(View::Tree);
    model_.SelectNode(node);
  }
  if (place->line >= 0 && place->line < model_.LineCount()) {
    model_.SetFocus(View::List);
    model_.SelectLines({place->line});
    // The chosen line is shown: it becomes the top line when it is outside the ten shown.
    if (place->line < model_.topLine() || place->line >= model_.topLine() + kShownLines)
      model_.SetTopLine(place->line);
  } else {
    model_.SetFocus(View::Tree);
  }
  Refresh();
}

// ---- the dry run ----

void MainController::DryRun() {
  const int g = model_.SelectedGroup();
  // Same condition that Enabled uses for Command::DryRun: edit mode and a selected group.
  if (!model_.editMode() || g < 0) return;
  dryRun_.Start(view_, results_, model_.doc(), g, model_.variables());
}

// One step of the running dry run, called from the view's timer.
void MainController::DryRunSlice() {
  dryRun_.Slice(view_, results_);
}

// ---- commands ----

bool MainController::AddEventEnabled() const {
  return model_.ListPopupState().add;
}

// The three menu states are computed once per call; each undo, cut, copy, paste and delete item
// reads its own source's state, so the edit menu and the two pop-ups can differ.
bool MainController::Enabled(Command c) const {
  const bool edit = model_.editMode();
  const MenuState edits = model_.EditMenuState();
  const MenuState tree = model_.TreePopupState();
  const MenuState list = model_.ListPopupState();
  switch (c) {
    case Command::Undo:
      return edits.undo;
    case Command::Cut:
      return edits.cut;
    case Command::Copy:
      return edits.copy;
    case Command::Paste:
      return edits.paste;
    case Command::Delete:
      return edits.del;
    case Command::TreeUndo:
      return tree.undo;
    case Command::TreeCut:
      return tree.cut;
    case Command::TreeCopy:
      return tree.copy;
    case Command::TreePaste:
      return tree.paste;
    case Command::TreeDelete:
      return tree.del;
    case Command::ListUndo:
      return list.undo;
    case Command::ListCut:
      return list.cut;
    case Command::ListCopy:
      return list.copy;
    case Command::ListPaste:
      return list.paste;
    case Command::ListDelete:
      return list.del;
    case Command::New:
    case Command::AddGroup:
    case Command::AddEventButton:
    case Command::MoveUp:
    case Command::MoveDown:
    case Command::Record:
      return edit;
    case Command::DryRun:
      return edit && model_.SelectedGroup() >= 0;
    case Command::ManualStop:
      return false;  // hidden; only its shortcut text matters
    default:
      return true;
  }
}

void MainController::Execute(Command c) {
  // Most commands fall through to the single Refresh at the end; Exit and AddEventButton return
  // early.
  PullTopLine();
  switch (c) {
    case Command::New:
      // Clears the saved count and the marks just as StartNewDocument does.
      model_.New();
      savedFindings_.reset();
      checked_ = false;
      break;
    case Command::Check:
      Check();
      break;
    case Command::DryRun:
      DryRun();
      break;
    case Command::Open:
      Open();
      break;
    case Command::Save:
      Save(false);
      break;
    case Command::SaveAs:
      Save(true);
      break;
    case Command::Hide:
      view_.HideWindow();
      break;
    case Command::Exit:
      // No Refresh after the close request: either the window closes or QueryClose already
      // refreshed.
      if (QueryClose()) view_.CloseWindow();
      return;
    case Command::Undo:
    case Command::TreeUndo:
    case Command::ListUndo:
      model_.Undo();
      break;
    case Command::Cut:
      model_.Cut(CommandSource::EditMenu);
      break;
    case Command::Copy:
      model_.Copy(CommandSource::EditMenu);
      break;
    case Command::Paste:
      model_.Paste(CommandSource::EditMenu);
      break;
    case Command::Delete:
      model_.Delete(CommandSource::EditMenu);
      break;
    case Command::TreeCut:
    case Command::TreeCopy:
    case Command::TreePaste:
    case Command::TreeDelete:
    case Command::ListCut:
    case Command::ListCopy:
    case Command::ListPaste:
    case Command::ListDelete: {
      // A pop-up item acts on its own view, whatever had the focus.
      const bool tree = c >= Command::TreeUndo && c <= Command::TreeDelete;
      model_.SetFocus(tree ? View::Tree : View::List);
      const Command base = tree ? Command::TreeCut : Command::ListCut;
      // The offset depends on Cut, Copy, Paste and Delete following each other in that order; for
      // example ListPaste minus ListCut gives 2. Undo commands never reach here, so a negative
      // offset cannot occur.
      switch (static_cast<int>(c) - static_cast<int>(base)) {
        case 0:
          model_.Cut(CommandSource::Popup);
          break;
        case 1:
          model_.Copy(CommandSource::Popup);
          break;
        case 2:
          model_.Paste(CommandSource::Popup);
          break;
        default:
          model_.Delete(CommandSource::Popup);
          break;
      }
      break;
    }
    case Command::AddGroup:
      model_.AddGroup();
      break;
    case Command::AddEventButton:
      // With no groups, nothing is added and only the ordinary refresh runs.
      if (model_.doc().groupCount() == 0) break;
      model_.AddEventButton();
      // Refreshing before the pop-up means the view is current while the menu is open; the return
      // skips a second refresh.
      Refresh();
      view_.PopupAddEventMenu();
      return;
    case Command::MoveUp:
      model_.MoveUp();
      break;
    case Command::MoveDown:
      model_.MoveDown();
      break;
    default:
      // Runs, recording, watch mode, the dialogs and the help are wired by the program's
      // next step; until then their items do nothing.
      break;
  }
  Refresh();
}

void MainController::ExecuteId(int id) {
  // A non-zero kind marks an add-event item; any other id is a command, and ids that map to
  // Command::None do nothing.
  if (int kind = KindOfId(id)) return AddEvent(kind);
  if (Command c = CommandOfId(id); c != Command::None) Execute(c);
}

void MainController::AddEvent(int kind) {
  PullTopLine();
  model_.AddEvent(kind);
  Refresh();
}

// ---- the views ----

void MainController::TreeSelect(int node) {
  PullTopLine();
  model_.SetFocus(View::Tree);
  model_.SelectNode(node);
  Refresh();
}

void MainController::TreeDoubleClick(int node) {
  PullTopLine();
  // Only group nodes toggle; the node is selected first when it is not already the selection.
  if (model_.NodeAt(node).kind != NodeKind::Group) return;
  if (node != model_.selectedNode()) model_.SelectNode(node);
  model_.ToggleGroup();
  Refresh();
}

void MainController::TreeDrop(int fromNode, int toNode) {
  PullTopLine();
  const TreeNode from = model_.NodeAt(fromNode), to = model_.NodeAt(toNode);
  // Both ends must be groups; the model moves groups by group index, not by tree node number.
  if (from.kind != NodeKind::Group || to.kind != NodeKind::Group) return;
  model_.DragGroup(from.index, to.index);
  Refresh();
}

void MainController::ListSelect(const LineSelection& lines) {
  PullTopLine();
  model_.SetFocus(View::List);
  model_.SelectLines(lines);
  Refresh();
}

// Only stores the scroll position; no refresh follows, so the list is not redrawn while scrolling.
void MainController::ListScrolled(int topLine) {
  model_.SetTopLine(topLine);
}

void MainController::PullTopLine() {
  // An empty list has no meaningful top line, and a view without a list returns nothing.
  if (model_.listContent() == ListContent::Empty) return;
  if (const std::optional<int> top = view_.ListTopLine()) model_.SetTopLine(*top);
}

bool MainController::ListDragMayStart(bool ctrlHeld) const {
  return !ctrlHeld && model_.editMode() && model_.listContent() == ListContent::Events &&
         model_.selectedLines().size() == 1;
}

bool MainController::TreeDragMayStart(int node, bool ctrlHeld) const {
  return !ctrlHeld && model_.editMode() && model_.NodeAt(node).kind == NodeKind::Group;
}

void MainController::ListDrop(int source, int target) {
  PullTopLine();
  // A drop below the last line becomes the last line's index; for example, with 8 lines the target
  // becomes 7.
  if (target < 0) target = model_.LineCount() - 1;
  model_.DragEvent(source, target);
  Refresh();
}

void MainController::Focus(View v) {
  PullTopLine();
  // The top line is pulled even when the focus does not change; only a real change refreshes.
  if (model_.focus() == v) return;
  model_.SetFocus(v);
  Refresh();
}

// ---- what the view shows ----

std::vector<ListLine> MainController::BuildListLines() const {
  std::vector<ListLine> lines;
  const MacroDocument& doc = model_.doc();
  if (model_.listContent() == ListContent::Events) {
    const std::vector<Event> events = ListedEvents(doc.edit);
    const std::vector<LineLayout> layouts = LayoutEventLines(events);
    lines.reserve(events.size());
    // One line per listed event; layouts are indexed in step with events.
    for (std::size_t i = 0; i < events.size(); ++i)
      lines.push_back({GetEvensText(events[i].kind), layouts[i]});
  } else if (model_.listContent() == ListContent::Variables) {
    // A variable list always has kVariableEntries lines for the current category; an empty list
    // content gives no lines.
    const int c = model_.listCategory();
    for (int i = 0; i < kVariableEntries; ++i)
      lines.push_back({VariableLineText(model_.variables(), c, i, VariableLineForm::FullList),
                       LayoutVariableLine(c, i)});
  }
  return lines;
}

std::array<std::string, kStatusParts> MainController::BuildStatus() const {
  std::array<std::string, kStatusParts> s;
  const MacroDocument& doc = model_.doc();
  // Status part 1: the modified text takes precedence, and the finding count appears only after a
  // save on an unmodified document.
  if (doc.modified)
    s[1] = Sjis("変更あり");
  else if (savedFindings_)
    s[1] = FindingCountText(*savedFindings_);
  const LineSelection& sel = model_.selectedLines();
  // With the focus on a non-empty list, parts 0 and 2 describe only a single selected line; any
  // other selection leaves them blank, and the group text is never shown here.
  if (model_.focus() == View::List && model_.listContent() != ListContent::Empty) {
    if (model_.listContent() == ListContent::Events && sel.size() == 1) {
      s[0] = StatusNumberText(sel.front());
      s[2] = EventListStatusText(doc.edit, sel, model_.panelTab()).value_or(std::string());
    } else if (model_.listContent() == ListContent::Variables && sel.size() == 1) {
      s[0] = StatusNumberText(sel.front());
    }
    return s;
  }
  const int g = model_.SelectedGroup();
  if (g >= 0) {
    s[0] = StatusNumberText(g);
    // The tab is passed only while the panel shows the group, otherwise -1; the last argument is
    // true outside edit mode.
    const int tab = model_.panelState() == PanelShows::Group ? model_.panelTab() : -1;
    s[2] = GroupStatusText(doc.groups[static_cast<std::size_t>(g)], tab, !model_.editMode());
  }
  return s;
}

void MainController::Refresh() {
  std::vector<TreeNodeText> nodes = BuildGroupTree(model_.doc());
  if (checked_) MarkGroupsWithErrors(nodes, LintDocument(model_.doc()));
  // The tree is rebuilt on every refresh but sent only on the first refresh or when a node's text,
  // image or depth differs; the selection is always pushed.
  bool same = treeShown_ && nodes.size() == treeNodes_.size();
  for (std::size_t i = 0; same && i < nodes.size(); ++i)
    same = nodes[i].text == treeNodes_[i].text && nodes[i].image == treeNodes_[i].image &&
           nodes[i].depth == treeNodes_[i].depth;
  if (!same) {
    treeNodes_ = std::move(nodes);
    treeShown_ = true;
    view_.ShowTree(treeNodes_);
  }
  view_.SelectTreeNode(model_.selectedNode());

  std::vector<ListLine> lines = BuildListLines();
  // The list uses ListLine's equality, which compares the text and every layout field.
  if (!listShown_ || lines != listLines_) {
    listLines_ = std::move(lines);
    listShown_ = true;
    view_.ShowList(listLines_);
  }
  view_.SelectListLines(model_.selectedLines(), model_.topLine());

  const auto status = BuildStatus();
  for (int i = 0; i < kStatusParts; ++i) {
    // Each status part is sent only on the first refresh or when its text changed.
    if (statusShown_ && status_[static_cast<std::size_t>(i)] == status[static_cast<std::size_t>(i)])
      continue;
    status_[static_cast<std::size_t>(i)] = status[static_cast<std::size_t>(i)];
    view_.SetStatus(i, status_[static_cast<std::size_t>(i)]);
  }
  statusShown_ = true;
  view_.ShowPanel();
  view_.UpdateCommandStates();
}

}  // namespace qv
