/*
 * Builds the desktop file's JSON from a Platform: screen size and cursor, the windows, foreground
 * and focus, pixel fills, files, clipboard and local time. Each top-level window from EnumWindows
 * is read by ReadWindow, and its children follow it only when it is visible and not minimized.
 * AddFills turns captured screen pixels into rectangles of one colour by merging each row's runs
 * with the rows above. FileReader walks the requested paths and keeps one set of the paths already
 * written, so that no path is written twice. When set, the SnapshotSources callbacks replace the
 * platform's own answers for ownership, focus and file content.
 */
#include "desktop_file/snapshot_json.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "player/file_paths.h"

namespace qv {
namespace {

using Json = nlohmann::ordered_json;

// Platform texts are code page 932, while JSON strings must be UTF-8, so every text goes through
// here.
Json Text(std::string_view sjis) {
  return Json(Cp932ToUtf8(sjis));
}

Json RectJson(const Rect& r) {
  return Json::array({r.left, r.top, r.right, r.bottom});
}

// Only ASCII letters are lowered, so "ComboBox" and "COMBOBOX" both match; a substring match also
// takes longer class names that contain the wanted one.
bool HasClass(const std::string& className, std::string_view wanted) {
  std::string lower = className;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find(wanted) != std::string::npos;
}

// A list box's or combo box's items and state, asked as the text capture asks them.
void AddListItems(Platform& os, Hwnd h, const std::string& className, Json& w) {
  const bool combo = HasClass(className, "combobox");
  if (!combo && !HasClass(className, "listbox")) return;
  const std::uint32_t countMsg = combo ? win::CB_GETCOUNT : win::LB_GETCOUNT;
  const std::uint32_t textMsg = combo ? win::CB_GETLBTEXT : win::LB_GETTEXT;
  // The count is capped at kSnapshotListItems; a failed or negative answer leaves the loop with
  // nothing to ask.
  const std::intptr_t count =
      std::min<std::intptr_t>(os.SendQueryMessageA(h, countMsg, 0), kSnapshotListItems);
  Json items = Json::array();
  for (std::intptr_t i = 0; i < count; ++i)
    items.push_back(Text(os.SendTextQueryA(h, textMsg, static_cast<std::uintptr_t>(i))));
  w["listItems"] = std::move(items);
  if (combo) {
    w["comboBox"] = true;
    const std::intptr_t sel = os.SendQueryMessageA(h, win::CB_GETCURSEL, 0);
    // A selection outside the items read, including one beyond the cap, is written as -1; for
    // example, with count 3 a selection of 5 gives -1.
    w["comboSelection"] = sel >= 0 && sel < count ? sel : -1;
  } else {
    // A list box answers a height of at least 1; the reader tells list boxes by it.
    w["listItemHeight"] =
        std::clamp<std::intptr_t>(os.SendQueryMessageA(h, win::LB_GETITEMHEIGHT, 0), 1, 32767);
    w["listTopIndex"] =
        std::clamp<std::intptr_t>(os.SendQueryMessageA(h, win::LB_GETTOPINDEX, 0), 0, 32767);
  }
}

// One window, or nothing when it is gone by the end of its reading.
std::optional<Json> ReadWindow(Platform& os, const SnapshotSources& src, Hwnd h, Hwnd parent) {
  Rect rect;
  // A window whose rectangle cannot be read is left out before anything else is asked.
  if (!os.GetWindowRect(h, &rect)) return std::nullopt;
  Json w;
  w["handle"] = static_cast<std::int64_t>(h);
  const std::string className = os.GetClassNameA(h);
  w["title"] = Text(os.GetWindowTextA(h));
  w["class"] = Text(className);
  w["rect"] = RectJson(rect);
  w["visible"] = os.IsWindowVisible(h);
  w["enabled"] = os.IsWindowEnabled(h);
  // Cast to unsigned so that a style with its top bit set is written as a non-negative number.
  w["style"] = static_cast<std::uint32_t>(os.GetWindowLongA(h, win::GWL_STYLE));
  w["minimized"] = os.IsIconic(h);
  w["maximized"] = os.IsZoomed(h);
  w["thread"] = os.GetWindowThreadProcessId(h);
  if (parent != 0) w["parent"] = static_cast<std::int64_t>(parent);
  // Ownership comes from sources.isOwn when given, else from the platform.
  if (src.isOwn ? src.isOwn(h) : os.IsOwnWindow(h)) w["own"] = true;
  // Only top-level windows (parent 0) are asked for a menu; child windows are asked for list items
  // instead.
  if (parent == 0) {
    if (const std::uintptr_t menu = os.GetMenu(h); menu != 0) {
      // Only whether there is a menu matters to a run; the reader takes a 31-bit handle.
      w["menu"] = menu <= 0x7fffffff ? static_cast<std::int64_t>(menu) : 1;
      Json items = Json::array();
      for (const MenuItem& item : os.GetMenuItems(h))
        if (item.id <= 65535)
          items.push_back(Json{{"id", item.id}, {"caption", Text(item.caption)}});
      w["menuItems"] = std::move(items);
    }
  } else {
    AddListItems(os, h, className, w);
  }
  // The window is checked again because it may have closed while being read, and then its entry
  // could mix live and stale answers.
  if (!os.IsWindow(h)) return std::nullopt;
  return w;
}

// The rectangles of equal colour in `area` (clipped to the screen): runs along each row, a run
// that continues the one above it of the same span and colour growing that one down.
void AddFills(Platform& os, Rect area, int screenW, int screenH, Json& fills) {
  // The area is clipped to the screen, so an area wholly off-screen yields no fills.
  area.left = std::max(area.left, 0);
  area.top = std::max(area.top, 0);
  area.right = std::min(area.right, screenW);
  area.bottom = std::min(area.bottom, screenH);
  if (area.left >= area.right || area.top >= area.bottom) return;
  const int w = area.width(), h = area.height();
  const std::vector<std::uint32_t> px = os.CopyScreenRect(area.left, area.top, w, h);
  // The pixels are taken row by row, w per row; a buffer shorter than w*h drops the whole area.
  if (px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
  struct Open {
    Rect rect;
    std::uint32_t colour;
  };
  // The key is the run's screen left and right; this map holds the runs that reached the previous
  // row.
  std::map<std::pair<int, int>, Open> open;  // (left, right) -> the run growing down
  auto close = [&fills](const Open& o) {
    fills.push_back(Json{{"rect", RectJson(o.rect)}, {"colour", o.colour}});
  };
  for (int y = 0; y < h; ++y) {
    std::map<std::pair<int, int>, Open> next;
    const std::uint32_t* row =
        px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w;) {
      int end = x + 1;
      while (end < w && row[end] == row[x]) ++end;
      const std::pair<int, int> span{area.left + x, area.left + end};
      auto above = open.find(span);
      // A run grows only when the run above has the same left, right and colour. With rows [A A B]
      // and [A A B], spans (0,2) and (2,3) each grow to a bottom of area.top+2. If the second row
      // is [A A A], span (0,3) matches neither, so both old runs close and a new one opens.
      if (above != open.end() && above->second.colour == row[x]) {
        Open grown = above->second;
        grown.rect.bottom = area.top + y + 1;
        next.emplace(span, grown);
        // The matched run is removed so that the closing loop below does not also write it.
        open.erase(above);
      } else {
        next.emplace(span,
                     Open{Rect{span.first, area.top + y, span.second, area.top + y + 1}, row[x]});
      }
      x = end;
    }
    // Runs that found no continuation in this row are finished and written.
    for (const auto& [span, o] : open) close(o);
    open = std::move(next);
  }
  // Runs still open after the last row are written here.
  for (const auto& [span, o] : open) close(o);
}

// Only the name part is tested, so a '*' or '?' in a folder name does not make the path a pattern.
bool HasWildcard(std::string_view path) {
  const std::string name = NamePart(path);
  return name.find_first_of("*?") != std::string::npos;
}

// The files part: each path asked for, what lies below an asked folder, a pattern's matches
// and the folders that hold them.
class FileReader {
 public:
  // Holds references, so the Platform and the sources must outlive the reader.
  FileReader(Platform& os, const SnapshotSources& src) : os_(os), src_(src) {}

