// The dry run predicts the real run: for each group of a table, a snapshot of the desktop taken
// for the group, the dry run against it and the group run for real with --trace must name the
// same calls with the same arguments in the same order, each from the same event, at times
// within one tick. Wine's Notepad and Minesweeper and our test program are the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "document/macro_file.h"
#include "document/store.h"
#include "notepad_util.h"
#include "quorva_exe.h"
#include "support/event_builders.h"

namespace {

using qv::EventKind;
namespace fs = std::filesystem;

constexpr std::uint64_t kTick = 100;

// One trace line: "G:L MS CALL".
struct Line {
  std::string event;
  std::uint64_t ms = 0;
  std::string call;
};

// The trace lines and the end line ("end MS REASON", its time and reason) of a command's output.
struct Trace {
  std::vector<Line> lines;
  std::uint64_t endMs = 0;
  std::string endReason;
  bool ended = false;
};

// Arguments of calls that cannot agree, each replaced by a word saying why: the thread of the
// process that runs (the dry run's is simulated) and the owner of shell operations and message
// boxes (the player window, which the run itself creates).
std::string Normalised(const std::string& call) {
  std::istringstream in(call);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return call;
  const std::string& name = words[0];
  if (name == "AttachThreadInput" && words.size() > 1) words[1] = "own-thread";
  if ((name == "SHFileOperationA" || name == "MessageBox" || name == "ShellExecuteA") &&
      words.size() > 1)
    words[1] = "player-window";
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

Trace Parse(const std::string& text) {
  Trace t;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("end ", 0) == 0) {
      std::istringstream e(line.substr(4));
      e >> t.endMs >> t.endReason;
      t.ended = true;
      continue;
    }
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos) continue;
    t.lines.push_back(Line{line.substr(0, a), std::strtoull(line.c_str() + a + 1, nullptr, 10),
                           Normalised(line.substr(b + 1))});
  }
  return t;
}

// An event with parameter set 0 from the arguments.
struct E {
  EventKind kind;
  std::int16_t wait = 0, option1 = 0, option2 = 0, x = 0, y = 0, z = 0, option4 = 0;
  std::string text;
  std::uint8_t loopDepth = 0, branchDepth = 0;
  std::vector<qv::EventParam> conditions = {};  // parameter sets 1.. of a Branch
};

qv::Event Make(const E& s) {
  qv::Event e;
  e.kind = static_cast<std::uint8_t>(s.kind);
  e.wait = s.wait;
  e.loopDepth = s.loopDepth;
  e.branchDepth = s.branchDepth;
  e.params[0] = qv::test::Param(s.option1, s.x, s.y, s.z, 0, s.option2, 0, s.option4, s.text);
  for (std::size_t i = 0; i < s.conditions.size(); ++i) e.params[i + 1] = s.conditions[i];
  return e;
}

// The window-exists condition of a Branch, on a window found by its exact title.
qv::EventParam WindowExists(const std::string& title) {
  qv::EventParam p;
  p.option1 = 4;
  p.option4 = 1;
  p.text.set(title, 255);
  return p;
}

