/*
 * Converts macro documents, events, conditions and variable blocks to JSON and reads documents,
 * events and conditions back from it. Writing converts CP932 text to UTF-8 and expands each
 * group's stored events into slots first. Reading goes through Fields, which checks every key's
 * type and range and keeps only the first problem, with its path, in the caller's error string.
 * Events and conditions are built in locals and copied out only on success; a document is built in
 * a scratch MacroDocument, each group's events loaded into its edit slots and stored, and only a
 * fully read document is moved into the output.
 */
#include "cli/doc_json.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string_view>

#include "document/event_kind.h"
#include "document/store.h"
#include "platform/cp932.h"
#include "platform/cp932_storable.h"

namespace qv::cli {
namespace {

// One byte less than a path's share of the text, so each stored path leaves room for its
// terminator.
constexpr std::size_t kPathBytes = kFilePathBytes - 1;

template <std::size_t N>
std::string Utf8(const FixedText<N>& t) {
  return Cp932ToUtf8(t.view());
}

// The second path of a file kind's text: from byte 125 to its terminator.
std::string SecondPath(const FixedText<256>& t) {
  return Cp932ToUtf8(FilePathOf(t, 1));
}

// Writes all nine fields with the text as UTF-8; a file kind's second path is added by
// EventToJson.
Json ParamToJson(const EventParam& p) {
  return Json{{"option1", p.option1},
              {"option2", p.option2},
              {"option3", p.option3},
              {"option4", p.option4},
              {"x", p.x},
              {"y", p.y},
              {"z", p.z},
              {"a", p.a},
              {"text", Utf8(p.text)}};
}

// Reads the fields of one JSON object with type and range checks; the first problem is
// kept in `error` with the place it was found. Keys that no reader asked for are refused
// by Known().
class Fields {
 public:
  // A non-object fails at once with an empty key, giving for example "document must be an object".
  Fields(const Json& obj, std::string where, std::string& error)
      : obj_(obj), where_(std::move(where)), error_(error) {
    if (!obj_.is_object()) Fail("", "must be an object");
  }
  bool ok() const { return ok_; }

  template <class T>
  void Int(const char* key, T& out, long long lo = std::numeric_limits<T>::min(),
           long long hi = std::numeric_limits<T>::max()) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer()) return Fail(key, "must be an integer");
    // An unsigned value above hi is not read as long long, where it could overflow; it is set to
    // hi only to reach the failure below.
    const bool huge = v->is_number_unsigned() &&
                      v->get<unsigned long long>() > static_cast<unsigned long long>(hi);
    const long long n = huge ? hi : v->get<long long>();
    // Defaults come from T, so 300 for a uint8_t field fails with "must be in 0..255".
    if (huge || n < lo || n > hi)
      return Fail(key, "must be in " + std::to_string(lo) + ".." + std::to_string(hi));
    out = static_cast<T>(n);
  }

  // A UTF-8 string stored as code page 932 in at most max_bytes bytes.
  template <std::size_t N>
  void Text(const char* key, FixedText<N>& out, std::size_t max_bytes = N - 1) {
    std::string sjis;
    if (!Sjis(key, sjis, max_bytes)) return;
    out.set(sjis, max_bytes);
  }

  // An absent key returns ok_ and leaves `out` as it was. Length is counted after conversion to
  // CP932, where a kana or kanji takes two bytes.
  bool Sjis(const char* key, std::string& out, std::size_t max_bytes) {
    const Json* v = Find(key);
    if (!v) return ok_;
    if (!v->is_string()) {
      Fail(key, "must be a string");
      return false;
    }
    const std::string& utf8 = v->get_ref<const std::string&>();
    Cp932Check stored = CheckCp932(utf8);
    if (!stored.ok()) {
      Fail(key, stored.reason);
      return false;
    }
    out = std::move(stored.sjis);
    if (out.size() > max_bytes) {
      Fail(key, "is longer than " + std::to_string(max_bytes) + " bytes in Shift-JIS");
      return false;
    }
    return true;
  }

  // An array of at most `most` entries (absent: empty).
  const Json* Array(const char* key, std::size_t most) {
    const Json* v = Find(key);
    if (!v) return nullptr;
    if (!v->is_array()) {
      Fail(key, "must be an array");
      return nullptr;
    }
    if (v->size() > most) {
      Fail(key, "has more than " + std::to_string(most) + " entries");
      return nullptr;
    }
    return v;
  }

