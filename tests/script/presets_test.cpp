/*
 * Checks how one preset parameter is parsed into a VariableBlock and how many parameters of a list
 * get applied. Each accepted form sets one number, text, window or point entry. A rejected form
 * must leave the block equal to a fresh one, and only the first 200 parameters of a list are read.
 */
#include "script/presets.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Presets, FormsThatApply) {
  VariableBlock v;
  EXPECT_TRUE(ApplyPreset(v, "N12-500"));
  EXPECT_EQ(v.numbers[11], 500);
  EXPECT_TRUE(ApplyPreset(v, "n1--5"));
  EXPECT_EQ(v.numbers[0], -5);
  EXPECT_TRUE(ApplyPreset(v, "S3-abc"));
  EXPECT_EQ(v.texts[2].str(), "abc");
  EXPECT_TRUE(ApplyPreset(v, "s40-"));
  EXPECT_TRUE(v.texts[39].empty());
  EXPECT_TRUE(ApplyPreset(v, "Wb2-Memo"));
  EXPECT_EQ(v.windowMode[1], 1);
  EXPECT_EQ(v.windowText[1].str(), "Memo");
  EXPECT_TRUE(ApplyPreset(v, "wC09-Cls"));
  EXPECT_EQ(v.windowMode[8], 2);
  v.pointRelative[6] = 1;
  v.pointWindow[6] = 4;
  EXPECT_TRUE(ApplyPreset(v, "P7-100,200"));
  EXPECT_EQ(v.pointX[6], 100);
  EXPECT_EQ(v.pointY[6], 200);
  // Setting a point by value also clears the relative flag and window index set just before, so
  // the entry becomes absolute.
  EXPECT_EQ(v.pointRelative[6], 0);
  EXPECT_EQ(v.pointWindow[6], 0);
  EXPECT_FALSE(ApplyPreset(v, "p1--999,10000"));  // y must stay below 10000
  EXPECT_TRUE(ApplyPreset(v, "p1--999,-20"));
  EXPECT_EQ(v.pointX[0], -999);
}

TEST(Presets, ParametersThatFitNoFormChangeNothing) {
  const char* rejected[] = {
      "N5--1",       "N1-10000",       "N1-abc",     "N1-",   "N0-5",    "N41-5",
      "N00-5",       "N123-5",         "N-5",        "N5",    "X1-5",    "Wd1-Memo",
      "W1-Memo",     "P1-100",         "P1-12345,5", "P1-,5", "P1--1,5", "P1-5,-1",
      "P1-5,-40000", "N1-99999999999", "",           "N",
  };
  for (const char* p : rejected) {
    VariableBlock v;
    EXPECT_FALSE(ApplyPreset(v, p)) << p;
    // Comparing with a fresh block shows that a rejected parameter has no partial effect.
    EXPECT_EQ(v, VariableBlock{}) << p;
  }
}

TEST(Presets, TextLengthLimits) {
  VariableBlock v;
  EXPECT_TRUE(ApplyPreset(v, "S1-" + std::string(254, 'a')));
  // 255 text bytes is one past the accepted length, so entry 2 stays empty; window text works the
  // same way with 64 bytes against 63.
  EXPECT_FALSE(ApplyPreset(v, "S2-" + std::string(255, 'a')));
  EXPECT_TRUE(ApplyPreset(v, "Wa1-" + std::string(63, 'w')));
  EXPECT_FALSE(ApplyPreset(v, "Wa2-" + std::string(64, 'w')));
  EXPECT_EQ(v.texts[0].str().size(), 254u);
  EXPECT_TRUE(v.windowText[1].empty());
}

TEST(Presets, OnlyTheFirst200ParametersAreRead) {
  std::vector<std::string> params(200, "junk");
  params.push_back("N1-7");
  VariableBlock v;
  // The valid parameter sits at index 200, past the 200 that are read, so the count is 0 until it
  // moves to index 199.
  EXPECT_EQ(ApplyPresets(v, params), 0);
  EXPECT_EQ(v.numbers[0], 0);
  params[199] = "N2-8";
  EXPECT_EQ(ApplyPresets(v, params), 1);
  EXPECT_EQ(v.numbers[1], 8);
}

}  // namespace
}  // namespace qv