// The first visible top-level window of a process.
HWND MainWindowOf(DWORD pid) {
  struct Search {
    DWORD pid;
    HWND found;
  } s{pid, nullptr};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* want = reinterpret_cast<Search*>(lp);
        DWORD p = 0;
        GetWindowThreadProcessId(h, &p);
        if (p != want->pid || !IsWindowVisible(h) || GetWindow(h, GW_OWNER)) return TRUE;
        want->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::string TitleOf(HWND h) {
  wchar_t text[256] = {};
  GetWindowTextW(h, text, 256);
  return qv::SjisFromWide(text);
}

// Wine may refuse to bring another program's window to the front, and the player then asks once
// more; the simulated desktop never refuses. A repeated SetForegroundWindow of the same window
// by the same event is such a retry: it is said and left out, and the rest is compared.
Trace WithoutForegroundRetries(Trace t) {
  std::vector<Line> kept;
  for (const Line& l : t.lines) {
    const bool retry = l.call.rfind("SetForegroundWindow ", 0) == 0 &&
                       std::any_of(kept.begin(), kept.end(), [&](const Line& k) {
                         return k.event == l.event && k.call == l.call;
                       });
    if (retry)
      std::printf("left out: %s %s (the system refused the foreground; the player asked again)\n",
                  l.event.c_str(), l.call.c_str());
    else
      kept.push_back(l);
  }
  t.lines = std::move(kept);
  return t;
}

struct Case {
  const char* name;
  std::vector<qv::Event> events;
  std::function<void()> prepare;  // brings the desktop to the state the group expects
};

class DifferentialRun : public ::testing::Test {
 protected:
  void SetUp() override {
    title = qvtest::UniqueTitle(L"QvDiff");
    testwin.emplace(qvtest::ProgramDir() + L"testwin.exe", L"\"" + title + L"\"");
    target = qvtest::WaitForWindow(title);
    ASSERT_NE(target, nullptr);
    notepad.emplace(L"C:\\windows\\notepad.exe", L"");
    mines.emplace(L"C:\\windows\\system32\\winemine.exe", L"");
    ASSERT_TRUE(qvtest::WaitFor([&] {
      notepadWindow = MainWindowOf(notepad->pid());
      minesWindow = MainWindowOf(mines->pid());
      return notepadWindow && minesWindow;
    }));
  }
  void TearDown() override {
    qvtest::CloseNotepads();  // its question about the typed text answered "no"
  }

  void Front(HWND h) {
    SetForegroundWindow(h);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    qvtest::WaitFor([&] { return GetForegroundWindow() == h; }, 2000);
  }

  // Takes the snapshot for group `g` (1-based), dry-runs the group against it and runs it for
  // real with its trace; compares the two.
  void Compare(const fs::path& file, int g) {
    const fs::path desk = tmp.path() / ("desk" + std::to_string(g) + ".json");
    const std::wstring group = L" --group " + std::to_wstring(g);
    auto [snapCode, snapOut] = qvtest::RunQuorva(L"snapshot --for \"" + file.wstring() + L"\"" +
                                                 group + L" -o \"" + desk.wstring() + L"\"");
    ASSERT_EQ(snapCode, 0) << snapOut;
    auto [dryCode, dryOut] = qvtest::RunQuorva(
        L"dry-run \"" + file.wstring() + L"\"" + group +
        L" --as-player --real-cursor 0 --lines --desktop \"" + desk.wstring() + L"\"");
    ASSERT_EQ(dryCode, 0) << dryOut;
    auto [runCode, runOut] = qvtest::RunQuorva(
        L"run \"" + file.wstring() + L"\"" + group + L" --real-cursor 0 --trace --lines", 60000);
    ASSERT_EQ(runCode, 0) << runOut;
    const Trace dry = Parse(dryOut), real = WithoutForegroundRetries(Parse(runOut));
    ASSERT_TRUE(dry.ended && real.ended) << dryOut << "\n---\n" << runOut;
    EXPECT_FALSE(dry.lines.empty()) << dryOut;
    EXPECT_EQ(dry.endReason, real.endReason);
    EXPECT_LE(std::max(dry.endMs, real.endMs) - std::min(dry.endMs, real.endMs), kTick);
    ASSERT_EQ(dry.lines.size(), real.lines.size()) << "dry run:\n" << dryOut << "real:\n" << runOut;
    for (std::size_t i = 0; i < dry.lines.size(); ++i) {
      const Line &d = dry.lines[i], &r = real.lines[i];
      EXPECT_EQ(d.event, r.event) << i;
      EXPECT_EQ(d.call, r.call) << i;
      EXPECT_LE(std::max(d.ms, r.ms) - std::min(d.ms, r.ms), kTick)
          << i << ": " << d.call << " at " << d.ms << " and " << r.ms;
    }
  }

  qvtest::TempDir tmp;
  std::wstring title;
  std::optional<qvtest::Process> testwin, notepad, mines;
  HWND target = nullptr, notepadWindow = nullptr, minesWindow = nullptr;
};

TEST_F(DifferentialRun, TheDryRunAgainstASnapshotPredictsTheRealRun) {
  const std::string note = TitleOf(notepadWindow), mine = TitleOf(minesWindow);
  const std::string ours = qv::SjisFromWide(title);
  const std::string folder = qvtest::Sj(tmp.path());
  fs::create_directories(tmp.path() / L"sub");
  std::ofstream(tmp.path() / L"a.txt") << "alpha\r\n";
  std::ofstream(tmp.path() / L"b.txt") << "beta\r\n";

  POINT pattern{200, 150};
  ClientToScreen(target, &pattern);
  RECT ourRect;
  GetWindowRect(target, &ourRect);
  HWND list = GetDlgItem(target, 101);
  RECT listRect;
  GetWindowRect(list, &listRect);
  const auto lineHeight = static_cast<std::int16_t>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));

  qv::Event search =
      Make({EventKind::ColorSearch, 0, 0, 0, static_cast<std::int16_t>(pattern.x + 20),
            static_cast<std::int16_t>(pattern.y - 30)});
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      search.colorPattern[static_cast<std::size_t>(4 * r + c)] =
          static_cast<std::int32_t>(qvtest::PatternColour(r, c));

  // The file case's pattern matches one file: a folder lists its files in the file system's
  // order, which the desktop file does not keep.
  const std::vector<Case> cases = {
      {"window moves and states",
       {Make({EventKind::WindowToFront, 1, 1, 0, 0, 0, 0, 0, note}),
        Make({EventKind::WindowMove, 0, 1, 0, 120, 90, 0, 0, note}),
        Make({EventKind::WindowMaximize, 1, 1, 0, 0, 0, 0, 0, note}),
        Make({EventKind::WindowRestore, 1, 1, 0, 0, 0, 0, 0, note}),
        Make({EventKind::WindowResize, 0, 1, 0, 420, 300, 0, 0, note}),
        Make({EventKind::WindowMove, 0, 1, 1, 30, 20, 0, 0, mine}),
        Make({EventKind::WindowMinimize, 1, 1, 0, 0, 0, 0, 0, mine}),
        Make({EventKind::WindowRestore, 1, 1, 0, 0, 0, 0, 0, mine})},
       nullptr},
      {"a key script with modifiers",
       {Make({EventKind::WindowToFront, 1, 1, 0, 0, 0, 0, 0, note}),
        Make({EventKind::KeyInput, 1, 0, 0, 0, 0, 0, 0, "{Sft}hello {Ctl}a{Sft}x{Ent}"})},
       [&] { Front(notepadWindow); }},
      {"Japanese text with date tokens",
       {Make({EventKind::WindowToFront, 1, 1, 0, 0, 0, 0, 0, note}),
        Make({EventKind::TextInput, 1, 0, 0, 0, 0, 0, 0, qv::Sjis("日本語の行 {4Ye}年")})},
       // The text goes to the focus, which the snapshot reads where it is now.
       [&] { Front(notepadWindow); }},
      {"MenuSelect",
       {Make({EventKind::MenuSelect, 0, 0, 0, 4, 321, 0, 0, "QvTestWin"})},
       nullptr},
      {"GetText of a title and a control",
       {Make({EventKind::GetText, 0, 0, 1, static_cast<std::int16_t>(ourRect.left + 300),
              static_cast<std::int16_t>(ourRect.top + 200)}),
        Make({EventKind::GetText, 0, 2, 1, static_cast<std::int16_t>(listRect.left + 20),
              static_cast<std::int16_t>(listRect.top + lineHeight / 2)})},
       [&] { Front(target); }},
      {"a branch on a window's presence",
       {Make({EventKind::Branch, 0, 0, 0, 0, 0, 0, 0, "", 0, 0, {WindowExists(note)}}),
        Make({EventKind::CursorMove, 0, 0, 0, 11, 12, 0, 0, "", 0, 1}),
        Make({EventKind::BranchEnd, 0, 0, 0, 0, 0, 0, 0, "", 0, 1}),
        Make({EventKind::Branch, 0, 0, 0, 0, 0, 0, 0, "", 0, 0, {WindowExists("no such window")}}),
        Make({EventKind::CursorMove, 0, 0, 0, 21, 22, 0, 0, "", 0, 1}),
        Make({EventKind::BranchEnd, 0, 0, 0, 0, 0, 0, 0, "", 0, 1}),
        Make({EventKind::CursorMove, 0, 0, 0, 31, 32})},
       nullptr},
      {"a count loop",
       {Make({EventKind::Loop, 0, 0, 0, 3}), Make({EventKind::CursorMove, 0, 0, 0, 40, 41, 0, 0, "", 1}),
        Make({EventKind::CursorMove, 1, 0, 0, 42, 43, 0, 0, "", 1}),
        Make({EventKind::CursorMove, 0, 0, 0, 44, 45})},
       nullptr},
      {"file operations",
       {Make({EventKind::FolderCreate, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(folder, qv::Sjis("新規"))}),
        Make({EventKind::FileCopy, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(folder + "\\a*.txt", folder + "\\sub")}),
        Make({EventKind::FileRename, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(folder + "\\b.txt", "c.txt")}),
        Make({EventKind::FileDelete, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(folder + "\\a.txt", "")}),
        Make({EventKind::FileCopy, 0, 0, 0, 0, 0, 0, 0, qvtest::TwoPaths(folder + "\\sub", qv::Sjis(folder + "\\新規"))})},
       nullptr},
      {"a colour search on real pixels",
       {search},
       [&] {
         Front(target);
         qvtest::WaitFor([&] {
           HDC dc = GetDC(nullptr);
           const COLORREF c = GetPixel(dc, pattern.x, pattern.y);
           ReleaseDC(nullptr, dc);
           return c == qvtest::PatternColour(0, 0);
         });
       }},
  };

  qv::MacroDocument doc;
  qv::NewDocument(doc);
  for (std::size_t g = 1; g < cases.size(); ++g) qv::NewGroup(doc);
  for (std::size_t g = 0; g < cases.size(); ++g) {
    qv::GoEvents(doc, static_cast<int>(g));
    doc.edit.count = static_cast<std::uint8_t>(cases[g].events.size());
    for (std::size_t i = 0; i < cases[g].events.size(); ++i) doc.edit.slots[i] = cases[g].events[i];
    qv::StoreGroup(doc, static_cast<int>(g));
  }
  const fs::path file = tmp.path() / L"groups.qxd";
  ASSERT_TRUE(qv::FileSaveOpen(doc, 1, qvtest::Sj(file)).ok());

  for (std::size_t g = 0; g < cases.size(); ++g) {
    SCOPED_TRACE(cases[g].name);
    if (cases[g].prepare) cases[g].prepare();
    Compare(file, static_cast<int>(g) + 1);
  }
}

}  // namespace
