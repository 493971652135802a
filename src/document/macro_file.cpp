/*
 * Reads, writes and upgrades the macro file body. MacroBody lists every table and column in file
 * order once, and the same template runs with a TableWriter when saving and a TableReader when
 * opening, so both directions share one layout. An open reads into a private Tables and checks it
 * with Placeable. For files older than version 2 it then runs VarChanger, which pushes each group
 * through the edit buffer to upgrade its events. Only then are the tables moved into the document.
 * FileSaveOpen wraps this with file access and resets the edit state after an open.
 */
#include "document/macro_file.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "document/byte_io.h"
#include "document/event_kind.h"
#include "document/file_access.h"
#include "document/store.h"

namespace qv {
namespace {

// Larger than the largest file the layout can describe (100 groups, 6 x 65535 rows).
constexpr std::size_t kMaxMacroFileBytes = 64u << 20;

// Bytes per row of each table: a count is refused unless the rest of the file can hold that
// many rows, before anything is allocated for it; the writer sizes its output from them.
constexpr std::size_t kGroupBytes = 589;
// Five uint8 fields plus the int16 storageClass: 5 + 2 = 7 bytes.
constexpr std::size_t kIndexRowBytes = 7;
// Group and position, then for five sets four uint8 options, four int16 values and a 64-byte text:
// 2 + 20 + 40 + 320 = 362 bytes.
constexpr std::size_t kBranchRowBytes = 2 + 5 * 4 + 5 * 8 + 5 * 64;
// wait 2, group and position 2, four options 4, x y z a 8: 16 bytes, the head of classes 1 to 4.
constexpr std::size_t kHeadBytes = 16;
constexpr std::size_t kShortRowBytes = kHeadBytes + 64;
constexpr std::size_t kLongRowBytes = kHeadBytes + 256;
// The head plus 16 int32 colour values: 16 + 64 = 80 bytes.
constexpr std::size_t kColorRowBytes = kHeadBytes + 4 * kColorValues;
// The largest row count the uint16 count of a store table can hold.
constexpr std::size_t kMaxRows = 65535;

// The part of a document that a macro file holds.
struct Tables {
  // Filled by the reader before anything reaches the caller's document.
  std::vector<Group> groups;
  EventStore store;
};

// The columns of each table in file order: each(col) for every column, where col(row, put)
// puts the row's fields of that column (put copies one field whole).

template <class Each, class Slots>
void ConditionColumns(Each each, Slots slots) {
  // Each column covers all three slots (all three categories, then all three details, and so on);
  // slots picks the start or stop array.
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.category);
  });
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.detail);
  });
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.option3);
  });
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.option4);
  });
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.text.bytes);
  });
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.x);
  });
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.y);
  });
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.z);
  });
  each([slots](auto& g, auto& put) {
    for (auto& c : slots(g)) put(c.a);
  });
}

template <class Each>
void GroupColumns(Each each) {
  // Group fields in file order; 3 bytes, two 64-byte texts, two match bytes and six 76-byte
  // conditions make kGroupBytes 589. Reordering these changes the file layout.
  each([](auto& r, auto& put) { put(r.eventCount); });
  each([](auto& r, auto& put) { put(r.symbol); });
  each([](auto& r, auto& put) { put(r.enabled); });
  each([](auto& r, auto& put) { put(r.title.bytes); });
  each([](auto& r, auto& put) { put(r.comment.bytes); });
  each([](auto& r, auto& put) { put(r.startMatch); });
  each([](auto& r, auto& put) { put(r.stopMatch); });
  ConditionColumns(
      each, [](auto& g) -> auto& { return g.startConditions; });
  ConditionColumns(
      each, [](auto& g) -> auto& { return g.stopConditions; });
}

template <class Each>
void IndexColumns(Each each) {
  // Index row columns; storageClass picks which of the five class tables holds the row's data.
  each([](auto& r, auto& put) { put(r.group); });
  each([](auto& r, auto& put) { put(r.position); });
  each([](auto& r, auto& put) { put(r.loopDepth); });
  each([](auto& r, auto& put) { put(r.branchDepth); });
  each([](auto& r, auto& put) { put(r.kind); });
  each([](auto& r, auto& put) { put(r.storageClass); });
}