  // Refuses the first key of the object outside `keys`: a misspelt key ("titel") would
  // otherwise leave its field empty without a word.
  void Known(std::initializer_list<std::string_view> keys) {
    // Once a failure is kept, no further key is examined, so the first message stays.
    if (!ok_ || !obj_.is_object()) return;
    for (const auto& item : obj_.items()) {
      if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
        return Fail(item.key(), "is not a known key");
    }
  }

  // The value of `key`, or nullptr when it is absent. A null is refused, not taken as absent:
  // it is no value of any field.
  const Json* Find(const char* key) {
    // After a failure every lookup returns nullptr, so each later read of the same object does
    // nothing.
    if (!ok_ || !obj_.is_object()) return nullptr;
    auto it = obj_.find(key);
    if (it == obj_.end()) return nullptr;
    if (it->is_null()) {
      Fail(key, "must not be null");
      return nullptr;
    }
    return &*it;
  }

  // Extends this object's place for a nested reader, for example "event" with ".params[1]".
  std::string Where(const std::string& inner) const { return where_ + inner; }

  void Fail(const std::string& key, const std::string& what) {
    // Only the first failure is kept; its message is where_, then "." and the key when one is
    // given, then the text, such as "groups[0].title must be a string".
    if (!ok_) return;
    ok_ = false;
    error_ = where_ + (key.empty() ? "" : "." + key) + " " + what;
  }

 private:
  // A reference to the caller's JSON, which must outlive this reader, as must error_.
  const Json& obj_;
  std::string where_;
  std::string& error_;
  bool ok_ = true;
};

// Accepts a valid kind code or a kind's exact name; anything else, including a number outside int,
// is refused.
bool KindFromJson(const Json& v, std::uint8_t& kind) {
  if (v.is_number_integer()) {
    const long long n = v.get<long long>();
    // The second test refuses a number whose int conversion would differ from it, even if the
    // converted value is a valid code.
    if (!IsValidEventKind(static_cast<int>(n)) || n != static_cast<int>(n)) return false;
    kind = static_cast<std::uint8_t>(n);
    return true;
  }
  if (v.is_string()) {
    for (int code = 1; code <= kEventKindCount; ++code) {
      if (v.get<std::string>() == FindEventKind(code)->name) {
        kind = static_cast<std::uint8_t>(code);
        return true;
      }
    }
  }
  return false;
}

// For a file kind's first parameter set, "text" and "text2" give the two paths stored in the one
// text; otherwise "text" is the whole text, and "text2" is an unknown key.
bool ParamFromJson(const Json& in, EventParam& p, bool file_kind, const std::string& where,
                   std::string& error) {
  Fields f(in, where, error);
  f.Int("option1", p.option1);
  f.Int("option2", p.option2);
  f.Int("option3", p.option3);
  f.Int("option4", p.option4);
  f.Int("x", p.x);
  f.Int("y", p.y);
  f.Int("z", p.z);
  f.Int("a", p.a);
  if (file_kind && f.Find("text2")) {
    std::string first, second;
    // Each path holds at most kPathBytes; after clearing, the first is copied to byte 0 and the
    // second to byte kFilePathBytes.
    if (f.Sjis("text", first, kPathBytes) && f.Sjis("text2", second, kPathBytes)) {
      p.text.clear();
      std::copy(first.begin(), first.end(), p.text.bytes.begin());
      std::copy(second.begin(), second.end(), p.text.bytes.begin() + kFilePathBytes);
    }
  } else {
    f.Text("text", p.text);
  }
  if (file_kind)
    f.Known({"option1", "option2", "option3", "option4", "x", "y", "z", "a", "text", "text2"});
  else
    f.Known({"option1", "option2", "option3", "option4", "x", "y", "z", "a", "text"});
  return f.ok();
}

bool EventAt(const Json& in, Event& out, const std::string& where, std::string& error) {
  Event e;
  Fields f(in, where, error);
  const Json* kind = f.Find("kind");
  // The kind is required and read before params, because IsFileKind of it decides whether
  // params[0] may hold "text2".
  if (f.ok() && (!kind || !KindFromJson(*kind, e.kind)))
    f.Fail("kind", "must be a kind code 1..39 or a kind name");
  f.Int("loopDepth", e.loopDepth);
  f.Int("branchDepth", e.branchDepth);
  f.Int("wait", e.wait);
  if (const Json* params = f.Array("params", kParamSets)) {
    for (std::size_t k = 0; k < params->size() && f.ok(); ++k) {
      // The nested reader writes its own error, so this returns false at once without going
      // through f.
      if (!ParamFromJson((*params)[k], e.params[k], IsFileKind(e.kind) && k == 0,
                         f.Where(".params[" + std::to_string(k) + "]"), error))
        return false;
    }
  }
  if (const Json* colors = f.Array("colorPattern", kColorValues)) {
    for (std::size_t j = 0; j < colors->size() && f.ok(); ++j) {
      const Json& c = (*colors)[j];
      // Both signed and unsigned 32-bit forms are accepted: 4294967295 and -1 store the same bits,
      // -1.
      if (!c.is_number_integer() || c.get<long long>() < std::numeric_limits<std::int32_t>::min() ||
          c.get<long long>() > std::numeric_limits<std::uint32_t>::max())
        f.Fail("colorPattern[" + std::to_string(j) + "]", "must be a 32-bit integer");
      else
        e.colorPattern[j] =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(c.get<long long>()));
    }
  }
  // "kindName" is what dump prints beside the code; build reads the code.
  f.Known({"kind", "kindName", "loopDepth", "branchDepth", "wait", "params", "colorPattern"});
  if (!f.ok()) return false;
  // `out` changes only when every field was read.
  out = e;
  return true;
}

