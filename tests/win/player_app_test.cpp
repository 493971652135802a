// Plaxorun.exe end to end under Wine: finding and checking its group file, its window, the
// stop button and stop key, presets, and how a run ends.
#include <gtest/gtest.h>

#include <fstream>

#include "document/file_result.h"
#include "player_util.h"

namespace {

using qv::EventKind;
using qvtest::Ev;
namespace fs = std::filesystem;

std::wstring W(const std::string& sjis) {
  return qv::WideFromSjis(sjis);
}

class Plaxorun : public ::testing::Test {
 protected:
  qvtest::TempDir tmp;
};

// The bytes of a good group file of one Beep, changed by `spoil`.
std::vector<char> SpoiltGroupFile(const std::function<void(std::vector<char>&)>& spoil) {
  auto bytes = qv::SerializeGroupFile(qvtest::MakeGroupFile({{EventKind::Beep}}));
  std::vector<char> out(bytes.begin(), bytes.end());
  spoil(out);
  return out;
}

// After the message the player exits 1, so that a scheduled task can tell a missing or
// broken group file from a run (which exits 0).
TEST_F(Plaxorun, RefusesAMissingOrBadGroupFileWithItsMessageAndExitsOne) {
  struct Case {
    const char* name;
    bool writeFile;
    std::function<void(std::vector<char>&)> spoil;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing", false, nullptr, qv::GroupFileMissingMessage()},
      {"signature", true, [](std::vector<char>& b) { b[0] ^= 0x20; },
       qv::GroupFileNotSupportedMessage()},
      {"version", true, [](std::vector<char>& b) { b[64] = 5; },
       qv::GroupFileNotSupportedMessage()},
      {"short", true, [](std::vector<char>& b) { b.resize(b.size() - 1); }, qv::ReadErrorMessage()},
      // A folder of that name is no group file.
      {"folder", false, nullptr, qv::GroupFileMissingMessage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path exe = qvtest::PlacePlayer(tmp.path(), L"Macro2");
    fs::remove_all(tmp.path() / L"Macro2.qgd");
    if (std::string(c.name) == "folder") fs::create_directory(tmp.path() / L"Macro2.qgd");
    if (c.writeFile) {
      auto bytes = SpoiltGroupFile(c.spoil);
      std::ofstream(tmp.path() / L"Macro2.qgd", std::ios::binary)
          .write(bytes.data(), std::streamsize(bytes.size()));
    }
    qvtest::Process p(exe.wstring(), L"");
    ASSERT_TRUE(p.started());
    EXPECT_EQ(qvtest::AnswerMessageBox(p.pid()), W(c.message));
    EXPECT_EQ(p.Wait(10000), 1);
  }
  fs::remove_all(tmp.path() / L"Macro2.qgd");
}

TEST_F(Plaxorun, ShowsItsWindowAndTheStopButtonEndsIt) {
  fs::path exe = qvtest::PlacePlayer(tmp.path(), L"Waiter");
  // A 30 s wait, then a folder that must never be made.
  ASSERT_TRUE(qvtest::WriteGroup(
      exe, qvtest::MakeGroupFile({{EventKind::SpecialWait, 0, 0, 0, 30},
                                  {EventKind::FolderCreate, 0, 0, 0, 0, 0, 0, 0, 0,
                                   qvtest::TwoPaths(qvtest::Sj(tmp.path()), "late")}})));
  qvtest::Process p(exe.wstring(), L"");
  HWND w = nullptr;
  ASSERT_TRUE(qvtest::WaitFor(
      [&] { return (w = qvtest::WindowOfProcess(p.pid(), L"TQvdxMf")) && IsWindowVisible(w); }));

  wchar_t title[32];
  GetWindowTextW(w, title, 32);
  EXPECT_STREQ(title, L"操作中");
  RECT r;
  GetWindowRect(w, &r);
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(r.left, sw - 79);
  EXPECT_EQ(r.top, sh - 53 - 28);
  EXPECT_EQ(r.right - r.left, 79);
  EXPECT_EQ(r.bottom - r.top, 53);
  EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & WS_SYSMENU);

  HWND button = GetDlgItem(w, 1);
  ASSERT_NE(button, nullptr);
  PostMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(p.Wait(5000), 0);
  EXPECT_FALSE(fs::exists(tmp.path() / L"late"));
}

TEST_F(Plaxorun, StopKeyCtrlAEndsItAlsoWithShiftButNotAAlone) {
  for (bool withShift : {false, true}) {
    SCOPED_TRACE(withShift ? "Ctrl+Shift+A" : "Ctrl+A");
    fs::path exe = qvtest::PlacePlayer(tmp.path(), L"Stopper");
    // Stop key 2065 (Ctrl+A), no window.
    ASSERT_TRUE(qvtest::WriteGroup(
        exe, qvtest::MakeGroupFile({{EventKind::SpecialWait, 0, 0, 0, 30}}, 2065, false)));
    qvtest::Process p(exe.wstring(), L"");
    ASSERT_TRUE(p.started());
    Sleep(500);
    EXPECT_EQ(qvtest::WindowOfProcess(p.pid(), L"TQvdxMf") != nullptr &&
                  IsWindowVisible(qvtest::WindowOfProcess(p.pid(), L"TQvdxMf")),
              false);

    qvtest::PressKeys({'A'});
    Sleep(400);
    qvtest::ReleaseKeys({'A'});
    EXPECT_EQ(p.Wait(300), -1) << "A alone must not stop the player";

    if (withShift) qvtest::PressKeys({VK_SHIFT});
    qvtest::PressKeys({VK_CONTROL, 'A'});
    long code = p.Wait(3000);
    qvtest::ReleaseKeys({'A', VK_CONTROL});
    if (withShift) qvtest::ReleaseKeys({VK_SHIFT});
    EXPECT_EQ(code, 0);
  }
}

TEST_F(Plaxorun, PresetsReachTheRunAndEndOperationEndsIt) {
  fs::path exe = qvtest::PlacePlayer(tmp.path(), L"Folders");
  const std::string dir = qvtest::Sj(tmp.path());
  // A group call only advances; the folder names come from number entry 1 and text entry 2;
  // nothing after EndOperation runs.
  ASSERT_TRUE(qvtest::WriteGroup(
      exe, qvtest::MakeGroupFile(
               {{EventKind::GroupCall, 0, 3, 5},
                {EventKind::FolderCreate, 0, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(dir, "n{n1}")},
                {EventKind::FolderCreate, 0, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(dir, "{s2}")},
                {EventKind::EndOperation},
                {EventKind::FolderCreate, 0, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(dir, "after")}},
               0, false)));
  qvtest::Process p(exe.wstring(), L"N1-7 S2-" + W(qv::Sjis("名前")));
  EXPECT_EQ(p.Wait(10000), 0);
  EXPECT_TRUE(fs::is_directory(tmp.path() / L"n7"));
  EXPECT_TRUE(fs::is_directory(tmp.path() / L"名前"));
  EXPECT_FALSE(fs::exists(tmp.path() / L"after"));
  // Nothing is written beside the player.
  EXPECT_FALSE(fs::exists(tmp.path() / L"QvpSys.sdf"));
}

}  // namespace
