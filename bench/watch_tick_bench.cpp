// One watch tick with 100 groups of three window conditions each, against a desktop of 30
// windows: the window list is read once per tick.
#include <benchmark/benchmark.h>

#include "platform/sim_desktop.h"
#include "player/sim_run.h"
#include "watcher/sim_watch.h"

namespace {

qv::MacroDocument ManyWindowConditions() {
  qv::MacroDocument doc;
  for (int g = 0; g < 100; ++g) {
    qv::Group group;
    group.eventCount = 1;
    group.enabled = 1;
    const char* titles[] = {"never", "Memo", "none"};
    for (int i = 0; i < 3; ++i) {
      qv::Condition& c = group.startConditions[static_cast<std::size_t>(i)];
      c.category = 4;  // window
      c.detail = static_cast<std::uint8_t>(i == 1 ? 1 : 0);
      c.option4 = static_cast<std::uint8_t>(i);  // similar title, same title, same class
      c.text.set(titles[i]);
    }
    doc.groups.push_back(group);
    doc.runEnabled[static_cast<std::size_t>(g)] = 1;
  }
  return doc;
}

void BM_WatchTick(benchmark::State& state) {
  qv::SimDesktop desk;
  for (int i = 0; i < 30; ++i) {
    qv::SimWindow w;
    w.title = "window number " + std::to_string(i);
    w.className = "Class" + std::to_string(i);
    desk.AddWindow(w);
  }
  qv::MacroDocument doc = ManyWindowConditions();
  qv::VariableBlock vars{};
  qv::WatchSimulation sim(desk, doc, vars);
  sim.watcher.EnterWatchMode(true);
  for (auto _ : state) sim.watcher.BstTimerTimer();
  state.counters["enumerations/tick"] = static_cast<double>(sim.watcher.windowEnumerations()) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(BM_WatchTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
