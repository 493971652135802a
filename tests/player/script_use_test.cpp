// The engine's use of the variable store, text expansion and the key player.
#include <gtest/gtest.h>

#include <cstring>

#include "player_rig.h"

namespace qv::test {
namespace {

using U = std::vector<std::uint64_t>;

TEST(ScriptUse, KeyInputTakesOneTickPerElementAfterItsWait) {
  Rig r;
  r.AddGroup({Ev{EventKind::KeyInput, 2, Param(0, 0, 0, 0, 0, 0, 0, 0, "{Ctl}c")}, Click()});
  r.Run();
  // The wait ends on tick 3 (the latch), Ctrl+C on tick 4, the click on tick 5.
  EXPECT_EQ(r.Times("keybd_event"), (U{400, 400, 400, 400}));
  EXPECT_EQ(r.Lines("keybd_event")[0], "400 keybd_event 17 0 1 0");
  EXPECT_EQ(r.Times("SetCursorPos"), (U{500}));
}

TEST(ScriptUse, HeldKeyRepeatsBeforeAnythingElse) {
  Rig r;
  r.AddGroup(
      {Ev{EventKind::KeyInput, 0, Param(0, /*press seconds*/ 1, 0, 0, 0, 0, 0, 0, "x")}, Click()});
  r.Run();
  // x on tick 1, again on ticks 2..11, then the click on tick 12.
  std::vector<std::uint64_t> times = r.Times("keybd_event");
  ASSERT_EQ(times.size(), 22u);
  EXPECT_EQ(times.front(), 100u);
  EXPECT_EQ(times.back(), 1100u);
  EXPECT_EQ(r.Times("SetCursorPos"), (U{1200}));
}

TEST(ScriptUse, DataEventsAreInstantAndFeedConditions) {
  Rig r;
  // numbers[0] += 1 three times inside a count loop, then a branch on numbers[0] == 3.
  Event branch = MakeEvent(Ev{EventKind::Branch, 0, Param(0)});
  branch.params[1] = Param(1, 3, 0, 0);
  r.AddGroup(MakeGroup(
      std::vector<Event>{MakeEvent(Ev{EventKind::Loop, 0, Param(0, 3)}),
                         MakeEvent(Ev{EventKind::Data, 0, Param(0, 1, 0, 0, 0, /*add*/ 1), 1}),
                         branch, MakeEvent(Click(0, 1, 1, 0, 1))}));
  r.Run();
  EXPECT_EQ(r.vars.numbers[0], 3);
  EXPECT_EQ(r.Times("SetCursorPos"), (U{100}));
  EXPECT_EQ(r.variableChanges.size(), 3u);
}

TEST(ScriptUse, PathsAndTypedTextAreExpanded) {
  Rig r;
  r.vars.numbers[0] = 12;
  r.vars.texts[1].set("sub");
  r.os.AddDirectory("C:\\w");
  EventParam folder;
  std::memcpy(folder.text.bytes.data(), "C:\\w", 4);
  std::memcpy(folder.text.bytes.data() + 125, "{s2}{n1}", 8);
  r.AddGroup({Ev{EventKind::FolderCreate, 0, folder},
              Ev{EventKind::TextInput, 0, Param(0, 0, 0, 0, 0, 0, 0, 0, "n={N01} {n1}")}});
  r.Run();
  EXPECT_TRUE(r.os.DirectoryExists("C:\\w\\sub12"));
  EXPECT_EQ(r.os.clipboard, std::optional<std::string>("n=12 {n1}"));
}

TEST(ScriptUse, StandaloneKeyConditionTestsOnlyTheFirstElement) {
  for (bool standalone : {false, true}) {
    Rig r;
    r.player.options.standalone = standalone;
    r.os.keysDown = {win::VK_CONTROL};
    Event branch = MakeEvent(Ev{EventKind::Branch, 0, Param(0)});
    branch.params[1] = Param(6, 0, 0, 0, 0, 0, 0, 0, "{Ctl}q");  // Q is not down
    RunBuffer b = MakeGroup(std::vector<Event>{branch, MakeEvent(Click(0, 1, 1, 0, 1))});
    if (standalone) {
      r.player.StartStandalone(b);
      RunOnSimulatedClock(r.player, r.os, r.host, 10000);
    } else {
      r.AddGroup(b);
      r.Run();
    }
    EXPECT_EQ(r.Lines("SetCursorPos").size(), standalone ? 1u : 0u);
  }
}

}  // namespace
}  // namespace qv::test
