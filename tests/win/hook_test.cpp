// Vexhk2.dll under Wine: its exports, the shared block, and the hook forwarding the input of
// this and of another process to a window of ours under the registered message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "notepad_util.h"
#include "recorder/hook_messages.h"

namespace {

using qvtest::PumpFor;
using InstallFn = std::uint32_t(WINAPI*)(HWND);
using UninstallFn = void(WINAPI*)();
using CheckerFn = std::uint32_t(WINAPI*)(int);
using HookFn = LRESULT(CALLBACK*)(int, WPARAM, LPARAM);

struct HookMessage {
  UINT captured;
  LPARAM payload;
};

// The address of an export, by name or by ordinal.
void* Export(HMODULE dll, const char* nameOrOrdinal) {
  return reinterpret_cast<void*>(GetProcAddress(dll, nameOrOrdinal));
}

std::vector<HookMessage> g_received;
std::vector<UINT> g_delivered;  // what the window itself got, to see nothing was swallowed
UINT g_hookMessage = 0;

LRESULT CALLBACK TargetProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_hookMessage != 0 && msg == g_hookMessage) {
    g_received.push_back({static_cast<UINT>(wp), lp});
    return 0;
  }
  g_delivered.push_back(msg);
  return DefWindowProcA(h, msg, wp, lp);
}

class HookLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = std::string("Z:") + QV_BINARY_DIR + "/src/hooklib/Vexhk2.dll";
    for (char& c : path)
      if (c == '/') c = '\\';
    dll_ = LoadLibraryA(path.c_str());
    ASSERT_NE(dll_, nullptr) << path;
    install_ = reinterpret_cast<InstallFn>(Export(dll_, "InstallHookProc"));
    uninstall_ = reinterpret_cast<UninstallFn>(Export(dll_, "UnInstallHookProc"));
    checker_ = reinterpret_cast<CheckerFn>(Export(dll_, "CheckerProc"));
    hookProc_ = reinterpret_cast<HookFn>(Export(dll_, "HookProc"));
    ASSERT_TRUE(install_ && uninstall_ && checker_ && hookProc_);

    WNDCLASSA wc{};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvHookTarget";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, wc.lpszClassName, "hook target", WS_OVERLAPPEDWINDOW, 600, 400,
                              200, 150, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    g_hookMessage = RegisterWindowMessageA(qv::kHookMessageName);
    g_received.clear();
    g_delivered.clear();
  }
  void TearDown() override {
    if (uninstall_) uninstall_();
    if (window_) DestroyWindow(window_);
    if (dll_) FreeLibrary(dll_);
  }

  static bool Received(UINT captured, LPARAM payload) {
    for (const HookMessage& r : g_received)
      if (r.captured == captured && r.payload == payload) return true;
    return false;
  }
  static const HookMessage* Find(UINT captured) {
    for (const HookMessage& r : g_received)
      if (r.captured == captured) return &r;
    return nullptr;
  }
  static bool ReceivedAny(UINT captured) {
    for (const HookMessage& r : g_received)
      if (r.captured == captured) return true;
    return false;
  }

  HMODULE dll_ = nullptr;
  HWND window_ = nullptr;
  InstallFn install_ = nullptr;
  UninstallFn uninstall_ = nullptr;
  CheckerFn checker_ = nullptr;
  HookFn hookProc_ = nullptr;
};

TEST_F(HookLibrary, ExportsKeepTheirOrdinals) {
  EXPECT_EQ(Export(dll_, MAKEINTRESOURCEA(1)), Export(dll_, "HookProc"));
  EXPECT_EQ(Export(dll_, MAKEINTRESOURCEA(2)), Export(dll_, "CheckerProc"));
  EXPECT_EQ(Export(dll_, MAKEINTRESOURCEA(3)), Export(dll_, "UnInstallHookProc"));
  EXPECT_EQ(Export(dll_, MAKEINTRESOURCEA(4)), Export(dll_, "InstallHookProc"));
}

