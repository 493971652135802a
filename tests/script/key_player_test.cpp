#include "script/key_player.h"

#include <gtest/gtest.h>

#include "platform/sim_desktop.h"
#include "script/key_tokens.h"
#include "script/presets.h"
#include "script/text_expand.h"

namespace qv {
namespace {

EventParam KeyEvent(std::string_view script, int pressSeconds = 0) {
  EventParam p;
  p.text.set(script);
  p.x = static_cast<std::int16_t>(pressSeconds);
  return p;
}

// The keybd_event calls of the trace as "vk/flags", one tick's calls joined by blanks.
std::string Strokes(const SimDesktop& d, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < d.trace.size(); ++i) {
    unsigned vk = 0, scan = 0, flags = 0, extra = 0;
    unsigned long long ms = 0;
    if (std::sscanf(d.trace[i].c_str(), "%llu keybd_event %u %u %u %u", &ms, &vk, &scan, &flags,
                    &extra) != 5)
      continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(vk) + "/" + std::to_string(flags);
  }
  return out;
}

// Runs the event as the engine does: the hold step on ticks with hold left, else the player
// step. Returns the strokes of each tick.
std::vector<std::string> RunTicks(SimDesktop& d, const EventParam& p, int maxTicks = 100) {
  KeyPlayerState s;
  std::vector<std::string> ticks;
  for (int i = 0; i < maxTicks; ++i) {
    const std::size_t mark = d.trace.size();
    const bool done = s.holdTicks != 0 ? KeyHoldStep(d, s, p) : KeyPlayerStep(d, s, p);
    ticks.push_back(Strokes(d, mark));
    if (done) {
      EXPECT_EQ(s.scriptPos, 0);
      EXPECT_EQ(s.shift + s.ctrl + s.alt, 0);
      return ticks;
    }
  }
  ADD_FAILURE() << "the event never finished";
  return ticks;
}

TEST(KeyPlayer, ElementsTakeOneTickEach) {
  struct Case {
    const char* script;
    std::vector<std::string> ticks;
  } cases[] = {
      {"", {""}},
      {"aA", {"65/1 65/3", "65/1 65/3"}},  // capital and small letters send the same stroke
      {"{Ctl}c", {"", "17/1 67/1 67/3 17/3"}},
      {"{Sft}*", {"16/1 16/3", ""}},
      {"{Ctl}{Sft}*", {"", "17/1 16/1 16/3 17/3", ""}},
      {"{Sft}{Ctl}{Alt}x", {"", "", "", "16/1 17/1 18/1 88/1 88/3 16/3 17/3 18/3"}},
      {"a{Sft}", {"65/1 65/3", ""}},  // a trailing modifier latches and is never pressed
      {"*", {""}},
      {"{F 1}{Ent}", {"112/1 112/3", "13/1 13/3"}},
      {"{Xyz}", {"219/1 219/3"}},  // an unknown group is one "{" stroke for all five bytes
      {"ab{Ent", {"65/1 65/3", "66/1 66/3", "219/1 219/3", "69/1 69/3", "78/1 78/3", "84/1 84/3"}},
      {"\x82\xA0z", {"", "", "90/1 90/3"}},  // bytes the layout cannot produce are skipped
  };
  for (const Case& c : cases) {
    SimDesktop d;
    EXPECT_EQ(RunTicks(d, KeyEvent(c.script)), c.ticks) << c.script;
  }
}

TEST(KeyPlayer, LatchesAreClearedAfterThePressTheyApplyTo) {
  SimDesktop d;
  auto ticks = RunTicks(d, KeyEvent("{Sft}ab"));
  EXPECT_EQ(ticks, (std::vector<std::string>{"", "16/1 65/1 65/3 16/3", "66/1 66/3"}));
}

TEST(KeyPlayer, PressTimeRepeatsEachKeyTickByTick) {
  SimDesktop d;
  auto ticks = RunTicks(d, KeyEvent("x{Ent}", 2));
  ASSERT_EQ(ticks.size(), 42u);
  for (std::size_t i = 0; i <= 20; ++i) EXPECT_EQ(ticks[i], "88/1 88/3") << i;
  for (std::size_t i = 21; i < 42; ++i) EXPECT_EQ(ticks[i], "13/1 13/3") << i;
}

TEST(KeyPlayer, HeldKeyKeepsItsModifiersUntilTheHoldEnds) {
  SimDesktop d;
  auto ticks = RunTicks(d, KeyEvent("{Ctl}vq", 1));
  ASSERT_EQ(ticks.size(), 1u + 11u + 11u);
  EXPECT_EQ(ticks[1], "17/1 86/1 86/3 17/3");
  EXPECT_EQ(ticks[11], "17/1 86/1 86/3 17/3");
  EXPECT_EQ(ticks[12], "81/1 81/3");
}

TEST(KeyPlayer, NegativePressTimeHoldsNothing) {
  SimDesktop d;
  EXPECT_EQ(RunTicks(d, KeyEvent("a", -1)).size(), 1u);
}

TEST(AllKeysDown, EveryElementMustBeDown) {
  SimDesktop d;
  d.keysDown = {17, 16};
  EXPECT_FALSE(AllKeysDown(d, "{Ctl}{Sft}q"));
  d.keysDown.insert('Q');
  EXPECT_TRUE(AllKeysDown(d, "{Ctl}{Sft}q"));
  EXPECT_TRUE(AllKeysDown(d, "{Ctl}{Sft}Q"));
  d.keysDown.erase(16);
  EXPECT_FALSE(AllKeysDown(d, "{Ctl}{Sft}q"));
}

TEST(AllKeysDown, OnlyTheFirstSixteenBytesCount) {
  SimDesktop d;
  d.keysDown = {'A'};
  EXPECT_TRUE(AllKeysDown(d, std::string(16, 'a') + "b"));
  EXPECT_FALSE(AllKeysDown(d, std::string(15, 'a') + "b"));
  d.keysDown = {186};  // "*" is the key of ":" here
  EXPECT_TRUE(AllKeysDown(d, "*"));
}

TEST(KeyTokens, ScanAndNames) {
  SimDesktop d;
  struct Case {
    const char* element;
    int code;
  } scans[] = {
      {"{Ent}", 13},  {"{F 1}", 112}, {"{F12}", 123}, {"{CLc}", 242},
      {"{ * }", 106}, {"{Win}", 91},  {"a", 65},      {"A", 65},
      {"{", 219},     {"{ent}", 219}, {"_", 226},     {"\x01", 0x141},  // Ctrl+A keeps a high byte
      {"\x82", -1},
  };
  for (const Case& c : scans) EXPECT_EQ(KeySCXScan(d, c.element), c.code) << c.element;

  struct Names {
    int code;
    const char *xec, *scx, *scz;
  } names[] = {
      {13, "{Ent}", "{Ent}", ""}, {8, "{BSp}", "", "{BSp}"},   {93, "{Men}", "{Men}", "{Men}"},
      {65, "a", "", ""},          {57, "9", "", ""},           {226, "\\", "", ""},
      {220, "\\", "", ""},        {121, "{F10}", "{F10}", ""}, {20, "", "", ""},
  };
  for (const Names& n : names) {
    EXPECT_EQ(KeyXecScan(n.code), n.xec) << n.code;
    EXPECT_EQ(KeySCX(n.code), n.scx) << n.code;
    EXPECT_EQ(KeySCZ(n.code), n.scz) << n.code;
  }
  EXPECT_EQ(KeySCZZ(226), "_");
  EXPECT_EQ(KeySCZZ(112), "F1");
  EXPECT_EQ(KeySCZZ(105), "Num9");
  EXPECT_EQ(KeySCZZ(37), "\x81\xA9");  // the left arrow sign in code page 932
  EXPECT_EQ(KeySCZZ(20), "");
}

TEST(KeyTokens, EveryTokenScansBackToItsCode) {
  SimDesktop d;
  for (const KeyToken& t : KeyTokens()) {
    EXPECT_EQ(t.text.size(), kKeyTokenLength);
    EXPECT_EQ(KeySCXScan(d, t.text), t.code) << t.text;
    EXPECT_EQ(KeyXecScan(t.code), t.text);
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Scripts, texts and presets of any bytes, up to a field without its terminator, are read
// within their bounds and the key player always finishes.
TEST(ScriptInput, ArbitraryBytesStayInBoundsAndFinish) {
  std::uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const char alphabet[] = "{}*nNsS0123456789-,abWP\x82\xA0\xFF";
  VariableBlock vars;
  for (auto& t : vars.texts) t.set("{n1}{s2}");
  for (int round = 0; round < 100; ++round) {
    std::string bytes(next() % 257, '\0');
    for (char& c : bytes) c = alphabet[next() % (sizeof alphabet - 1)];
    SimDesktop d;
    EventParam p;
    p.text.set(bytes, 256);  // may fill all 256 bytes
    p.x = static_cast<std::int16_t>(round % 10 == 0 ? 1 : 0);
    KeyPlayerState s;
    int ticks = 0;
    while (!(s.holdTicks != 0 ? KeyHoldStep(d, s, p) : KeyPlayerStep(d, s, p)))
      ASSERT_LT(++ticks, 6000);
    AllKeysDown(d, p.text.view());
    EXPECT_LE(ExpandTextInput(vars, SystemTime{}, p.text.view()).size(), 250u);
    PlusTextEx(vars, p.text.view());
    ApplyPreset(vars, bytes);
  }
}

}  // namespace
}  // namespace qv
