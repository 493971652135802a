#include "watcher/tick_platform.h"

#include <gtest/gtest.h>

#include "platform/sim_desktop.h"

namespace qv {
namespace {

// The calls Platform gives a default body are passed on as well: a watch run's text capture
// reads list boxes and browsers, and its trace names the event behind each call.
TEST(TickPlatform, PassesOnTheCallsWithADefaultBody) {
  SimDesktop desk;
  SimWindow list;
  list.handle = 0x100;
  list.listItems = {"one", "two"};
  list.listItemHeight = 12;
  desk.AddWindow(list);
  SimWindow child;
  child.handle = 0x110;
  child.parent = 0x100;
  desk.AddWindow(child);
  desk.ddeServers.push_back({"Iexplore", "WWW_GetWindowInfo", "0xFFFFFFFF", "\"a\",\"b\""});
  std::vector<TraceRecord> records;
  desk.onTraceRecord = [&](const TraceRecord& r) { records.push_back(r); };

  TickPlatform tick(desk);
  EXPECT_EQ(tick.SendQueryMessageA(0x100, win::LB_GETCOUNT, 0), 2);
  EXPECT_EQ(tick.SendTextQueryA(0x100, win::LB_GETTEXT, 1), "two");
  EXPECT_EQ(tick.EnumChildWindows(0x100), std::vector<Hwnd>{0x110});
  EXPECT_EQ(tick.GetParent(0x110), 0x100u);
  tick.SetCurrentEvent(1, 2);
  EXPECT_EQ(tick.DdeRequestText("Iexplore", "WWW_GetWindowInfo", "0xFFFFFFFF"), "\"a\",\"b\"");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].line, 2);
}

}  // namespace
}  // namespace qv