// wait, group, position, option1..4, x, y, z, a: the columns classes 1 to 4 share.
template <class Each>
void HeadColumns(Each each) {
  // Shared by the plain, short, long and colour tables, which then append their own column.
  each([](auto& r, auto& put) { put(r.wait); });
  each([](auto& r, auto& put) { put(r.group); });
  each([](auto& r, auto& put) { put(r.position); });
  each([](auto& r, auto& put) { put(r.option1); });
  each([](auto& r, auto& put) { put(r.option2); });
  each([](auto& r, auto& put) { put(r.option3); });
  each([](auto& r, auto& put) { put(r.option4); });
  each([](auto& r, auto& put) { put(r.x); });
  each([](auto& r, auto& put) { put(r.y); });
  each([](auto& r, auto& put) { put(r.z); });
  each([](auto& r, auto& put) { put(r.a); });
}

template <class Each>
void BranchColumns(Each each) {
  each([](auto& r, auto& put) { put(r.group); });
  each([](auto& r, auto& put) { put(r.position); });
  // As with conditions, each option column runs over all five parameter sets before the next
  // column starts.
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.option1);
  });
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.option2);
  });
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.option3);
  });
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.option4);
  });
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.x);
  });
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.y);
  });
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.z);
  });
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.a);
  });
  each([](auto& r, auto& put) {
    for (auto& set : r.params) put(set.text.bytes);
  });
}

// Everything after the signature and version: fields 3 to 98 of the layout.
template <class Io, class Doc>
void MacroBody(Io& io, Doc& doc) {
  // The count byte reaches 255, but every per-group array (runEnabled, the tree) holds 100.
  io.template Table<std::uint8_t>(doc.groups, kGroupBytes, kMaxGroups,
                                  [](auto each) { GroupColumns(each); });
  // After the groups, the store tables follow as the index, then classes 0 to 4.
  auto& s = doc.store;
  io.template Table<std::uint16_t>(s.index, kIndexRowBytes, kMaxRows,
                                   [](auto each) { IndexColumns(each); });
  io.template Table<std::uint16_t>(s.branchRows, kBranchRowBytes, kMaxRows,
                                   [](auto each) { BranchColumns(each); });
  io.template Table<std::uint16_t>(s.plainRows, kHeadBytes, kMaxRows,
                                   [](auto each) { HeadColumns(each); });
  // Head columns, then the 64-byte text: 16 + 64 = 80 bytes per row.
  io.template Table<std::uint16_t>(s.shortRows, kShortRowBytes, kMaxRows, [](auto each) {
    HeadColumns(each);
    each([](auto& r, auto& put) { put(r.text.bytes); });
  });
  io.template Table<std::uint16_t>(s.longRows, kLongRowBytes, kMaxRows, [](auto each) {
    HeadColumns(each);
    each([](auto& r, auto& put) { put(r.text.bytes); });
  });
  io.template Table<std::uint16_t>(s.colorRows, kColorRowBytes, kMaxRows, [](auto each) {
    HeadColumns(each);
    each([](auto& r, auto& put) { put(r.colorPattern); });
  });
}

// Every row must have a slot to go to and every group must fit the edit buffer.
bool Placeable(const Tables& doc) {
  // A group claiming more than 100 events cannot be expanded into the edit buffer.
  for (const Group& g : doc.groups)
    if (g.eventCount > kMaxEvents) return false;
  // A row's position must name a slot 0 to 99, or it would have nowhere to go in the edit buffer.
  auto fits = [](const auto& rows) {
    return std::all_of(rows.begin(), rows.end(),
                       [](const auto& r) { return r.position < kMaxEvents; });
  };
  const EventStore& s = doc.store;
  return fits(s.index) && fits(s.branchRows) && fits(s.plainRows) && fits(s.shortRows) &&
         fits(s.longRows) && fits(s.colorRows);
}