bool ConditionAt(const Json& in, Condition& out, const std::string& where, std::string& error) {
  Condition c;
  Fields f(in, where, error);
  f.Int("category", c.category);
  f.Int("detail", c.detail);
  f.Int("option3", c.option3);
  f.Int("option4", c.option4);
  f.Text("text", c.text);
  f.Int("x", c.x);
  f.Int("y", c.y);
  f.Int("z", c.z);
  f.Int("a", c.a);
  f.Known({"category", "detail", "option3", "option4", "text", "x", "y", "z", "a"});
  if (!f.ok()) return false;
  out = c;
  return true;
}

// Reads up to kConditionSlots conditions into the slots from the first; slots after the list keep
// what they held.
bool ConditionsAt(Fields& f, const char* key, std::array<Condition, kConditionSlots>& slots,
                  std::string& error) {
  const Json* list = f.Array(key, kConditionSlots);
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    std::string inner = ".";  // appended: a prepend trips GCC 12's -Wrestrict at -O3
    inner += key;
    inner += '[';
    inner += std::to_string(i);
    inner += ']';
    if (!ConditionAt((*list)[i], slots[i], f.Where(inner), error)) return false;
  }
  // Returns f.ok() so that a non-array or an over-long list, which leaves list null, is reported
  // as a failure.
  return f.ok();
}

}  // namespace

// Writes every field, text converted to UTF-8; GroupToJson writes all slots this way, empty ones
// included.
Json ConditionToJson(const Condition& c) {
  return Json{{"category", c.category},
              {"detail", c.detail},
              {"option3", c.option3},
              {"option4", c.option4},
              {"text", Utf8(c.text)},
              {"x", c.x},
              {"y", c.y},
              {"z", c.z},
              {"a", c.a}};
}

Json EventToJson(const Event& e) {
  Json j;
  j["kind"] = e.kind;
  const EventKindInfo* info = FindEventKind(e.kind);
  // An unknown code still gets a kindName, the empty string.
  j["kindName"] = info ? info->name : "";
  j["loopDepth"] = e.loopDepth;
  j["branchDepth"] = e.branchDepth;
  j["wait"] = e.wait;
  Json params = Json::array();
  for (std::size_t k = 0; k < kParamSets; ++k) params.push_back(ParamToJson(e.params[k]));
  // Only file kinds carry text2, read from the second path of the first parameter set.
  if (IsFileKind(e.kind)) params[0]["text2"] = SecondPath(e.params[0].text);
  j["params"] = std::move(params);
  j["colorPattern"] = e.colorPattern;
  return j;
}

Json GroupToJson(const MacroDocument& doc, int group) {
  const Group& g = doc.groups[static_cast<std::size_t>(group)];
  Json j;
  j["title"] = Utf8(g.title);
  j["comment"] = Utf8(g.comment);
  j["symbol"] = g.symbol;
  j["enabled"] = g.enabled;
  j["startMatch"] = g.startMatch;
  j["stopMatch"] = g.stopMatch;
  for (auto [key, slots] :
       {std::pair{"startConditions", &g.startConditions}, {"stopConditions", &g.stopConditions}}) {
    Json list = Json::array();
    for (const Condition& c : *slots) list.push_back(ConditionToJson(c));
    j[key] = std::move(list);
  }
  // Every stored event of the group is expanded into a heap array of kMaxEvents slots.
  auto slots = std::make_unique<std::array<Event, kMaxEvents>>();
  ExpandStoredGroup(doc.store, group, *slots);
  Json events = Json::array();
  // Only the first eventCount slots are written, capped at kMaxEvents.
  for (int k = 0; k < std::min<int>(g.eventCount, kMaxEvents); ++k)
    events.push_back(EventToJson((*slots)[static_cast<std::size_t>(k)]));
  j["events"] = std::move(events);
  return j;
}

