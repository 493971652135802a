// The trace of a real run is written by a wrapper around the real platform; run around the
// simulated desktop, it must write exactly the lines the simulated desktop writes itself.
#include "platform/tracing_platform.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "player_rig.h"

namespace qv::test {
namespace {

TEST(TracingPlatform, WritesTheSimulatedDesktopsOwnTraceWithTheSameEvents) {
  Rig r;
  SimWindow editor;
  editor.handle = 0x500;
  editor.title = Sjis("メモ帳");
  editor.rect = Rect{0, 0, 200, 100};
  r.os.AddWindow(editor);
  std::vector<TraceRecord> own, wrapped;
  r.os.onTraceRecord = [&](const TraceRecord& t) { own.push_back(t); };
  TracingPlatform tracing(
      r.os, [&] { return r.os.nowMs; }, [&](const TraceRecord& t) { wrapped.push_back(t); });
  SimRunHost host;
  host.groups.push_back(
      MakeGroup({Click(1, 10, 20), Ev{EventKind::KeyInput, 0, Param(0, 0, 0, 0, 0, 0, 0, 0, "a+b")},
                 Ev{EventKind::Beep, 2},
                 Ev{EventKind::WindowToFront, 0, Param(1, 0, 0, 0, 0, 0, 0, 0, Sjis("メモ帳"))},
                 Ev{EventKind::WindowClose, 1, Param(1, 0, 0, 0, 0, 0, 0, 0, Sjis("メモ帳"))}}));
  Player player(tracing, host, r.vars);
  player.StartStandalone(host.groups[0], 4);
  RunOnSimulatedClock(player, r.os, host, 10000);

  ASSERT_GE(own.size(), 8u);
  ASSERT_EQ(wrapped.size(), own.size());
  for (std::size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(FormatTraceLine(wrapped[i], true), FormatTraceLine(own[i], true)) << i;
    EXPECT_EQ(wrapped[i].group, 4);
  }
  EXPECT_EQ(own.back().call, "PostMessageA 1280 16 0 0");
  EXPECT_EQ(own.back().line, 4);
}

}  // namespace
}  // namespace qv::test
