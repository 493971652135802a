#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Cp932, RoundTripsHalfWidthKatakanaAndKanji) {
  const std::string utf8 = "新規ｸﾞﾙｰﾌﾟ1";
  const std::string sjis = Utf8ToCp932(utf8);
  // 新 = 0x90 0x56, 規 = 0x8B 0x4B, then one byte per half-width katakana.
  EXPECT_EQ(sjis, std::string("\x90\x56\x8B\x4B\xB8\xDE\xD9\xB0\xCC\xDF"
                              "1"));
  EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
  EXPECT_EQ(Utf16ToCp932(Cp932ToUtf16(sjis)), sjis);
}

TEST(Cp932, BadBytesNeverThrow) {
  // A lone lead byte at the end and an undefined byte convert to replacements.
  EXPECT_FALSE(Cp932ToUtf8(std::string("A\x81", 2)).empty());
  EXPECT_EQ(Cp932ToUtf8("A").size(), 1u);
  EXPECT_EQ(Utf8ToCp932("\xF0\x9F\x98\x80"), "?");
}

TEST(Cp932, SjisLiteralIsCached) {
  const std::string& a = Sjis("変更あり");
  EXPECT_EQ(&a, &Sjis("変更あり"));
  EXPECT_EQ(Cp932ToUtf8(a), "変更あり");
}

TEST(Cp932, FitKeepsWholeCharactersWithinTheByteLimit) {
  const std::string kanji = Sjis("漢字");  // two double-byte characters
  const std::string mixed = "ab" + kanji;  // 6 bytes
  struct Case {
    std::string text;
    std::size_t limit, kept;
  } cases[] = {
      {mixed, 6, 6},
      {mixed, 5, 4},
      {mixed, 4, 4},
      {mixed, 3, 2},
      {mixed, 2, 2},
      {mixed, 0, 0},
      {"a" + kanji, 2, 1},
      {std::string("a\x81", 2), 5, 1},  // a lone lead byte at the end is dropped
      {Sjis("ｶﾅ"), 1, 1},               // half-width katakana are single bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932Fit(c.text, c.limit).size(), c.kept) << c.limit;
}

}  // namespace
}  // namespace qv
