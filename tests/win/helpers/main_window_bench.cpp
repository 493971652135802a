// Measures the main window on a full macro: 100 groups of 100 events opened, then the open
// group switched through the tree, each switch until the list has repainted. Prints the time
// per switch (mean and worst); a frame is 16 ms.
//   main_window_bench.exe [ROUNDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "document/macro_file.h"
#include "document/store.h"
#include "main_app/win32_main_window.h"
#include "platform/cp932.h"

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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 3;
  qv::MacroDocument doc;
  qv::NewDocument(doc);
  doc.groups.resize(100);
  for (int g = 0; g < 100; ++g) {
    doc.groups[static_cast<std::size_t>(g)].title.set("G" + std::to_string(g + 1));
    doc.edit = {};
    doc.edit.count = 100;
    for (int i = 0; i < 100; ++i) {
      qv::Event& e = doc.edit.slots[static_cast<std::size_t>(i)];
      e.kind = static_cast<std::uint8_t>(i % 10 == 0 ? 8 : 1 + (i + g) % 7);
      e.loopDepth = static_cast<std::uint8_t>(i % 10 == 0 ? 0 : 1);
    }
    qv::KanReSet(doc, 1, g);
  }
  doc.edit = {};
  doc.edit.count = qv::kNoGroupLoaded;
  const auto path = std::filesystem::temp_directory_path() / L"qv_main_window_bench.qxd";
  const std::string sjisPath = qv::SjisFromWide(path.wstring());
  if (!qv::FileSaveOpen(doc, 1, sjisPath).ok()) return 1;

  qv::MemorySettingsStore store;
  qv::ui::MainWindow window(store, nullptr);
  if (!window.Create(GetModuleHandleW(nullptr), true, false)) return 1;
  LARGE_INTEGER t0, t1;
  QueryPerformanceCounter(&t0);
  window.controller().OpenFile(sjisPath);
  QueryPerformanceCounter(&t1);
  std::printf("open 100 x 100: %.1f ms\n", Ms(t0, t1));

  std::vector<HTREEITEM> groups;
  HTREEITEM root = TreeView_GetRoot(window.tree());
  for (HTREEITEM c = TreeView_GetChild(window.tree(), root); c;
       c = TreeView_GetNextSibling(window.tree(), c))
    groups.push_back(c);
  double total = 0, worst = 0;
  int switches = 0;
  for (int r = 0; r < rounds; ++r) {
    for (HTREEITEM item : groups) {
      QueryPerformanceCounter(&t0);
      TreeView_SelectItem(window.tree(), item);
      UpdateWindow(window.list());  // the repaint of the visible lines
      UpdateWindow(window.statusBar());
      QueryPerformanceCounter(&t1);
      Pump();
      const double ms = Ms(t0, t1);
      total += ms;
      worst = ms > worst ? ms : worst;
      ++switches;
    }
  }
  {
    const auto lines = window.controller().listLines();
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < 50; ++i) window.ShowList(lines);
    QueryPerformanceCounter(&t1);
    std::printf("  list refill, 100 lines: %.2f ms\n", Ms(t0, t1) / 50);
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < 50; ++i) {
      InvalidateRect(window.list(), nullptr, TRUE);
      UpdateWindow(window.list());
    }
    QueryPerformanceCounter(&t1);
    std::printf("  list repaint, visible lines: %.2f ms\n", Ms(t0, t1) / 50);
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < 50; ++i) window.SetStatus(2, i % 2 ? "abc" : "def");
    QueryPerformanceCounter(&t1);
    std::printf("  status text: %.2f ms\n", Ms(t0, t1) / 50);
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < 50; ++i)
      TreeView_SelectItem(window.tree(), groups[static_cast<std::size_t>(i)]);
    QueryPerformanceCounter(&t1);
    std::printf("  tree selection with the whole switch: %.2f ms\n", Ms(t0, t1) / 50);
  }
  std::printf("switch group (%d switches): %.2f ms mean, %.2f ms worst\n", switches,
              total / switches, worst);
  std::filesystem::remove(path);
  return 0;
}
