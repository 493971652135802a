// The five file events: create a folder, delete, copy, move (also to the recycle bin) and
// rename, on files, wildcard patterns and folders.
#include <vector>

#include "platform/cp932.h"
#include "player/file_paths.h"
#include "player/player.h"
#include "script/text_expand.h"

namespace qv {
namespace {

// No progress window and no confirmation prompt, so a shell operation does not stop the run to
// wait for the user.
constexpr std::uint16_t kQuiet = win::FOF_SILENT | win::FOF_NOCONFIRMATION;  // 20
// FOF_ALLOWUNDO makes FO_DELETE send the items to the recycle bin.
constexpr std::uint16_t kToRecycleBin = win::FOF_ALLOWUNDO | kQuiet;         // 84
// A list for SHFileOperationA: each name zero-terminated, the list ended by a second zero.
std::string NameList(const std::vector<std::string>& names) {
  // Example: {"C:\\a", "C:\\b"} gives "C:\\a", zero, "C:\\b", zero, zero; an empty vector gives a
  // single zero.
  std::string out;
  for (const std::string& n : names) {
    out += n;
    out += '\0';
  }
  out += '\0';
  return out;
}

struct Match {
  std::string path;  // folder part of the pattern + the matched name
  std::string name;
};

// The matches of `pattern` that are existing files.
std::vector<Match> FileMatches(Platform& os, const std::string& pattern) {
  // FindFiles yields bare names, so the pattern's folder part is prepended; entries for which
  // FileExists is false are dropped.
  std::vector<Match> out;
  std::string folder = FolderPart(pattern);
  for (const FindData& f : os.FindFiles(pattern)) {
    std::string path = folder + f.name;
    if (os.FileExists(path)) out.push_back({path, f.name});
  }
  return out;
}

}  // namespace

// Both paths are expanded through PlusTextEx. Whether the first names an existing folder decides
// between per-file calls on its wildcard matches and one SHFileOperationA on the folder itself.
// The dispatch table advances after every case, early returns included.
void Player::DoFileOperation() {
  const Event& e = Current();
  const FixedText<256>& text = e.params[0].text;
  const std::string first = PlusTextEx(vars_, std::string(FilePathOf(text, 0)));
  const std::string second = PlusTextEx(vars_, std::string(FilePathOf(text, 1)));
  const Hwnd owner = host_.MainWindow();
  const bool firstIsFolder = os_.DirectoryExists(first);

  switch (static_cast<EventKind>(e.kind)) {
    case EventKind::FolderCreate: {
      // The first path is the parent folder and the second the new name: "C:\\work" and "new"
      // create "C:\\work\\new".
      if (!firstIsFolder || second.empty()) return;
      std::string path = WithTrailingSeparator(first) + second;
      if (!os_.DirectoryExists(path)) os_.CreateDirectoryA(path);
      return;
    }
    case EventKind::FileDelete:
      if (!firstIsFolder) {
        for (const Match& m : FileMatches(os_, first)) os_.DeleteFileA(m.path);
      } else {
        // The trailing separator is removed because the shell call takes the folder itself.
        os_.SHFileOperationA(owner, win::FO_DELETE, NameList({RemoveTrailingSeparator(first)}), "",
                             kQuiet);
      }
      return;
    case EventKind::FileCopy: {
      // Copying needs an existing destination folder; CopyFileA with false overwrites files
      // already there.
      if (!os_.DirectoryExists(second)) return;
      if (!firstIsFolder) {
        std::string into = WithTrailingSeparator(second);
        for (const Match& m : FileMatches(os_, first)) os_.CopyFileA(m.path, into + m.name, false);
      } else {
        os_.SHFileOperationA(owner, win::FO_COPY, NameList({RemoveTrailingSeparator(first)}),
                             NameList({RemoveTrailingSeparator(second)}), kQuiet);
      }
      return;
    }
    case EventKind::FileMove: {
      if (!os_.DirectoryExists(second)) {
        // A destination that is not a folder is accepted only when it equals this fixed name, and
        // then the matches or the folder are deleted with kToRecycleBin.
        if (second != Sjis("ごみ箱")) return;
        std::vector<std::string> names;
        if (!firstIsFolder) {
          for (const Match& m : FileMatches(os_, first)) names.push_back(m.path);
        } else {
          names.push_back(RemoveTrailingSeparator(first));
        }
        if (!names.empty())
          os_.SHFileOperationA(owner, win::FO_DELETE, NameList(names), "", kToRecycleBin);
        return;
      }
      if (!firstIsFolder) {
        std::string into = WithTrailingSeparator(second);
        for (const Match& m : FileMatches(os_, first)) {
          std::string target = into + m.name;
          // An existing file of the same name is deleted first, since MoveFileA does not replace a
          // target.
          if (os_.FileExists(target)) os_.DeleteFileA(target);
          os_.MoveFileA(m.path, target);
        }
      } else {
        os_.SHFileOperationA(owner, win::FO_MOVE, NameList({RemoveTrailingSeparator(first)}),
                             NameList({RemoveTrailingSeparator(second)}), kQuiet);
      }
      return;
    }
    case EventKind::FileRename: {
      if (second.empty()) return;
      if (firstIsFolder) {
        std::string source = RemoveTrailingSeparator(first);
        os_.SHFileOperationA(owner, win::FO_RENAME, NameList({source}),
                             NameList({FolderPart(source) + second}), kQuiet);
        return;
      }
      const std::string folder = FolderPart(first);
      const std::vector<FindData> found = os_.FindFiles(first);
      // Example: matches a.png and b.png with "pic.jpg" become pic1.jpg and pic2.jpg; with "pic"
      // they become pic1.png and pic2.png. A number is used up even when its target exists and
      // that file is skipped.
      if (found.size() > 1) {
        // Several matches: stem + number + extension, numbered in the order they are found.
        const bool nameHasExtension = !Extension(second).empty();
        int number = 0;
        for (const FindData& f : found) {
          std::string path = folder + f.name;
          if (!os_.FileExists(path)) continue;
          ++number;
          std::string stem = nameHasExtension ? Stem(second) : second;
          std::string extension = nameHasExtension ? Extension(second) : Extension(f.name);
          std::string target = folder + stem + std::to_string(number) + extension;
          if (os_.FileExists(target) || os_.DirectoryExists(target)) continue;
          os_.MoveFileA(path, target);
        }
        return;
      }
      // One match (a pattern matching one file renames that file) or none.
      std::string source = first;
      if (found.size() == 1 && os_.FileExists(folder + found[0].name))
        source = folder + found[0].name;
      std::string target = folder + second;
      // A new name without an extension keeps the source's: "old.txt" renamed to "report" becomes
      // "report.txt".
      if (Extension(second).empty()) target += Extension(NamePart(source));
      // Renaming to the same path, or onto an existing file or folder, does nothing.
      if (target != source && !os_.FileExists(target) && !os_.DirectoryExists(target))
        os_.MoveFileA(source, target);
      return;
    }
    default:
      return;
  }
}

}  // namespace qv
