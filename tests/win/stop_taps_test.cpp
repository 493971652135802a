// Short taps of the stop keys, sent from this process as a user's keys: a 30 ms press of F11
// or F12 ends a test run, a watch run, watching, a recording and a player run every time, at
// the tick after the release. Each run is started again after its tap, at a different phase against
// the tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "program_exe_util.h"

namespace qvtest {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTaps = 10;
constexpr int kTapMs = 30;
constexpr const char* kWatchRun = "Quorvandelix Ver2.19  [ 実行中 ]";

// A group that only waits: one silent beep after a minute.
qv::MacroDocument WaitingMacro() {
  qv::MacroDocument doc = OneGroupMacro("待機", {qv::test::Timed(qv::EventKind::Beep, 600)});
  doc.runEnabled[0] = 1;
  return doc;
}

// A 30 ms tap; the moment of the release.
Clock::time_point Tap(BYTE vk) {
  keybd_event(vk, 0, 0, 0);
  Sleep(kTapMs);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
  return Clock::now();
}

// Milliseconds from `since` until `done` holds, polled every 2 ms; -1 after `timeoutMs`.
long MsUntil(Clock::time_point since, const std::function<bool()>& done, int timeoutMs = 2000) {
  const auto end = since + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < end) {
    if (done())
      return static_cast<long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
    Sleep(2);
  }
  return -1;
}

BYTE KeyOfTap(int i) {
  return i % 2 == 0 ? VK_F11 : VK_F12;
}

// A different phase against the 100 ms tick for every tap.
void Phase(int i) {
  Sleep(static_cast<DWORD>((i * 37) % 100));
}

// Every tap was caught, at the tick after it. The simulated desktop's tests hold the tick
// exactly; here the bound leaves the busy machine's scheduling some room, and the latest
// latency is printed.
void ExpectAllCaught(const char* what, const std::vector<long>& ms, long tickMs) {
  long worst = ms.empty() ? -1 : *std::max_element(ms.begin(), ms.end());
  std::printf("%s: %d of %d taps caught, latest %ld ms after the release\n", what,
              static_cast<int>(std::count_if(ms.begin(), ms.end(), [](long m) { return m >= 0; })),
              kTaps, worst);
  for (std::size_t i = 0; i < ms.size(); ++i) {
    EXPECT_GE(ms[i], 0) << what << ": tap " << i << " was missed";
    EXPECT_LE(ms[i], tickMs + 100) << what << ": tap " << i;
  }
}

TEST(StopKeyTaps, EndATestRunEveryTime) {
  ProgramExe p(WaitingMacro());
  ASSERT_TRUE(p.main);
  p.SelectFirstGroup();
  std::vector<long> ms;
  for (int i = 0; i < kTaps; ++i) {
    p.Command(qv::Command::TestRun);
    ASSERT_TRUE(WaitFor([&] { return Caption(p.main) == "0:0:0"; }, 3000)) << "start " << i;
    Phase(i);
    ms.push_back(MsUntil(Tap(KeyOfTap(i)), [&] { return Caption(p.main) == kEditing; }));
  }
  ExpectAllCaught("test run", ms, 100);
}

TEST(StopKeyTaps, EndAWatchRunEveryTime) {
  const std::wstring title = UniqueTitle(L"QvTapTarget");
  qv::MacroDocument doc = WaitingMacro();
  qv::Condition& when = doc.groups[0].startConditions[0];
  when.category = 4;  // a window
  when.option4 = 1;   // by the same title
  when.text.set(qv::SjisFromWide(title));
  Process window(ProgramDir() + L"testwin.exe", L"\"" + title + L"\"");
  ASSERT_TRUE(WaitForWindow(title));
  ProgramExe p(doc, {{L"WatchModes", L"0"}});
  ASSERT_TRUE(p.main);
  std::vector<long> ms;
  for (int i = 0; i < kTaps; ++i) {
    if (Caption(p.main) == kEditing) p.Command(qv::Command::WatchSwitch);
    ASSERT_TRUE(WaitFor([&] { return Caption(p.main) == kWatchRun; }, 3000)) << "start " << i;
    Phase(i);
    // F11 returns to watching, F12 to editing.
    const char* after = KeyOfTap(i) == VK_F11 ? kWatching : kEditing;
    ms.push_back(MsUntil(Tap(KeyOfTap(i)), [&] { return Caption(p.main) == after; }));
  }
  ExpectAllCaught("watch run", ms, 100);
}

TEST(StopKeyTaps, EndWatchingWithNoRunEveryTime) {
  ProgramExe p(WaitingMacro(), {{L"WatchModes", L"0"}});  // no start condition: nothing runs
  ASSERT_TRUE(p.main);
  std::vector<long> ms;
  for (int i = 0; i < kTaps; ++i) {
    if (Caption(p.main) == kEditing) p.Command(qv::Command::WatchSwitch);
    ASSERT_TRUE(WaitFor([&] { return Caption(p.main) == kWatching; }, 3000)) << "start " << i;
    Sleep(static_cast<DWORD>((i * 71) % 200));
    ms.push_back(MsUntil(Tap(VK_F12), [&] { return Caption(p.main) == kEditing; }));
  }
  ExpectAllCaught("watching", ms, 200);
}

TEST(StopKeyTaps, EndARecordingEveryTime) {
  // Nothing recorded: the taps themselves would otherwise become key events.
  ProgramExe p(WaitingMacro(), {{L"RecMov", L"0"}, {L"RecKey", L"0"}});
  ASSERT_TRUE(p.main);
  p.SelectFirstGroup();
  std::vector<long> ms;
  for (int i = 0; i < kTaps; ++i) {
    p.Command(qv::Command::Record);
    ASSERT_TRUE(WaitFor([&] { return Caption(p.main) == "記録中"; }, 3000)) << "start " << i;
    Phase(i);
    ms.push_back(MsUntil(Tap(KeyOfTap(i)), [&] { return Caption(p.main) == kEditing; }));
  }
  ExpectAllCaught("recording", ms, 100);
}

TEST(StopKeyTaps, EndAPlayerRunEveryTime) {
  TempDir tmp;
  std::vector<long> ms;
  for (int i = 0; i < kTaps; ++i) {
    std::filesystem::path exe = tmp.path() / L"Tapped.exe";
    if (!std::filesystem::exists(exe)) PlacePlayer(tmp.path(), L"Tapped");
    ASSERT_TRUE(WriteGroup(
        exe, MakeGroupFile({{qv::EventKind::Beep, 600}}, KeyOfTap(i) == VK_F11 ? 122 : 123)));
    Process player(exe.wstring(), L"");
    HWND w = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      w = WindowOfProcess(player.pid(), L"TQvdxMf");
      return w && IsWindowVisible(w);
    }));
    Phase(i);
    ms.push_back(MsUntil(Tap(KeyOfTap(i)), [&] { return !IsWindowVisible(w); }));
    EXPECT_EQ(player.Wait(5000), 0);
  }
  ExpectAllCaught("player run", ms, 100);
}

}  // namespace
}  // namespace qvtest
