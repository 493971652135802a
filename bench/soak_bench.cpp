// Soak: ten simulated hours of a Data loop in the dry run and in watch mode, with the trace
// streamed to a sink as the commands print it. Memory must stay flat: the peak of live heap
// bytes (a counting allocator) after 1 h and after 10 h are reported side by side, with the
// process's VmHWM.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "document/run_buffer.h"
#include "platform/sim_desktop.h"
#include "player/sim_run.h"
#include "watcher/sim_watch.h"

namespace {

std::atomic<long long> g_live{0}, g_peak{0};

void Count(void* p) {
  const long long now = g_live += static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

void* Allocate(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  Count(p);
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  g_live -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}

namespace {

constexpr std::uint64_t kHourMs = 3600ULL * 1000;
constexpr std::uint8_t kLoop = 8, kData = 26, kLeftClick = 1;

// VmHWM of this process in kB, 0 when unknown.
double HighWaterKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
  return 0;
}

// One group: an endless loop of two Data events (number 0 += 1, += 2) and a click,
// so every tick changes variables and writes trace lines.
void AddLoopGroup(qv::MacroDocument& doc) {
  const auto g = static_cast<std::uint8_t>(doc.groupCount());
  qv::Group group;
  group.eventCount = 4;
  group.enabled = 1;
  group.startConditions[0].category = 4;  // the window "Memo" exists
  group.startConditions[0].option4 = 1;
  group.startConditions[0].text.set("Memo");
  doc.groups.push_back(group);
  doc.runEnabled[g] = 1;
  struct Row {
    std::uint8_t kind, depth, option1, option2;
    std::int16_t x;
  };
  const Row rows[] = {
      {kLoop, 0, 3, 0, 0}, {kData, 1, 0, 1, 1}, {kData, 1, 0, 1, 2}, {kLeftClick, 1, 0, 0, 10}};
  std::uint8_t pos = 0;
  for (const Row& r : rows) {
    doc.store.index.push_back(qv::IndexRow{g, pos, r.depth, 0, r.kind, 1});
    qv::PlainRow row;
    row.group = g;
    row.position = pos++;
    row.option1 = r.option1;
    row.option2 = r.option2;
    row.x = r.x;
    doc.store.plainRows.push_back(row);
  }
}

struct Sink {
  long long lines = 0;
  void Attach(qv::SimDesktop& desk) {
    desk.onTrace = [this](const std::string&) { ++lines; };
  }
};

// Runs `advance(limit)` to 1 h and to 10 h and reports the heap peaks above the start.
template <typename Advance>
void Soak(benchmark::State& state, Advance advance, const Sink& sink) {
  for (auto _ : state) {
    const long long base = g_live.load();
    g_peak = base;
    advance(kHourMs);
    const long long peak1 = g_peak.load() - base;
    advance(10 * kHourMs);
    const long long peak10 = g_peak.load() - base;
    state.counters["peak_kB_1h"] = static_cast<double>(peak1) / 1024.0;
    state.counters["peak_kB_10h"] = static_cast<double>(peak10) / 1024.0;
    state.counters["VmHWM_kB"] = HighWaterKb();
    state.counters["trace_lines"] = static_cast<double>(sink.lines);
  }
}

void BM_SoakDryRun(benchmark::State& state) {
  qv::MacroDocument doc;
  AddLoopGroup(doc);
  qv::SimDesktop desk;
  Sink sink;
  sink.Attach(desk);
  qv::SimRunHost host;
  host.document = &doc;
  host.groups.resize(1);
  qv::FillRunBuffer(doc, 0, host.groups[0]);
  qv::VariableBlock vars{};
  qv::Player player(desk, host, vars);
  player.StartTestRun(0);
  Soak(
      state, [&](std::uint64_t limit) { qv::RunOnSimulatedClock(player, desk, host, limit); },
      sink);
  if (!player.running()) state.SkipWithError("the run ended");
}
BENCHMARK(BM_SoakDryRun)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SoakWatch(benchmark::State& state) {
  qv::MacroDocument doc;
  AddLoopGroup(doc);
  qv::SimDesktop desk;
  qv::SimWindow memo;
  memo.title = "Memo";
  desk.AddWindow(memo);
  Sink sink;
  sink.Attach(desk);
  qv::VariableBlock vars{};
  qv::WatchSimulation sim(desk, doc, vars);
  sim.watcher.EnterWatchMode(true);
  Soak(
      state,
      [&](std::uint64_t limit) {
        while (desk.nowMs + 20 <= limit && sim.Step()) {
        }
      },
      sink);
  if (!sim.player.running()) state.SkipWithError("the watch run ended");
}
BENCHMARK(BM_SoakWatch)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
