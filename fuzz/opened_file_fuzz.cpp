// Any bytes as a macro file; a file that opens is driven through everything an opened file
// reaches: the event and condition descriptions of every group, the macro check, the export
// of every group as a group file, a short dry run of some groups and a short watch on the
// simulated desktop, and a handful of editor operations. The last byte picks the group the
// runs and edits use.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/describe_listing.h"
#include "document/group_file.h"
#include "document/macro_file.h"
#include "document/store.h"
#include "editor/edit_script.h"
#include "editor/editor_model.h"
#include "editor/lint.h"
#include "platform/sim_desktop.h"
#include "player/sim_run.h"
#include "watcher/sim_watch.h"

namespace {

// Simulated time for each run: a few ticks, enough to reach loops, calls and waits.
constexpr std::uint64_t kDryRunMs = 300;
constexpr std::uint64_t kWatchMs = 600;

// What the open command does after reading: runEnabled follows enabled, nothing is edited.
void AfterOpening(qv::MacroDocument& doc) {
  qv::RunEnabledFromEnabled(doc);
  qv::EditSlots(doc.edit, qv::SlotEdit::ClearAll);
  doc.edit.count = qv::kNoGroupLoaded;
  doc.editedGroup = -1;
}

void Describe(const qv::MacroDocument& doc) {
  for (int g = 0; g < doc.groupCount(); ++g) {
    for (const auto& line : qv::DescribeGroupEvents(doc, g))
      if (line.number < 1 || line.number > qv::kMaxEvents) std::abort();
    qv::DescribeGroupConditions(doc.groups[static_cast<std::size_t>(g)]);
  }
}

// Every group as a group file: it must read back as written.
void ExportEveryGroup(const qv::MacroDocument& doc) {
  auto file = std::make_unique<qv::GroupFile>();
  auto again = std::make_unique<qv::GroupFile>();
  for (int g = 0; g < doc.groupCount(); ++g) {
    qv::FillRunBuffer(doc, g, file->run);
    if (!qv::ParseGroupFile(qv::SerializeGroupFile(*file), *again).ok() || !(*again == *file))
      std::abort();
  }
}

void DryRun(const qv::MacroDocument& doc, int group) {
  qv::SimDesktop desk;
  desk.onTrace = [](const std::string&) {};  // the lines are not kept
  auto host = std::make_unique<qv::SimRunHost>();
  host->groups.resize(static_cast<std::size_t>(doc.groupCount()));
  for (int g = 0; g < doc.groupCount(); ++g)
    qv::FillRunBuffer(doc, g, host->groups[static_cast<std::size_t>(g)]);
  qv::VariableBlock vars{};
  auto player = std::make_unique<qv::Player>(desk, *host, vars);
  player->StartTestRun(group);
  if (player->running()) qv::RunOnSimulatedClock(*player, desk, *host, kDryRunMs);
}

void Watch(qv::MacroDocument& doc) {
  qv::SimDesktop desk;
  desk.onTrace = [](const std::string&) {};
  qv::VariableBlock vars{};
  auto sim = std::make_unique<qv::WatchSimulation>(desk, doc, vars);
  sim->Run(kWatchMs);
}

class SilentUi : public qv::EditorUi {
 public:
  void ShowMessage(qv::MessageKind, const std::string&) override {}
  qv::Answer Ask(const std::string&, bool with_cancel) override {
    return with_cancel ? qv::Answer::No : qv::Answer::Yes;
  }
  void SetCaption(const std::string&) override {}
  bool SaveDocument(qv::MacroDocument&) override { return false; }
};

// Structural edits around the group: lines cut, pasted, dragged and deleted, the group
// itself moved, deleted and undone; then the result must save and open again.
void Edit(std::span<const std::uint8_t> bytes, int group) {
  SilentUi ui;
  auto model = std::make_unique<qv::EditorModel>(ui);
  if (!qv::ParseMacro(bytes, model->doc()).ok()) std::abort();
  AfterOpening(model->doc());
  model->AfterOpen();
  const std::string g = std::to_string(group + 1);
  const int events = model->doc().groups[static_cast<std::size_t>(group)].eventCount;
  const std::string last = std::to_string(events > 0 ? events : 1);
  const std::string script = "group " + g + "; focus list; lines 1 " + last + "; copy; paste; " +
                             "lines " + last + "; cut; lines 1; paste; drag 1 " + last + "; " +
                             "up; down; add Loop; delete; undo; focus tree; group " + g +
                             "; drag " + g + " 1; edit-copy; edit-paste; delete; undo; toggle";
  std::vector<qv::EditOp> ops;
  if (!qv::ParseEditScript(script, ops).empty()) std::abort();
  for (const qv::EditOp& op : ops) qv::ApplyEditOp(*model, op);  // a missing line is skipped
  model->WriteBack();
  auto saved = qv::SerializeMacro(model->doc());
  auto reopened = std::make_unique<qv::MacroDocument>();
  if (!saved || !qv::ParseMacro(*saved, *reopened).ok()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto doc = std::make_unique<qv::MacroDocument>();
  if (!qv::ParseMacro(bytes, *doc).ok()) return 0;
  AfterOpening(*doc);
  if (doc->groupCount() == 0) return 0;
  const int chosen = size > 0 ? data[size - 1] % doc->groupCount() : 0;

  Describe(*doc);
  for (const qv::LintFinding& f : qv::LintDocument(*doc)) qv::LintLine(f);
  ExportEveryGroup(*doc);
  for (int g : {0, chosen, doc->groupCount() - 1}) DryRun(*doc, g);
  Watch(*doc);
  Edit(bytes, chosen);
  return 0;
}
