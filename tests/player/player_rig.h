// A player on a simulated desktop with groups built in code, for tick-exact tests.
#pragma once

#include <string>
#include <vector>

#include "player/player.h"
#include "player/sim_run.h"
#include "support/event_builders.h"

namespace qv::test {

struct Ev {
  EventKind kind;
  int wait = 0;
  EventParam p{};
  std::uint8_t loopDepth = 0, branchDepth = 0;
};

inline Event MakeEvent(const Ev& e) {
  Event out;
  out.kind = static_cast<std::uint8_t>(e.kind);
  out.wait = static_cast<std::int16_t>(e.wait);
  out.loopDepth = e.loopDepth;
  out.branchDepth = e.branchDepth;
  out.params[0] = e.p;
  return out;
}

inline RunBuffer MakeGroup(const std::vector<Event>& events) {
  RunBuffer b;
  b.eventCount = static_cast<std::uint8_t>(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) b.slots[i] = events[i];
  return b;
}

inline RunBuffer MakeGroup(const std::vector<Ev>& events) {
  std::vector<Event> out;
  for (const Ev& e : events) out.push_back(MakeEvent(e));
  return MakeGroup(out);
}

struct Rig {
  SimDesktop os;
  VariableBlock vars{};
  MacroDocument doc;  // the group table only: enabled flags and runEnabled
  SimRunHost host;
  Player player{os, host, vars};

  std::vector<std::string> titles;                   // every title set, in order
  std::vector<std::pair<int, int>> variableChanges;  // (type, entry), in order

  Rig() {
    host.document = &doc;
    host.onTitle = [this](const std::string& t) { titles.push_back(t); };
    host.onVariableChanged = [this](int type, int entry) {
      variableChanges.emplace_back(type, entry);
    };
  }
  Rig(const Rig&) = delete;  // the host's sinks point at this rig
  Rig& operator=(const Rig&) = delete;
  int AddGroup(const std::vector<Ev>& events) { return AddGroup(MakeGroup(events)); }
  int AddGroup(const RunBuffer& b) {
    host.groups.push_back(b);
    Group g;
    g.eventCount = b.eventCount;
    doc.groups.push_back(g);
    return static_cast<int>(host.groups.size()) - 1;
  }
  // Starts a test run of group g and runs it to its end (or maxMs); returns the end time.
  std::uint64_t Run(int g = 0, std::uint64_t maxMs = 600000) {
    player.StartTestRun(g);
    return RunOnSimulatedClock(player, os, host, maxMs);
  }
  // One RunTimer1 tick at the next multiple of 100 ms.
  void Tick() {
    os.AdvanceTo(os.nowMs - os.nowMs % 100 + 100);
    player.RunTick();
  }
  // The trace lines whose call name is `name`, in order.
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& line : os.trace) {
      std::size_t blank = line.find(' ');
      if (line.compare(blank + 1, name.size() + 1, name + " ") == 0) out.push_back(line);
    }
    return out;
  }
  // The times (ms) of the trace lines named `name`.
  std::vector<std::uint64_t> Times(const std::string& name) const {
    std::vector<std::uint64_t> out;
    for (const std::string& line : Lines(name))
      out.push_back(std::stoull(line.substr(0, line.find(' '))));
    return out;
  }
};

// The calls of the rig's trace in order, without their times.
inline std::vector<std::string> Calls(const Rig& r) {
  std::vector<std::string> out;
  for (const std::string& line : r.os.trace) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

// A left click at (x, y) after `wait` ticks.
inline Ev Click(int wait = 0, int x = 0, int y = 0, std::uint8_t loopDepth = 0,
                std::uint8_t branchDepth = 0) {
  return Ev{EventKind::LeftClick, wait, Param(0, x, y), loopDepth, branchDepth};
}

}  // namespace qv::test
