// The editor without a window: the document with its edit buffer and open group, the
// selection in the group tree and the event list, the focused view, what the edit panel
// shows, the clipboards, the single-level undo and the edit-mode flag. The main window turns
// clicks and keys into calls on this model and redraws from it.
//
// Tree nodes are numbered in tree order: 0 the project root, 1..N the groups, N+1 the
// variables root, N+2..N+5 the four variable categories.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/describe.h"
#include "document/model.h"
#include "editor/event_list.h"
#include "editor/group_table.h"
#include "editor/undo.h"
#include "watcher/modes.h"

namespace qv {

enum class MessageKind { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

// What the model needs from whoever shows it: message boxes, questions, the caption and
// saving. Texts are code-page-932 bytes.
class EditorUi {
 public:
  virtual ~EditorUi() = default;
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  virtual Answer Ask(const std::string& question, bool with_cancel) = 0;
  virtual void SetCaption(const std::string& text) = 0;
  // Saves the document to its current file or under a name the user picks; false when the
  // user cancelled or the save failed.
  virtual bool SaveDocument(MacroDocument& doc) = 0;
};

enum class NodeKind { None, ProjectRoot, Group, VariablesRoot, Category };
struct TreeNode {
  NodeKind kind = NodeKind::None;
  int index = -1;  // group index or category 0..3
};

enum class ListContent { Empty, Events, Variables };

// Which source an edit command comes from: the pop-up menu of a view records undo, the
// Edit menu does not.
enum class CommandSource { Popup, EditMenu };

struct MenuState {
  bool add = false, cut = false, copy = false, paste = false, del = false, undo = false;
};

class EditorModel {
 public:
  explicit EditorModel(EditorUi& ui);
  // With the program's shared mode flag (the main window's), so editor and watcher agree.
  EditorModel(EditorUi& ui, ModeFlag& mode);

  // ---- state ----
  MacroDocument& doc() { return doc_; }
  const MacroDocument& doc() const { return doc_; }
  VariableBlock& variables() { return variables_; }
  const VariableBlock& variables() const { return variables_; }
  const EventClipboard& eventClipboard() const { return eventClipboard_; }
  const GroupClipboard& groupClipboard() const { return groupClipboard_; }
  bool editMode() const { return editMode_.editMode(); }
  // The edit panel takes input: in edit mode, and for the variable panel in watch mode too
  // (the variables are the store the running groups use, not the document).
  bool PanelEditable() const { return editMode() || panelState_ == PanelShows::Variable; }
  void SetEditMode(bool on);
  int defaultWait() const { return defaultWait_; }
  void SetDefaultWait(int tenths) { defaultWait_ = tenths; }

  int NodeCount() const { return doc_.groupCount() + 6; }
  TreeNode NodeAt(int node) const;
  static int GroupNode(int g) { return g + 1; }
  int VariablesRootNode() const { return doc_.groupCount() + 1; }
  int CategoryNode(int c) const { return doc_.groupCount() + 2 + c; }
  int selectedNode() const { return selectedNode_; }
  int SelectedGroup() const;  // -1 unless a group node is selected
  int openGroup() const { return doc_.editedGroup; }

  ListContent listContent() const { return listContent_; }
  int listCategory() const { return listCategory_; }
  int LineCount() const;
  const LineSelection& selectedLines() const { return selectedLines_; }
  int topLine() const { return topLine_; }
  // The list scrolled: the add and move rules read the line the view shows at its top.
  void SetTopLine(int line);

  View focus() const { return focus_; }
  void SetFocus(View v) { focus_ = v; }
  // What the edit panel shows, and which: the index of the one item (tree node for a group,
  // list line otherwise), or several selected events.
  PanelShows panelState() const { return panelState_; }
  const PanelItem& panelItem() const { return panelItem_; }
  std::optional<int> panelIndex() const { return panelItem_.index(); }
  bool PanelShowsSeveral() const { return panelItem_.several(); }
  bool modified() const { return doc_.modified; }
  bool UndoAvailable() const { return undo_.available; }

