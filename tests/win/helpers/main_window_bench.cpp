// Measures the main window on a full macro: 100 groups of 100 events opened, then the open
// group switched through the tree, each switch until the list has repainted. Prints the time
// per switch (median, 95th percentile, mean and worst; a frame is 16 ms), the same for groups
// of 10 events, and where the time of a switch goes.
//   main_window_bench.exe [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "document/macro_file.h"
#include "document/store.h"
#include "main_app/win32_main_window.h"
#include "platform/cp932.h"
#include "support/macro_of_groups.h"

namespace {

double Ms(LARGE_INTEGER a, LARGE_INTEGER b) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The median and the 95th percentile of `ms`.
void PrintSwitches(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  double total = 0;
  for (double t : ms) total += t;
  const auto at = [&](double q) {
    return ms[std::min(ms.size() - 1,
                       static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  };
  std::printf(
      "switch group, %s (%zu switches): median %.2f ms, p95 %.2f ms, mean %.2f ms, worst "
      "%.2f ms\n",
      what, ms.size(), at(0.5), at(0.95), total / static_cast<double>(ms.size()), ms.back());
}

// A macro of 100 groups of `lines` events, saved at `path`.
bool SaveMacro(int lines, const std::string& sjisPath) {
  qv::MacroDocument doc = qv::test::MacroOfGroups(100, lines, [](qv::Event& e, int g, int i) {
    e.kind = static_cast<std::uint8_t>(i % 10 == 0 ? 8 : 1 + (i + g) % 7);
    e.loopDepth = static_cast<std::uint8_t>(i % 10 == 0 ? 0 : 1);
  });
  return qv::FileSaveOpen(doc, 1, sjisPath).ok();
}

std::vector<HTREEITEM> GroupItems(qv::ui::MainWindow& window) {
  std::vector<HTREEITEM> groups;
  HTREEITEM root = TreeView_GetRoot(window.tree());
  for (HTREEITEM c = TreeView_GetChild(window.tree(), root); c;
       c = TreeView_GetNextSibling(window.tree(), c))
    groups.push_back(c);
  return groups;
}

// Each group selected in the tree `rounds` times over, each until the list and the status
// bar have repainted.
std::vector<double> Switches(qv::ui::MainWindow& window, int rounds) {
  std::vector<double> ms;
  const std::vector<HTREEITEM> groups = GroupItems(window);
  LARGE_INTEGER t0, t1;
  for (int r = 0; r < rounds; ++r)
    for (HTREEITEM item : groups) {
      QueryPerformanceCounter(&t0);
      TreeView_SelectItem(window.tree(), item);
      UpdateWindow(window.list());  // the repaint of the visible lines
      UpdateWindow(window.statusBar());
      QueryPerformanceCounter(&t1);
      Pump();
      ms.push_back(Ms(t0, t1));
    }
  return ms;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 3;
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // each figure as soon as it is measured
  const auto path = std::filesystem::temp_directory_path() / L"qv_main_window_bench.qxd";
  const std::string sjisPath = qv::SjisFromWide(path.wstring());
  qv::MemorySettingsStore store;
  qv::ui::MainWindow window(store, nullptr);
  if (!window.Create(GetModuleHandleW(nullptr), true, false)) return 1;
  LARGE_INTEGER t0, t1;

  if (!SaveMacro(10, sjisPath)) return 1;
  window.controller().OpenFile(sjisPath);
  Pump();
  PrintSwitches("100 x 10", Switches(window, rounds));

  if (!SaveMacro(100, sjisPath)) return 1;
  QueryPerformanceCounter(&t0);
  window.controller().OpenFile(sjisPath);
  QueryPerformanceCounter(&t1);
  Pump();
  std::printf("open 100 x 100: %.1f ms\n", Ms(t0, t1));
  const std::vector<double> full = Switches(window, rounds);

  // Where a switch goes, each part alone.
  const std::vector<HTREEITEM> groups = GroupItems(window);
  auto each = [&](const char* what, auto&& step) {
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < 50; ++i) step(i);
    QueryPerformanceCounter(&t1);
    std::printf("  %s: %.2f ms\n", what, Ms(t0, t1) / 50);
    Pump();
  };
  const auto lines = window.controller().listLines();
  each("list refill, 100 lines", [&](int) { window.ShowList(lines); });
  each("list repaint, visible lines", [&](int) {
    InvalidateRect(window.list(), nullptr, TRUE);
    UpdateWindow(window.list());
  });
  each("status text", [&](int i) { window.SetStatus(2, i % 2 ? "abc" : "def"); });
  each("panel fill", [&](int) { window.ShowPanel(); });
  each("controller refresh, unchanged", [&](int) { window.controller().Refresh(); });
  each("model: group switch", [&](int i) { window.controller().model().SelectNode(1 + i % 100); });
  each("tree selection with the whole switch",
       [&](int i) { TreeView_SelectItem(window.tree(), groups[static_cast<std::size_t>(i)]); });
  PrintSwitches("100 x 100", full);
  std::filesystem::remove(path);
  return 0;
}
