// quorva panel: the edit panel as a person sees it for a group, an event or a variable, one
// line per visible element in screen order. Output is UTF-8.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_util.h"
#include "cli/commands.h"
#include "desktop_file/desktop_json.h"
#include "document/variable_file.h"
#include "editor/editor_model.h"
#include "editor/panel_view.h"
#include "platform/cp932.h"
#include "platform/sim_desktop.h"

namespace qv::cli {
namespace {

const Usage kUsage{
    "panel",
    "usage: quorva panel IN.qxd --group N [--line L | --lines A,B,...] [--tab K]\n"
    "                           [--desktop D.json]\n"
    "       quorva panel IN.qxd --variables C --entry E [--vars FILE.sdf]\n"
    "\n"
    "Prints the edit panel as the editor shows it: for group N alone the group panel, with\n"
    "--line one event's panel, with --lines the panel of several selected events; with\n"
    "--variables the panel of entry E (1-40) of variable category C (1 numbers, 2 texts,\n"
    "3 points, 4 windows). --tab K (1-based) chooses the tab. One line per visible element,\n"
    "top to bottom, then left to right:\n"
    "  tabs TAB CAPTION|CAPTION|... TAB K     when tabs show\n"
    "  label TAB TEXT                         a label\n"
    "  NAME TAB SHOWN [TAB EXTRA]             a control by its component name: a spin edit's\n"
    "      number (EXTRA its button: + - 個別), a drop-down's selected item (EXTRA all items\n"
    "      joined by |), an edit's text in double quotes, a radio button on or off\n"
    "  tools TAB NAME NAME ...                the visible palette tools and buttons\n"
    "  tokens TAB CAPTION|...                 the token buttons StrN1.. when they show\n"
    "A MenuSelect event lists the menu of the simulated desktop given by --desktop.\n"};

// Writes the bytes unchanged and then a newline; every caller has already converted its CP932 text
// to UTF-8.
void Line(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
}

// Converts each CP932 item to UTF-8 and puts `sep` only between items, so {"a","b"} with "|" gives
// "a|b" and an empty vector gives "".
std::string Joined(const std::vector<std::string>& sjis, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < sjis.size(); ++i) out += (i ? sep : "") + Cp932ToUtf8(sjis[i]);
  return out;
}

// Parses comma-separated 1-based numbers into 0-based indices appended to `out`, so "3,5" gives
// {2,4}. The loop runs while start <= size, so an empty text or a trailing comma ("3,") hands an
// empty item to ParseInt and is refused.
bool ParseList(const std::string& text, std::vector<int>& out) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    long long v = 0;
    if (!ParseInt(text.substr(start, comma - start), 1, kMaxEvents, v)) return false;
    out.push_back(static_cast<int>(v) - 1);
    start = comma + 1;
  }
  return !out.empty();
}

// Keeps the editor model from waiting on a person: messages are dropped, every question is
// answered No and saving is refused, so nothing the panel command does can write the document.
struct QuietUi : EditorUi {
  void ShowMessage(MessageKind, const std::string&) override {}
  Answer Ask(const std::string&, bool) override { return Answer::No; }
  void SetCaption(const std::string&) override {}
  bool SaveDocument(MacroDocument&) override { return false; }
};

// Prints tabs first, then the elements in the order the view holds them, then the tools and token
// lines, each only when present; the selected tab is shown 1-based.
void PrintPanel(const PanelView& v) {
  if (!v.tabs.empty()) Line("tabs\t" + Joined(v.tabs, "|") + "\t" + std::to_string(v.tab + 1));
  for (const PanelElement& e : v.elements) {
    switch (e.kind) {
      case ElementKind::Label:
        Line("label\t" + Cp932ToUtf8(e.text));
        break;
      case ElementKind::Spin:
        // The spin edit's button text is appended only when it has one.
        Line(e.name + "\t" + std::to_string(e.value) +
             (e.button.empty() ? "" : "\t" + Cp932ToUtf8(e.button)));
        break;
      case ElementKind::Combo:
        Line(e.name + "\t" + Cp932ToUtf8(e.text) + "\t" + Joined(e.items, "|"));
        break;
      case ElementKind::Edit:
        Line(e.name + "\t\"" + Cp932ToUtf8(e.text) + "\"");
        break;
      case ElementKind::Radio:
        Line(e.name + "\t" + (e.on ? "on" : "off"));
        break;
    }
  }
  // The tool names are plain names already and are not converted from CP932.
  const std::vector<std::string> tools = ToolNames(v);
  if (!tools.empty()) {
    std::string line = "tools\t";
    for (std::size_t i = 0; i < tools.size(); ++i) line += (i ? " " : "") + tools[i];
    Line(line);
  }
  if (!v.tokens.empty()) Line("tokens\t" + Joined(v.tokens, "|"));
}

}  // namespace

