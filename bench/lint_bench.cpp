// The macro check of a full document (100 groups x 100 events): the editor runs it after
// every save and on its check command, so it must stay well under 10 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document/event_kind.h"
#include "document/store.h"
#include "editor/lint.h"

namespace {

using K = qv::EventKind;

// Every rule has work to do: loops, branches, labels, calls, texts, paths and windows.
constexpr K kMix[] = {K::Loop,     K::LeftClick, K::Branch,   K::TextInput, K::BranchEnd,
                      K::KeyInput, K::Label,     K::FileCopy, K::GroupCall, K::WindowClose};

std::unique_ptr<qv::MacroDocument> FullDocument() {
  auto doc = std::make_unique<qv::MacroDocument>();
  qv::NewDocument(*doc);
  while (doc->groupCount() < qv::kMaxGroups) qv::NewGroup(*doc);
  for (int g = 0; g < qv::kMaxGroups; ++g) {
    qv::Group& grp = doc->groups[static_cast<std::size_t>(g)];
    grp.enabled = 1;
    grp.startConditions[0].category = 7;
    grp.startConditions[0].x = static_cast<std::int16_t>(g % 24);
    qv::EditSlots(doc->edit, qv::SlotEdit::ClearAll);
    doc->edit.count = qv::kMaxEvents;
    for (int k = 0; k < qv::kMaxEvents; ++k) {
      qv::Event& e = doc->edit.slots[static_cast<std::size_t>(k)];
      e.kind = static_cast<std::uint8_t>(kMix[k % 10]);
      e.loopDepth = k % 10 == 0 ? 0 : 1;
      e.branchDepth = k % 10 >= 3 && k % 10 <= 4 ? 1 : 0;
      qv::EventParam& p = e.params[0];
      p.option1 = e.kind == static_cast<std::uint8_t>(K::Label) ? 1 : 0;
      p.option2 = static_cast<std::int16_t>((g + 1) % qv::kMaxGroups);
      p.x = static_cast<std::int16_t>(k);
      p.text.set("{N01} {Ent} C:\\work\\{n2}.txt " + std::string(200, 'x'));
    }
    qv::StoreGroup(*doc, g);
  }
  qv::GoEvents(*doc, 0);  // one group in the edit buffer, as in the editor
  return doc;
}

void BM_LintFullDocument(benchmark::State& state) {
  auto doc = FullDocument();
  std::size_t findings = 0;
  for (auto _ : state) {
    auto out = qv::LintDocument(*doc);
    findings = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_LintFullDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
