// quorva edit: applies editor operations to a macro file as a user would in the editor,
// then saves the result.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "desktop_file/desktop_json.h"
#include "document/macro_file.h"
#include "editor/edit_script.h"
#include "editor/editor_model.h"
#include "editor/panel_ops.h"
#include "platform/cp932.h"
#include "platform/sim_desktop.h"

namespace qv::cli {
namespace {

// Usage() joins kUsageHead, kUsageKey and kUsageTail around the generated click and capture lines.
// The tail's first line continues the key line.
constexpr const char* kUsageHead =
    "usage: quorva edit IN.qxd -o OUT.qxd --do \"OP; OP; ...\" [--desktop D.json]\n"
    "Opens IN, applies the operations in order as the editor would, and saves OUT.\n"
    "Operations (group and line numbers from 1):\n"
    "  group N | root | variables        select a node of the group tree (a group opens)\n"
    "  focus tree | focus list           the view that the commands below act on\n"
    "  lines [A B ...]                   select event list lines (none without numbers)\n"
    "  add KIND                          add an event of a kind (code 1..39 or name)\n"
    "  copy | cut | paste | delete       the focused view's pop-up menu (records undo)\n"
    "  edit-copy | edit-cut | edit-paste | edit-delete   the Edit menu (no undo)\n"
    "  up | down                         the move buttons, on the focused view\n"
    "  drag A B                          line A onto line B, or group A onto group B\n"
    "  add-group | toggle | undo | new\n"
    "Panel operations, on the edit panel of the current selection (see quorva panel):\n"
    "  tab K                             show tab K (1-based)\n"
    "  set NAME VALUE                    a spin edit's number, a drop-down's item (from 1),\n"
    "                                    or an edit's text in double quotes (UTF-8)\n"
    "  sign NAME                         press the sign button of a spin edit\n";
constexpr const char* kUsageKey =
    "  key [shift+][ctrl+][alt+]VK       a key pressed and released in the key-script field\n";
constexpr const char* kUsageTail =
    "                                    on the simulated desktop of --desktop\n"
    "Messages the editor would show are printed on stderr. A modified document is not\n"
    "saved by \"new\" (OUT is written at the end).\n";

// The usage text; the names `click` and `capture` take come from the panel's tables.
std::string Usage() {
  // Every description starts at column 36. "  click NAME" plus 24 spaces is exactly 36 characters,
  // so the first name starts there.
  const std::string indent(36, ' ');
  std::string click = "  click NAME" + std::string(24, ' ');
  std::size_t width = click.size();
  const std::vector<std::string> names = PanelOpNames(PanelOpKind::Click);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
    // The line wraps before a name that would pass column 92, but never before the first name on a
    // line, so an over-long name still sits alone. Example: at width 85 the item "abc," gives
    // 85+1+4=90 and fits; at width 90 it wraps to a new line starting at 36.
    if (width > indent.size() && width + 1 + item.size() > 92) {
      click += "\n" + indent;
      width = indent.size();
    } else if (width > indent.size()) {
      click += ' ';
      ++width;
    }
    click += item;
    width += item.size();
  }
  // "  capture TOOL X Y" is 18 characters, and 18 spaces bring its description to column 36 like
  // the others.
  return kUsageHead + click + "\n" + kUsageKey + "  capture TOOL X Y" + std::string(18, ' ') +
         JoinNames(PanelOpNames(PanelOpKind::Capture), " ") + " released at X, Y\n" + kUsageTail;
}

// Shows the editor's messages on stderr; answers "save first?" with No and "start over?"
// with Yes, so that "new" makes a new document as the script asks.
class StderrUi : public EditorUi {
 public:
  // ShowMessage and SetCaption both print, so caption changes also appear on stderr.
  void ShowMessage(MessageKind, const std::string& text) override { Print(text); }
  // The answer depends only on whether Cancel is offered, never on the question's text.
  Answer Ask(const std::string&, bool with_cancel) override {
    return with_cancel ? Answer::No : Answer::Yes;
  }
  void SetCaption(const std::string& text) override { Print(text); }
  // Reports failure without writing anything; OUT is written only once, at the end of CmdEdit.
  bool SaveDocument(MacroDocument&) override { return false; }