  // ---- selection ----
  void SelectNode(int node);            // a click on a tree node: selection change, then the click
  void TreeSelectionChanged(int node);  // TB1Change
  void TreeClicked();                   // TB1Click
  void SelectLines(LineSelection lines);  // LB2Click
  void ShowTab(int tab) { panelTab_ = tab; }
  int panelTab() const { return panelTab_; }

  // ---- menus ----
  MenuState TreePopupState() const;  // LB2PopPopup
  MenuState ListPopupState() const;  // InputMenu1Popup
  MenuState EditMenuState() const;   // Edit1Click: the rules of the focused view

  // ---- commands on the focused view ----
  void Cut(CommandSource source);
  void Copy(CommandSource source);
  void Paste(CommandSource source);
  void Delete(CommandSource source);
  void MoveUp();                // NodeUpsClick
  void MoveDown();              // NodeDownsClick
  void Drag(int from, int to);  // a group onto a group (tree focused) or a line onto a line

  // ---- groups ----
  void AddGroup();     // SelEvensClick
  void ToggleGroup();  // TB1DblClick on the selected group
  void DragGroup(int from_group, int to_group);

  // ---- events ----
  void AddEventButton();    // AddEvsBot1Click: makes sure a group is open
  void AddEvent(int kind);  // MMM1Click with the item's Tag
  void DragEvent(int source, int target);

  // ---- undo ----
  void RecordUndo();  // Undoing mode 0
  void Undo();        // Undoing mode 1

  // ---- document ----
  void New();         // SNewClick with its questions; ends by recording undo
  void AfterOpen();   // the document was just replaced by an opened file
  bool QueryClose();  // before the program closes: false keeps it open
  // Asks "save changes?" for a modified document and saves on Yes. False on Cancel.
  bool OfferSave(bool keep_open_when_unsaved);
  void MarkDirty() { doc_.modified = true; }
  void WriteBack();  // stores the edit buffer into the event store (before saving)

 private:
  friend class PanelWriter;

  bool BufferLoaded() const { return doc_.edit.count != kNoGroupLoaded; }
  bool EventsOpen() const { return listContent_ == ListContent::Events && BufferLoaded(); }
  void StoreBack();
  void MarkBufferEmpty();
  void OpenGroup(int g);       // GoEvents on group g and list its events
  void ShowGroupPanel(int g);  // the panel shows group g (edit mode only)
  void ShowEventPanel(int line);
  void HidePanel();
  void ClearList();
  void RebuildTree();        // TB1ReSet: keep the absolute index, clamped
  void KeepListSelection();  // TB2ReSet(1)
  void SelectAfterEventEdit(int line);

  void CopyGroup();
  void DeleteGroup(bool record);
  void PasteGroup(bool record);
  void MoveGroupBy(int delta);
  void CopyEvents();
  void DeleteEvents(bool record);
  void PasteEvents(bool record);
  void MoveEventUpCmd();
  void MoveEventDownCmd();
  void MakeNewDocument();

  UndoContext TakeContext() const;

  EditorUi& ui_;
  MacroDocument doc_;
  VariableBlock variables_;
  ModeFlag ownMode_;    // used when no shared flag is given
  ModeFlag& editMode_;  // the one edit-mode flag
  int defaultWait_ = 10;

  int selectedNode_ = -1;
  ListContent listContent_ = ListContent::Empty;
  int listCategory_ = -1;
  LineSelection selectedLines_;
  int topLine_ = 0;
  View focus_ = View::Tree;
  PanelShows panelState_ = PanelShows::Nothing;
  PanelItem panelItem_;
  int panelTab_ = 0;

  EventClipboard eventClipboard_;
  GroupClipboard groupClipboard_;
  UndoSnapshot undo_;
};

}  // namespace qv
