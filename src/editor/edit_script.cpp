/*
 * Parses a ';'-separated edit script into EditOps and applies them one at a time to the editor
 * model. Each piece is matched against a table of editor operations by its first word; unknown
 * words go to the panel operations, whose words are checked by ParsePanelOp. Parsing checks only
 * the shape of the numbers, and line or group counts are checked against the model when the
 * operation is applied, because earlier operations change them. Numbers in the script are 1-based
 * and become 0-based only in ApplyEditOp.
 */
#include "editor/edit_script.h"

#include <charconv>
#include <sstream>

#include "document/event_kind.h"

namespace qv {
namespace {

// The allowed count of numeric arguments for one operation name.
struct OpShape {
  const char* name;
  EditOpKind kind;
  int minNumbers, maxNumbers;  // -1: any count
};

// Searched by exact first word; a name not listed here is tried as a panel operation.
constexpr OpShape kOps[] = {
    {"group", EditOpKind::Group, 1, 1},
    {"root", EditOpKind::Root, 0, 0},
    {"variables", EditOpKind::Variables, 0, 0},
    {"focus", EditOpKind::Focus, 0, 0},  // takes "tree" or "list", checked apart
    {"lines", EditOpKind::Lines, 0, -1},
    {"add", EditOpKind::Add, 0, 0},  // takes a kind code or name, checked apart
    {"copy", EditOpKind::Copy, 0, 0},
    {"cut", EditOpKind::Cut, 0, 0},
    {"paste", EditOpKind::Paste, 0, 0},
    {"delete", EditOpKind::Delete, 0, 0},
    {"edit-copy", EditOpKind::EditCopy, 0, 0},
    {"edit-cut", EditOpKind::EditCut, 0, 0},
    {"edit-paste", EditOpKind::EditPaste, 0, 0},
    {"edit-delete", EditOpKind::EditDelete, 0, 0},
    {"up", EditOpKind::Up, 0, 0},
    {"down", EditOpKind::Down, 0, 0},
    {"drag", EditOpKind::Drag, 2, 2},
    {"add-group", EditOpKind::AddGroup, 0, 0},
    {"toggle", EditOpKind::Toggle, 0, 0},
    {"undo", EditOpKind::Undo, 0, 0},
    {"new", EditOpKind::New, 0, 0},
};

// The panel operations, parsed and applied by panel_ops.cpp.
constexpr std::pair<const char*, PanelOpKind> kPanelOps[] = {
    {"tab", PanelOpKind::Tab},     {"set", PanelOpKind::Set}, {"sign", PanelOpKind::Sign},
    {"click", PanelOpKind::Click}, {"key", PanelOpKind::Key}, {"capture", PanelOpKind::Capture},
};

// Words split at blanks, a double-quoted text kept whole with its quotes.
std::vector<std::string> Words(const std::string& text) {
  // `set WCB "a b"` gives set, WCB and "a b". An unclosed quote runs to the end of the text.
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = i;
    if (text[i] == '"') {
      end = text.find('"', i + 1);
      end = end == std::string::npos ? text.size() : end + 1;
    } else {
      while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    }
    words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

std::string ParsePanel(const std::string& text, EditOp& op) {
  std::vector<std::string> words = Words(text);
  for (const auto& [name, kind] : kPanelOps)
    if (!words.empty() && words[0] == name) {
      // The operation name is removed, so ParsePanelOp and ApplyPanelOp see only its arguments.
      words.erase(words.begin());
      op.kind = EditOpKind::Panel;
      op.panelOp = kind;
      // The whole text is kept so errors can quote it.
      op.text = text;
      op.words = std::move(words);
      if (std::string error = ParsePanelOp(kind, op.words); !error.empty())
        return "'" + text + "': " + error;
      return {};
    }
  return "unknown operation '" + text + "'";
}

// The next ';' outside a double-quoted text.
std::size_t NextSeparator(const std::string& all, std::size_t start) {
  // Every quote toggles the state: in `set X "a;b"; up` the first ';' is inside quotes and only
  // the second separates.
  bool quoted = false;
  for (std::size_t i = start; i < all.size(); ++i) {
    if (all[i] == '"') quoted = !quoted;
    if (all[i] == ';' && !quoted) return i;
  }
  return std::string::npos;
}

bool ParseNumber(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // The whole word must be a number: "12x" and "+3" both fail, since from_chars accepts no plus
  // sign.
  return ec == std::errc() && ptr == end;
}

// A kind given by its code ("8") or by its name ("Loop"); a code that names no kind is as
// malformed as an unknown name.
bool ParseKind(const std::string& word, int& out) {
  // A numeric word never falls through to the name search, so "99" fails even when some name might
  // match it.
  if (ParseNumber(word, out)) return IsValidEventKind(out);
  // The name must match exactly, case included.
  for (int code = 1; code <= kEventKindCount; ++code)
    if (word == FindEventKind(code)->name) {
      out = code;
      return true;
    }
  return false;
}

std::string ParseOne(const std::string& text, EditOp& op) {
  std::istringstream in(text);
  std::string name, word;
  in >> name;
  const OpShape* shape = nullptr;
  for (const OpShape& s : kOps)
    if (name == s.name) shape = &s;
  if (!shape) return ParsePanel(text, op);
  op.kind = shape->kind;
  op.text = text;
  std::vector<std::string> words;
  while (in >> word) words.push_back(word);
  if (shape->kind == EditOpKind::Focus) {
    if (words.size() != 1 || (words[0] != "tree" && words[0] != "list"))
      return "'" + text + "': focus takes tree or list";
    // Stored as 1 for the tree and 2 for the list, which ApplyEditOp maps back.
    op.numbers = {words[0] == "tree" ? 1 : 2};
    return {};
  }
  if (shape->kind == EditOpKind::Add) {
    int kind = 0;
    if (words.size() != 1 || !ParseKind(words[0], kind))
      return "'" + text + "': add takes an event kind code (1.." + std::to_string(kEventKindCount) +
             ") or name";
    op.numbers = {kind};
    return {};
  }
  const int n = static_cast<int>(words.size());
  // "drag 3" fails here. "lines" with no numbers passes, because its maximum is unbounded.
  if (n < shape->minNumbers || (shape->maxNumbers >= 0 && n > shape->maxNumbers))
    return "'" + text + "': wrong number of arguments";
  for (const std::string& w : words) {
    int v = 0;
    // Zero and negative values are refused here, so later code only has to check the upper bound.
    if (!ParseNumber(w, v) || v < 1) return "'" + text + "': '" + w + "' is not a number from 1 on";
    op.numbers.push_back(v);
  }
  return {};
}

// A line number beyond the list (or a group number beyond the tree, when a drag acts on
// the tree) names nothing: the operation is malformed rather than quietly clipped.
std::string MissingLine(const EditorModel& m, const EditOp& op) {
  // A drag with the tree focused moves groups, so its numbers are counted against groups;
  // everything else counts lines.
  const bool groups = op.kind == EditOpKind::Drag && m.focus() == View::Tree;
  const int count = groups ? m.doc().groupCount() : m.LineCount();
  for (int v : op.numbers)
    if (v > count)
      return "'" + op.text + "': there " + (count == 1 ? "is " : "are ") + std::to_string(count) +
             (groups ? " group" : " line") + (count == 1 ? "" : "s");
  return {};
}

}  // namespace

std::string ParseEditScript(std::string_view script, std::vector<EditOp>& ops) {
  std::string all(script);
  std::size_t start = 0;
  // Using <= lets a script that ends without ';' still yield its last piece; the next start past
  // the end stops the loop.
  while (start <= all.size()) {
    std::size_t end = NextSeparator(all, start);
    if (end == std::string::npos) end = all.size();
    std::string text = all.substr(start, end - start);
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank pieces are skipped, so "up;;down;" gives two operations.
    if (first != std::string::npos) {
      text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
      EditOp op{};
      // The first error stops parsing, and the operations parsed before it stay in `ops`.
      if (std::string error = ParseOne(text, op); !error.empty()) return error;
      ops.push_back(std::move(op));
    }
    start = end + 1;
  }
  return {};
}

std::string ApplyEditOp(EditorModel& m, const EditOp& op, PanelSession* panel) {
  const std::vector<int>& n = op.numbers;
  // Checked at apply time, after earlier operations may have changed the line or group count.
  if (op.kind == EditOpKind::Lines || op.kind == EditOpKind::Drag)
    if (std::string problem = MissingLine(m, op); !problem.empty()) return problem;
  switch (op.kind) {
    case EditOpKind::Group:
      // The group count is checked against the document as it is now, for the same reason.
      if (n[0] > m.doc().groupCount())
        return "'" + op.text + "': there are " + std::to_string(m.doc().groupCount()) + " groups";
      m.SelectNode(EditorModel::GroupNode(n[0] - 1));
      break;
    case EditOpKind::Root:
      m.SelectNode(0);
      break;
    case EditOpKind::Variables:
      m.SelectNode(m.VariablesRootNode());
      break;
    case EditOpKind::Focus:
      // Maps the 1/2 code stored by ParseOne back to the view.
      m.SetFocus(n[0] == 1 ? View::Tree : View::List);
      break;
    case EditOpKind::Lines: {
      LineSelection lines;
      for (int v : n) lines.push_back(v - 1);
      m.SelectLines(lines);
      break;
    }
    case EditOpKind::Add:
      // Presses the add-event button first, then adds the chosen kind.
      m.AddEventButton();
      m.AddEvent(n[0]);
      break;
    case EditOpKind::Copy:
      // The same command is run from the popup menu here and from the Edit menu in the EditCopy
      // case, so each source is covered.
      m.Copy(CommandSource::Popup);
      break;
    case EditOpKind::Cut:
      m.Cut(CommandSource::Popup);
      break;
    case EditOpKind::Paste:
      m.Paste(CommandSource::Popup);
      break;
    case EditOpKind::Delete:
      m.Delete(CommandSource::Popup);
      break;
    case EditOpKind::EditCopy:
      m.Copy(CommandSource::EditMenu);
      break;
    case EditOpKind::EditCut:
      m.Cut(CommandSource::EditMenu);
      break;
    case EditOpKind::EditPaste:
      m.Paste(CommandSource::EditMenu);
      break;
    case EditOpKind::EditDelete:
      m.Delete(CommandSource::EditMenu);
      break;
    case EditOpKind::Up:
      m.MoveUp();
      break;
    case EditOpKind::Down:
      m.MoveDown();
      break;
    case EditOpKind::Drag:
      // Both positions become 0-based and are lines or groups, depending on the focus MissingLine
      // checked.
      m.Drag(n[0] - 1, n[1] - 1);
      break;
    case EditOpKind::AddGroup:
      m.AddGroup();
      break;
    case EditOpKind::Toggle:
      m.ToggleGroup();
      break;
    case EditOpKind::Undo:
      m.Undo();
      break;
    case EditOpKind::New:
      m.New();
      break;
    case EditOpKind::Panel:
      // Panel operations need a live panel session; without one the operation fails instead of
      // being skipped.
      if (!panel) return "'" + op.text + "': no panel here";
      if (std::string problem = ApplyPanelOp(m, *panel, op.panelOp, op.words); !problem.empty())
        return "'" + op.text + "': " + problem;
      break;
  }
  return {};
}

}  // namespace qv