int CmdPanel(const Args& args) {
  auto parsed =
      ParseArgs(args, kUsage,
                {"group", "line", "lines", "tab", "variables", "entry", "vars", "desktop"}, 1, 1);
  if (!parsed) return kExitUsage;
  if (parsed->help) {
    PrintHelp(kUsage);
    return kExitOk;
  }
  const ParsedArgs& a = *parsed;
  long long group = 0, category = 0, entry = 0, tab = 0;
  std::vector<int> lines;
  // Equal results mean both options or neither were given, and exactly one is needed.
  if (a.has("group") == a.has("variables"))
    return UsageError(kUsage, "give either --group N or --variables C");
  if (a.has("group") && !ParseInt(a.get("group"), 1, kMaxGroups, group))
    return UsageError(kUsage, "--group takes a group number from 1 to 100");
  if (a.has("line") && a.has("lines")) return UsageError(kUsage, "give --line or --lines");
  if (a.has("line") && !ParseList(a.get("line"), lines))
    return UsageError(kUsage, "--line takes a line number from 1 to 100");
  if (a.has("lines") && !ParseList(a.get("lines"), lines))
    return UsageError(kUsage, "--lines takes line numbers from 1 to 100 joined by commas");
  // --entry is read only together with --variables; an entry outside 1..kVariableEntries fails
  // with the category.
  if (a.has("variables") && (!ParseInt(a.get("variables"), 1, 4, category) ||
                             !ParseInt(a.get("entry"), 1, kVariableEntries, entry)))
    return UsageError(kUsage, "--variables takes 1 to 4 and --entry 1 to 40");
  if (a.has("tab") && !ParseInt(a.get("tab"), 1, 7, tab))
    return UsageError(kUsage, "--tab takes a tab number from 1 on");

  QuietUi ui;
  EditorModel model(ui);
  // The model is opened before any range check that depends on the file, such as the group count
  // below.
  if (!OpenMacroFile(a.positional[0], model.doc())) return kExitRefused;
  // AfterOpen runs on the freshly read document before variables are loaded or anything is
  // selected.
  model.AfterOpen();
  if (a.has("vars")) {
    // A --vars file replaces the model's variables, so a variable panel shows that file's values.
    FileResult r = ReadVariableFile(a.get("vars"), model.variables());
    if (!r.ok()) return Refuse(a.get("vars"), r);
  }
  // Without --desktop the default SimDesktop is described; a bad desktop file ends the command
  // before any selection.
  SimDesktop desk;
  if (a.has("desktop")) {
    if (std::string error = LoadDesktopFile(a.get("desktop"), desk); !error.empty()) {
      std::fprintf(stderr, "quorva panel: %s\n", error.c_str());
      return kExitRefused;
    }
  }
  // Group 0 means the variables path was chosen, so this check only catches a --group beyond the
  // file's groups.
  if (group > model.doc().groupCount()) {
    std::fprintf(stderr, "quorva panel: there are %d groups\n", model.doc().groupCount());
    return kExitUsage;
  }
  if (group > 0) {
    model.SelectNode(EditorModel::GroupNode(static_cast<int>(group) - 1));
    if (!lines.empty()) {
      for (int l : lines)
        if (l >= model.LineCount()) {
          std::fprintf(stderr, "quorva panel: group %lld has %d events\n", group,
                       model.LineCount());
          return kExitUsage;
        }
      model.SelectLines(lines);
    }
  } else {
    // Category 1..4 selects node 0..3, and the entry is selected as a 0-based line of that
    // category.
    model.SelectNode(model.CategoryNode(static_cast<int>(category) - 1));
    model.SelectLines({static_cast<int>(entry) - 1});
  }
  if (tab > 0) {
    // How many tabs a panel has depends on the selection, so the panel is described once to count
    // them and again after ShowTab to print.
    const std::size_t tabs = DescribePanel(model, &desk).tabs.size();
    if (static_cast<std::size_t>(tab) > tabs) {
      std::fprintf(stderr, "quorva panel: the panel has %zu tabs\n", tabs);
      return kExitUsage;
    }
    model.ShowTab(static_cast<int>(tab) - 1);
  }
  PrintPanel(DescribePanel(model, &desk));
  return kExitOk;
}

}  // namespace qv::cli