TEST_F(HookLibrary, BlockHoldsTheInstallationAndGoesAwayAfterwards) {
  EXPECT_EQ(checker_(qv::kCheckTargetWindow), 0u);  // no block yet
  std::uint32_t hook = install_(window_);
  ASSERT_NE(hook, 0u);
  EXPECT_EQ(checker_(qv::kCheckTargetWindow),
            static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(window_)));
  EXPECT_EQ(checker_(qv::kCheckMessageId), g_hookMessage);
  EXPECT_EQ(checker_(qv::kCheckHookHandle), hook);
  EXPECT_EQ(checker_(7), 0u);
  HANDLE named = OpenFileMappingA(FILE_MAP_READ, FALSE, qv::kHookShareName);
  ASSERT_NE(named, nullptr);
  MEMORY_BASIC_INFORMATION info{};
  void* view = MapViewOfFile(named, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  VirtualQuery(view, &info, sizeof info);
  EXPECT_GE(info.RegionSize, 12u);
  UnmapViewOfFile(view);
  CloseHandle(named);

  uninstall_();
  EXPECT_EQ(checker_(qv::kCheckMessageId), 0u);
  PostMessageA(window_, WM_KEYDOWN, 'A', 0);
  PumpFor(100);
  EXPECT_TRUE(g_received.empty());
}

TEST_F(HookLibrary, ForwardsExactlyTheTableAndPassesEverythingOn) {
  ASSERT_NE(install_(window_), 0u);
  SetCursorPos(321, 234);
  PumpFor(50);
  g_received.clear();
  g_delivered.clear();
  const LPARAM at = static_cast<LPARAM>(qv::PackPosition(321, 234));
  struct Sent {
    UINT msg;
    WPARAM wp;
    bool forwarded;
    LPARAM payload;
  } sent[] = {
      {WM_KEYDOWN, 'A', true, 'A'},
      {WM_KEYUP, 'A', true, 'A'},
      {WM_SYSKEYDOWN, 'F', false, 0},
      {WM_LBUTTONDOWN, MK_LBUTTON, true, at},
      {WM_RBUTTONDBLCLK, 0, true, at},
      {WM_MBUTTONUP, 0, true, at},
      {WM_NCLBUTTONDOWN, HTCAPTION, true, at},
      {WM_NCRBUTTONDBLCLK, HTCAPTION, true, at},
      {WM_MOUSEWHEEL, static_cast<WPARAM>(120 << 16), true, 120 << 16},
      {WM_MOUSEMOVE, 0, false, 0},
      {WM_CHAR, 'a', false, 0},
  };
  for (const Sent& s : sent) PostMessageA(window_, s.msg, s.wp, 0x00500050);
  PumpFor(200);
  for (const Sent& s : sent) {
    EXPECT_EQ(ReceivedAny(s.msg), s.forwarded) << std::hex << s.msg;
    if (s.forwarded) {
      EXPECT_TRUE(Received(s.msg, s.payload)) << std::hex << s.msg;
    }
  }
  // The captured messages themselves reached the window.
  for (const Sent& s : sent)
    EXPECT_NE(std::find(g_delivered.begin(), g_delivered.end(), s.msg), g_delivered.end())
        << std::hex << s.msg;
}

TEST_F(HookLibrary, WithoutTheBlockTheProcedureOnlyChains) {
  MSG m{};
  m.hwnd = window_;
  m.message = WM_KEYDOWN;
  m.wParam = 'B';
  EXPECT_EQ(hookProc_(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&m)), 0);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('B'));
  PumpFor(50);
  EXPECT_TRUE(g_received.empty());
}

TEST_F(HookLibrary, SeesClicksAndKeysOfAnotherProcess) {
  ASSERT_NE(install_(window_), 0u);
  qvtest::Notepad notepad;
  ASSERT_NE(notepad.window, nullptr);
  notepad.PointAtMiddle();
  g_received.clear();
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  PumpFor(200);
  keybd_event('Q', 0, 0, 0);
  keybd_event('Q', 0, KEYEVENTF_KEYUP, 0);
  for (int i = 0; i < 40 && !ReceivedAny(WM_KEYUP); ++i) PumpFor(50);

  // Under Wine the X pointer may lag behind the cursor set just before, so the click can land
  // a little elsewhere; the exact packing is checked with posted messages above. Here: the
  // press and the release arrive with the same position, and that position is on the screen.
  const HookMessage* down = Find(WM_LBUTTONDOWN);
  const HookMessage* up = Find(WM_LBUTTONUP);
  ASSERT_TRUE(down && up);
  EXPECT_EQ(down->payload, up->payload);
  const int px = static_cast<std::int16_t>(down->payload & 0xFFFF),
            py = static_cast<std::int16_t>(down->payload >> 16);
  EXPECT_TRUE(px >= 0 && px < GetSystemMetrics(SM_CXSCREEN) && py >= 0 &&
              py < GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(Received(WM_KEYDOWN, 'Q'));
  EXPECT_TRUE(Received(WM_KEYUP, 'Q'));
}

}  // namespace
