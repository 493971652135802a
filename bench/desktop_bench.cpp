// Desktop files at their limits and what a simulation does with them: loading ten thousand
// windows with handles, a hundred thousand timed changes, a watch over ten thousand windows,
// the fills at the painted-pixel limit, and a dry run of one group among a hundred full ones
// (groups are expanded when first called). Targets: each well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "desktop_file/desktop_json.h"
#include "document/store.h"
#include "platform/sim_desktop.h"
#include "player/sim_run.h"
#include "watcher/sim_watch.h"

namespace {

std::string Repeat(const std::string& item, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out.append(i ? "," : "").append(item);
  return out;
}

std::string WindowsWithHandles() {
  std::string out = R"({"windows": [)";
  for (std::size_t h = 1; h <= qv::kMaxDesktopWindows; ++h)
    out.append(h > 1 ? "," : "")
        .append(R"({"handle": )" + std::to_string(h) + R"(, "title": "w)" + std::to_string(h) +
                "\"}");
  return out + "]}";
}

void BM_LoadWindowsWithHandles(benchmark::State& state) {
  const std::string json = WindowsWithHandles();
  for (auto _ : state) {
    qv::SimDesktop desk;
    if (!qv::LoadDesktopJson(json, desk).empty()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(desk.windows.data());
  }
}
BENCHMARK(BM_LoadWindowsWithHandles)->Unit(benchmark::kMillisecond);

// A change every simulated millisecond, taken in 20 ms steps as a simulation does.
void BM_TimedCursorChanges(benchmark::State& state) {
  for (auto _ : state) {
    qv::SimDesktop desk;
    for (std::size_t i = 0; i < qv::kMaxDesktopChanges; ++i)
      desk.timedChanges.push_back({.atMs = i,
                                   .kind = qv::SimTimedChange::Kind::CursorMoves,
                                   .cursor = qv::Point{static_cast<int>(i % 1000), 5}});
    for (std::uint64_t t = 0; t <= qv::kMaxDesktopChanges; t += 20) desk.AdvanceTo(t);
    benchmark::DoNotOptimize(desk.cursor);
  }
}
BENCHMARK(BM_TimedCursorChanges)->Unit(benchmark::kMillisecond);

// Three simulated seconds of watching one group whose window never comes, among ten thousand.
void BM_WatchTenThousandWindows(benchmark::State& state) {
  qv::MacroDocument doc;
  qv::Group g;
  g.eventCount = 1;
  g.enabled = 1;
  g.startConditions[0].category = 4;  // window, similar title
  g.startConditions[0].text.set("never");
  doc.groups.push_back(g);
  doc.runEnabled[0] = 1;
  for (auto _ : state) {
    qv::SimDesktop desk;
    for (std::size_t i = 0; i < qv::kMaxDesktopWindows; ++i)
      desk.AddWindow({.title = "window " + std::to_string(i)});
    qv::VariableBlock vars{};
    qv::WatchSimulation sim(desk, doc, vars);
    sim.Run(3000);
  }
}
BENCHMARK(BM_WatchTenThousandWindows)->Unit(benchmark::kMillisecond);

void BM_FillsAtTheLimit(benchmark::State& state) {
  const std::string json = R"({"screen": {"width": 8192, "height": 8192}, "fills": [)" +
                           Repeat(R"({"rect": [0, 0, 8192, 8192], "colour": 5})", 4) + "]}";
  for (auto _ : state) {
    qv::SimDesktop desk;
    if (!qv::LoadDesktopJson(json, desk).empty()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(desk.Pixel(1, 1));
  }
}
BENCHMARK(BM_FillsAtTheLimit)->Unit(benchmark::kMillisecond);

// 100 groups of 100 beeps (range 0) or that one group alone (range 1): a run of group 1
// costs about the same either way, as only the groups a run loads are expanded.
void BM_DryRunOneGroupOfMany(benchmark::State& state) {
  const int groups = state.range(0) == 0 ? 100 : 1;
  qv::MacroDocument doc;
  doc.groups.resize(static_cast<std::size_t>(groups));
  for (int g = 0; g < groups; ++g) {
    doc.edit = qv::EditBuffer{};
    doc.edit.count = qv::kMaxEvents;
    for (auto& e : doc.edit.slots) e.kind = static_cast<std::uint8_t>(qv::EventKind::Beep);
    qv::StoreGroup(doc, g);
  }
  doc.edit = qv::EditBuffer{};
  for (auto _ : state) {
    qv::SimDesktop desk;
    desk.onTrace = [](const std::string&) {};
    qv::SimRunHost host;
    host.UseDocument(doc);
    qv::VariableBlock vars{};
    qv::Player player(desk, host, vars);
    player.StartTestRun(0);
    qv::RunOnSimulatedClock(player, desk, host, 600000);
  }
}
BENCHMARK(BM_DryRunOneGroupOfMany)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
