#include "document/macro_file.h"

#include <algorithm>
#include <memory>

#include "document/byte_io.h"
#include "document/event_kind.h"
#include "document/file_access.h"
#include "document/store.h"

namespace qv {
namespace {

// Larger than the largest file the layout can describe (255 groups, 6 x 65535 rows).
constexpr std::size_t kMaxMacroFileBytes = 64u << 20;

// Bytes per row of each table, to refuse a count that the rest of the file cannot hold
// before anything is allocated for it.
constexpr std::size_t kGroupBytes = 589;
constexpr std::size_t kIndexRowBytes = 7;
constexpr std::size_t kBranchRowBytes = 2 + 5 * 4 + 5 * 8 + 5 * 64;
constexpr std::size_t kHeadBytes = 16;

template <class Rows>
void Count(ByteWriter& w, const Rows& rows, std::size_t) {
  w.Field(static_cast<std::uint16_t>(rows.size()));
}
template <class Rows>
void Count(ByteReader& r, Rows& rows, std::size_t row_bytes) {
  std::uint16_t n = 0;
  r.Field(n);
  if (!r.ok() || r.remaining() / row_bytes < n) {
    r.Fail();
    return;
  }
  rows.resize(n);
}

void GroupCount(ByteWriter& w, const std::vector<Group>& groups) {
  w.Field(static_cast<std::uint8_t>(groups.size()));
}
void GroupCount(ByteReader& r, std::vector<Group>& groups) {
  std::uint8_t n = 0;
  r.Field(n);
  // The count byte reaches 255, but every per-group array (runEnabled, the tree) holds 100.
  if (!r.ok() || n > kMaxGroups || r.remaining() / kGroupBytes < n) {
    r.Fail();
    return;
  }
  groups.resize(n);
}

// Runs fn on each element of rows, in order: one column.
template <class Rows, class Fn>
void Each(Rows& rows, Fn fn) {
  for (auto& row : rows) fn(row);
}

template <class Io, class Groups, class Slots>
void ConditionColumns(Io& io, Groups& groups, Slots slots) {
  auto each = [&](auto fn) {
    for (auto& g : groups)
      for (auto& c : slots(g)) fn(c);
  };
  each([&](auto& c) { io.Field(c.category); });
  each([&](auto& c) { io.Field(c.detail); });
  each([&](auto& c) { io.Field(c.option3); });
  each([&](auto& c) { io.Field(c.option4); });
  each([&](auto& c) { io.Bytes(c.text.bytes); });
  each([&](auto& c) { io.Field(c.x); });
  each([&](auto& c) { io.Field(c.y); });
  each([&](auto& c) { io.Field(c.z); });
  each([&](auto& c) { io.Field(c.a); });
}

template <class Io, class Groups>
void GroupColumns(Io& io, Groups& groups) {
  Each(groups, [&](auto& g) { io.Field(g.eventCount); });
  Each(groups, [&](auto& g) { io.Field(g.symbol); });
  Each(groups, [&](auto& g) { io.Field(g.enabled); });
  Each(groups, [&](auto& g) { io.Bytes(g.title.bytes); });
  Each(groups, [&](auto& g) { io.Bytes(g.comment.bytes); });
  Each(groups, [&](auto& g) { io.Field(g.startMatch); });
  Each(groups, [&](auto& g) { io.Field(g.stopMatch); });
  ConditionColumns(
      io, groups, [](auto& g) -> auto& { return g.startConditions; });
  ConditionColumns(
      io, groups, [](auto& g) -> auto& { return g.stopConditions; });
}

// wait, group, position, option1..4, x, y, z, a: the columns classes 1 to 4 share.
template <class Io, class Rows>
void HeadColumns(Io& io, Rows& rows) {
  Each(rows, [&](auto& r) { io.Field(r.wait); });
  Each(rows, [&](auto& r) { io.Field(r.group); });
  Each(rows, [&](auto& r) { io.Field(r.position); });
  Each(rows, [&](auto& r) { io.Field(r.option1); });
  Each(rows, [&](auto& r) { io.Field(r.option2); });
  Each(rows, [&](auto& r) { io.Field(r.option3); });
  Each(rows, [&](auto& r) { io.Field(r.option4); });
  Each(rows, [&](auto& r) { io.Field(r.x); });
  Each(rows, [&](auto& r) { io.Field(r.y); });
  Each(rows, [&](auto& r) { io.Field(r.z); });
  Each(rows, [&](auto& r) { io.Field(r.a); });
}

template <class Io, class Rows>
void BranchColumns(Io& io, Rows& rows) {
  auto sets = [&](auto fn) {
    for (auto& r : rows)
      for (auto& p : r.params) fn(p);
  };
  Each(rows, [&](auto& r) { io.Field(r.group); });
  Each(rows, [&](auto& r) { io.Field(r.position); });
  sets([&](auto& p) { io.Field(p.option1); });
  sets([&](auto& p) { io.Field(p.option2); });
  sets([&](auto& p) { io.Field(p.option3); });
  sets([&](auto& p) { io.Field(p.option4); });
  sets([&](auto& p) { io.Field(p.x); });
  sets([&](auto& p) { io.Field(p.y); });
  sets([&](auto& p) { io.Field(p.z); });
  sets([&](auto& p) { io.Field(p.a); });
  sets([&](auto& p) { io.Bytes(p.text.bytes); });
}

// Everything after the signature and version: fields 3 to 98 of the layout.
template <class Io, class Doc>
void MacroBody(Io& io, Doc& doc) {
  GroupCount(io, doc.groups);
  GroupColumns(io, doc.groups);

  auto& s = doc.store;
  Count(io, s.index, kIndexRowBytes);
  Each(s.index, [&](auto& r) { io.Field(r.group); });
  Each(s.index, [&](auto& r) { io.Field(r.position); });
  Each(s.index, [&](auto& r) { io.Field(r.loopDepth); });
  Each(s.index, [&](auto& r) { io.Field(r.branchDepth); });
  Each(s.index, [&](auto& r) { io.Field(r.kind); });
  Each(s.index, [&](auto& r) { io.Field(r.storageClass); });

  Count(io, s.branchRows, kBranchRowBytes);
  BranchColumns(io, s.branchRows);

  Count(io, s.plainRows, kHeadBytes);
  HeadColumns(io, s.plainRows);

  Count(io, s.shortRows, kHeadBytes + 64);
  HeadColumns(io, s.shortRows);
  Each(s.shortRows, [&](auto& r) { io.Bytes(r.text.bytes); });

  Count(io, s.longRows, kHeadBytes + 256);
  HeadColumns(io, s.longRows);
  Each(s.longRows, [&](auto& r) { io.Bytes(r.text.bytes); });

  Count(io, s.colorRows, kHeadBytes + 64);
  HeadColumns(io, s.colorRows);
  Each(s.colorRows, [&](auto& r) {
    for (auto& c : r.colorPattern) io.Field(c);
  });
}

// Every row must have a slot to go to and every group must fit the edit buffer.
bool Placeable(const MacroDocument& doc) {
  for (const Group& g : doc.groups)
    if (g.eventCount > kMaxEvents) return false;
  auto fits = [](const auto& rows) {
    return std::all_of(rows.begin(), rows.end(),
                       [](const auto& r) { return r.position < kMaxEvents; });
  };
  const EventStore& s = doc.store;
  return fits(s.index) && fits(s.branchRows) && fits(s.plainRows) && fits(s.shortRows) &&
         fits(s.longRows) && fits(s.colorRows);
}

std::string_view SignatureText(std::span<const std::uint8_t> bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), kSignatureBytes - 1);
  const auto* p = reinterpret_cast<const char*>(bytes.data());
  std::string_view text(p, n);
  return text.substr(0, text.find('\0'));
}