// The version is whatever the caller passes; the groups come out in document order.
Json DocumentToJson(const MacroDocument& doc, int fileVersion) {
  Json j;
  j["fileVersion"] = fileVersion;
  Json groups = Json::array();
  for (int g = 0; g < doc.groupCount(); ++g) groups.push_back(GroupToJson(doc, g));
  j["groups"] = std::move(groups);
  return j;
}

Json VariablesToJson(const VariableBlock& v) {
  Json numbers = Json::array(), texts = Json::array(), points = Json::array(),
       windows = Json::array();
  // The parallel arrays are written entry by entry, so index n of each list is variable n;
  // pointWindow appears as "windowEntry".
  for (std::size_t n = 0; n < kVariableEntries; ++n) {
    numbers.push_back(v.numbers[n]);
    texts.push_back(Utf8(v.texts[n]));
    points.push_back(Json{{"x", v.pointX[n]},
                          {"y", v.pointY[n]},
                          {"relative", v.pointRelative[n]},
                          {"windowMode", v.pointWindowMode[n]},
                          {"windowEntry", v.pointWindow[n]},
                          {"windowText", Utf8(v.pointWindowText[n])}});
    windows.push_back(Json{
        {"mode", v.windowMode[n]}, {"second", v.windowSecond[n]}, {"text", Utf8(v.windowText[n])}});
  }
  return Json{{"numbers", numbers}, {"texts", texts}, {"points", points}, {"windows", windows}};
}

bool EventFromJson(const Json& in, Event& out, std::string& error) {
  return EventAt(in, out, "event", error);
}

bool ConditionFromJson(const Json& in, Condition& out, std::string& error) {
  return ConditionAt(in, out, "condition", error);
}

bool DocumentFromJson(const Json& in, MacroDocument& out, std::string& error) {
  Fields top(in, "document", error);
  // At most kMaxGroups groups; fileVersion and sourceVersion are accepted and not read.
  const Json* groups = top.Array("groups", kMaxGroups);
  // dump prints the version and the version read; build writes 4
  top.Known({"fileVersion", "sourceVersion", "groups"});
  if (!top.ok()) return false;
  // Groups are built in a scratch document, so a failure returns with `out` unchanged.
  auto doc = std::make_unique<MacroDocument>();
  for (std::size_t g = 0; groups && g < groups->size(); ++g) {
    const Json& gj = (*groups)[g];
    Fields f(gj, "groups[" + std::to_string(g) + "]", error);
    Group grp;
    f.Text("title", grp.title);
    f.Text("comment", grp.comment);
    f.Int("symbol", grp.symbol);
    f.Int("enabled", grp.enabled);
    f.Int("startMatch", grp.startMatch);
    f.Int("stopMatch", grp.stopMatch);
    // A failure inside a condition returns at once; its message is already in error.
    if (!ConditionsAt(f, "startConditions", grp.startConditions, error) ||
        !ConditionsAt(f, "stopConditions", grp.stopConditions, error))
      return false;
    const Json* events = f.Array("events", kMaxEvents);
    f.Known({"title", "comment", "symbol", "enabled", "startMatch", "stopMatch", "startConditions",
             "stopConditions", "events"});
    if (!f.ok()) return false;
    // Groups are pushed in order, so index g names the group just pushed when StoreGroup stores
    // the edit slots under it.
    doc->groups.push_back(grp);
    const int index = static_cast<int>(g);
    // The edit slots are cleared for each group, so a group with fewer events keeps nothing from
    // the one before.
    EditSlots(doc->edit, SlotEdit::ClearAll);
    for (std::size_t k = 0; events && k < events->size(); ++k) {
      if (!EventAt((*events)[k], doc->edit.slots[k], f.Where(".events[" + std::to_string(k) + "]"),
                   error))
        return false;
    }
    // Array allowed at most kMaxEvents events; an absent list stores a group of none.
    doc->edit.count = static_cast<std::uint8_t>(events ? events->size() : 0);
    StoreGroup(*doc, index);
  }
  // Only the groups and the store are moved in; the edit slots are cleared and marked
  // kNoGroupLoaded with editedGroup -1, so no group counts as loaded for editing.
  out.groups = std::move(doc->groups);
  out.store = std::move(doc->store);
  EditSlots(out.edit, SlotEdit::ClearAll);
  out.edit.count = kNoGroupLoaded;
  out.editedGroup = -1;
  RunEnabledFromEnabled(out);
  return true;
}

}  // namespace qv::cli
