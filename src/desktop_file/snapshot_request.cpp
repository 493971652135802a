#include "desktop_file/snapshot_request.h"

#include <algorithm>
#include <set>

#include "document/event_kind.h"
#include "document/run_buffer.h"

namespace qv {
namespace {

constexpr int kSearchSide = 120;  // the colour search's square

bool IsFileEvent(int kind) {
  return kind >= static_cast<int>(EventKind::FolderCreate) &&
         kind <= static_cast<int>(EventKind::FileRename);
}

void AddPath(SnapshotRequest& r, const std::string& path) {
  if (!path.empty() && std::find(r.paths.begin(), r.paths.end(), path) == r.paths.end())
    r.paths.push_back(path);
}

// A file to run: the whole text, or the leading part naming a program with its parameters
// after a space; the run asks whether each exists.
void AddRunFilePaths(SnapshotRequest& r, const std::string& text) {
  AddPath(r, text);
  for (std::size_t n = 1; n < text.size() && n <= kLongTextBytes; ++n)
    if (text[n] == ' ' && text[n - 1] != ' ') AddPath(r, text.substr(0, n));
}

void Collect(const MacroDocument& doc, int group, std::set<int>& seen, SnapshotRequest& r) {
  if (group < 0 || group >= doc.groupCount() || !seen.insert(group).second) return;
  RunBuffer run;
  FillRunBuffer(doc, group, run);
  for (int i = 0; i < run.eventCount; ++i) {
    const Event& e = run.slots[static_cast<std::size_t>(i)];
    const EventParam& p = e.params[0];
    if (e.kind == static_cast<int>(EventKind::ColorSearch)) {
      if (p.option1 == 0) {
        const int reach = kSearchSide / 2 + kSearchSide;
        r.pixelAreas.push_back(Rect{p.x - reach, p.y - reach, p.x + reach, p.y + reach});
      } else {
        r.wholeScreen = true;
      }
    } else if (IsFileEvent(e.kind)) {
      AddPath(r, std::string(FilePathOf(p.text, 0)));
      // A folder's new name is no path; the others' second field is the target folder.
      if (e.kind != static_cast<int>(EventKind::FolderCreate) &&
          e.kind != static_cast<int>(EventKind::FileRename))
        AddPath(r, std::string(FilePathOf(p.text, 1)));
    } else if (e.kind == static_cast<int>(EventKind::RunFile)) {
      AddRunFilePaths(r, p.text.str());
    } else if (e.kind == static_cast<int>(EventKind::GroupCall) &&
               (p.option1 == 2 || p.option1 == 3)) {
      Collect(doc, p.option2, seen, r);
    }
  }
}

}  // namespace

SnapshotRequest SnapshotRequestForGroup(const MacroDocument& doc, int group) {
  SnapshotRequest r;
  std::set<int> seen;
  Collect(doc, group, seen, r);
  return r;
}

}  // namespace qv