 private:
  // The editor's texts are in code page 932 and are converted to UTF-8 for stderr.
  static void Print(const std::string& sjis) {
    std::fprintf(stderr, "%s\n", Cp932ToUtf8(sjis).c_str());
  }
};

struct Options {
  std::string input, output, script, desktop;
  // This is kept apart from script being empty, so --do "" still meets the requirement.
  bool haveScript = false;
};

std::string ParseArgs(const Args& args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--desktop") {
      if (i + 1 >= args.size()) return a + " needs a value";
      o.desktop = args[++i];
    } else if (a == "-o" || a == "--do") {
      if (i + 1 >= args.size()) return a + " needs a value";
      (a == "-o" ? o.output : o.script) = args[++i];
      if (a == "--do") o.haveScript = true;
    } else if (!a.empty() && a[0] == '-') {
      return "unknown option " + a;
    } else if (o.input.empty()) {
      o.input = a;
    } else {
      return "only one macro file can be edited";
    }
  }
  if (o.input.empty()) return "a macro file is needed";
  if (o.output.empty()) return "-o OUT.qxd is needed";
  if (!o.haveScript) return "--do \"OP; ...\" is needed";
  return {};
}

}  // namespace

int CmdEdit(const Args& args) {
  // --help is found before any parsing, so it works even with otherwise bad arguments.
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(Usage().c_str(), stdout);
      return kExitOk;
    }
  Options o;
  std::vector<EditOp> ops;
  std::string error = ParseArgs(args, o);
  // The script is parsed only when the arguments are good, and all of it before the file is
  // opened. A bad operation therefore ends the command before anything is opened or written.
  if (error.empty()) error = ParseEditScript(o.script, ops);
  if (!error.empty()) {
    std::fprintf(stderr, "quorva edit: %s\n%s", error.c_str(), Usage().c_str());
    return kExitUsage;
  }

  StderrUi ui;
  EditorModel model(ui);
  // Mode 0 reads IN into the model's own document. AfterOpen runs only after a successful load and
  // before the first operation.
  FileResult opened = FileSaveOpen(model.doc(), 0, o.input);
  if (opened.status == FileStatus::Missing) {
    std::fprintf(stderr, "quorva edit: %s\n", Cp932ToUtf8(FileNotFoundMessage()).c_str());
    return kExitRefused;
  }
  if (!opened.ok()) {
    std::fprintf(stderr, "quorva edit: %s\n", Cp932ToUtf8(opened.message).c_str());
    return kExitRefused;
  }
  model.AfterOpen();

  SimDesktop desk;
  // Without --desktop, the panel and key operations act on a default SimDesktop.
  if (!o.desktop.empty()) {
    if (std::string bad = LoadDesktopFile(o.desktop, desk); !bad.empty()) {
      std::fprintf(stderr, "quorva edit: %s\n", bad.c_str());
      return kExitRefused;
    }
  }
  PanelController panel(model, desk);
  for (const EditOp& op : ops) {
    // Operations run in script order. The first one that reports a problem ends the command with
    // exit 2, and OUT is not written.
    if (std::string problem = ApplyEditOp(model, op, &panel); !problem.empty()) {
      std::fprintf(stderr, "quorva edit: %s\n", problem.c_str());
      return kExitUsage;
    }
  }

  // WriteBack runs after the last operation and before the save, so the saved document is the one
  // the model has written back.
  model.WriteBack();
  FileResult saved = FileSaveOpen(model.doc(), 1, o.output);
  if (!saved.ok()) {
    std::fprintf(stderr, "quorva edit: %s\n", Cp932ToUtf8(saved.message).c_str());
    return kExitRefused;
  }
  return kExitOk;
}

}  // namespace qv::cli
