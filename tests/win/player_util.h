// Group files and runs of Plaxorun.exe for the Windows tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/event_kind.h"
#include "document/group_file.h"
#include "platform/cp932.h"
#include "win_test_util.h"

namespace qvtest {

// One event of a run buffer, parameter set 0 filled from the arguments.
struct Ev {
  qv::EventKind kind;
  std::int16_t wait = 0;
  std::int16_t option1 = 0, option2 = 0, x = 0, y = 0, z = 0, a = 0, option4 = 0;
  std::string text;  // code page 932
};

inline qv::GroupFile MakeGroupFile(const std::vector<Ev>& events, std::int32_t stopKey = 0,
                                   bool stopWindow = true, bool realCursor = false) {
  qv::GroupFile f;
  f.stopKey = stopKey;
  f.stopWindow = stopWindow ? 1 : 0;
  f.realCursor = realCursor ? 1 : 0;
  f.run.eventCount = static_cast<std::uint8_t>(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    qv::Event& e = f.run.slots[i];
    const Ev& s = events[i];
    e.kind = static_cast<std::uint8_t>(s.kind);
    e.wait = s.wait;
    qv::EventParam& p = e.params[0];
    p.option1 = s.option1;
    p.option2 = s.option2;
    p.option4 = s.option4;
    p.x = s.x;
    p.y = s.y;
    p.z = s.z;
    p.a = s.a;
    p.text.set(s.text, 255);
  }
  return f;
}

// The two 125-byte path fields of a file operation's text.
inline std::string TwoPaths(const std::string& first, const std::string& second) {
  std::string t(250, '\0');
  t.replace(0, first.size(), first);
  t.replace(125, second.size(), second);
  return t;
}

inline std::string Sj(const std::filesystem::path& p) {
  return qv::SjisFromWide(p.wstring());
}

// Plaxorun.exe as built.
inline std::wstring PlayerExe() {
  return ProgramDir() + L"..\\..\\src\\player_app\\Plaxorun.exe";
}

// A copy of the player named NAME.exe in `dir`, with NAME.qgd beside it when `file` is given.
inline std::filesystem::path PlacePlayer(const std::filesystem::path& dir,
                                         const std::wstring& name) {
  std::filesystem::path exe = dir / (name + L".exe");
  std::filesystem::copy_file(PlayerExe(), exe, std::filesystem::copy_options::overwrite_existing);
  return exe;
}

inline bool WriteGroup(const std::filesystem::path& exe, const qv::GroupFile& f) {
  std::filesystem::path qgd = exe;
  qgd.replace_extension(L".qgd");
  return qv::WriteGroupFile(Sj(qgd), f).ok();
}

// The first top-level window of class `cls` belonging to process `pid` (the class name in any
// case when `anyCase`).
inline HWND WindowOfProcess(DWORD pid, const wchar_t* cls, bool anyCase = false) {
  struct Search {
    DWORD pid;
    const wchar_t* cls;
    bool anyCase;
    HWND found;
  } s{pid, cls, anyCase, nullptr};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* want = reinterpret_cast<Search*>(lp);
        DWORD p = 0;
        GetWindowThreadProcessId(h, &p);
        wchar_t name[64];
        if (p == want->pid && GetClassNameW(h, name, 64) &&
            (want->anyCase ? _wcsicmp(name, want->cls) == 0 : std::wstring(name) == want->cls)) {
          want->found = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Waits for a message box of process `pid`, returns its text and answers it with OK.
inline std::wstring AnswerMessageBox(DWORD pid, int timeoutMs = 10000) {
  HWND box = nullptr;
  WaitFor(
      [&] { return (box = WindowOfProcess(pid, L"#32770")) != nullptr && IsWindowVisible(box); },
      timeoutMs);
  if (!box) return L"(no message box)";
  wchar_t text[512] = L"";
  GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 512);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return text;
}

// Answers the next message box of the process: its text, after clicking `button`.
inline std::string AnswerBox(DWORD pid, int button) {
  HWND box = nullptr;
  WaitFor(
      [&] { return (box = WindowOfProcess(pid, L"#32770")) != nullptr && IsWindowVisible(box); },
      5000);
  if (!box) return "(no box)";
  wchar_t text[256] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 256);
  SendMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
  WaitFor([&] { return !IsWindow(box); }, 3000);
  return qv::Cp932ToUtf8(qv::SjisFromWide(text));
}

inline void PressKeys(std::initializer_list<BYTE> down) {
  for (BYTE k : down) keybd_event(k, 0, 0, 0);
}
inline void ReleaseKeys(std::initializer_list<BYTE> up) {
  for (BYTE k : up) keybd_event(k, 0, KEYEVENTF_KEYUP, 0);
}

}  // namespace qvtest

namespace qvtest {

// Runs `file` with a copy of the player in `dir` and waits for it to end; its exit code, or
// -1 when it did not end in time.
inline long RunGroupFile(const std::filesystem::path& dir, const qv::GroupFile& file,
                         const std::wstring& args = L"", int timeoutMs = 20000) {
  std::filesystem::path exe = dir / L"Runner.exe";
  if (!std::filesystem::exists(exe)) PlacePlayer(dir, L"Runner");
  if (!WriteGroup(exe, file)) return -2;
  Process p(exe.wstring(), args);
  long code = p.Wait(timeoutMs);
  Pump();
  return code;
}

inline long RunEvents(const std::filesystem::path& dir, const std::vector<Ev>& events,
                      int timeoutMs = 20000) {
  return RunGroupFile(dir, MakeGroupFile(events, 0, false), L"", timeoutMs);
}

}  // namespace qvtest
