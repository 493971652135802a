// A stored group described line by line, as the CLI prints it.
#include "document/describe_listing.h"

#include <gtest/gtest.h>

#include "document/store.h"
#include "platform/cp932.h"
#include "support/event_builders.h"

namespace qv {
namespace {

using test::Nested;

// Group 1 is built through the edit buffer, so the description is read from the store and not from
// slots still being edited. The test expects one line per stored event, numbered from 1, each with
// its level, list text and first-tab sentence. It expects no lines for the empty group 0, for 2
// (past the last group) and for -1.
TEST(DescribeGroup, StoredEventsInOrderWithLevelsListTextsAndFirstTabSentences) {
  MacroDocument doc;
  NewDocument(doc);
  NewGroup(doc);
  GoEvents(doc, 1);
  const Event events[] = {Nested(8, 0, 0, 3),  Nested(14, 1, 0, 1), Nested(2, 1, 1, 1),
                          Nested(15, 1, 1, 0), Nested(37, 1, 0),    Nested(4, 0, 0, 2)};
  doc.edit.count = static_cast<std::uint8_t>(std::size(events));
  for (std::size_t i = 0; i < std::size(events); ++i) doc.edit.slots[i] = events[i];
  // The kind-37 row expects an empty sentence, so a line can carry a list text with no sentence.
  GoEvents(doc, 0);  // writes group 1 back into the store and leaves it

  struct Expected {
    int level;
    const char* text;
    const char* sentence;
  } expected[] = {
      {0, "ﾙｰﾌﾟ", "無限に繰り返し続ける"},
      {1, "条件分岐", "どれか１つでも条件に適合している場合に実行する"},
      {2, "右ｸﾘｯｸ", "ｲﾍﾞﾝﾄ実行時のｶｰｿﾙ位置で右ｸﾘｯｸ"},
      {1, "分岐外", "すべての条件に適合している場合に実行する"},
      {1, "ｺﾋﾟｰ", ""},
      {0, "移動", "指定した座標ﾃﾞｰﾀ上へｶｰｿﾙを移動"},
  };
  const auto lines = DescribeGroupEvents(doc, 1);
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(lines[i].level, expected[i].level) << i;
    EXPECT_EQ(lines[i].listText, Sjis(expected[i].text)) << i;
    EXPECT_EQ(lines[i].sentence, Sjis(expected[i].sentence)) << i;
  }
  EXPECT_TRUE(DescribeGroupEvents(doc, 0).empty());
  EXPECT_TRUE(DescribeGroupEvents(doc, 2).empty());
  EXPECT_TRUE(DescribeGroupEvents(doc, -1).empty());
}

// Start sentences come first, then stop sentences, three of each: stopConditions[2] lands at index
// 3 + 2 = 5. Entries left unset read as not set.
TEST(DescribeGroup, ConditionsStartThenStop) {
  Group g;
  g.startConditions[0].category = 6;
  g.stopConditions[2].category = 1;
  g.stopConditions[2].detail = 2;
  g.stopConditions[2].option3 = 1;
  const auto sentences = DescribeGroupConditions(g);
  EXPECT_EQ(sentences[0], Sjis("指定ｷｰが押されている場合"));
  EXPECT_EQ(sentences[1], Sjis("設定されていません"));
  EXPECT_EQ(sentences[4], Sjis("設定されていません"));
  EXPECT_EQ(sentences[5], Sjis("比較ﾃﾞｰﾀが指定値以下ではない場合"));
}

}  // namespace
}  // namespace qv
