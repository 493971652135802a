/*
 * Turns a strict-JSON desktop description into a SimDesktop for the simulation commands.
 * LoadDesktopFile reads the file's bytes and hands them to LoadDesktopJson, which parses them and
 * then walks the top-level object through ReadDesktop. ReadWindow, ReadChange and ReadBrowser
 * check their parts with the typed helpers Int, Text, Bool, ReadPoint and ReadRect. Every check
 * that fails throws BadDesktop, which LoadDesktopJson catches and turns into a "desktop file: "
 * message. Strings change from UTF-8 to code page 932 as they are read, and the desktop is filled
 * as reading goes.
 */
#include "desktop_file/desktop_json.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "desktop_file/strict_json.h"
#include "document/file_access.h"
#include "platform/cp932.h"

namespace qv {
namespace {

using nlohmann::json;

// Thrown by every reader on bad input; its text becomes the message that LoadDesktopJson returns
// after its prefix.
struct BadDesktop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The screen's pixels are one buffer of width x height colours: an 8K screen at most.
constexpr std::int64_t kMaxScreenSide = 8192;

// Accepts only JSON integers, so 1.0 or "1" is refused. The default range is that of int32, and
// callers narrow it so their casts keep the value; for example Int(5, "day", 1, 31) returns 5,
// while Int(32, "day", 1, 31) throws "day is out of range".
std::int64_t Int(const json& j, const char* what,
                 std::int64_t lo = std::numeric_limits<std::int32_t>::min(),
                 std::int64_t hi = std::numeric_limits<std::int32_t>::max()) {
  if (!j.is_number_integer()) throw BadDesktop(std::string(what) + " must be an integer");
  std::int64_t v = j.get<std::int64_t>();
  if (v < lo || v > hi) throw BadDesktop(std::string(what) + " is out of range");
  return v;
}

// Each text is converted to code page 932 here, so every reader stores the document's encoding.
std::string Text(const json& j, const char* what) {
  if (!j.is_string()) throw BadDesktop(std::string(what) + " must be a string");
  return Utf8ToCp932(j.get<std::string>());
}

// Any integer is also accepted, with every nonzero value taken as true; 2 gives true and 0 gives
// false.
bool Bool(const json& j, const char* what) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<std::int64_t>() != 0;
  throw BadDesktop(std::string(what) + " must be true or false");
}

Point ReadPoint(const json& j, const char* what) {
  if (!j.is_array() || j.size() != 2) throw BadDesktop(std::string(what) + " must be [x, y]");
  return Point{static_cast<std::int32_t>(Int(j[0], what)),
               static_cast<std::int32_t>(Int(j[1], what))};
}

// The corners are not ordered here; ClippedArea counts an inverted rectangle as empty.
Rect ReadRect(const json& j, const char* what) {
  if (!j.is_array() || j.size() != 4)
    throw BadDesktop(std::string(what) + " must be [left, top, right, bottom]");
  return Rect{
      static_cast<std::int32_t>(Int(j[0], what)), static_cast<std::int32_t>(Int(j[1], what)),
      static_cast<std::int32_t>(Int(j[2], what)), static_cast<std::int32_t>(Int(j[3], what))};
}

// Only the keys a reader knows are allowed, so a misspelt key is reported, not ignored.
void CheckKeys(const json& j, std::initializer_list<const char*> known, const char* what) {
  // An empty object passes, and each key is compared against the whole known list.
  if (!j.is_object()) throw BadDesktop(std::string(what) + " must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok |= it.key() == k;
    if (!ok) throw BadDesktop(std::string(what) + ": unknown key \"" + it.key() + "\"");
  }
}

std::string TooManyWindows() {
  return "more than " + std::to_string(kMaxDesktopWindows) +
         " windows (those listed and those that appear by changes together)";
}

// The pixels of `r` on a screen of width x height, in 64 bits: the corners are any ints.
std::int64_t ClippedArea(const Rect& r, int width, int height) {
  // Example: {-10, 0, 20, 5} on a 1024x768 screen gives w = 20 - 0 = 20 and h = 5 - 0 = 5, so 100
  // pixels. A rectangle off the screen or inverted gives w or h at most 0, and then 0.
  const std::int64_t w = std::min<std::int64_t>(r.right, width) - std::max<std::int64_t>(r.left, 0);
  const std::int64_t h =
      std::min<std::int64_t>(r.bottom, height) - std::max<std::int64_t>(r.top, 0);
  return w > 0 && h > 0 ? w * h : 0;
}

SimWindow ReadWindow(const json& j) {
  CheckKeys(j,
            {"handle", "title", "class", "rect", "visible", "enabled", "style", "minimized",
             "maximized", "thread", "parent", "own", "menu", "menuItems", "listItems",
             "listItemHeight", "listTopIndex", "comboBox", "comboSelection"},
            "window");
  SimWindow w;
  // A handle given in the file must be at least 1; when the key is absent the SimWindow keeps its
  // default.
  if (j.contains("handle")) w.handle = static_cast<Hwnd>(Int(j["handle"], "handle", 1, 0x7fffffff));
  if (j.contains("title")) w.title = Text(j["title"], "title");
  if (j.contains("class")) w.className = Text(j["class"], "class");
  if (j.contains("rect")) w.rect = ReadRect(j["rect"], "rect");
  if (j.contains("visible")) w.visible = Bool(j["visible"], "visible");
  if (j.contains("enabled")) w.enabled = Bool(j["enabled"], "enabled");
  if (j.contains("style"))
    w.style = static_cast<std::uint32_t>(Int(j["style"], "style", 0, 0xffffffffLL));
  if (j.contains("minimized")) w.minimized = Bool(j["minimized"], "minimized");
  if (j.contains("maximized")) w.maximized = Bool(j["maximized"], "maximized");
  if (j.contains("thread"))
    w.thread = static_cast<ThreadId>(Int(j["thread"], "thread", 0, 0xffffffffLL));
  if (j.contains("parent")) w.parent = static_cast<Hwnd>(Int(j["parent"], "parent", 0, 0x7fffffff));
  if (j.contains("own")) w.own = Bool(j["own"], "own");
  if (j.contains("menu"))
    w.menu = static_cast<std::uintptr_t>(Int(j["menu"], "menu", 0, 0x7fffffff));
  if (j.contains("menuItems")) {
    if (!j["menuItems"].is_array()) throw BadDesktop("menuItems must be a list");
    for (const json& item : j["menuItems"]) {
      CheckKeys(item, {"id", "caption"}, "menu item");
      // A missing id reads as 0 and a missing caption as empty.
      w.menuItems.emplace_back(
          static_cast<int>(Int(item.value("id", json(0)), "menu item id", 0, 65535)),
          item.contains("caption") ? Text(item["caption"], "caption") : std::string());
    }
  }
  if (j.contains("listItems")) {
    if (!j["listItems"].is_array()) throw BadDesktop("listItems must be a list");
    for (const json& item : j["listItems"]) w.listItems.push_back(Text(item, "list item"));
  }
  if (j.contains("listItemHeight"))
    w.listItemHeight = static_cast<int>(Int(j["listItemHeight"], "listItemHeight", 0, 32767));
  if (j.contains("listTopIndex"))
    w.listTopIndex = static_cast<int>(Int(j["listTopIndex"], "listTopIndex", 0, 32767));
  if (j.contains("comboBox")) w.comboBox = Bool(j["comboBox"], "comboBox");
  if (j.contains("comboSelection")) {
    // As a combo box reports it: -1 for none, otherwise one of its items.
    const auto last = static_cast<std::int64_t>(w.listItems.size()) - 1;
    // The range depends on listItems, which is read first whatever the key order in the JSON. With
    // no list items, last is -1, so only -1 is accepted.
    w.comboSelection = static_cast<int>(Int(j["comboSelection"], "comboSelection", -1, last));
  }
  // Both a nonzero listItemHeight and comboBox true are refused.
  if (w.listItemHeight != 0 && w.comboBox)
    throw BadDesktop("a window is a list box (listItemHeight) or a combo box, not both");
  return w;
}

SimTimedChange ReadChange(const json& j) {
  CheckKeys(j, {"at", "keyDown", "keyUp", "windowAppears", "windowCloses", "cursor", "foreground"},
            "change");
  if (!j.contains("at")) throw BadDesktop("a change needs \"at\" (milliseconds)");
  SimTimedChange c;
  c.atMs =
      static_cast<std::uint64_t>(Int(j["at"], "at", 0, std::numeric_limits<std::int32_t>::max()));
  // CheckKeys has already refused unknown keys, so a size of 2 means "at" plus exactly one known
  // change. {"at": 5, "keyDown": 65} passes; adding "keyUp" makes the size 3 and throws.
  if (j.size() != 2)
    throw BadDesktop(
        "a change names exactly one of keyDown, keyUp, windowAppears, windowCloses, cursor, "
        "foreground");
  if (j.contains("keyDown")) {
    c.kind = SimTimedChange::Kind::KeyDown;
    c.key = static_cast<int>(Int(j["keyDown"], "keyDown", 0, 255));
  } else if (j.contains("keyUp")) {
    c.kind = SimTimedChange::Kind::KeyUp;
    c.key = static_cast<int>(Int(j["keyUp"], "keyUp", 0, 255));
  } else if (j.contains("windowAppears")) {
    c.kind = SimTimedChange::Kind::WindowAppears;
    c.window = ReadWindow(j["windowAppears"]);
  } else if (j.contains("windowCloses")) {
    c.kind = SimTimedChange::Kind::WindowCloses;
    c.handle = static_cast<Hwnd>(Int(j["windowCloses"], "windowCloses", 0, 0x7fffffff));
  } else if (j.contains("cursor")) {
    c.kind = SimTimedChange::Kind::CursorMoves;
    c.cursor = ReadPoint(j["cursor"], "cursor");
  } else {
    // By now the only other key left is "foreground".
    c.kind = SimTimedChange::Kind::ForegroundChanges;
    c.handle = static_cast<Hwnd>(Int(j["foreground"], "foreground", 0, 0x7fffffff));
  }
  return c;
}

// A browser that answers the address request: its DDE service ("Iexplore" or "netscape")
// replies with the quoted address and page title. Without "address" the conversation opens but
// the request fails.
void ReadBrowser(const json& j, SimDesktop& desk) {
  CheckKeys(j, {"service", "address", "title"}, "browser");
  if (!j.contains("service")) throw BadDesktop("a browser needs its \"service\"");
  // The reply starts empty and is set only when an address is given.
  SimDdeServer server{Text(j["service"], "service"), "WWW_GetWindowInfo", "0xFFFFFFFF", {}};
  if (j.contains("address"))
    server.reply = "\"" + Text(j["address"], "address") + "\",\"" +
                   (j.contains("title") ? Text(j["title"], "title") : std::string()) + "\"";
  desk.ddeServers.push_back(std::move(server));
}

// The order matters: the screen size is read before pixels and fills are clipped, the window count
// from the list carries on into the changes, and every paint is checked before any is applied.
void ReadDesktop(const json& j, SimDesktop& desk) {
  CheckKeys(j,
            {"screen", "cursor", "windows", "foreground", "focus", "messageBoxAnswers", "keysDown",
             "changes", "pixels", "fills", "files", "clipboard", "time", "browsers"},
            "desktop");
  if (j.contains("screen")) {
    CheckKeys(j["screen"], {"width", "height"}, "screen");
    // A "screen" object without width or height gets 1024 or 768; without "screen" at all the
    // desktop keeps its own size.
    desk.screenWidth =
        static_cast<int>(Int(j["screen"].value("width", json(1024)), "width", 1, kMaxScreenSide));
    desk.screenHeight =
        static_cast<int>(Int(j["screen"].value("height", json(768)), "height", 1, kMaxScreenSide));
  }
  if (j.contains("cursor")) desk.cursor = ReadPoint(j["cursor"], "cursor");
  std::size_t windowCount = 0;
  if (j.contains("windows")) {
    if (!j["windows"].is_array()) throw BadDesktop("windows must be a list (topmost first)");
    windowCount = j["windows"].size();
    // The count is checked before any window is read, so a huge list is refused at once.
    if (windowCount > kMaxDesktopWindows) throw BadDesktop(TooManyWindows());
    for (const json& w : j["windows"]) {
      SimWindow window = ReadWindow(w);
      // Windows are added one by one, so a later window that repeats an earlier handle is found. A
      // window without a handle skips this check.
      if (window.handle != 0 && desk.Find(window.handle))
        throw BadDesktop("two windows have the same handle");
      desk.AddWindow(window);
    }
  }
  if (j.contains("foreground"))
    desk.foreground = static_cast<Hwnd>(Int(j["foreground"], "foreground", 0, 0x7fffffff));
  if (j.contains("focus")) desk.focus = static_cast<Hwnd>(Int(j["focus"], "focus", 0, 0x7fffffff));
  if (j.contains("messageBoxAnswers")) {
    if (!j["messageBoxAnswers"].is_array()) throw BadDesktop("messageBoxAnswers must be a list");
    for (const json& a : j["messageBoxAnswers"])
      desk.messageBoxAnswers.push_back(static_cast<int>(Int(a, "message box answer", 1, 11)));
  }
  if (j.contains("keysDown")) {
    if (!j["keysDown"].is_array()) throw BadDesktop("keysDown must be a list");
    for (const json& k : j["keysDown"])
      desk.keysDown.insert(static_cast<int>(Int(k, "key", 0, 255)));
  }
  if (j.contains("changes")) {
    if (!j["changes"].is_array()) throw BadDesktop("changes must be a list");
    // The limit is checked before reserve, so the reservation stays bounded.
    if (j["changes"].size() > kMaxDesktopChanges)
      throw BadDesktop("more than " + std::to_string(kMaxDesktopChanges) + " changes");
    desk.timedChanges.reserve(j["changes"].size());
    for (const json& c : j["changes"]) {
      desk.timedChanges.push_back(ReadChange(c));
      // Because of &&, the count grows only for a WindowAppears change.
      if (desk.timedChanges.back().kind == SimTimedChange::Kind::WindowAppears &&
          ++windowCount > kMaxDesktopWindows)
        throw BadDesktop(TooManyWindows());
    }
  }
  // Everything to paint is read and counted first: a file beyond the limit is refused before
  // any of it is painted.
  std::vector<std::pair<Rect, std::uint32_t>> paints;
  std::int64_t painted = 0;
  // Adds each clipped area to the running total. For example, a fill of [0, 0, 8192, 8192] on an
  // 8192x8192 screen counts 67,108,864 pixels, so the fifth such fill passes 4 x 8192 x 8192 =
  // 268,435,456 and throws.
  const auto paint = [&](const Rect& r, std::uint32_t colour) {
    painted += ClippedArea(r, desk.screenWidth, desk.screenHeight);
    if (painted > kMaxPaintedPixels)
      throw BadDesktop("pixels and fills paint more than " + std::to_string(kMaxPaintedPixels) +
                       " pixels");
    paints.emplace_back(r, colour);
  };
  if (j.contains("pixels")) {
    if (!j["pixels"].is_array()) throw BadDesktop("pixels must be a list of [x, y, colour]");
    for (const json& p : j["pixels"]) {
      if (!p.is_array() || p.size() != 3) throw BadDesktop("a pixel is [x, y, colour]");
      // Both values are in int32 range, and an on-screen x is below 8192, so x + 1 fits in the
      // cast.
      const auto x = Int(p[0], "x"), y = Int(p[1], "y");
      const auto colour = static_cast<std::uint32_t>(Int(p[2], "colour", 0, 0xffffffffLL));
      // A pixel off the screen paints nothing; x + 1 is taken in 64 bits.
      if (x >= 0 && y >= 0 && x < desk.screenWidth && y < desk.screenHeight)
        paint(Rect{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                   static_cast<std::int32_t>(x + 1), static_cast<std::int32_t>(y + 1)},
              colour);
    }
  }
  if (j.contains("fills")) {
    if (!j["fills"].is_array()) throw BadDesktop("fills must be a list");
    for (const json& f : j["fills"]) {
      CheckKeys(f, {"rect", "colour"}, "fill");
      // A missing rect reads as an empty list, which ReadRect refuses, so each fill needs a rect.
      const Rect r = ReadRect(f.value("rect", json::array()), "fill rect");
      paint(r,
            static_cast<std::uint32_t>(Int(f.value("colour", json(0)), "colour", 0, 0xffffffffLL)));
    }
  }
  // Painting follows reading order: all pixels first, then all fills.
  for (const auto& [r, colour] : paints) desk.FillRect(r, colour);
  if (j.contains("browsers")) {
    if (!j["browsers"].is_array()) throw BadDesktop("browsers must be a list");
    for (const json& b : j["browsers"]) ReadBrowser(b, desk);
  }
  if (j.contains("files")) {
    if (!j["files"].is_array()) throw BadDesktop("files must be a list");
    for (const json& f : j["files"]) {
      CheckKeys(f, {"path", "exists", "folder", "content"}, "file");
      // A missing path reads as empty and is refused on the next line, so each file needs a path.
      std::string path = Text(f.value("path", json("")), "path");
      if (path.empty()) throw BadDesktop("a file needs a path");
      // A path a snapshot looked for and did not find: nothing is there.
      if (f.contains("exists") && !Bool(f["exists"], "exists")) {
        if (f.contains("folder") || f.contains("content"))
          throw BadDesktop("a file that does not exist has no folder or content");
        continue;
      }
      // With folder true, any content is not used.
      if (f.contains("folder") && Bool(f["folder"], "folder"))
        desk.AddDirectory(path);
      else
        desk.AddFile(path, f.contains("content") ? Text(f["content"], "content") : std::string());
    }
  }
  if (j.contains("clipboard")) desk.clipboard = Text(j["clipboard"], "clipboard");
  if (j.contains("time")) {
    CheckKeys(j["time"], {"year", "month", "day", "dayOfWeek", "hour", "minute", "second"}, "time");
    const json& t = j["time"];
    SystemTime& s = desk.startTime;
    // Fields that are not given keep startTime's values. Each field is checked on its own range
    // only, so day 31 passes whatever the month.
    if (t.contains("year")) s.year = static_cast<int>(Int(t["year"], "year", 1601, 30827));
    if (t.contains("month")) s.month = static_cast<int>(Int(t["month"], "month", 1, 12));
    if (t.contains("day")) s.day = static_cast<int>(Int(t["day"], "day", 1, 31));
    if (t.contains("dayOfWeek"))
      s.dayOfWeek = static_cast<int>(Int(t["dayOfWeek"], "dayOfWeek", 0, 6));
    if (t.contains("hour")) s.hour = static_cast<int>(Int(t["hour"], "hour", 0, 23));
    if (t.contains("minute")) s.minute = static_cast<int>(Int(t["minute"], "minute", 0, 59));
    if (t.contains("second")) s.second = static_cast<int>(Int(t["second"], "second", 0, 59));
  }
}

}  // namespace

std::string LoadDesktopJson(const std::string& jsonText, SimDesktop& desk) {
  json j;
  // A parse error returns before anything is written to the desktop.
  if (std::string error; !ParseStrictJson(jsonText, j, error)) return "desktop file: " + error;
  try {
    ReadDesktop(j, desk);
  } catch (const BadDesktop& e) {
    return std::string("desktop file: ") + e.what();
  } catch (const json::exception& e) {
    return std::string("desktop file: ") + e.what();
  }
  return {};
}

std::string LoadDesktopFile(const std::string& path, SimDesktop& desk) {
  // A folder is reported by name before any stream is opened.
  if (IsFolder(path)) return "the desktop file " + path + " is a folder";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read the desktop file " + path;
  std::ostringstream text;
  // The whole file is read into memory before parsing.
  text << in.rdbuf();
  return LoadDesktopJson(text.str(), desk);
}

}  // namespace qv
