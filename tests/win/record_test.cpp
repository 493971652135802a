// A recording under Wine: the real hook library forwards the clicks and keys that go to
// Notepad, and the recorder turns them into events.
#include <gtest/gtest.h>

#include <string>

#include "document/event_kind.h"
#include "platform/win32_platform.h"
#include "recorder/hook_messages.h"
#include "recorder/recorder.h"
#include "watcher/modes.h"
// windows.h after the platform headers (its macros are named like the platform's constants).
#include "platform/win32_windows.h"
// The test helpers after windows.h as well.
#include "notepad_util.h"

namespace {

using InstallFn = std::uint32_t(WINAPI*)(HWND);
using UninstallFn = void(WINAPI*)();

// The window procedure gets no context, so the recorder, the registered message and the counts the
// test waits on are kept in globals.
qv::Recorder* g_recorder = nullptr;
UINT g_hookMessage = 0;
int g_keyDowns = 0, g_buttonUps = 0;

LRESULT CALLBACK RecorderWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Until the message is registered, g_hookMessage is 0; that check keeps WM_NULL from being taken
  // for a hook message.
  if (g_recorder && g_hookMessage != 0 && msg == g_hookMessage) {
    if (wp == qv::hookmsg::KeyDown) ++g_keyDowns;
    if (wp == qv::hookmsg::LButtonUp) ++g_buttonUps;
    // wParam is the hook event kind and lParam its data, both passed to the recorder unchanged.
    g_recorder->HookMessage(static_cast<std::uint32_t>(wp), lp);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Only installing, uninstalling and restoring do anything here; restores are counted so the test
// can check that exactly one happened.
struct HookHost : qv::RecorderHost {
  HWND window = nullptr;
  InstallFn install = nullptr;
  UninstallFn uninstall = nullptr;
  int restores = 0;
  void StoreEditedGroup() override {}
  // The hook library is given this test's window, which then receives the hook messages.
  void InstallHook() override { install(window); }
  void UninstallHook() override { uninstall(); }
  void SetApplicationTitle(const std::string&) override {}
  void SetRecordTimer(bool) override {}
  void SetCursorTimer(bool) override {}
  void MinimizeApplication() override {}
  void RestoreApplication() override { ++restores; }
};

// With edit mode on and no rows selected, `AppRestore` writes the recorded events into `edit`.
struct Restore : qv::RestoreHost {
  qv::EditBuffer edit;
  bool EditMode() override { return true; }
  bool TestRunActive() override { return false; }
  bool RunTimerOn() override { return false; }
  void StopTestRun() override {}
  std::string ApplicationTitle() override { return qv::kApplicationTitle; }
  qv::EditBuffer& Edit() override { return edit; }
  std::vector<int> SelectedEventRows() override { return {}; }
  void ShowRecordedEvents(int) override {}
};

void* Export(HMODULE dll, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(dll, name));
}

TEST(RecordUnderWine, ClicksAndKeysInNotepadBecomeEvents) {
  // Under Wine the Unix root is drive Z:, and backslashes are used throughout.
  std::string path = std::string("Z:") + QV_BINARY_DIR + "/src/hooklib/Vexhk2.dll";
  for (char& c : path)
    if (c == '/') c = '\\';
  HMODULE dll = LoadLibraryA(path.c_str());
  ASSERT_NE(dll, nullptr) << path;
  HookHost host;
  host.install = reinterpret_cast<InstallFn>(Export(dll, "InstallHookProc"));
  host.uninstall = reinterpret_cast<UninstallFn>(Export(dll, "UnInstallHookProc"));
  ASSERT_TRUE(host.install && host.uninstall);

  WNDCLASSA wc{};
  wc.lpfnWndProc = RecorderWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QvRecorderTarget";
  RegisterClassA(&wc);
  host.window = CreateWindowExA(0, wc.lpszClassName, "recorder", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                100, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(host.window, nullptr);
  // The hook library and this test both register this name, so both get the same message id.
  g_hookMessage = RegisterWindowMessageA(qv::kHookMessageName);

  qvtest::Notepad notepad;
  ASSERT_NE(notepad.window, nullptr);
  notepad.PointAtMiddle();

  qv::Win32Platform os;
  qv::Recorder rec(os, host);
  rec.options.cursorMoves = false;  // rests depend on timing; the unit tests cover them
  g_recorder = &rec;
  rec.Start();
  EXPECT_TRUE(rec.hookInstalled());
  // Three ticks before the click give it a wait of 3; two more before the keys give them a wait of
  // 2.
  for (int i = 0; i < 3; ++i) rec.EvnRecTTimer();
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  // The loop pumps for up to 2 s, until the hook's button-up has reached the recorder.
  for (int i = 0; i < 40 && g_buttonUps == 0; ++i) qvtest::PumpFor(50);
  for (int i = 0; i < 2; ++i) rec.EvnRecTTimer();
  // The two key presses end up as one KeyInput event whose text is "ab".
  for (BYTE vk : {BYTE('A'), BYTE('B')}) {
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
  }
  for (int i = 0; i < 40 && g_keyDowns < 2; ++i) qvtest::PumpFor(50);
  rec.EndRecording();
  Restore restore;
  // Emptied first, so the check of a count of two counts only the recorded events.
  restore.edit.count = 0;
  rec.AppRestore(restore);
  // Cleared before the window goes, so no later hook message reaches the recorder.
  g_recorder = nullptr;

  DestroyWindow(host.window);
  FreeLibrary(dll);

  EXPECT_EQ(host.restores, 1);
  EXPECT_FALSE(rec.hookInstalled());
  ASSERT_EQ(restore.edit.count, 2);
  const qv::Event& click = restore.edit.slots[0];
  EXPECT_EQ(click.kind, static_cast<std::uint8_t>(qv::EventKind::LeftClick));
  EXPECT_EQ(click.wait, 3);
  EXPECT_TRUE(click.params[0].x >= 0 && click.params[0].x < GetSystemMetrics(SM_CXSCREEN));
  const qv::Event& keys = restore.edit.slots[1];
  EXPECT_EQ(keys.kind, static_cast<std::uint8_t>(qv::EventKind::KeyInput));
  EXPECT_EQ(keys.wait, 2);
  EXPECT_EQ(keys.params[0].text.str(), "ab");
}

}  // namespace
