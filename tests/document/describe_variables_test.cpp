// The event list's variable lines, in the full list and rewritten one at a time.
#include "document/describe_variables.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp932.h"

namespace qv {
namespace {

// Builds strings whose length is counted in characters, not bytes.
std::string Repeat(const char* utf8, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += utf8;
  return s;
}

// Cutting works on CP932 bytes. Up to 16 characters pass unchanged, and a 17th keeps 16 and adds
// four dots. Half-width kana and double-byte characters each count once: the mixed case is 10 + 2
// + 2 + 4 = 18 characters, so "cd" is cut.
TEST(VariableLineCut, CountsCharactersNotBytes) {
  struct Case {
    std::string text, expected;  // UTF-8
  } cases[] = {
      {"", ""},
      {Repeat("あ", 16), Repeat("あ", 16)},
      {Repeat("あ", 17), Repeat("あ", 16) + "...."},
      // A double-byte character whose second byte is a backslash counts once.
      {Repeat("表", 20), Repeat("表", 16) + "...."},
      {"ｱｲｳｴｵｶｷｸｹｺ漢字かなabcd", "ｱｲｳｴｵｶｷｸｹｺ漢字かなab...."},
      {Repeat("x", 16), Repeat("x", 16)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(CutForVariableLine(Utf8ToCp932(c.text))), c.expected) << c.text;
  }
  // A lead byte without its second byte at the end is one character.
  std::string odd = std::string(16, 'a') + "\x82";
  // 16 letters plus the lone lead byte make 17 characters and are cut; without one letter they are
  // 16 and stay whole.
  EXPECT_EQ(CutForVariableLine(odd), std::string(16, 'a') + "....");
  EXPECT_EQ(CutForVariableLine(odd.substr(1)), odd.substr(1));
}

// Category 0 holds numbers, 1 texts, 2 points and 3 windows. A point's pointRelative picks its
// label: 0 is absolute, 1 window-based, and 9 gives no label. Window modes 0 to 2 add a label and
// the cut text. Modes 3 to 5 are fixed words, and mode 6 shows windowSecond 4 as coordinate data
// 5. Mode 7 and category 4 give empty strings. The two forms differ only in label padding.
TEST(VariableLineText, EveryCategoryAndWindowFindMode) {
  VariableBlock b;
  b.numbers[0] = -5;
  b.texts[1].set(Utf8ToCp932(Repeat("文", 20)));
  b.pointX[2] = 120;
  b.pointY[2] = -7;
  b.pointRelative[3] = 1;
  b.pointRelative[4] = 9;
  b.windowMode[0] = 0;
  b.windowText[0].set(Sjis("メモ帳"));
  b.windowMode[1] = 1;
  b.windowText[1].set(Utf8ToCp932(Repeat("ﾀ", 18)));
  b.windowMode[2] = 2;
  b.windowText[2].set("Notepad");
  for (int i = 3; i <= 7; ++i)
    b.windowMode[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  b.windowSecond[6] = 4;

  struct Case {
    int category, entry;
    const char* full;
    const char* single;
  } cases[] = {
      {0, 0, "数値　　  :  \"-5\"", nullptr},
      {0, 39, "数値　　  :  \"0\"", nullptr},
      {1, 1, "\"文文文文文文文文文文文文文文文文....\"", nullptr},
      {1, 0, "\"\"", nullptr},
      {2, 2, "絶対座標    :  \"120,-7\"", nullptr},
      {2, 3, "ｳｨﾝﾄﾞｳ基準 :  \"0,0\"", nullptr},
      {2, 4, "\"0,0\"", nullptr},
      {3, 0, "類似ﾀｲﾄﾙ  :  \"メモ帳\"", "類似ﾀｲﾄﾙ   :  \"メモ帳\""},
      {3, 1, "同一ﾀｲﾄﾙ  :  \"ﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀ....\"", "同一ﾀｲﾄﾙ   :  \"ﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀﾀ....\""},
      {3, 2, "同一ｸﾗｽ   :  \"Notepad\"", "同一ｸﾗｽ    :  \"Notepad\""},
      {3, 3, "最前面", "最前面"},
      {3, 4, "最下面", "最下面"},
      {3, 5, "実行時座標下", "実行時座標下"},
      {3, 6, "ﾃﾞｰﾀ座標下:  \"座標ﾃﾞｰﾀ 5\"", "ﾃﾞｰﾀ座標下:  \"座標ﾃﾞｰﾀ 5\""},
      {3, 7, "", ""},
      {4, 0, "", ""},
  };
  for (const Case& c : cases) {
    // A null single means the single-line text equals the full-list text.
    const char* single = c.single ? c.single : c.full;
    EXPECT_EQ(VariableLineText(b, c.category, c.entry, VariableLineForm::FullList), Sjis(c.full))
        << c.category << "/" << c.entry;
    EXPECT_EQ(VariableLineText(b, c.category, c.entry, VariableLineForm::SingleLine), Sjis(single))
        << c.category << "/" << c.entry;
  }
  // Entry 40 is past the last entry (39) and gives an empty string.
  EXPECT_EQ(VariableLineText(b, 0, 40, VariableLineForm::FullList), "");
}

}  // namespace
}  // namespace qv
