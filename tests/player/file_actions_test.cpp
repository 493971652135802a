/*
 * Runs the player's file actions and special actions against the simulated desktop and compares
 * the calls it traces. For file actions it also checks the simulated files left behind. Paths
 * travel in code page 932, so the path helpers must step over double-byte characters whose second
 * byte equals the separator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/cp932.h"
#include "player/file_paths.h"
#include "player_rig.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// A file event with its two paths (UTF-8 in the test, code page 932 in the event).
Ev FileEvent(EventKind kind, std::string_view first, std::string_view second = {}) {
  EventParam p;
  std::string a = Utf8ToCp932(first), b = Utf8ToCp932(second);
  // The first path fills the text from byte 0 and the second from byte 125, each cut to 124 bytes.
  std::memcpy(p.text.bytes.data(), a.data(), std::min<std::size_t>(a.size(), 124));
  std::memcpy(p.text.bytes.data() + 125, b.data(), std::min<std::size_t>(b.size(), 124));
  return Ev{kind, 0, p};
}

// Every Fixture is a fresh Rig holding C:\w with a.txt, b.txt, c.log and sub\d.txt, plus an empty
// C:\out. Tests take several fixtures so that each run starts from this tree.
struct Fixture {
  Rig r;
  Fixture() {
    r.os.AddDirectory("C:\\w");
    r.os.AddDirectory("C:\\w\\sub");
    r.os.AddDirectory("C:\\out");
    r.os.AddFile("C:\\w\\a.txt", "A");
    r.os.AddFile("C:\\w\\b.txt", "B");
    r.os.AddFile("C:\\w\\c.log", "C");
    r.os.AddFile("C:\\w\\sub\\d.txt", "D");
  }
  Lines Run(std::vector<Ev> events) {
    r.AddGroup(events);
    r.Run();
    return Calls(r);
  }
};

TEST(FilePaths, SeparatorsAreJudgedOnWholeCharacters) {
  std::string hyou = Utf8ToCp932("表");  // second byte is the byte of "\"
  // A byte-wise check would go wrong after 表: no separator is found or removed inside it, and one
  // is still added after it.
  EXPECT_TRUE(EndsWithSeparator("C:\\w\\"));
  EXPECT_FALSE(EndsWithSeparator("C:\\" + hyou));
  EXPECT_EQ(RemoveTrailingSeparator("C:\\" + hyou), "C:\\" + hyou);
  EXPECT_EQ(WithTrailingSeparator("C:\\" + hyou), "C:\\" + hyou + "\\");
  EXPECT_EQ(FolderPart("C:\\" + hyou + "\\x.txt"), "C:\\" + hyou + "\\");
  EXPECT_EQ(NamePart(hyou + "x"), hyou + "x");
  // The split is at the last dot, so a.b.txt gives .txt and a.b.
  EXPECT_EQ(Extension("a.b.txt"), ".txt");
  EXPECT_EQ(Stem("a.b.txt"), "a.b");
}

TEST(FileActions, FolderCreateJoinsWithOneSeparator) {
  Fixture f;
  std::string hyou = Utf8ToCp932("表");
  f.r.os.AddDirectory("C:\\" + hyou);
  // A folder already ending in a separator gets none added, while 表 gets one. An existing target,
  // a missing parent and an empty name each make no call.
  Lines calls = f.Run({FileEvent(EventKind::FolderCreate, "C:\\w\\", "new"),
                       FileEvent(EventKind::FolderCreate, "C:\\表", "new"),
                       FileEvent(EventKind::FolderCreate, "C:\\w", "sub"),  // exists already
                       FileEvent(EventKind::FolderCreate, "C:\\missing", "x"),
                       FileEvent(EventKind::FolderCreate, "C:\\w", "")});
  EXPECT_EQ(calls, (Lines{"CreateDirectoryA \"C:\\w\\new\"", "CreateDirectoryA \"C:\\表\\new\""}));
  EXPECT_TRUE(f.r.os.DirectoryExists("C:\\" + hyou + "\\new"));
}

TEST(FileActions, DeletePatternForGoodButRecycleBinMoveInOneOperation) {
  Fixture f;
  EXPECT_EQ(f.Run({FileEvent(EventKind::FileDelete, "C:\\w\\*.txt")}),
            (Lines{"DeleteFileA \"C:\\w\\a.txt\"", "DeleteFileA \"C:\\w\\b.txt\""}));
  Fixture g;
  // With ごみ箱 as the destination, the move becomes a single operation 3 over all matches, with
  // flags 84 where a folder delete uses 20.
  EXPECT_EQ(g.Run({FileEvent(EventKind::FileMove, "C:\\w\\*.txt", "ごみ箱")}),
            (Lines{"SHFileOperationA 0 3 \"C:\\w\\a.txt\" \"C:\\w\\b.txt\" -> 84"}));
  EXPECT_FALSE(g.r.os.FileExists("C:\\w\\a.txt"));
  Fixture h;
  EXPECT_EQ(
      h.Run({FileEvent(EventKind::FileDelete, "C:\\w\\sub\\"),
             FileEvent(EventKind::FileMove, "C:\\w\\", "ごみ箱")}),
      (Lines{"SHFileOperationA 0 3 \"C:\\w\\sub\" -> 20", "SHFileOperationA 0 3 \"C:\\w\" -> 84"}));
}

TEST(FileActions, CopyNeedsAnExistingDestinationFolder) {
  Fixture f;
  // A missing destination makes no call. Files are copied one call each with a last argument of 0.
  // A folder goes as one operation 2 with trailing separators dropped and brings its contents
  // along.
  Lines calls = f.Run({FileEvent(EventKind::FileCopy, "C:\\w\\*.txt", "C:\\nowhere"),
                       FileEvent(EventKind::FileCopy, "C:\\w\\*.txt", "C:\\out"),
                       FileEvent(EventKind::FileCopy, "C:\\w\\sub\\", "C:\\out\\")});
  EXPECT_EQ(calls, (Lines{"CopyFileA \"C:\\w\\a.txt\" \"C:\\out\\a.txt\" 0",
                          "CopyFileA \"C:\\w\\b.txt\" \"C:\\out\\b.txt\" 0",
                          "SHFileOperationA 0 2 \"C:\\w\\sub\" -> \"C:\\out\" 20"}));
  EXPECT_TRUE(f.r.os.FileExists("C:\\out\\sub\\d.txt"));
}

TEST(FileActions, MoveReplacesTargetsAndMovesFolders) {
  Fixture f;
  f.r.os.AddFile("C:\\out\\a.txt", "old");
  // The existing target is deleted before the move, and the content check shows the moved file
  // replaced it. A folder moves by operation 1, and a missing destination makes no call.
  Lines calls = f.Run({FileEvent(EventKind::FileMove, "C:\\w\\a.txt", "C:\\out"),
                       FileEvent(EventKind::FileMove, "C:\\w\\sub", "C:\\out"),
                       FileEvent(EventKind::FileMove, "C:\\w\\b.txt", "C:\\missing")});
  EXPECT_EQ(calls, (Lines{"DeleteFileA \"C:\\out\\a.txt\"",
                          "MoveFileA \"C:\\w\\a.txt\" \"C:\\out\\a.txt\"",
                          "SHFileOperationA 0 1 \"C:\\w\\sub\" -> \"C:\\out\" 20"}));
  EXPECT_EQ(f.r.os.files["C:\\out\\a.txt"].content, "A");
}

TEST(FileActions, RenameNumbersSeveralMatchesAndKeepsTheExtensionOfOne) {
  Fixture f;
  f.r.os.AddFile("C:\\w\\x.log");
  f.r.os.AddFile("C:\\w\\new2.txt");  // the second target exists: skipped, its number used up
  // ?.* matches a.txt, b.txt, c.log and x.log in that order, and each takes the .txt of the new
  // name. b.txt would get new2.txt, which exists, so it is skipped and 3 goes to c.log.
  Lines calls = f.Run({FileEvent(EventKind::FileRename, "C:\\w\\?.*", "new.txt")});
  EXPECT_EQ(calls, (Lines{"MoveFileA \"C:\\w\\a.txt\" \"C:\\w\\new1.txt\"",
                          "MoveFileA \"C:\\w\\c.log\" \"C:\\w\\new3.txt\"",
                          "MoveFileA \"C:\\w\\x.log\" \"C:\\w\\new4.txt\""}));

  Fixture g;
  EXPECT_EQ(g.Run({FileEvent(EventKind::FileRename, "C:\\w\\*.txt", "n")}),
            (Lines{"MoveFileA \"C:\\w\\a.txt\" \"C:\\w\\n1.txt\"",
                   "MoveFileA \"C:\\w\\b.txt\" \"C:\\w\\n2.txt\""}));

  Fixture h;
  // A single match is not numbered and keeps its extension when the new name has none. A rename
  // onto an existing b.txt makes no call, and a folder is renamed by operation 4 within its
  // parent.
  EXPECT_EQ(h.Run({FileEvent(EventKind::FileRename, "C:\\w\\c.log", "renamed"),
                   FileEvent(EventKind::FileRename, "C:\\w\\a.txt", "b.txt"),  // target exists
                   FileEvent(EventKind::FileRename, "C:\\w\\sub\\", "dir2")}),
            (Lines{"MoveFileA \"C:\\w\\c.log\" \"C:\\w\\renamed.log\"",
                   "SHFileOperationA 0 4 \"C:\\w\\sub\" -> \"C:\\w\\dir2\" 20"}));
}

TEST(SpecialActions, RunFileFindsTheShortestExistingPrefix) {
  struct Case {
    const char* text;
    Lines calls;
  };
  // Prefixes end at each space and are tried shortest first until one names an existing file. The
  // rest is passed unchanged, double space included, but doc.txt gets none.
  const Case cases[] = {
      {"C:\\Program Files\\tool.exe -a  b",
       {"ShellExecuteA 0 \"\" \"C:\\Program Files\\tool.exe\" \"-a  b\" \"\" 5"}},
      {"C:\\doc.txt some words", {"ShellExecuteA 0 \"\" \"C:\\doc.txt\" \"\" \"\" 5"}},
      {"C:\\doc.txt", {"ShellExecuteA 0 \"\" \"C:\\doc.txt\" \"\" \"\" 5"}},
      {"C:\\UP.EXE x", {"ShellExecuteA 0 \"\" \"C:\\UP.EXE\" \"x\" \"\" 5"}},
      {"C:\\none.exe x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Rig r;
    r.os.AddDirectory("C:\\Program Files");
    r.os.AddFile("C:\\Program Files\\tool.exe");
    r.os.AddFile("C:\\doc.txt");
    r.os.AddFile("C:\\UP.EXE");
    r.AddGroup({Ev{EventKind::RunFile, 0, Param(0, 0, 0, 0, 0, 0, 0, 0, c.text)}});
    r.Run();
    EXPECT_EQ(Calls(r), c.calls);
  }
}

TEST(SpecialActions, TextInputPastesByKeysOrByMessage) {
  Rig r;
  Hwnd edit = r.os.AddWindow({.title = "Editor", .thread = 5});
  r.os.foreground = edit;
  // Mode 0 sets the clipboard and presses 17 and 86, releasing them in reverse order. Mode 1 sends
  // message 770 while thread 1000 is attached to thread 5.
  r.AddGroup({Ev{EventKind::TextInput, 0, Param(0, 0, 0, 0, 0, 0, 0, 0, "hello")},
              Ev{EventKind::TextInput, 0, Param(1, 0, 0, 0, 0, 0, 0, 0, "again")}});
  r.Run();
  std::string hs = std::to_string(edit);
  EXPECT_EQ(Calls(r), (Lines{"SetClipboardText \"hello\"", "keybd_event 17 0 0 0",
                             "keybd_event 86 0 0 0", "keybd_event 86 0 2 0", "keybd_event 17 0 2 0",
                             "SetClipboardText \"again\"", "AttachThreadInput 1000 5 1",
                             "SendMessageA " + hs + " 770 0 0", "AttachThreadInput 1000 5 0"}));
}

TEST(SpecialActions, GetTextStoresTheTitleUnderThePoint) {
  Rig r;
  r.os.AddWindow({.title = "Window title", .className = "Cls", .rect = {0, 0, 100, 100}});
  r.vars.texts[4].set("old");
  // Mode 0 stores the title under the point in text 4, and mode 1 with the clipboard flag puts the
  // class name on the clipboard. 500,500 lies outside the only window.
  r.AddGroup({Ev{EventKind::GetText, 0, Param(0, 50, 50, 4)},
              Ev{EventKind::GetText, 0, Param(1, 50, 50, 0, 0, /*clipboard*/ 1)},
              Ev{EventKind::GetText, 0, Param(0, 500, 500, 5)}});
  r.vars.texts[5].set("old");
  r.Run();
  EXPECT_EQ(r.vars.texts[4].str(), "Window title");
  EXPECT_EQ(r.os.clipboard, std::optional<std::string>("Cls"));
  EXPECT_EQ(r.vars.texts[5].str(), "");  // nothing under the point: an empty text
}

TEST(SpecialActions, MessageBoxBeepAndUrl) {
  Rig r;
  r.AddGroup({Ev{EventKind::MessageBox, 0, Param(0, 0, 0, 0, 0, 0, 0, 0, "Done")},
              Ev{EventKind::Beep},
              Ev{EventKind::OpenUrl, 0, Param(0, 0, 0, 0, 0, 0, 0, 0, "http://example.com/")}});
  EXPECT_EQ(r.Run(), 400u);
  // The message box's result 1 appears in its trace line, and a URL opens with a last argument of
  // 0 where RunFile used 5.
  EXPECT_EQ(Calls(r),
            (Lines{"MessageBox 0 \"Done\" \"Quorvandelixﾒｯｾｰｼﾞ\" 65536 -> 1", "MessageBeep 0",
                   "ShellExecuteA 0 \"\" \"http://example.com/\" \"\" \"\" 0"}));
}

}  // namespace
}  // namespace qv::test
