/*
 * Checks that a trace record (a simulated time in milliseconds, a group index, an event index and
 * the call text) prints as one line with or without a group:event column. Also checks that the
 * simulated desktop stamps each call with the event named last.
 */
#include "platform/trace_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim_desktop.h"

namespace qv {
namespace {

TEST(TraceLines, FormatWithAndWithoutTheEventColumn) {
  struct Case {
    TraceRecord record;
    const char* plain;
    const char* withLines;
  };
  // Indexes print one higher, so group 11 and event 99 read 12:100; a -1 for either prints as a
  // dash.
  const Case cases[] = {
      {{300, 0, 4, "SetCursorPos 10 20"}, "300 SetCursorPos 10 20", "1:5 300 SetCursorPos 10 20"},
      {{0, 11, 99, "MessageBeep 0"}, "0 MessageBeep 0", "12:100 0 MessageBeep 0"},
      {{7, -1, -1, "MessageBeep 0"}, "7 MessageBeep 0", "-:- 7 MessageBeep 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTraceLine(c.record, false), c.plain);
    EXPECT_EQ(FormatTraceLine(c.record, true), c.withLines);
  }
}

TEST(TraceLines, TheSimulatedDesktopStampsEachCallWithTheEventNamedLast) {
  SimDesktop desk;
  std::vector<TraceRecord> records;
  desk.onTraceRecord = [&](const TraceRecord& r) { records.push_back(r); };
  desk.MessageBeep(0);
  // The beep before this call carries group -1, and the cursor call after it carries group 2,
  // event 7 and time 100.
  desk.SetCurrentEvent(2, 7);
  desk.AdvanceTo(100);
  desk.SetCursorPos(1, 2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].group, -1);
  EXPECT_EQ(FormatTraceLine(records[1], true), "3:8 100 SetCursorPos 1 2");
  // Only the records were asked for: nothing is kept.
  EXPECT_TRUE(desk.trace.empty());
  // The lists SHFileOperationA takes become quoted names.
  desk.SHFileOperationA(0, 2, std::string("a\0b\0\0", 5), std::string("c\0\0", 3), 20);
  EXPECT_EQ(records.back().call, "SHFileOperationA 0 2 \"a\" \"b\" -> \"c\" 20");
}

}  // namespace
}  // namespace qv
