// Editor operations written as text ("group 2; lines 1 3; copy; group 1; paste"), applied
// to an editor model in order as a user would click them. The script is parsed as a whole
// first, so a malformed one changes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_model.h"
#include "editor/panel_ops.h"

namespace qv {

enum class EditOpKind {
  Group,
  Root,
  Variables,
  Focus,
  Lines,
  Add,
  Copy,
  Cut,
  Paste,
  Delete,
  EditCopy,
  EditCut,
  EditPaste,
  EditDelete,
  Up,
  Down,
  Drag,
  AddGroup,
  Toggle,
  Undo,
  New,
  Panel,  // a panel operation (panel_ops.h)
};

struct EditOp {
  EditOpKind kind;
  std::vector<int> numbers;  // as written: group and line numbers are 1-based
  std::string text;          // the operation as written, for messages
  PanelOpKind panelOp = PanelOpKind::Tab;
  std::vector<std::string> words;  // a panel operation's words after its name
};

// Parses the whole script; on a malformed operation returns a message naming it.
std::string ParseEditScript(std::string_view script, std::vector<EditOp>& ops);

// Applies one operation; returns a message when it names something that does not exist
// (a group number beyond the tree, a line beyond the list), and then changes nothing.
// Panel operations need a session (refused without one).
std::string ApplyEditOp(EditorModel& model, const EditOp& op, PanelController* panel = nullptr);

}  // namespace qv
