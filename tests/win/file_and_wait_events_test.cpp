// File operations on a temporary folder (the recycle bin included) and the special waits for
// a change of the active window and for any key, run by the player.
#include <gtest/gtest.h>

#include <fstream>

#include "player_util.h"

namespace {

using qv::EventKind;
using qvtest::Ev;
namespace fs = std::filesystem;

// Runs the player on event lists against a temporary folder and checks the files left behind, then
// tests two special waits. Each wait test starts a player whose group holds a SpecialWait followed
// by a FolderCreate of "done", so the folder appearing is the sign that the wait has ended. While
// the wait should still hold, Wait(0) or a short Wait returns -1; once the player exits, Wait
// returns 0.
Ev FileEvent(EventKind kind, const std::string& first, const std::string& second) {
  return Ev{kind, 0, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(first, second)};
}

// The recycle bin of this Wine session: the Linux trash under XDG_DATA_HOME.
fs::path TrashFiles() {
  wchar_t unixPath[1024];
  // XDG_DATA_HOME is a Unix path. It is reached through drive Z: with its slashes turned into
  // backslashes. If the variable is unset the path is empty, which the copy test asserts against.
  if (!GetEnvironmentVariableW(L"XDG_DATA_HOME", unixPath, 1024)) return {};
  std::wstring p = L"Z:" + std::wstring(unixPath) + L"/Trash/files";
  for (auto& c : p)
    if (c == L'/') c = L'\\';
  return p;
}

TEST(FileEvents, CopyRenameRecycleDeleteAndCreate) {
  qvtest::TempDir tmp;
  fs::path src = tmp.path() / L"src", dst = tmp.path() / L"dst";
  fs::create_directories(src);
  fs::create_directories(dst);
  for (const wchar_t* name : {L"qv_a.txt", L"qv_b.txt", L"keep.log"})
    std::ofstream(src / name) << "x";
  const std::string s = qvtest::Sj(src), d = qvtest::Sj(dst);

  // The events run in order, so the rename sees both copied qv_ files, and the move to ごみ箱 then
  // finds the originals still in src.
  ASSERT_EQ(
      qvtest::RunEvents(tmp.path(),
                        {
                            FileEvent(EventKind::FileCopy, s + "\\qv_*.txt", d),
                            FileEvent(EventKind::FileCopy, s + "\\keep.log", d + "\\missing"),
                            FileEvent(EventKind::FileRename, d + "\\qv_*.txt", "r.txt"),
                            FileEvent(EventKind::FileMove, s + "\\qv_*.txt", qv::Sjis("ごみ箱")),
                            FileEvent(EventKind::FileDelete, d + "\\*.log", ""),
                            FileEvent(EventKind::FolderCreate, s, qv::Sjis("新フォルダ")),
                        }),
      0);

  // Renaming two matches to "r.txt" gives each match a number: r1.txt and r2.txt.
  EXPECT_TRUE(fs::exists(dst / L"r1.txt"));
  EXPECT_TRUE(fs::exists(dst / L"r2.txt"));
  EXPECT_FALSE(fs::exists(dst / L"qv_a.txt"));
  EXPECT_FALSE(fs::exists(dst / L"missing"));
  EXPECT_FALSE(fs::exists(src / L"qv_a.txt"));
  EXPECT_FALSE(fs::exists(src / L"qv_b.txt"));
  EXPECT_TRUE(fs::exists(src / L"keep.log"));
  EXPECT_TRUE(fs::is_directory(src / L"新フォルダ"));
  // Files moved to ごみ箱 go to the recycle bin, not a folder of that name, so they are looked for in
  // the trash.
  fs::path trash = TrashFiles();
  ASSERT_FALSE(trash.empty());
  EXPECT_TRUE(fs::exists(trash / L"qv_a.txt"));
  EXPECT_TRUE(fs::exists(trash / L"qv_b.txt"));
}

// Starts the player on [SpecialWait mode, FolderCreate "done"]; `poke` acts while it waits.
struct WaitRun {
  qvtest::TempDir tmp;
  std::optional<qvtest::Process> player;
  explicit WaitRun(std::int16_t mode) {
    fs::path exe = qvtest::PlacePlayer(tmp.path(), L"Waiter");
    qvtest::WriteGroup(
        exe,
        qvtest::MakeGroupFile({{EventKind::SpecialWait, 0, mode},
                               FileEvent(EventKind::FolderCreate, qvtest::Sj(tmp.path()), "done")},
                              0, false));
    player.emplace(exe.wstring(), L"");
    // This gives the player time to reach its wait. A poke sent earlier could come before the wait
    // starts.
    Sleep(700);  // the wait has begun
  }
  bool done() { return fs::exists(tmp.path() / L"done"); }
};

TEST(SpecialWait, UntilTheActiveWindowChanges) {
  std::wstring t1 = qvtest::UniqueTitle(L"QvFirst"), t2 = qvtest::UniqueTitle(L"QvSecond");
  qvtest::Process a(qvtest::ProgramDir() + L"testwin.exe", L"\"" + t1 + L"\"");
  qvtest::Process b(qvtest::ProgramDir() + L"testwin.exe", L"\"" + t2 + L"\"");
  HWND first = qvtest::WaitForWindow(t1), second = qvtest::WaitForWindow(t2);
  ASSERT_TRUE(first && second);
  SetForegroundWindow(first);
  ASSERT_TRUE(qvtest::WaitFor([&] { return GetForegroundWindow() == first; }));

  // Mode 2 is the wait for a change of the active window, so bringing the second window forward
  // must end it.
  WaitRun run(2);
  EXPECT_FALSE(run.done());
  EXPECT_EQ(run.player->Wait(0), -1);
  SetForegroundWindow(second);
  EXPECT_EQ(run.player->Wait(5000), 0);
  EXPECT_TRUE(run.done());
}

TEST(SpecialWait, UntilAnyKeyButNotAMouseClick) {
  WaitRun run(4);
  SetCursorPos(600, 700);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  // A mouse click must not end the key wait: after 500 ms the player is still running.
  EXPECT_EQ(run.player->Wait(500), -1);
  EXPECT_FALSE(run.done());
  keybd_event(VK_F8, 0, 0, 0);
  long code = run.player->Wait(5000);
  // The F8 release comes after the wait so the key is not left down, whatever the result.
  keybd_event(VK_F8, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(run.done());
}

}  // namespace
