// Where the keys of a macro go: WindowToFront brings another program's window to the front
// (also when the system refuses the first attempt), a test run minimising the editor hands the
// foreground to the window behind it, and a second start during a run only flashes the editor.
#include <gtest/gtest.h>

#include "program_exe_util.h"
// windows.h after the core headers.
#include "notepad_util.h"

namespace qvtest {
namespace {

using qv::EventKind;

TEST(Foreground, WindowToFrontBringsAnotherProgramsWindowAndTheKeysFollow) {
  Notepad pad;
  ASSERT_TRUE(pad.window);
  const std::wstring title = UniqueTitle(L"QvInFront");
  Process other(ProgramDir() + L"testwin.exe", L"\"" + title + L"\"");
  HWND front = WaitForWindow(title);
  ASSERT_TRUE(front);
  SetForegroundWindow(front);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == front; }));

  TempDir tmp;
  ASSERT_EQ(
      RunGroupFile(tmp.path(),
                   MakeGroupFile({{EventKind::WindowToFront, 0, 2, 0, 0, 0, 0, 0, 0, "Notepad"},
                                  {EventKind::KeyInput, 2, 0, 0, 0, 0, 0, 0, 0, "abc"},
                                  {EventKind::SpecialWait, 5}},
                                 0, false)),
      0);
  EXPECT_EQ(GetForegroundWindow(), pad.window);
  EXPECT_TRUE(WaitFor([&] { return pad.Text() == L"abc"; }, 3000));
}

// A group that types into whatever window has the keys, after half a second.
qv::MacroDocument TypingMacro() {
  qv::Event keys = qv::test::Timed(EventKind::KeyInput, 5);
  keys.params[0].text.set("xyz");
  return OneGroupMacro("入力", {keys, qv::test::Timed(EventKind::Beep, 20)});
}

TEST(Foreground, ATestRunHandsTheForegroundOnAndASecondStartOnlyFlashes) {
  Notepad pad;
  ASSERT_TRUE(pad.window);
  ProgramExe p(TypingMacro());
  ASSERT_TRUE(p.main);
  SetForegroundWindow(p.main);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == p.main; }));
  p.SelectFirstGroup();
  p.Command(qv::Command::TestRun);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(p.main) != FALSE; }, 3000));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == pad.window; }, 1000));

  // A second start while the run goes on: the editor stays minimised and the keys still go
  // to Notepad.
  Process second(ExePath(), L"");
  EXPECT_EQ(second.Wait(10000), 0);
  EXPECT_TRUE(IsIconic(p.main));
  EXPECT_EQ(GetForegroundWindow(), pad.window);
  EXPECT_TRUE(WaitFor([&] { return pad.Text() == L"xyz"; }, 3000));
  EXPECT_TRUE(WaitFor([&] { return Caption(p.main) == kEditing; }, 5000));
  EXPECT_EQ(CountMainWindows(), 1);
}

}  // namespace
}  // namespace qvtest
