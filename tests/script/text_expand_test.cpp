/*
 * Tests the two token expanders over a VariableBlock. PlusTextEx replaces {nK} and {sK} tokens in
 * either case, with K from 1 to 40 and no length limit. ExpandTextInput takes only upper-case
 * {NKK} and {SKK} tokens with two digits, plus date and time tokens. It cuts its output at 250
 * bytes and never starts a token on the second byte of a double-byte character.
 */
#include "script/text_expand.h"

#include <gtest/gtest.h>

#include "platform/sim_desktop.h"

namespace qv {
namespace {

VariableBlock Sample() {
  VariableBlock v;
  v.numbers[0] = 12;
  v.numbers[6] = -5;
  v.numbers[39] = 40;
  v.texts[0].set("one");
  // Text 12 holds a token itself, and the cases show that its value is copied as it is, not
  // expanded a second time.
  v.texts[11].set("{n1}");
  return v;
}

TEST(PlusTextEx, Tokens) {
  const VariableBlock v = Sample();
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"{n1}", "12"},
      {"{N1}", "12"},
      {"{s1}", "one"},
      {"{S01}", "one"},
      {"{n40}", "40"},
      {"{n41}", "{n41}"},
      {"{x1}", "{x1}"},
      {"{n}", "{n}"},
      {"{n0}", "{n0}"},
      {"{n00}", "{n00}"},
      {"{n-1}", "{n-1}"},
      {"{s12}", "{n1}"},
      {"a{n1}b{s1}c", "a12bonec"},
      {"{{n1}}", "{12}"},
      {"{n1", "{n1"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PlusTextEx(v, c.in), c.out) << c.in;
}

TEST(PlusTextEx, NoLengthLimit) {
  VariableBlock v;
  v.texts[0].set(std::string(255, 'z'));
  EXPECT_EQ(PlusTextEx(v, "{s1}{s1}").size(), 510u);
}

TEST(TextInput, TokensDatesAndVariables) {
  const VariableBlock v = Sample();
  SystemTime t;
  // Month, day, hour and minute print without leading zeros, so 3 and 5 give 3/5; {2Ye} gives the
  // last two digits of the year.
  t.year = 2007;
  t.month = 3;
  t.day = 5;
  t.hour = 9;
  t.minute = 5;
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"{Mon}/{Day}", "3/5"}, {"{Hou}:{Min}", "9:5"}, {"{4Ye}{2Ye}", "200707"}, {"{N07}", "-5"},
      {"{S01}", "one"},       {"{N99}", "{N99}"},     {"{N-1}", "{N-1}"},       {"{n01}", "{n01}"},
      {"{s01}", "{s01}"},     {"{N1}", "{N1}"},       {"{S12}", "{n1}"},        {"{Xyz}", "{Xyz}"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandTextInput(v, t, c.in), c.out) << c.in;
}

TEST(TextInput, UsesThePlatformClock) {
  SimDesktop d;
  // The start is two minutes before midnight, so three minutes later the day moves on by one and
  // the time restarts at 0:1.
  d.startTime = SystemTime{2026, 12, 13, 0, 23, 58, 0, 0};
  d.AdvanceMs(3 * 60 * 1000);
  EXPECT_EQ(ExpandTextInput(d, VariableBlock{}, "{Day} {Hou}:{Min}"), "14 0:1");
}

TEST(TextInput, CutAt250Bytes) {
  VariableBlock v;
  v.texts[0].set(std::string(10, 's'));
  SystemTime t;
  // A 255-byte input with no tokens is cut to its first 250 bytes.
  EXPECT_EQ(ExpandTextInput(v, t, std::string(255, 'a')), std::string(250, 'a'));
  // A value that would cross the limit yields nothing, the text around it goes on.
  EXPECT_EQ(ExpandTextInput(v, t, std::string(241, 'a') + "{S01}b"), std::string(241, 'a') + "b");
  // Here the 10-byte value ends exactly at byte 250 and fits, but the trailing b would pass the
  // limit and is dropped.
  EXPECT_EQ(ExpandTextInput(v, t, std::string(240, 'a') + "{S01}b"),
            std::string(240, 'a') + std::string(10, 's'));
  // A double-byte character is never cut in half.
  EXPECT_EQ(ExpandTextInput(v, t, std::string(249, 'a') + "\x82\xA0"), std::string(249, 'a'));
  // Tokens only start below position 252.
  EXPECT_EQ(ExpandTextInput(v, t, std::string(252, 'a') + "{S01}").size(), 250u);
}

TEST(TextInput, DoubleByteTrailIsNeverATokenStart) {
  VariableBlock v;
  v.numbers[0] = 8;
  // 0x95 0x7B is one character whose second byte is "{".
  EXPECT_EQ(ExpandTextInput(v, SystemTime{}, "\x95{N01}"), "\x95{N01}");
  // PlusTextEx keeps the same rule and leaves the token text untouched.
  EXPECT_EQ(PlusTextEx(v, "\x95{n1}"), "\x95{n1}");
}

}  // namespace
}  // namespace qv
