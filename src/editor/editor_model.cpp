/*
 * Implements the windowless editor: tree node numbers are mapped to groups and categories,
 * selection handlers load a group into the document's edit buffer and decide what the edit panel
 * shows, and the generic commands dispatch on the focused view to group or event operations gated
 * by the same rules the pop-up menus use. Most edits follow one order: store the edit buffer back
 * into the event store, record the single-level undo snapshot, change the document, reopen the
 * affected group, then mark the document modified. The edit buffer counts as empty while its count
 * equals kNoGroupLoaded, and every list and menu rule checks this before touching it.
 */
#include "editor/editor_model.h"

#include <algorithm>

#include "document/event_kind.h"
#include "document/store.h"
#include "platform/cp932.h"

namespace qv {

// editMode_ refers to the model's own flag here and to the caller's flag in the second
// constructor, so SetEditMode changes whichever flag was given.
EditorModel::EditorModel(EditorUi& ui) : ui_(ui), editMode_(ownMode_) {}
EditorModel::EditorModel(EditorUi& ui, ModeFlag& mode) : ui_(ui), editMode_(mode) {}

void EditorModel::SetEditMode(bool on) {
  // Leaving edit mode hides a group or event panel at once, since ShowGroupPanel and
  // ShowEventPanel would refuse to show them anyway.
  editMode_.SetEditMode(on);
  // Outside edit mode the panel shows nothing but a variable.
  if (!on && panelState_ != PanelShows::Variable) HidePanel();
}

// With 3 groups: node 0 is the project root, nodes 1..3 are group indexes 0..2, node 4 is the
// variables root and node 6 is category 6-3-2 = 1; a node past the categories or below 0 gives a
// None node with index -1.
TreeNode EditorModel::NodeAt(int node) const {
  const int n = doc_.groupCount();
  if (node == 0) return {NodeKind::ProjectRoot, -1};
  if (node >= 1 && node <= n) return {NodeKind::Group, node - 1};
  if (node == n + 1) return {NodeKind::VariablesRoot, -1};
  if (node >= n + 2 && node < n + 2 + kVariableCategories)
    return {NodeKind::Category, node - n - 2};
  return {};
}

int EditorModel::SelectedGroup() const {
  TreeNode n = NodeAt(selectedNode_);
  return n.kind == NodeKind::Group ? n.index : -1;
}

int EditorModel::LineCount() const {
  switch (listContent_) {
    case ListContent::Events:
      // Without a loaded buffer the event list reports no lines, so selections, clamps and panel
      // checks all treat it as empty.
      return BufferLoaded() ? doc_.edit.count : 0;
    case ListContent::Variables:
      return kVariableEntries;
    default:
      return 0;
  }
}

void EditorModel::SetTopLine(int line) {
  // The upper bound never drops below 0, so an empty list keeps the top at 0; with 5 lines, 9
  // becomes 4.
  topLine_ = std::clamp(line, 0, std::max(0, LineCount() - 1));
}

// ---- internal view steps ----

void EditorModel::StoreBack() {
  // Only a loaded buffer that belongs to a group is written, so calling this on an empty buffer
  // does nothing.
  if (BufferLoaded() && doc_.editedGroup >= 0) StoreGroup(doc_, doc_.editedGroup);
}

void EditorModel::WriteBack() {
  StoreBack();
}

void EditorModel::MarkBufferEmpty() {
  EditSlots(doc_.edit, SlotEdit::ClearAll);
  // The sentinel count makes BufferLoaded false until a group is opened again.
  doc_.edit.count = kNoGroupLoaded;
  doc_.editedGroup = -1;
}

void EditorModel::ClearList() {
  listContent_ = ListContent::Empty;
  listCategory_ = -1;
  selectedLines_.clear();
  topLine_ = 0;
}

// Opening a group always starts the list at its top with nothing selected, so any later selection
// must be set after this call.
void EditorModel::OpenGroup(int g) {
  GoEvents(doc_, g);
  listContent_ = ListContent::Events;
  listCategory_ = -1;
  selectedLines_.clear();
  topLine_ = 0;
}

void EditorModel::HidePanel() {
  panelState_ = PanelShows::Nothing;
  panelItem_ = {};
}

void EditorModel::ShowGroupPanel(int g) {
  if (!editMode_) return HidePanel();
  // The tab resets only when the panel switches from another kind, so moving between groups keeps
  // the chosen tab.
  if (panelState_ != PanelShows::Group) panelTab_ = 0;
  panelState_ = PanelShows::Group;
  panelItem_ = PanelItem::One(GroupNode(g));
}

void EditorModel::ShowEventPanel(int line) {
  if (!editMode_) return HidePanel();
  // The group list of a GroupCall has one item per group ("なし" alone when there are none):
  // a stored index beyond it shows the first item and is stored so.
  if (line < 0 || line >= LineCount()) return HidePanel();
  Event& e = doc_.edit.slots[static_cast<std::size_t>(line)];
  if (e.kind == static_cast<int>(EventKind::GroupCall) &&
      (e.params[0].option2 < 0 || e.params[0].option2 >= std::max(1, doc_.groupCount())))
    e.params[0].option2 = 0;
  // Re-showing the same line keeps its tab; any other line starts on the first tab.
  if (panelState_ != PanelShows::Event || panelIndex() != line) panelTab_ = 0;
  panelState_ = PanelShows::Event;
  panelItem_ = PanelItem::One(line);
}

void EditorModel::RebuildTree() {
  // Used after the group count shrinks: with 2 groups there are 8 nodes, so a selection of 8
  // becomes 7, the last category.
  if (selectedNode_ >= NodeCount()) selectedNode_ = NodeCount() - 1;
}

// Only the first selected line survives, pulled onto the last line: a selection {7, 9} in a list
// now 5 lines long becomes {4}, and an empty list leaves nothing selected.
void EditorModel::KeepListSelection() {
  const int n = LineCount();
  int line = selectedLines_.empty() ? -1 : selectedLines_.front();
  selectedLines_.clear();
  if (line >= 0 && n > 0) selectedLines_.push_back(std::min(line, n - 1));
  if (topLine_ > n - 1) topLine_ = std::max(0, n - 1);
}

void EditorModel::SelectAfterEventEdit(int line) {
  topLine_ = TopLineFollowing(topLine_, line);
  selectedLines_ = {line};
  ShowEventPanel(line);
  MarkDirty();
}

// ---- selection ----

void EditorModel::TreeSelectionChanged(int node) {
  if (node < 0 || node >= NodeCount()) return;
  // Reselecting the node whose group panel is already showing only records the selection and keeps
  // the buffer, list and panel as they are.
  if (panelState_ == PanelShows::Group && panelIndex() == node) {
    selectedNode_ = node;
    return;
  }
  selectedNode_ = node;
  GoEvents(doc_, -1);  // store the buffer back and mark it empty
  TreeNode n = NodeAt(node);
  switch (n.kind) {
    case NodeKind::Group:
      OpenGroup(n.index);
      ShowGroupPanel(n.index);
      break;
    case NodeKind::Category:
      ClearList();
      listContent_ = ListContent::Variables;
      listCategory_ = n.index;
      HidePanel();
      break;
    default:
      ClearList();
      HidePanel();
      break;
  }
}

void EditorModel::TreeClicked() {
  const int g = SelectedGroup();
  // Only group nodes react to a click; other nodes were handled by the selection change.
  if (g < 0) return;
  // When the selected group is already open with its panel showing, the click must not reopen it,
  // because OpenGroup would clear the line selection and scroll.
  if (panelState_ == PanelShows::Group && panelIndex() == selectedNode_ && doc_.editedGroup == g &&
      EventsOpen())
    return;
  OpenGroup(g);
  ShowGroupPanel(g);
}

void EditorModel::SelectNode(int node) {
  // A click on the selected node skips the selection change and runs only the click, which reopens
  // the group when its list is not open.
  if (node != selectedNode_) TreeSelectionChanged(node);
  TreeClicked();
}

void EditorModel::SelectLines(LineSelection lines) {
  if (listContent_ == ListContent::Empty) return;
  const int n = LineCount();
  // The lines are sorted, made unique and cut to the list: {5, 2, 2, -1} in a 4-line list becomes
  // {2}.
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::erase_if(lines, [n](int l) { return l < 0 || l >= n; });
  selectedLines_ = std::move(lines);
  if (selectedLines_.empty()) return HidePanel();
  // A variable panel needs exactly one line; several variables hide the panel even in watch mode.
  if (listContent_ == ListContent::Variables) {
    if (selectedLines_.size() > 1) return HidePanel();
    panelState_ = PanelShows::Variable;
    panelItem_ = PanelItem::One(selectedLines_.front());
    return;
  }
  if (selectedLines_.size() > 1) {
    // Several events open a shared panel only in edit mode, always on its first tab.
    if (!editMode_) return HidePanel();
    panelState_ = PanelShows::Event;
    panelItem_ = PanelItem::Several();
    panelTab_ = 0;
    return;
  }
  int line = selectedLines_.front();
  // A click on the line already shown keeps the panel and its tab untouched.
  if (panelState_ == PanelShows::Event && panelIndex() == line) return;
  ShowEventPanel(line);
}

// ---- menus ----

MenuState EditorModel::TreePopupState() const {
  MenuState m;
  // Outside edit mode every item is off, undo included.
  if (!editMode_) return m;
  const bool group = SelectedGroup() >= 0;
  m.cut = m.copy = m.del = group;
  m.paste =
      groupClipboard_.filled && (group || NodeAt(selectedNode_).kind == NodeKind::ProjectRoot);
  m.undo = undo_.available;
  return m;
}

MenuState EditorModel::ListPopupState() const {
  MenuState m;
  if (!editMode_) return m;
  m.undo = undo_.available;
  // Undo is offered even when no group's events are listed; adding, cutting and the rest need an
  // open group.
  if (SelectedGroup() < 0 || !EventsOpen()) return m;
  m.add = true;
  m.cut = m.copy = m.del = !selectedLines_.empty();
  m.paste = eventClipboard_.filled;
  return m;
}

MenuState EditorModel::EditMenuState() const {
  return focus_ == View::Tree ? TreePopupState() : ListPopupState();
}

// ---- commands on the focused view ----

void EditorModel::Cut(CommandSource source) {
  // Only pop-up commands record undo here; Cut records once before copying and then deletes with
  // false so the deletion does not record a second snapshot.
  const bool record = source == CommandSource::Popup;
  if (focus_ == View::Tree) {
    if (!TreePopupState().cut) return;
    if (record) RecordUndo();
    CopyGroup();
    DeleteGroup(false);
  } else {
    if (!ListPopupState().cut) return;
    if (record) RecordUndo();
    CopyEvents();
    DeleteEvents(false);
  }
}

// Copying takes its source only to match the other commands; it records no undo.
void EditorModel::Copy(CommandSource) {
  if (focus_ == View::Tree) {
    if (TreePopupState().copy) CopyGroup();
  } else {
    if (ListPopupState().copy) CopyEvents();
  }
}

void EditorModel::Paste(CommandSource source) {
  const bool record = source == CommandSource::Popup;
  if (focus_ == View::Tree) {
    if (TreePopupState().paste) PasteGroup(record);
  } else {
    if (ListPopupState().paste) PasteEvents(record);
  }
}

void EditorModel::Delete(CommandSource source) {
  const bool record = source == CommandSource::Popup;
  if (focus_ == View::Tree) {
    if (TreePopupState().del) DeleteGroup(record);
  } else {
    if (ListPopupState().del) DeleteEvents(record);
  }
}

void EditorModel::MoveUp() {
  if (!editMode_) return;
  if (focus_ == View::Tree)
    MoveGroupBy(-1);
  else
    MoveEventUpCmd();
}

void EditorModel::MoveDown() {
  if (!editMode_) return;
  if (focus_ == View::Tree)
    MoveGroupBy(+1);
  else
    MoveEventDownCmd();
}

void EditorModel::Drag(int from, int to) {
  // No edit-mode check here: DragGroup and DragEvent each refuse outside edit mode.
  if (focus_ == View::Tree)
    DragGroup(from, to);
  else
    DragEvent(from, to);
}

// ---- groups ----

void EditorModel::AddGroup() {
  if (!editMode_ || doc_.groupCount() >= kMaxGroups) return;
  RecordUndo();
  const int selected = SelectedGroup();
  // The new group goes right after the selected group; without a selected group NewGroup is given
  // -1, and a negative result means nothing was added.
  const int g = NewGroup(doc_, selected >= 0 ? selected + 1 : -1);
  if (g < 0) return;
  selectedNode_ = GroupNode(g);
  OpenGroup(g);
  ShowGroupPanel(g);
  MarkDirty();
}

void EditorModel::CopyGroup() {
  const int g = SelectedGroup();
  if (g < 0) return;
  // The open buffer is stored first so the clipboard copy includes edits not yet written back.
  StoreBack();
  CopyGroupToClipboard(doc_, g, groupClipboard_);
}

void EditorModel::DeleteGroup(bool record) {
  const int g = SelectedGroup();
  if (g < 0) return;
  if (record) RecordUndo();
  // When the deleted group is the open one its buffer is not stored, since the rows are removed
  // next.
  if (doc_.editedGroup != g) StoreBack();
  DeleteGroupRows(doc_, g);
  MarkBufferEmpty();
  // The tree selects the next group, else the previous one, else the project root.
  const int n = doc_.groupCount();
  // With 3 groups, deleting index 0 leaves n = 2 and selects the group now at 0; deleting index 2
  // selects index 1; deleting the only group gives -1 and selects the project root.
  const int next = g < n ? g : g - 1;
  if (next >= 0) {
    selectedNode_ = GroupNode(next);
    OpenGroup(next);
    ShowGroupPanel(next);
  } else {
    selectedNode_ = 0;
    HidePanel();
    ClearList();
  }
  MarkDirty();
}

void EditorModel::PasteGroup(bool record) {
  if (doc_.groupCount() >= kMaxGroups) return;
  if (record) RecordUndo();
  StoreBack();
  const int selected = SelectedGroup();
  // The clipboard group is pasted at the selected group's index, or at 0 from the project root;
  // the returned index is the group to open.
  const int g = PasteGroupFromClipboard(doc_, selected >= 0 ? selected : 0, groupClipboard_);
  if (g < 0) return;
  MarkBufferEmpty();
  selectedNode_ = GroupNode(g);
  OpenGroup(g);
  ShowGroupPanel(g);
  MarkDirty();
}

void EditorModel::MoveGroupBy(int delta) {
  const int g = SelectedGroup();
  const int to = g + delta;
  // The first group cannot move up and the last cannot move down: g = 0 with delta -1 gives to =
  // -1 and nothing happens.
  if (g < 0 || to < 0 || to >= doc_.groupCount()) return;
  // The buffer is stored before the move so its edits travel with the group; the buffer is then
  // emptied and the group reopened at its new index.
  StoreBack();
  RecordUndo();
  MoveGroup(doc_, g, to);
  selectedNode_ = GroupNode(to);
  MarkBufferEmpty();
  OpenGroup(to);
  ShowGroupPanel(to);
  MarkDirty();
}

void EditorModel::DragGroup(int from, int to) {
  const int n = doc_.groupCount();
  if (!editMode_ || from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  RecordUndo();
  MoveGroup(doc_, from, to);
  selectedNode_ = GroupNode(to);
  // The buffer follows its group; when the dragged group was not the open one, open it now.
  if (doc_.editedGroup != to || !EventsOpen()) {
    OpenGroup(to);
    ShowGroupPanel(to);
  } else if (panelState_ == PanelShows::Group) {
    panelItem_ = PanelItem::One(GroupNode(to));
  }
  MarkDirty();
}

void EditorModel::ToggleGroup() {
  const int g = SelectedGroup();
  if (!editMode_ || g < 0) return;
  Group& group = doc_.groups[static_cast<std::size_t>(g)];
  // Any value other than 1 becomes 1, and the new value is copied into runEnabled so both agree.
  group.enabled = group.enabled == 1 ? 0 : 1;
  doc_.runEnabled[static_cast<std::size_t>(g)] = group.enabled;
  MarkDirty();
}

// ---- events ----

void EditorModel::AddEventButton() {
  if (doc_.groupCount() == 0) return;
  // Without a selected group the last group is selected and opened, so an event can be added to
  // it.
  if (SelectedGroup() < 0) SelectNode(GroupNode(doc_.groupCount() - 1));
}

void EditorModel::AddEvent(int kind) {
  if (!editMode_ || SelectedGroup() < 0 || !EventsOpen() || doc_.edit.count >= kMaxEvents) return;
  RecordUndo();
  if (!IsValidEventKind(kind)) {
    ui_.SetCaption("Events Add Error!!");
    return;
  }
  // The new event goes relative to the current selection, with the default wait converted to a
  // 16-bit value.
  AddResult r =
      AddEventToList(doc_.edit, selectedLines_, kind, static_cast<std::int16_t>(defaultWait_));
  switch (r.outcome) {
    case AddOutcome::LoopTooDeep:
      ui_.ShowMessage(MessageKind::Information, Sjis("ﾙｰﾌﾟは3重までです"));
      return;
    case AddOutcome::BranchTooDeep:
      ui_.ShowMessage(MessageKind::Information, Sjis("条件分岐は3重までです"));
      return;
    case AddOutcome::Refused:
      return;
    case AddOutcome::Added:
      break;
  }
  selectedLines_ = {r.line};
  if (r.line - topLine_ >= 10) ++topLine_;
  ShowEventPanel(r.line);
  MarkDirty();
}

void EditorModel::CopyEvents() {
  if (EventsOpen()) CopyEventLines(doc_.edit, selectedLines_, eventClipboard_);
}

void EditorModel::DeleteEvents(bool record) {
  if (!EventsOpen() || selectedLines_.empty()) return;
  if (record) RecordUndo();
  DeleteEventLines(doc_.edit, selectedLines_);
  KeepListSelection();
  if (selectedLines_.size() == 1)
    ShowEventPanel(selectedLines_.front());
  else
    HidePanel();
  MarkDirty();
}

void EditorModel::PasteEvents(bool record) {
  if (!EventsOpen()) return;
  if (record) RecordUndo();
  // A refused paste returns before the selection and dirty flag are touched.
  if (!PasteEventLines(doc_.edit, selectedLines_, eventClipboard_)) return;
  KeepListSelection();
  if (selectedLines_.size() == 1) ShowEventPanel(selectedLines_.front());
  MarkDirty();
}

void EditorModel::MoveEventUpCmd() {
  if (!EventsOpen() || selectedLines_.size() != 1) return;
  const int line = selectedLines_.front();
  // Only a Move answer moves the line; MoveEventUp returns where it landed, which becomes the new
  // selection.
  if (CheckMoveEventUp(doc_.edit, line) != MoveCheck::Move) return;
  RecordUndo();
  SelectAfterEventEdit(MoveEventUp(doc_.edit, line));
}

void EditorModel::MoveEventDownCmd() {
  if (!EventsOpen() || selectedLines_.size() != 1) return;
  const int line = selectedLines_.front();
  MoveCheck check = CheckMoveEventDown(doc_.edit, line);
  // A refused move records nothing; StayPut still records the undo snapshot but leaves the list
  // and selection as they are.
  if (check == MoveCheck::Refused) return;
  RecordUndo();
  if (check == MoveCheck::StayPut) return;
  SelectAfterEventEdit(MoveEventDown(doc_.edit, line));
}

void EditorModel::DragEvent(int source, int target) {
  if (!editMode_ || !EventsOpen()) return;
  const int n = doc_.edit.count;
  if (source < 0 || source >= n) return;
  // Selecting first mirrors the mouse press, so the panel follows the dragged line even when the
  // drop is refused.
  SelectLines({source});  // the press selects the dragged line
  // A drop outside the list lands on the last line: with 6 lines a target of 10 becomes 5.
  if (target < 0 || target >= n) target = n - 1;
  if (!CanDragEvent(doc_.edit, source, target)) return;
  RecordUndo();
  const int land = qv::DragEvent(doc_.edit, source, target);
  selectedLines_ = {land};
  ShowEventPanel(land);
  MarkDirty();
}

// ---- undo ----

UndoContext EditorModel::TakeContext() const {
  UndoContext ctx;
  ctx.focus = focus_;
  ctx.panelState = panelState_;
  ctx.panelItem = panelItem_;
  const bool group = SelectedGroup() >= 0;
  ctx.treeIndex = group ? selectedNode_ : kNoViewIndex;
  ctx.line = selectedLines_.size() == 1 ? selectedLines_.front() : kNoViewIndex;
  // The saved panel is cleared when the focused view has no single item: a focused tree with the
  // project root selected, or a list with zero or several lines selected.
  if ((focus_ == View::Tree && !group) || (focus_ == View::List && selectedLines_.size() != 1)) {
    ctx.panelState = PanelShows::Nothing;
    ctx.panelItem = {};
  }
  return ctx;
}

void EditorModel::RecordUndo() {
  // The buffer is stored before the snapshot so unsaved buffer edits are part of what Undo brings
  // back.
  if (SelectedGroup() >= 0) StoreBack();
  undo_.Record(doc_, TakeContext());
}

void EditorModel::Undo() {
  if (!editMode_ || !undo_.available) return;
  const UndoContext now = TakeContext();
  if (SelectedGroup() >= 0) StoreBack();
  undo_.Exchange(doc_);
  // After the exchange the buffer no longer matches the document, so it is emptied and the tree
  // selection clamped to the new node count.
  MarkBufferEmpty();
  RebuildTree();
  const UndoContext& saved = undo_.context;
  panelState_ = saved.panelState;
  panelItem_ = saved.panelItem;
  const TreeNode node = NodeAt(saved.treeIndex);
  if ((saved.panelState == PanelShows::Nothing && saved.panelItem.none()) ||
      node.kind != NodeKind::Group) {
    ClearList();
  } else {
    selectedNode_ = saved.treeIndex;
    OpenGroup(node.index);
    // The saved line is reselected only when it still exists in the reopened group.
    if (doc_.edit.count > 0 && saved.line < doc_.edit.count) selectedLines_ = {saved.line};
  }
  if (selectedLines_.size() == 1 && panelState_ == PanelShows::Event)
    ShowEventPanel(selectedLines_.front());
  else if (SelectedGroup() >= 0 && panelState_ == PanelShows::Group)
    ShowGroupPanel(SelectedGroup());
  else
    HidePanel();
  // The context taken before the exchange is stored last, so the snapshot now describes the view
  // of the document it holds.
  undo_.context = now;
}

// ---- document ----

void EditorModel::MakeNewDocument() {
  NewDocument(doc_);
  variables_ = VariableBlock{};
  HidePanel();
  selectedNode_ = GroupNode(0);
  OpenGroup(0);
  // The fresh document starts unmodified, so a following New asks only whether to reset it.
  doc_.modified = false;
}

void EditorModel::New() {
  if (!editMode_) return;
  bool make = false;
  if (doc_.modified) {
    switch (ui_.Ask(Sjis("ﾃﾞｰﾀが変更されています。保存しますか？"), true)) {
      case Answer::Yes:
        StoreBack();
        // A save that fails or whose dialog is cancelled keeps the document: nothing unsaved
        // is thrown away after the person asked to keep it.
        make = ui_.SaveDocument(doc_);
        break;
      case Answer::No:
        make = true;
        break;
      case Answer::Cancel:
        break;
    }
  } else {
    make = ui_.Ask(Sjis("ﾃﾞｰﾀを初期化しますか？"), false) == Answer::Yes;
  }
  if (make) MakeNewDocument();
  // The undo snapshot is recorded whatever the answer, including Cancel.
  RecordUndo();
}

bool EditorModel::OfferSave(bool keep_open_when_unsaved) {
  if (!doc_.modified) return true;
  switch (ui_.Ask(Sjis("ﾃﾞｰﾀが変更されています。保存しますか？"), true)) {
    case Answer::Cancel:
      return false;
    case Answer::No:
      return true;
    case Answer::Yes:
      break;
  }
  StoreBack();
  // A failed or cancelled save returns false when keep_open_when_unsaved is set; otherwise it
  // returns true anyway, as after No.
  return ui_.SaveDocument(doc_) || !keep_open_when_unsaved;
}

bool EditorModel::QueryClose() {
  // A failed save here keeps the program open.
  return OfferSave(true);
}

void EditorModel::AfterOpen() {
  MarkBufferEmpty();
  variables_ = VariableBlock{};
  doc_.modified = false;
  // Undo stays off until RecordUndo takes a snapshot of the opened document.
  undo_.available = false;
  RebuildTree();
  ClearList();
  HidePanel();
}

}  // namespace qv
