// Open and save of a full document (100 groups x 100 events, every storage class, long
// texts) beside a plain copy of the same number of bytes and beside a durable copy of the
// file, and one group's write-back and expansion inside it. BM_SideBySide prints the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/event_kind.h"
#include "document/file_access.h"
#include "document/macro_file.h"
#include "document/store.h"

namespace {

// Kinds that cover the five storage classes.
constexpr qv::EventKind kMix[] = {qv::EventKind::LeftClick, qv::EventKind::WindowToFront,
                                  qv::EventKind::TextInput, qv::EventKind::Branch,
                                  qv::EventKind::ColorSearch};

std::unique_ptr<qv::MacroDocument> FullDocument() {
  auto doc = std::make_unique<qv::MacroDocument>();
  qv::NewDocument(*doc);
  while (doc->groupCount() < qv::kMaxGroups) qv::NewGroup(*doc);
  const std::string long_text(250, 'L');
  for (int g = 0; g < qv::kMaxGroups; ++g) {
    qv::EditSlots(doc->edit, qv::SlotEdit::ClearAll);
    doc->edit.count = qv::kMaxEvents;
    for (int k = 0; k < qv::kMaxEvents; ++k) {
      qv::Event& e = doc->edit.slots[static_cast<std::size_t>(k)];
      e.kind = static_cast<std::uint8_t>(kMix[(g + k) % 5]);
      e.wait = static_cast<std::int16_t>(k);
      for (auto& p : e.params) {
        p.x = static_cast<std::int16_t>(g);
        p.text.set(long_text);
      }
      e.colorPattern.fill(0x00ABCDEF);
    }
    qv::StoreGroup(*doc, g);
  }
  qv::EditSlots(doc->edit, qv::SlotEdit::ClearAll);
  doc->edit.count = qv::kNoGroupLoaded;
  return doc;
}

const std::string kPath = "/tmp/qv_document_bench.qxd";

void BM_OpenAndSave(benchmark::State& state) {
  auto doc = FullDocument();
  qv::FileSaveOpen(*doc, 1, kPath);
  const std::size_t bytes = qv::SerializeMacro(*doc)->size();
  for (auto _ : state) {
    qv::FileSaveOpen(*doc, 0, kPath);
    qv::FileSaveOpen(*doc, 1, kPath);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["fileBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OpenAndSave)->Unit(benchmark::kMillisecond);

// The parse and layout alone, without the file system.
void BM_ParseAndSerialize(benchmark::State& state) {
  auto doc = FullDocument();
  const auto bytes = *qv::SerializeMacro(*doc);
  for (auto _ : state) {
    qv::ParseMacro(bytes, *doc);
    benchmark::DoNotOptimize(qv::SerializeMacro(*doc));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseAndSerialize)->Unit(benchmark::kMillisecond);

// A plain copy of the same bytes, twice (in and out), for the ratio.
void BM_MemcpyOfTheFileBytes(benchmark::State& state) {
  auto doc = FullDocument();
  const auto bytes = *qv::SerializeMacro(*doc);
  std::vector<std::uint8_t> a(bytes.size()), b(bytes.size());
  for (auto _ : state) {
    std::memcpy(a.data(), bytes.data(), bytes.size());
    std::memcpy(b.data(), a.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyOfTheFileBytes)->Unit(benchmark::kMillisecond);

// The figures the file code is held to, measured side by side in rounds that alternate
// between the contenders (so that a busy machine slows them alike), the median of each:
//   parse + serialize against a memcpy of the file's bytes in and out (target <= 3x);
//   quorva resave (read, parse, serialize, durable replacing save) against a durable copy of
//   the same bytes (read, temporary file, fsync, rename) (target <= copy + 1 ms).
void BM_SideBySide(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto doc = FullDocument();
  const auto bytes = *qv::SerializeMacro(*doc);
  const std::string in = "/tmp/qv_document_bench_in.qxd", out = "/tmp/qv_document_bench_out.qxd";
  qv::WriteFileReplacing(in, bytes);
  std::vector<std::uint8_t> a(bytes.size()), b(bytes.size()), read;
  // Each contender runs once untimed first, so that every one is timed with its data at hand.
  auto time = [](auto&& fn) {
    fn();
    const auto t0 = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  std::vector<double> copy_ms, codec_ms, durable_ms, resave_ms;
  for (auto _ : state) {
    copy_ms.push_back(time([&] {
      std::memcpy(a.data(), bytes.data(), bytes.size());
      std::memcpy(b.data(), a.data(), bytes.size());
      benchmark::ClobberMemory();
    }));
    codec_ms.push_back(time([&] {
      qv::ParseMacro(bytes, *doc);
      benchmark::DoNotOptimize(qv::SerializeMacro(*doc));
    }));
    durable_ms.push_back(time([&] {
      qv::ReadFileBytes(in, read, 64u << 20);
      qv::WriteFileReplacing(out, read);
    }));
    resave_ms.push_back(time([&] {
      qv::FileSaveOpen(*doc, 0, in);
      qv::FileSaveOpen(*doc, 1, out);
    }));
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  // The differences are taken round by round: an fsync's time drifts with the machine's load.
  std::vector<double> extra_ms;
  for (std::size_t i = 0; i < resave_ms.size(); ++i)
    extra_ms.push_back(resave_ms[i] - durable_ms[i]);
  const double copy = median(copy_ms), codec = median(codec_ms);
  const double durable = median(durable_ms), resave = median(resave_ms), extra = median(extra_ms);
  state.counters["memcpy_ms"] = copy;
  state.counters["parse+serialize_ms"] = codec;
  state.counters["x_memcpy"] = codec / copy;
  state.counters["durable_copy_ms"] = durable;
  state.counters["resave_ms"] = resave;
  state.counters["resave-copy_ms"] = extra;
  std::printf(
      "side by side (medians of %zu rounds, %zu bytes): parse+serialize %.3f ms = %.2f x "
      "memcpy (%.3f ms); resave %.3f ms = durable copy (%.3f ms) %+.3f ms\n",
      copy_ms.size(), bytes.size(), codec, codec / copy, copy, resave, durable, extra);
}
BENCHMARK(BM_SideBySide)->Iterations(100)->Unit(benchmark::kMillisecond);

// StoreGroup then LoadGroup of one group: the group written back lands at the end of the tables,
// so after the first round the rows behind it are its own (the steady state of editing one
// group).
void BM_WriteBackAndExpandOneGroup(benchmark::State& state) {
  auto doc = FullDocument();
  const int g = static_cast<int>(state.range(0));
  qv::EditSlots(doc->edit, qv::SlotEdit::ClearAll);
  qv::LoadGroup(*doc, g);
  for (auto _ : state) {
    qv::StoreGroup(*doc, g);
    qv::LoadGroup(*doc, g);
  }
}
BENCHMARK(BM_WriteBackAndExpandOneGroup)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// The first write-back of a group at the front of the tables: every later row moves up.
void BM_WriteBackFirstGroupOfAFreshDocument(benchmark::State& state) {
  auto doc = FullDocument();
  auto fresh = std::make_unique<qv::MacroDocument>();
  for (auto _ : state) {
    state.PauseTiming();
    fresh->groups = doc->groups;
    fresh->store = doc->store;
    qv::EditSlots(fresh->edit, qv::SlotEdit::ClearAll);
    qv::LoadGroup(*fresh, 0);
    state.ResumeTiming();
    qv::StoreGroup(*fresh, 0);
    qv::LoadGroup(*fresh, 0);
  }
}
BENCHMARK(BM_WriteBackFirstGroupOfAFreshDocument)->Unit(benchmark::kMicrosecond);

// The same bytes as one group's rows, copied with memcpy, for the ratio.
void BM_MemcpyOfOneGroupsRows(benchmark::State& state) {
  auto doc = FullDocument();
  const std::size_t bytes = qv::SerializeMacro(*doc)->size() / qv::kMaxGroups;
  std::vector<std::uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    std::memcpy(a.data(), b.data(), bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyOfOneGroupsRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