// Takes at most 63 bytes and stops at the first zero, so the old signature, a prefix of the new
// one, still compares as a different whole text.
std::string_view SignatureText(std::span<const std::uint8_t> bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), kSignatureBytes - 1);
  const auto* p = reinterpret_cast<const char*>(bytes.data());
  std::string_view text(p, n);
  return text.substr(0, text.find('\0'));
}

// Older files kept x, y, z and a with an offset of 10000.
void DropOffset(EventParam& p) {
  // Zero stays zero; any other value loses the offset, so 10250 becomes 250.
  for (std::int16_t* v : {&p.x, &p.y, &p.z, &p.a})
    if (*v != 0) *v = static_cast<std::int16_t>(*v - 10000);
}

// Older branch-condition categories, renumbered; 5 had no successor (-1: cleared).
int NewBranchCategory(int old) {
  // Old 1 becomes 0, 2 becomes 4, 4 becomes 1 and 5 gives -1; every other value is kept.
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
  // Old 1..6 become 4, 3, 5, 6, 1 and 7; 0 and values above 6 are kept.
  static constexpr int kMap[] = {0, 4, 3, 5, 6, 1, 7};
  return (old >= 1 && old <= 6) ? kMap[old] : old;
}

void UpgradeEvent(Event& e) {
  const auto kind = static_cast<EventKind>(e.kind);
  const bool branch = kind == EventKind::Branch || kind == EventKind::BranchEnd;
  // Branch and BranchEnd events drop the offset in all five sets, other kinds only in set 0.
  for (int k = 0; k < (branch ? kParamSets : 1); ++k)
    DropOffset(e.params[static_cast<std::size_t>(k)]);
  EventParam& p0 = e.params[0];
  if (branch) {
    // Only sets 1 to 4 have option1 renumbered; a category with no successor clears that whole
    // set.
    for (std::size_t k = 1; k < kParamSets; ++k) {
      EventParam& p = e.params[k];
      const int cat = NewBranchCategory(p.option1);
      if (cat < 0)
        p = EventParam{};
      else
        p.option1 = static_cast<std::int16_t>(cat);
    }
  } else if (kind == EventKind::Data) {
    // Data events: 1 becomes 2 (and option4 is set to 2 when option2 is 3), 2 becomes 3, 4 becomes
    // 0; any other value, 0 and 3 included, clears set 0.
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
  // The largest table decides whether its uint16 count can hold it.
  const std::size_t most = std::max({s.index.size(), s.branchRows.size(), s.plainRows.size(),
                                     s.shortRows.size(), s.longRows.size(), s.colorRows.size()});
  // Refused before any bytes are sized or written.
  if (doc.groups.size() > static_cast<std::size_t>(kMaxGroups) || most > kMaxRows)
    return std::nullopt;
  // 64 signature bytes, 2 version bytes, the uint8 group count and six uint16 table counts come
  // first, so an empty document is 64 + 2 + 1 + 12 = 79 bytes.
  const std::size_t size = kSignatureBytes + 2 + 1 + 6 * 2 + doc.groups.size() * kGroupBytes +
                           s.index.size() * kIndexRowBytes + s.branchRows.size() * kBranchRowBytes +
                           s.plainRows.size() * kHeadBytes + s.shortRows.size() * kShortRowBytes +
                           s.longRows.size() * kLongRowBytes + s.colorRows.size() * kColorRowBytes;
  std::vector<std::uint8_t> out(size);
  TableWriter w(out.data());
  // The signature text is zero-padded to its full 64 bytes.
  std::array<char, kSignatureBytes> sig{};
  std::copy(kMacroSignature.begin(), kMacroSignature.end(), sig.begin());
  w.Bytes(sig);
  w.Field(kMacroFileVersion);
  MacroBody(w, doc);
  return out;
}

FileResult ParseMacro(std::span<const std::uint8_t> bytes, MacroDocument& out, int* version) {
  const std::string_view sig = SignatureText(bytes);
  const bool current = sig == kMacroSignature;
  if (!current && sig != kOldMacroSignature) return Refused(MacroNotSupportedMessage());
  // A current file needs 66 bytes to hold its version; the old signature has no version field and
  // reads as version 0.
  if (bytes.size() < kSignatureBytes + (current ? 2 : 0)) return ReadError();
  std::uint16_t file_version = 0;
  // The two version bytes are copied in host byte order.
  if (current) std::memcpy(&file_version, bytes.data() + kSignatureBytes, 2);
  // A version newer than this code writes is refused, not guessed at.
  if (file_version > kMacroFileVersion) return Refused(MacroNotSupportedMessage());

  // Read into tables of their own: `out` changes only once the whole file has been read.
  Tables loaded;
  // The body starts after the signature, plus the version field when there is one.
  TableReader r(bytes.subspan(kSignatureBytes + (current ? 2 : 0)));
  MacroBody(r, loaded);
  // A short or malformed body, or a row with no slot, is a read error and leaves `out` untouched.
  if (!r.ok() || !Placeable(loaded)) return ReadError();
  if (file_version < 2) {
    // Older content is converted through the edit buffer: only then is a whole document made.
    auto old = std::make_unique<MacroDocument>();
    old->groups = std::move(loaded.groups);
    old->store = std::move(loaded.store);
    VarChanger(*old, file_version);
    loaded.groups = std::move(old->groups);
    loaded.store = std::move(old->store);
  }
  out.groups = std::move(loaded.groups);
  out.store = std::move(loaded.store);
  if (version) *version = file_version;
  return {};
}

void VarChanger(MacroDocument& doc, int version) {
  // Content from version 2 or later is already in the current form.
  if (version >= 2) return;
  for (Group& g : doc.groups) {
    // Start and stop conditions are renumbered directly in the group table.
    for (auto* slots : {&g.startConditions, &g.stopConditions})
      for (Condition& c : *slots)
        c.category = static_cast<std::uint8_t>(NewConditionCategory(c.category));
  }
  for (int g = 0; g < doc.groupCount(); ++g) {
    // Each non-empty group goes through the edit buffer: cleared, loaded, its first edit.count
    // slots upgraded, then stored back.
    if (doc.groups[static_cast<std::size_t>(g)].eventCount == 0) continue;
    EditSlots(doc.edit, SlotEdit::ClearAll);
    LoadGroup(doc, g);
    for (int k = 0; k < doc.edit.count; ++k)
      UpgradeEvent(doc.edit.slots[static_cast<std::size_t>(k)]);
    StoreGroup(doc, g);
  }
  // Afterwards no group is loaded.
  EditSlots(doc.edit, SlotEdit::ClearAll);
  doc.edit.count = kNoGroupLoaded;
}

FileResult FileSaveOpen(MacroDocument& doc, int mode, const std::string& path, int* versionRead) {
  // A document that cannot be serialized is reported as a write error before the file is touched.
  if (mode == 1) {
    auto bytes = SerializeMacro(doc);
    if (!bytes) return WriteError();
    // The current file and modified flag change only after the replacement succeeded.
    if (FileResult saved = SaveResult(WriteFileReplacing(path, *bytes)); !saved.ok()) return saved;
    doc.currentFile = path;
    doc.modified = false;
    return {};
  }
  // Any mode other than 0 or 1 does nothing and reports success.
  if (mode != 0) return {};
  std::vector<std::uint8_t> bytes;
  // The read is capped at 64 MiB, above the largest file the layout can describe.
  switch (ReadFileBytes(path, bytes, kMaxMacroFileBytes)) {
    case ReadStatus::Missing:
      // A missing file is reported as Missing and changes nothing.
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
  // Only after a successful parse: runEnabled follows enabled, and the edit buffer and edited
  // group are reset.
  RunEnabledFromEnabled(doc);
  EditSlots(doc.edit, SlotEdit::ClearAll);
  doc.edit.count = kNoGroupLoaded;
  doc.editedGroup = -1;
  doc.currentFile = path;
  doc.modified = false;
  return result;
}

}  // namespace qv