  void Path(const std::string& path) {
    // The trailing separator is stripped so that "dir\" and "dir" share one entry in seen_.
    const std::string p = RemoveTrailingSeparator(path);
    if (p.empty()) return;
    // The ancestors are written first, so each folder comes before the paths it holds.
    Ancestors(p);
    if (HasWildcard(p)) {
      // A pattern is listed at depth kDepth: matching folders are written but not opened.
      Listing(p);
    } else if (os_.DirectoryExists(p)) {
      Folder(p, 0);
    } else if (os_.FileExists(p)) {
      File(p);
    } else if (seen_.insert(p).second) {
      files_.push_back(Json{{"path", Text(p)}, {"exists", false}});
    }
  }

  // Moves the list out, so call it once, after every Path call.
  Json Take() { return std::move(files_); }

 private:
  static constexpr int kDepth = 4;  // folders below an asked one

  // Matches a drive such as "C:" or "C:\", where the upward climb stops.
  bool IsRoot(const std::string& p) const { return p.size() <= 3 && p.size() >= 2 && p[1] == ':'; }

  void Ancestors(const std::string& p) {
    std::string up = RemoveTrailingSeparator(FolderPart(p));
    std::vector<std::string> chain;
    // The climb stops at an empty folder part, a drive root or 64 levels; the chain is then
    // written outermost first, and only for folders that exist and are not yet written.
    while (!up.empty() && !IsRoot(up) && chain.size() < 64) {
      chain.push_back(up);
      up = RemoveTrailingSeparator(FolderPart(up));
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if (os_.DirectoryExists(*it) && seen_.insert(*it).second)
        files_.push_back(Json{{"path", Text(*it)}, {"folder", true}});
  }

  void File(const std::string& p) {
    if (!seen_.insert(p).second) return;
    Json f{{"path", Text(p)}};
    if (src_.readFile) {
      // Only a small text that comes back unchanged from UTF-8 is kept as content.
      std::optional<std::string> bytes = src_.readFile(p, kSnapshotTextBytes + 1);
      if (bytes && bytes->size() <= kSnapshotTextBytes && bytes->find('\0') == std::string::npos &&
          Utf8ToCp932(Cp932ToUtf8(*bytes)) == *bytes)
        f["content"] = Text(*bytes);
    }
    files_.push_back(std::move(f));
  }

  void Folder(const std::string& p, int depth) {
    if (seen_.insert(p).second) files_.push_back(Json{{"path", Text(p)}, {"folder", true}});
    // An asked folder (depth 0) is listed down to four levels below; folders at the fourth level
    // are written but not opened.
    if (depth < kDepth) Listing(p + "\\*", depth + 1);
  }

  void Listing(const std::string& pattern, int depth = kDepth) {
    const std::string folder = FolderPart(pattern);
    for (const FindData& f : os_.FindFiles(pattern)) {
      // entries_ is shared by every path, so at most kSnapshotFolderEntries entries are written in
      // all; "." and ".." are not counted.
      if (f.name == "." || f.name == ".." || entries_ >= kSnapshotFolderEntries) continue;
      ++entries_;
      if (f.directory)
        Folder(folder + f.name, depth);
      else
        File(folder + f.name);
    }
  }

  Platform& os_;
  const SnapshotSources& src_;
  Json files_ = Json::array();
  std::set<std::string> seen_;
  std::size_t entries_ = 0;
};

}  // namespace

std::string DesktopSnapshotJson(Platform& os, const SnapshotRequest& request,
                                const SnapshotSources& sources) {
  Json d;
  const int screenW = os.GetSystemMetrics(win::SM_CXSCREEN);
  const int screenH = os.GetSystemMetrics(win::SM_CYSCREEN);
  d["screen"] = Json{{"width", screenW}, {"height", screenH}};
  const Point cursor = os.GetCursorPos();
  d["cursor"] = Json::array({cursor.x, cursor.y});

  Json windows = Json::array();
  for (Hwnd top : os.EnumWindows()) {
    std::optional<Json> w = ReadWindow(os, sources, top, 0);
    if (!w) continue;
    const bool showing = (*w)["visible"].get<bool>() && !(*w)["minimized"].get<bool>();
    windows.push_back(std::move(*w));
    if (!showing) continue;
    std::size_t children = 0;
    for (Hwnd child : os.EnumChildWindows(top)) {
      // The post-increment lets the first 500 children through; windows dropped by ReadWindow
      // still count.
      if (children++ >= kSnapshotChildrenPerWindow) break;
      if (std::optional<Json> c = ReadWindow(os, sources, child, os.GetParent(child)))
        windows.push_back(std::move(*c));
    }
  }
  d["windows"] = std::move(windows);
  d["foreground"] = static_cast<std::int64_t>(os.GetForegroundWindow());
  // sources.focus can see the focus of another thread's window; without it, the platform's
  // GetFocus is asked.
  d["focus"] = static_cast<std::int64_t>(sources.focus ? sources.focus() : os.GetFocus());

  Json fills = Json::array();
  // The whole screen replaces the listed areas; separate listed areas may give overlapping fills.
  if (request.wholeScreen) {
    AddFills(os, Rect{0, 0, screenW, screenH}, screenW, screenH, fills);
  } else {
    for (const Rect& r : request.pixelAreas) AddFills(os, r, screenW, screenH, fills);
  }
  // The fills and files keys are written only when they have entries.
  if (!fills.empty()) d["fills"] = std::move(fills);

  FileReader files(os, sources);
  for (const std::string& p : request.paths) files.Path(p);
  Json fileList = files.Take();
  if (!fileList.empty()) d["files"] = std::move(fileList);

  if (std::optional<std::string> clip = os.GetClipboardText()) d["clipboard"] = Text(*clip);
  const SystemTime t = os.GetLocalTime();
  d["time"] =
      Json{{"year", t.year}, {"month", t.month},   {"day", t.day},      {"dayOfWeek", t.dayOfWeek},
           {"hour", t.hour}, {"minute", t.minute}, {"second", t.second}};
  // The text is indented by one space per level and ends with a newline.
  return d.dump(1) + "\n";
}

}  // namespace qv
