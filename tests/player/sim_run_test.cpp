// The simulated run's owner taking its run copies from a document: a group is expanded from
// the store only when a run first loads it.
#include "player/sim_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/store.h"

namespace qv::test {
namespace {

// `groups` groups of `events` beeps each; group 0 first calls group `called` and comes back.
MacroDocument BeepDocument(int groups, int events, int called) {
  MacroDocument doc;
  doc.groups.resize(static_cast<std::size_t>(groups));
  for (int g = 0; g < groups; ++g) {
    doc.edit = EditBuffer{};
    doc.edit.count = static_cast<std::uint8_t>(events);
    for (int k = 0; k < events; ++k) {
      Event& e = doc.edit.slots[static_cast<std::size_t>(k)];
      e.kind = static_cast<std::uint8_t>(EventKind::Beep);
    }
    if (g == 0) {
      Event& call = doc.edit.slots[0];
      call = Event{};
      call.kind = static_cast<std::uint8_t>(EventKind::GroupCall);
      call.params[0].option1 = 3;  // call and come back
      call.params[0].option2 = static_cast<std::int16_t>(called);
    }
    StoreGroup(doc, g);
  }
  doc.edit = EditBuffer{};
  return doc;
}

TEST(SimRunHost, ExpandsOnlyTheGroupsARunLoads) {
  MacroDocument doc = BeepDocument(100, 100, 42);
  SimDesktop desk;
  SimRunHost host;
  host.UseDocument(doc);
  EXPECT_EQ(host.expandedGroups(), 0);
  EXPECT_EQ(host.GroupEventCount(7), 100);  // from the group table, nothing expanded
  EXPECT_EQ(host.GroupEventCount(100), -1);
  EXPECT_EQ(host.expandedGroups(), 0);

  VariableBlock vars{};
  Player player(desk, host, vars);
  player.StartTestRun(0);
  RunOnSimulatedClock(player, desk, host, 600000);
  EXPECT_EQ(host.ended, RunEnd::EndOfGroup);
  EXPECT_EQ(host.expandedGroups(), 2);
  // The called group's 100 beeps, then group 0's other 99: the copies are the stored events.
  EXPECT_EQ(std::count_if(desk.trace.begin(), desk.trace.end(),
                          [](const std::string& l) { return l.find("MessageBeep") != l.npos; }),
            199);
}

}  // namespace
}  // namespace qv::test
