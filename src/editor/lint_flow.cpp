#include <algorithm>

#include "document/event_kind.h"
#include "editor/lint_rules.h"

namespace qv {
namespace {

constexpr int kMaxMarkerDepth = 2;  // a Loop or Branch opens at most the third level
constexpr int kMaxInnerDepth = 3;

bool Is(const LintEvent& e, EventKind k) {
  return e.kind == static_cast<std::uint8_t>(k);
}

// A GroupCall that leaves the group for another (hand-over or call).
bool IsLeavingCall(const LintEvent& e) {
  return Is(e, EventKind::GroupCall) && (e.params[0].option1 == 2 || e.params[0].option1 == 3);
}

bool IsEndAtTop(const LintEvent& e) {
  return Is(e, EventKind::EndOperation) && e.loopDepth == 0 && e.branchDepth == 0;
}

// The slot after the first landing label numbered `number`, or -1.
int LandingTarget(const std::vector<LintEvent>& ev, int number) {
  for (std::size_t i = 0; i < ev.size(); ++i)
    if (Is(ev[i], EventKind::Label) && ev[i].params[0].option1 == 2 && ev[i].params[0].x == number)
      return static_cast<int>(i) + 1;
  return -1;
}

void Nesting(const std::vector<LintEvent>& ev, int g, LintSink& sink) {
  for (std::size_t i = 0; i < ev.size(); ++i) {
    const LintEvent& e = ev[i];
    int loops = 0, branches = 0;  // how deep this line may go
    if (i > 0) {
      const LintEvent& p = ev[i - 1];
      loops = p.loopDepth + (Is(p, EventKind::Loop) ? 1 : 0);
      branches = p.branchDepth + (Is(p, EventKind::Branch) ? 1 : 0);
    }
    const int line = static_cast<int>(i);
    if (e.loopDepth > loops || e.branchDepth > branches) {
      sink.Add(g, line, LintCode::NestingJump);
    } else if ((Is(e, EventKind::Loop) && e.loopDepth > kMaxMarkerDepth) ||
               (Is(e, EventKind::Branch) && e.branchDepth > kMaxMarkerDepth) ||
               e.loopDepth > kMaxInnerDepth || e.branchDepth > kMaxInnerDepth) {
      sink.Add(g, line, LintCode::NestingTooDeep);
    }
    if (Is(e, EventKind::BranchEnd)) {
      // Its Branch is the first line above that is outside the block, one level up.
      const int d = e.branchDepth;
      bool owned = false;
      for (std::size_t j = i; d > 0 && j-- > 0;)
        if (ev[j].branchDepth < d) {
          owned = Is(ev[j], EventKind::Branch) && ev[j].branchDepth == d - 1;
          break;
        }
      if (!owned) sink.Add(g, line, LintCode::BranchEndOrphan);
    }
  }
}

void Labels(const std::vector<LintEvent>& ev, int g, LintSink& sink) {
  const int n = static_cast<int>(ev.size());
  for (int i = 0; i < n; ++i) {
    const LintParam& p = ev[static_cast<std::size_t>(i)].params[0];
    if (!Is(ev[static_cast<std::size_t>(i)], EventKind::Label)) continue;
    if (p.option1 == 0) {
      if (p.x < 0 || p.x >= n) sink.Add(g, i, LintCode::LabelPastEnd);
      sink.Add(g, i, LintCode::LabelLineNumber);
    } else if (p.option1 == 1 && LandingTarget(ev, p.x) < 0) {
      sink.Add(g, i, LintCode::LabelNumberMissing);
    }
  }
}

void Calls(const std::vector<LintGroup>& groups, int g, LintSink& sink) {
  constexpr int kCall = 3;
  const auto& ev = groups[static_cast<std::size_t>(g)].events;
  bool mayLeave = false;  // an event above can end the run or skip ahead
  for (std::size_t i = 0; i < ev.size(); ++i) {
    const LintEvent& e = ev[i];
    const int line = static_cast<int>(i);
    if (Is(e, EventKind::GroupCall) && e.params[0].option1 >= 0 && e.params[0].option1 <= 3) {
      const int target = e.params[0].option2;
      if (target < 0 || target >= static_cast<int>(groups.size()))
        sink.Add(g, line, LintCode::CallMissingGroup);
      else if (IsLeavingCall(e) && groups[static_cast<std::size_t>(target)].events.empty())
        sink.Add(g, line, LintCode::CallEmptyGroup);
      else if (e.params[0].option1 == kCall && target == g && !mayLeave)
        sink.Add(g, line, LintCode::CallSelfFirst);  // a hand-over to itself only restarts
    }
    mayLeave = mayLeave || Is(e, EventKind::Branch) || Is(e, EventKind::BranchEnd) ||
               Is(e, EventKind::Label) || Is(e, EventKind::EndOperation) || IsLeavingCall(e);
  }
}

// Events the instant pass handles without a tick. A branch with a message-box condition
// waits for the user, so it is not one of them.
bool IsInstant(const LintEvent& e) {
  if (Is(e, EventKind::Loop) || Is(e, EventKind::Data)) return true;
  if (!Is(e, EventKind::Branch) && !Is(e, EventKind::BranchEnd)) return false;
  constexpr int kMessageBox = 5;
  for (std::size_t s = 1; s < kParamSets; ++s)
    if (e.params[s].option1 == kMessageBox) return false;
  return true;
}

void EndlessLoops(const std::vector<LintEvent>& ev, int g, LintSink& sink) {
  constexpr int kEndless = 3;
  for (std::size_t i = 0; i < ev.size(); ++i) {
    if (!Is(ev[i], EventKind::Loop) || ev[i].params[0].option1 != kEndless) continue;
    bool spins = true;
    for (std::size_t j = i + 1; j < ev.size() && ev[j].loopDepth > ev[i].loopDepth; ++j)
      spins = spins && IsInstant(ev[j]);
    if (spins) sink.Add(g, static_cast<int>(i), LintCode::LoopEndlessInstant);
  }
}

// Lines after an EndOperation at depth 0 that nothing reaches. Every way on is assumed
// possible (a label may or may not jump, a branch may or may not be taken), so a line is
// reported only when no run can get there.
void Unreachable(const std::vector<LintEvent>& ev, int g, LintSink& sink) {
  const int n = static_cast<int>(ev.size());
  std::vector<char> reached(ev.size(), 0);
  std::vector<int> todo;
  auto reach = [&](int i) {
    if (i >= 0 && i < n && !reached[static_cast<std::size_t>(i)]) {
      reached[static_cast<std::size_t>(i)] = 1;
      todo.push_back(i);
    }
  };
  reach(0);
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    const LintEvent& e = ev[static_cast<std::size_t>(i)];
    if (!IsEndAtTop(e)) reach(i + 1);
    if (Is(e, EventKind::Label) && e.params[0].option1 == 0) reach(e.params[0].x);
    // A jump to a landing label counts the label itself as reached: it is the place named.
    if (Is(e, EventKind::Label) && e.params[0].option1 == 1)
      reach(LandingTarget(ev, e.params[0].x) - 1);
  }
  for (int i = 0; i < n; ++i)
    if (!reached[static_cast<std::size_t>(i)] &&
        (i == 0 || reached[static_cast<std::size_t>(i - 1)]))
      sink.Add(g, i, LintCode::Unreachable);
}

}  // namespace

void LintFlow(const std::vector<LintGroup>& groups, int g, LintSink& sink) {
  const auto& ev = groups[static_cast<std::size_t>(g)].events;
  Nesting(ev, g, sink);
  Labels(ev, g, sink);
  Calls(groups, g, sink);
  EndlessLoops(ev, g, sink);
  Unreachable(ev, g, sink);
}

}  // namespace qv
