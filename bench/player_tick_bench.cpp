// One 100 ms tick of the player engine where it does the most work: an endless loop whose
// body holds only instant events (the pass bound ends the tick), and a colour search that
// finds nothing in its 120 x 120 square (also on a painted full-HD screen). All must stay far
// below the tick's 100 ms.
#include <benchmark/benchmark.h>

#include "player/player.h"
#include "player/sim_run.h"

namespace qv {
namespace {

Event MakeEvent(EventKind kind, int option1, std::uint8_t loopDepth) {
  Event e;
  e.kind = static_cast<std::uint8_t>(kind);
  e.loopDepth = loopDepth;
  e.params[0].option1 = static_cast<std::int16_t>(option1);
  return e;
}

void BM_TickOfAnInstantOnlyEndlessLoop(benchmark::State& state) {
  SimDesktop desk;
  VariableBlock vars{};
  SimRunHost host;
  RunBuffer b;
  b.eventCount = 3;
  b.slots[0] = MakeEvent(EventKind::Loop, 3, 0);  // endless
  b.slots[1] = MakeEvent(EventKind::Data, 0, 1);
  b.slots[2] = MakeEvent(EventKind::Branch, 0, 1);
  host.groups.push_back(b);
  Player player(desk, host, vars);
  player.StartTestRun(0);
  for (auto _ : state) player.RunTick();
  state.counters["passes_per_tick"] = kMaxInstantPassesPerTick;
}
BENCHMARK(BM_TickOfAnInstantOnlyEndlessLoop)->Unit(benchmark::kMicrosecond);

// One tick of a group of 100 colour searches for a pattern that is not on the screen, the
// searched square centred on (x, y).
void ColorSearchTick(benchmark::State& state, SimDesktop& desk, int x, int y) {
  VariableBlock vars{};
  SimRunHost host;
  RunBuffer b;
  b.eventCount = 100;
  for (auto& e : b.slots) {
    e = MakeEvent(EventKind::ColorSearch, 0, 0);
    e.params[0].x = x;
    e.params[0].y = y;
    e.colorPattern.fill(1);
  }
  host.groups.push_back(b);
  Player player(desk, host, vars);
  for (auto _ : state) {
    state.PauseTiming();
    player.StartTestRun(0);
    state.ResumeTiming();
    player.RunTick();
  }
}

void BM_ColorSearchWithoutAMatch(benchmark::State& state) {
  SimDesktop desk;
  ColorSearchTick(state, desk, 500, 400);
}
BENCHMARK(BM_ColorSearchWithoutAMatch)->Unit(benchmark::kMicrosecond);

// The simulated screen as a desktop file paints it: a full 1920 x 1080 fill, then the same
// search on it.
void BM_FillFullHdScreen(benchmark::State& state) {
  for (auto _ : state) {
    SimDesktop desk;
    desk.screenWidth = 1920;
    desk.screenHeight = 1080;
    desk.FillRect({0, 0, 1920, 1080}, 0x00FFFFFF);
    benchmark::DoNotOptimize(desk.Pixel(1919, 1079));
  }
}
BENCHMARK(BM_FillFullHdScreen)->Unit(benchmark::kMillisecond);

void BM_ColorSearchOnAPaintedFullHdScreen(benchmark::State& state) {
  SimDesktop desk;
  desk.screenWidth = 1920;
  desk.screenHeight = 1080;
  desk.FillRect({0, 0, 1920, 1080}, 0x00FFFFFF);
  ColorSearchTick(state, desk, 960, 540);
}
BENCHMARK(BM_ColorSearchOnAPaintedFullHdScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
