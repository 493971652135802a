/*
 * Checks the fields of every group's conditions and events, and across groups finds
 * start-condition sets that an earlier watched group already matches. LintFields sends each
 * group's start and stop conditions (reported with line -1) and then each event through shared
 * checks. These cover variable entry ranges, placeholder numbers in texts and paths, key tokens,
 * empty window texts and file paths, and time ranges. One VariableFieldCache per LintFields call
 * asks VariableFields once per panel choice. LintWatch runs on its own: it marks groups that a
 * GroupCall disables, then compares each watched group with every earlier one.
 */
#include <algorithm>
#include <unordered_map>

#include "document/event_kind.h"
#include "editor/lint_rules.h"
#include "editor/panel_rows.h"
#include "platform/cp932.h"
#include "script/key_player.h"
#include "script/key_tokens.h"
#include "script/text_expand.h"
#include "watcher/conditions.h"

namespace qv {
namespace {

// The condition categories groups and branches share, numbered alike in both.
constexpr int kConditionWindow = static_cast<int>(ConditionCategory::Window);
constexpr int kConditionPoint = static_cast<int>(ConditionCategory::Cursor);
constexpr int kConditionKeys = static_cast<int>(ConditionCategory::Keys);
constexpr int kGroupConditionTime = static_cast<int>(ConditionCategory::TimeOfDay);
// CheckCondition picks this value or kGroupConditionTime depending on whether the condition
// belongs to a branch. Both are then checked as two hour and minute pairs.
constexpr int kBranchConditionTime = 8;  // a branch has elapsed time before the time of day
// CheckCondition and EventFields treat any mode from 0 to kFindByText as a text search. Only those
// modes need a non-empty text.
constexpr int kFindByText = 2;           // find modes 0..2 search a title or class text

bool Is(const LintEvent& e, EventKind k) {
  return e.kind == static_cast<std::uint8_t>(k);
}

// Stored entry numbers are zero-based, so valid values run from 0 to kVariableEntries - 1.
bool OutOfEntries(int stored) {
  return stored < 0 || stored >= kVariableEntries;
}

// Which fields each panel choice shows as variable numbers, asked once per choice.
class VariableFieldCache {
 public:
  // Packs the kind into bits 48 and up and the low 16 bits of s1, s2 and s4 into three 16-bit
  // lanes. For example, kind 3, s1 2, s2 0 and s4 1 give the key 0x0003000200000001.
  unsigned Of(const LayoutChoice& c) {
    const std::uint64_t key = (static_cast<std::uint64_t>(c.kind) << 48) ^
                              (static_cast<std::uint64_t>(c.s1 & 0xFFFF) << 32) ^
                              (static_cast<std::uint64_t>(c.s2 & 0xFFFF) << 16) ^
                              static_cast<std::uint64_t>(c.s4 & 0xFFFF);
    auto it = cache_.find(key);
    // A miss computes VariableFields once and stores it. A hit returns the stored bit set without
    // asking again.
    if (it == cache_.end()) it = cache_.emplace(key, VariableFields(c)).first;
    return it->second;
  }