// Older files kept x, y, z and a with an offset of 10000.
void DropOffset(EventParam& p) {
  for (std::int16_t* v : {&p.x, &p.y, &p.z, &p.a})
    if (*v != 0) *v = static_cast<std::int16_t>(*v - 10000);
}

// Older branch-condition categories, renumbered; 5 had no successor (-1: cleared).
int NewBranchCategory(int old) {
  switch (old) {
    case 1:
      return 0;
    case 2:
      return 4;
    case 4:
      return 1;
    case 5:
      return -1;
    default:
      return old;
  }
}

int NewConditionCategory(int old) {
  static constexpr int kMap[] = {0, 4, 3, 5, 6, 1, 7};
  return (old >= 1 && old <= 6) ? kMap[old] : old;
}

void UpgradeEvent(Event& e) {
  const auto kind = static_cast<EventKind>(e.kind);
  const bool branch = kind == EventKind::Branch || kind == EventKind::BranchEnd;
  for (int k = 0; k < (branch ? kParamSets : 1); ++k)
    DropOffset(e.params[static_cast<std::size_t>(k)]);
  EventParam& p0 = e.params[0];
  if (branch) {
    for (std::size_t k = 1; k < kParamSets; ++k) {
      EventParam& p = e.params[k];
      const int cat = NewBranchCategory(p.option1);
      if (cat < 0)
        p = EventParam{};
      else
        p.option1 = static_cast<std::int16_t>(cat);
    }
  } else if (kind == EventKind::Data) {
    switch (p0.option1) {
      case 1:
        p0.option1 = 2;
        if (p0.option2 == 3) p0.option4 = 2;
        break;
      case 2:
        p0.option1 = 3;
        break;
      case 4:
        p0.option1 = 0;
        break;
      default:
        p0 = EventParam{};
        break;
    }
  } else if (kind == EventKind::WindowResize && p0.option2 == 2) {
    p0 = EventParam{};
  }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SerializeMacro(const MacroDocument& doc) {
  const EventStore& s = doc.store;
  const std::size_t most = std::max({s.index.size(), s.branchRows.size(), s.plainRows.size(),
                                     s.shortRows.size(), s.longRows.size(), s.colorRows.size()});
  if (doc.groups.size() > static_cast<std::size_t>(kMaxGroups) || most > 65535) return std::nullopt;
  ByteWriter w;
  std::array<char, kSignatureBytes> sig{};
  std::copy(kMacroSignature.begin(), kMacroSignature.end(), sig.begin());
  w.Bytes(sig);
  w.Field(kMacroFileVersion);
  MacroBody(w, doc);
  return std::move(w.bytes());
}

FileResult ParseMacro(std::span<const std::uint8_t> bytes, MacroDocument& out, int* version) {
  const std::string_view sig = SignatureText(bytes);
  const bool current = sig == kMacroSignature;
  if (!current && sig != kOldMacroSignature) return Refused(MacroNotSupportedMessage());
  ByteReader r(bytes);
  r.Skip(kSignatureBytes);
  std::uint16_t file_version = 0;
  if (current) r.Field(file_version);
  if (!r.ok()) return ReadError();
  if (file_version > kMacroFileVersion) return Refused(MacroNotSupportedMessage());

  auto loaded = std::make_unique<MacroDocument>();  // large: its edit buffer is 140 KB
  MacroBody(r, *loaded);
  if (!r.ok() || !Placeable(*loaded)) return ReadError();
  VarChanger(*loaded, file_version);
  out.groups = std::move(loaded->groups);
  out.store = std::move(loaded->store);
  if (version) *version = file_version;
  return {};
}

void VarChanger(MacroDocument& doc, int version) {
  if (version >= 2) return;
  for (Group& g : doc.groups) {
    for (auto* slots : {&g.startConditions, &g.stopConditions})
      for (Condition& c : *slots)
        c.category = static_cast<std::uint8_t>(NewConditionCategory(c.category));
  }
  for (int g = 0; g < doc.groupCount(); ++g) {
    if (doc.groups[static_cast<std::size_t>(g)].eventCount == 0) continue;
    EditDatEditer(doc.edit, 0);
    KanReSet(doc, 0, g);
    for (int k = 0; k < doc.edit.count; ++k)
      UpgradeEvent(doc.edit.slots[static_cast<std::size_t>(k)]);
    KanReSet(doc, 1, g);
  }
  EditDatEditer(doc.edit, 0);
  doc.edit.count = kNoGroupLoaded;
}

FileResult FileSaveOpen(MacroDocument& doc, int mode, const std::string& path, int* versionRead) {
  if (mode == 1) {
    auto bytes = SerializeMacro(doc);
    if (!bytes) return WriteError();
    if (FileResult saved = SaveResult(WriteFileReplacing(path, *bytes)); !saved.ok()) return saved;
    doc.currentFile = path;
    doc.modified = false;
    return {};
  }
  if (mode != 0) return {};
  std::vector<std::uint8_t> bytes;
  switch (ReadFileBytes(path, bytes, kMaxMacroFileBytes)) {
    case ReadStatus::Missing:
      return {FileStatus::Missing, {}};
    case ReadStatus::Error:
      return ReadError();
    case ReadStatus::Folder:
      return FolderError();
    case ReadStatus::Ok:
      break;
  }
  FileResult result = ParseMacro(bytes, doc, versionRead);
  if (!result.ok()) return result;
  RunEnabledFromEnabled(doc);
  EditDatEditer(doc.edit, 0);
  doc.edit.count = kNoGroupLoaded;
  doc.editedGroup = -1;
  doc.currentFile = path;
  doc.modified = false;
  return result;
}

}  // namespace qv