 private:
  std::unordered_map<std::uint64_t, unsigned> cache_;
};

// fields is the bit set from VariableFields. Only coordinates whose bit is set are tested, so a
// stray value in an unused coordinate is not reported.
bool EntryOutOfRange(unsigned fields, int x, int y, int z, int a) {
  return ((fields & kFieldX) && OutOfEntries(x)) || ((fields & kFieldY) && OutOfEntries(y)) ||
         ((fields & kFieldZ) && OutOfEntries(z)) || ((fields & kFieldA) && OutOfEntries(a));
}

// Steps over a Shift_JIS pair as one character, so a trail byte equal to '{' is not taken as a
// token start. A lead byte in the last position counts as one byte.
std::size_t CharLength(std::string_view s, std::size_t i) {
  return IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Token numbers are one-based, from 1 to kVariableEntries. Two characters that ReadTokenNumber
// cannot read give no value and are not reported.
bool IsEntryNumberOff(std::string_view two) {
  const auto v = ReadTokenNumber(two);
  return v && (*v < 1 || *v > kVariableEntries);
}

// "{N41}" or "{S00}" in typed text: read as a token, but names no entry (typed as is).
bool TypedTextNamesNoEntry(std::string_view t) {
  constexpr std::size_t kTokenStartLimit = 252;
  // A hit needs '{' before kTokenStartLimit, an upper-case N or S, and '}' four bytes on. The two
  // characters between must read as a number outside 1..kVariableEntries.
  for (std::size_t p = 0; p < t.size(); p += CharLength(t, p))
    if (t[p] == '{' && p < kTokenStartLimit && p + 4 < t.size() && t[p + 4] == '}' &&
        (t[p + 1] == 'N' || t[p + 1] == 'S') && IsEntryNumberOff(t.substr(p + 2, 2)))
      return true;
  return false;
}

// "{n0}", "{n41}" or "{s99}" in a path: a placeholder that names no entry (kept as is).
bool PathNamesNoEntry(std::string_view t) {
  auto isLetter = [](char c) { return c == 'n' || c == 'N' || c == 's' || c == 'S'; };
  for (std::size_t p = 0; p < t.size(); p += CharLength(t, p)) {
    // Lower-case n and s are accepted here, unlike in typed text. A one-character form closed at
    // p+3 is reported only for '0'; a two-character form closed at p+4 goes through
    // IsEntryNumberOff.
    if (t[p] != '{' || p + 3 >= t.size() || !isLetter(t[p + 1])) continue;
    if (t[p + 3] == '}') {
      if (t[p + 2] == '0') return true;
    } else if (p + 4 < t.size() && t[p + 4] == '}' && IsEntryNumberOff(t.substr(p + 2, 2))) {
      return true;
    }
  }
  return false;
}

bool IsKnownToken(std::string_view element) {
  for (const KeyToken& k : KeyTokens())
    if (k.text == element) return true;
  return false;
}

// A five-character group starting with "{" that names no key (only "{" is pressed). The
// key player reads a token only when four more bytes follow; the key-state test always
// reads one, within its first 16 bytes.
bool HasUnknownToken(std::string_view script, bool keyTest) {
  // The key-state test starts tokens only within its first kKeyTestLimit bytes. A token starting
  // there is still read from the whole script and may reach past that limit.
  const std::size_t end = keyTest ? std::min(script.size(), kKeyTestLimit) : script.size();
  for (std::size_t p = 0; p < end;) {
    if (script[p] == '{' && (keyTest || p + kKeyTokenLength <= script.size())) {
      // The whole group is compared with every KeyTokens entry. In the key-state test, a group cut
      // short by the end of the script compares unequal and counts as unknown.
      if (!IsKnownToken(script.substr(p, kKeyTokenLength))) return true;
      // Only a recognized token is skipped whole, so its inner bytes are not rescanned as token
      // starts.
      p += kKeyTokenLength;
    } else {
      ++p;
    }
  }
  return false;
}

// Hours run 0..23 and minutes 0..59. For example, 24:00 and 12:60 are both out of the day.
bool TimeOutOfDay(int hour, int minute) {
  return hour < 0 || hour > 23 || minute < 0 || minute > 59;
}

// A condition of a group or of a branch set, by its fields.
struct ConditionView {
  // category 0 marks an unused slot. category, detail and option4 together choose the layout whose
  // variable fields are checked.
  int category, detail, option4;
  std::string_view text;
  // For a time condition, x and y are the first time's hour and minute, and z and a the second's.
  int x, y, z, a;
};

// Reports each problem of one condition under group g and the given line. branch selects the
// branch layout kind for the lookup and the branch numbering of the time category.
void CheckCondition(const ConditionView& c, bool branch, int g, int line, VariableFieldCache& vars,
                    LintSink& sink) {
  // An empty slot is skipped entirely, whatever its other fields hold.
  if (c.category == 0) return;
  const LayoutChoice choice{branch ? kBranchCondition : kGroupCondition, c.category, c.detail,
                            c.option4};
  if (EntryOutOfRange(vars.Of(choice), c.x, c.y, c.z, c.a))
    sink.Add(g, line, LintCode::VariableOutOfRange);
  const bool searchesText = c.option4 >= 0 && c.option4 <= kFindByText;
  // A cursor condition needs a text only when its detail is 0. A window condition needs one in
  // every text-search mode.
  if (searchesText && c.text.empty() &&
      (c.category == kConditionWindow || (c.category == kConditionPoint && c.detail == 0)))
    sink.Add(g, line, LintCode::WindowTextEmpty);
  if (c.category == kConditionKeys && HasUnknownToken(c.text, true))
    sink.Add(g, line, LintCode::KeyTokenUnknown);
  if (c.category == (branch ? kBranchConditionTime : kGroupConditionTime) &&
      (TimeOutOfDay(c.x, c.y) || TimeOutOfDay(c.z, c.a)))
    sink.Add(g, line, LintCode::ConditionTimeRange);
}

// For a Branch or BranchEnd, the first set's variable fields are not checked. Sets 1 to kParamSets
// - 1 are checked as branch conditions instead.
void EventFields(const LintEvent& e, int g, int line, VariableFieldCache& vars, LintSink& sink) {
  const LintParam& p = e.params[0];
  const bool branch = Is(e, EventKind::Branch) || Is(e, EventKind::BranchEnd);
  if (!branch &&
      EntryOutOfRange(vars.Of({e.kind, p.option1, p.option2, p.option4}), p.x, p.y, p.z, p.a))
    sink.Add(g, line, LintCode::VariableOutOfRange);
  if (Is(e, EventKind::TextInput) && TypedTextNamesNoEntry(p.text))
    sink.Add(g, line, LintCode::TextVariableOutOfRange);
  // A file event keeps two paths in its whole field, and both are tested for placeholders.
  if (IsFileKind(e.kind) &&
      (PathNamesNoEntry(FilePathIn(p.field, 0)) || PathNamesNoEntry(FilePathIn(p.field, 1))))
    sink.Add(g, line, LintCode::TextVariableOutOfRange);
  if (Is(e, EventKind::KeyInput) && HasUnknownToken(p.text, false))
    sink.Add(g, line, LintCode::KeyTokenUnknown);
  // For window events, option1 is the find mode, so only modes 0..kFindByText need a text. A
  // MenuSelect always needs one.
  const bool windowByText = IsWindowKind(e.kind) && p.option1 >= 0 && p.option1 <= kFindByText;
  if ((windowByText || Is(e, EventKind::MenuSelect)) && p.text.empty())
    sink.Add(g, line, LintCode::WindowTextEmpty);
  if (IsFileKind(e.kind)) {
    // Only FileDelete may leave the second path empty. Every file event needs the first.
    const bool needsSecond = !Is(e, EventKind::FileDelete);
    if (FilePathIn(p.field, 0).empty() || (needsSecond && FilePathIn(p.field, 1).empty()))
      sink.Add(g, line, LintCode::FilePathEmpty);
  }
  if (branch)
    for (std::size_t s = 1; s < kParamSets; ++s) {
      const LintParam& c = e.params[s];
      CheckCondition({c.option1, c.option2, c.option4, c.text, c.x, c.y, c.z, c.a}, true, g, line,
                     vars, sink);
    }
}

}  // namespace

// Group conditions are reported with line -1 and events with their zero-based index.
void LintFields(const std::vector<LintGroup>& groups, LintSink& sink) {
  VariableFieldCache vars;  // per check: a file's odd selector values never pile up
  for (std::size_t gi = 0; gi < groups.size(); ++gi) {
    const LintGroup& lg = groups[gi];
    const int g = static_cast<int>(gi);
    // Start and stop conditions take the same checks, with branch false.
    for (const auto* set : {&lg.group->startConditions, &lg.group->stopConditions})
      for (const qv::Condition& c : *set)
        CheckCondition({c.category, c.detail, c.option4, c.text.view(), c.x, c.y, c.z, c.a}, false,
                       g, -1, vars, sink);
    for (std::size_t i = 0; i < lg.events.size(); ++i)
      EventFields(lg.events[i], g, static_cast<int>(i), vars, sink);
  }
}

void LintWatch(const std::vector<LintGroup>& groups, LintSink& sink) {
  constexpr int kDisable = 1;
  // Any GroupCall with option1 1 and a valid target marks that target, from any group. A marked
  // group is never taken as the earlier, shadowing group.
  std::vector<char> disabledByRun(groups.size(), 0);  // a GroupCall may disable it
  for (const LintGroup& lg : groups)
    for (const LintEvent& e : lg.events)
      if (Is(e, EventKind::GroupCall) && e.params[0].option1 == kDisable &&
          e.params[0].option2 >= 0 && e.params[0].option2 < static_cast<int>(groups.size()))
        disabledByRun[static_cast<std::size_t>(e.params[0].option2)] = 1;
  // Collects only non-empty start conditions, so empty slots between them do not make two sets
  // differ.
  auto present = [](const Group& gr) {
    std::vector<const qv::Condition*> v;
    for (const qv::Condition& c : gr.startConditions)
      if (c.category != 0) v.push_back(&c);
    return v;
  };
  auto same = [](const qv::Condition* a, const qv::Condition* b) {
    // Unlike CheckCondition, this comparison also includes option3.
    return a->category == b->category && a->detail == b->detail && a->option3 == b->option3 &&
           a->option4 == b->option4 && a->text.view() == b->text.view() && a->x == b->x &&
           a->y == b->y && a->z == b->z && a->a == b->a;
  };
  auto sameSets = [&](const Group& a, const Group& b) {
    auto pa = present(a), pb = present(b);
    // Two groups with no present conditions never match, nor do groups whose startMatch differs.
    if (a.startMatch != b.startMatch || pa.size() != pb.size() || pa.empty()) return false;
    std::vector<char> used(pb.size(), 0);
    // Matches as multisets: each condition of a needs its own unused equal condition in b, so
    // order does not matter but duplicates must pair up. For example, {A, A} against {A, B} fails
    // on the second A.
    for (const qv::Condition* c : pa) {
      bool found = false;
      for (std::size_t k = 0; k < pb.size() && !found; ++k)
        if (!used[k] && same(c, pb[k])) used[k] = found = true;
      if (!found) return false;
    }
    return true;
  };
  // Only enabled groups with at least one event are compared, on either side.
  auto watched = [](const LintGroup& lg) { return lg.group->enabled == 1 && !lg.events.empty(); };
  for (std::size_t h = 0; h < groups.size(); ++h) {
    if (!watched(groups[h])) continue;
    // Only earlier groups can shadow. The first match reports h once with line -1 and stops.
    for (std::size_t g = 0; g < h; ++g)
      if (watched(groups[g]) && !disabledByRun[g] && sameSets(*groups[g].group, *groups[h].group)) {
        sink.Add(static_cast<int>(h), -1, LintCode::StartShadowed);
        break;
      }
  }
}

}  // namespace qv
