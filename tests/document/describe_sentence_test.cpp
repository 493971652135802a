// Status-bar sentences of events, group conditions and branch conditions, and the other
// texts the editor shows for a macro.
#include <gtest/gtest.h>

#include <string>

#include "document/describe.h"
#include "platform/cp932.h"

namespace qv {
namespace {

// One row of the event table: the kind, option1 and option2 of the first parameter set, the tab
// passed to EventSentence, and the expected sentence, which is converted with Sjis before
// comparing.
struct EventCase {
  int kind, o1, o2, tab;
  const char* expected;  // UTF-8
};

// Only kind and params[0].option1/option2 are set; every other field keeps the Event default.
Event MakeEvent(const EventCase& c) {
  Event e;
  e.kind = static_cast<std::uint8_t>(c.kind);
  e.params[0].option1 = static_cast<std::int16_t>(c.o1);
  e.params[0].option2 = static_cast<std::int16_t>(c.o2);
  return e;
}

// A selector value outside a kind's known list drops only its own piece of the sentence. For
// example, kind 3 with option1 9 keeps just the click part. Some kind and selector pairs give an
// empty sentence, as do kinds 0, 34, 39 and 40.
TEST(EventSentence, EveryKindRowWithUnlistedSelectorsDroppingTheirPiece) {
  const EventCase cases[] = {
      {1, 0, 0, 0, "指定した座標上で左ｸﾘｯｸ"},
      {24, 2, 0, 0, "指定した座標ﾃﾞｰﾀ上で右ﾄﾞﾛｯﾌﾟ"},
      {22, 1, 0, 0, "ｲﾍﾞﾝﾄ実行時のｶｰｿﾙ位置で右ﾀﾞﾌﾞﾙｸﾘｯｸ"},
      {3, 9, 0, 0, "で左ﾀﾞﾌﾞﾙｸﾘｯｸ"},
      {1, -1, 0, 0, "で左ｸﾘｯｸ"},
      {6, 300, 0, 0, "で左ﾄﾞﾗｯｸﾞ"},
      {4, 0, 0, 0, "指定した座標上へｶｰｿﾙを移動"},
      {4, 1, 0, 0, "ｲﾍﾞﾝﾄ実行時のｶｰｿﾙ位置からｶｰｿﾙを移動"},
      {4, 2, 0, 0, "指定した座標ﾃﾞｰﾀ上へｶｰｿﾙを移動"},
      {4, 3, 0, 0, ""},
      {5, 0, 0, 0, "指定したｷｰを押す"},
      {8, 1, 0, 0, "ｸﾞﾙｰﾌﾟの実行開始から指定時間経過するまで繰り返す"},
      {8, 4, 0, 0, "指定ﾃﾞｰﾀに全ｳｨﾝﾄﾞｳを記録するまで繰り返す"},
      {8, 5, 0, 0, ""},
      {9, 0, 0, 0, "指定したﾒﾆｭｰ項目を選択する"},
      {10, 3, 0, 0, "ﾃﾞｰﾀに記録されているｳｨﾝﾄﾞｳを最前面化"},
      {11, 0, 0, 0, "類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳを閉じる"},
      {12, 1, 2, 0, "同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳを指定した座標ﾃﾞｰﾀ上へ移動"},
      {12, 0, 1, 0, "類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳを現在の位置から移動"},
      {17, 2, 0, 0, "同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳを最大化"},
      {18, 1, 0, 0, "同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳを最小化"},
      {21, 0, 0, 0, "類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳを最下面化"},
      {25, 4, 0, 0, "を標準化"},
      {31, 2, 1, 0, "同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳを現在のｻｲｽﾞから変更"},
      {31, 0, 3, 0, "類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳ"},
      {13, 2, 0, 0, "実行中のｸﾞﾙｰﾌﾟを終了して指定ｸﾞﾙｰﾌﾟの実行を開始する"},
      {13, 3, 0, 0, ""},
      {14, 1, 0, 0, "どれか１つでも条件に適合している場合に実行する"},
      {15, 0, 0, 0, "すべての条件に適合している場合に実行する"},
      {16, 1, 0, 0, "指定着地地点へｼﾞｬﾝﾌﾟする"},
      {16, 2, 0, 0, ""},
      {19, 1, 0, 0, "ｲﾍﾞﾝﾄ実行時のｶｰｿﾙ位置を中心に指定色配列を探す"},
      {20, 0, 0, 0, "これ以降の全ｲﾍﾞﾝﾄを実行しない"},
      {26, 0, 2, 0, "指定した数値ﾃﾞｰﾀを入力先にｺﾋﾟｰする"},
      {26, 1, 3, 0, "指定した文字列ﾃﾞｰﾀを入力先にｺﾋﾟｰする"},
      {26, 2, 3, 0, "指定ｳｨﾝﾄﾞｳを基準にした座標位置を記録する"},
      {26, 3, 7, 0, "指定したｳｨﾝﾄﾞｳﾃﾞｰﾀを入力先にｺﾋﾟｰする"},
      {26, 3, 8, 0, ""},
      {26, 0, 3, 0, ""},
      {26, 4, 0, 0, ""},
      {27, 0, 0, 0, "警告音を鳴らす"},
      {28, 2, 0, 0, "ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳが変わるまで待機"},
      {29, 0, 0, 0, "指定したﾌｧｲﾙを実行する"},
      {30, 0, 0, 0, "指定文章を入力する"},
      {32, 2, 0, 0, "指定位置に表示されている文字列を取得します"},
      {32, 3, 0, 0, ""},
      {33, 0, 0, 0, "ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示する"},
      {34, 0, 0, 0, ""},
      {39, 0, 0, 0, ""},
      {0, 0, 0, 0, ""},
      {40, 0, 0, 0, ""},
      // Only Branch and BranchEnd read the tab.
      {1, 0, 0, 3, "指定した座標上で左ｸﾘｯｸ"},
  };
  for (const EventCase& c : cases) {
    std::string sentence = EventSentence(MakeEvent(c), c.tab);
    // The failure message names kind and both options so the failing row can be found.
    EXPECT_EQ(sentence, Sjis(c.expected)) << "kind " << c.kind << " o1 " << c.o1 << " o2 " << c.o2;
  }
}

// c, d, n and m go into category, detail, option3 and option4 in the group test, and into option1
// to option4 of a parameter set in the branch test.
struct ConditionCase {
  int c, d, n, m;
  const char* expected;
};

// Category and detail choose the sentence, and option3 set to 1 turns it negative: category 1,
// detail 3 reads "is not". option4 picks the object the sentence names, and a value outside its
// list drops that piece (category 3, detail 1, option4 5). Category 8 and detail 2 of category 2
// give empty or cut sentences.
TEST(ConditionSentence, GroupConditionsByCategoryAndDetail) {
  const ConditionCase cases[] = {
      {0, 0, 0, 0, "設定されていません"},
      {1, 1, 0, 0, "比較ﾃﾞｰﾀが指定値以上である場合"},
      {1, 3, 1, 0, "比較ﾃﾞｰﾀが指定値ではない場合"},
      {2, 0, 1, 0, "検索ﾃﾞｰﾀが指定文字と完全に同一ではない場合"},
      {2, 1, 0, 0, "検索ﾃﾞｰﾀが指定文字を含んでいる場合"},
      {2, 2, 0, 0, "検索ﾃﾞｰﾀが"},
      {3, 0, 1, 3, "ｶｰｿﾙがﾃﾞｰﾀに記録されているｳｨﾝﾄﾞｳ上にない場合"},
      {3, 4, 0, 1, "ｶｰｿﾙが座標ﾃﾞｰﾀよりも右下だった場合"},
      {3, 1, 1, 5, "ｶｰｿﾙがよりも左上ではない場合"},
      {3, 5, 1, 0, "比較ﾃﾞｰﾀと指定座標が同値ではない場合"},
      {3, 6, 0, 0, ""},
      {4, 3, 0, 0, "類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳが標準ｻｲｽﾞである場合"},
      {4, 5, 1, 4, "比較ﾃﾞｰﾀと違う場合"},
      {4, 7, 0, 1, "同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳが"},
      {5, 1, 0, 0, "ﾏｳｽの左ﾎﾞﾀﾝが押されている場合"},
      {6, 0, 2, 0, "指定ｷｰが押されて"},
      {7, 0, 0, 0, "現在時刻が開始・終了時刻の間である場合"},
      {8, 0, 0, 0, ""},
  };
  for (const ConditionCase& c : cases) {
    Condition condition;
    condition.category = static_cast<std::uint8_t>(c.c);
    condition.detail = static_cast<std::uint8_t>(c.d);
    condition.option3 = static_cast<std::uint8_t>(c.n);
    condition.option4 = static_cast<std::uint8_t>(c.m);
    EXPECT_EQ(GroupConditionSentence(condition), Sjis(c.expected))
        << "C " << c.c << " D " << c.d << " N " << c.n << " M " << c.m;
  }
}

// For a branch event, EventSentence reads the condition from the parameter set at the tab index:
// tab 3 reads params[3]. Its option1 to option4 take the roles of category, detail, negation and
// object. Branch conditions have categories 9 and 10 beyond the group ones.
TEST(ConditionSentence, BranchConditionsReadTheSelectedTabsParameterSet) {
  const ConditionCase cases[] = {
      {0, 0, 0, 0, "設定されていません"},
      {1, 2, 0, 1, "比較値が指定ﾃﾞｰﾀ以下である場合"},
      {1, 0, 1, 0, "比較値が指定数値と同値ではない場合"},
      {2, 0, 0, 0, "検索ﾃﾞｰﾀと指定文字が完全に同じである場合"},
      {2, 1, 1, 0, "検索ﾃﾞｰﾀ内に指定文字が含まれていない場合"},
      {2, 2, 0, 0, ""},
      {3, 0, 0, 2, "ｶｰｿﾙが同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳ上にある場合"},
      {3, 2, 1, 1, "ｶｰｿﾙが指定ﾃﾞｰﾀよりも左下ではない場合"},
      {3, 5, 0, 0, "指定座標が比較ﾃﾞｰﾀと同じである場合"},
      {4, 4, 0, 3, "ﾃﾞｰﾀに記録されているｳｨﾝﾄﾞｳがｱｸﾃｨﾌﾞ化している場合"},
      {4, 0, 1, 1, "同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳが存在しない場合"},
      {5, 0, 0, 1, "[ CANCEL ]ﾎﾞﾀﾝが押された場合"},
      {5, 1, 0, 0, "[ はい ]ﾎﾞﾀﾝが押された場合"},
      {5, 2, 0, 0, ""},
      {6, 0, 1, 0, "指定ｷｰが押されていない場合"},
      {7, 0, 0, 0, "ｸﾞﾙｰﾌﾟの実行開始から指定時間以上経過している場合"},
      {8, 0, 1, 0, "現在時刻が開始・終了時刻の間ではない場合"},
      {9, 0, 0, 0, "指定確立で適合します"},
      {10, 0, 0, 0, ""},
  };
  // Both branch kinds, 14 and 15, are expected to give the same sentence for the same parameters.
  for (int kind : {14, 15}) {
    for (const ConditionCase& c : cases) {
      Event branch;
      branch.kind = static_cast<std::uint8_t>(kind);
      EventParam& p = branch.params[3];
      p.option1 = static_cast<std::int16_t>(c.c);
      p.option2 = static_cast<std::int16_t>(c.d);
      p.option3 = static_cast<std::int16_t>(c.n);
      p.option4 = static_cast<std::int16_t>(c.m);
      EXPECT_EQ(EventSentence(branch, 3), Sjis(c.expected))
          << "kind " << kind << " C " << c.c << " D " << c.d << " N " << c.n << " M " << c.m;
    }
  }
  // The first tab describes how the conditions combine, not a condition.
  Event branch;
  // On tab 0, params[0].option1 is read as the all-or-any choice; 1 gives the "any" sentence.
  branch.kind = 14;
  branch.params[0].option1 = 1;
  branch.params[1].option1 = 9;
  EXPECT_EQ(EventSentence(branch, 0), Sjis("どれか１つでも条件に適合している場合に実行する"));
  // On tab 1, params[1] is read as a condition, here category 9.
  EXPECT_EQ(EventSentence(branch, 1), Sjis("指定確立で適合します"));
}

// The indices are the selected lines. Text comes back only for exactly one index below
// buffer.count (2 here). Two, none, or 100 give nullopt, which leaves the panel as it was. Kind 36
// gives an empty string instead, which clears it.
TEST(EventListStatusText, OnlyExactlyOneLineInsideTheBufferChangesThePanel) {
  EditBuffer buffer;
  buffer.count = 2;
  buffer.slots[0].kind = 27;
  buffer.slots[1].kind = 36;
  const int one[] = {0}, file[] = {1}, two[] = {0, 1}, outside[] = {100};
  EXPECT_EQ(EventListStatusText(buffer, one, 0), Sjis("警告音を鳴らす"));
  EXPECT_EQ(EventListStatusText(buffer, file, 0), "");  // file kinds empty the panel
  EXPECT_EQ(EventListStatusText(buffer, two, 0), std::nullopt);
  EXPECT_EQ(EventListStatusText(buffer, {}, 0), std::nullopt);
  EXPECT_EQ(EventListStatusText(buffer, outside, 0), std::nullopt);
}

// In watch mode, or with tab -1, the comment is shown. Tab 0 shows a fixed heading. Tabs 1 to 3
// map to start conditions 0 to 2 and tabs 4 to 6 to stop conditions 0 to 2, so tab 5 reads
// stopConditions[1]. Tab 7 is past the last tab and gives an empty string.
TEST(GroupStatusText, CommentInWatchModeOrWithoutTabsOtherwiseTheTabsSentence) {
  Group g;
  g.comment.set(Sjis("朝の処理"));
  g.startConditions[1].category = 6;
  g.stopConditions[1].category = 7;
  g.stopConditions[1].option3 = 1;
  EXPECT_EQ(GroupStatusText(g, 2, true), Sjis("朝の処理"));
  EXPECT_EQ(GroupStatusText(g, -1, false), Sjis("朝の処理"));
  EXPECT_EQ(GroupStatusText(g, 0, false), Sjis("ｸﾞﾙｰﾌﾟの基本情報の設定"));
  EXPECT_EQ(GroupStatusText(g, 1, false), Sjis("設定されていません"));
  EXPECT_EQ(GroupStatusText(g, 2, false), Sjis("指定ｷｰが押されている場合"));
  EXPECT_EQ(GroupStatusText(g, 5, false), Sjis("現在時刻が開始・終了時刻の間ではない場合"));
  EXPECT_EQ(GroupStatusText(g, 7, false), "");
}

// Kind 38 shares kind 4's list text. Kinds outside the table, 0 and 40, share one fallback text.
// StatusNumberText shows a zero-based index as a number from 1.
TEST(ListText, KindsAndCodesOutsideTheTable) {
  EXPECT_EQ(GetEvensText(4), "\x88\xda\x93\xae");  // "移動" in Shift-JIS
  EXPECT_EQ(GetEvensText(4), Sjis("移動"));
  EXPECT_EQ(GetEvensText(38), Sjis("移動"));
  EXPECT_EQ(GetEvensText(34), "URL");
  EXPECT_EQ(GetEvensText(11), Sjis("ｳｨﾝﾄﾞｳ閉じる"));
  EXPECT_EQ(GetEvensText(0), Sjis("場外"));
  EXPECT_EQ(GetEvensText(40), Sjis("場外"));
  EXPECT_EQ(StatusNumberText(0), "No: 1");
}

// The tree comes back as a flat list in display order, with a depth per node: the project root,
// one node per group at depth 1, then the variables root and its four categories. A group's image
// changes with its symbol and enabled flag, as the two groups show.
TEST(GroupTree, RootsGroupsAndVariableCategoriesInDisplayOrder) {
  MacroDocument doc;
  doc.groups.resize(2);
  doc.groups[0].title.set(Sjis("起動ｸﾞﾙｰﾌﾟ"));
  doc.groups[0].symbol = 3;
  doc.groups[0].enabled = 1;
  doc.groups[1].title.set(Sjis("新規ｸﾞﾙｰﾌﾟ2"));
  doc.groups[1].symbol = 8;
  doc.groups[1].enabled = 0;
  const auto nodes = BuildGroupTree(doc);
  struct Expected {
    TreeNodeRole role;
    int depth;
    const char* text;
    int image;
  };
  const Expected expected[] = {
      {TreeNodeRole::ProjectRoot, 0, "ﾌﾟﾛｼﾞｪｸﾄﾃﾞｰﾀ", 0},
      {TreeNodeRole::Group, 1, "起動ｸﾞﾙｰﾌﾟ", 4},
      {TreeNodeRole::Group, 1, "新規ｸﾞﾙｰﾌﾟ2", 18},
      {TreeNodeRole::VariablesRoot, 0, "変数ﾃﾞｰﾀ", 0},
      {TreeNodeRole::VariableCategory, 1, "数値", 0},
      {TreeNodeRole::VariableCategory, 1, "文字列", 0},
      {TreeNodeRole::VariableCategory, 1, "座標", 0},
      {TreeNodeRole::VariableCategory, 1, "ｳｨﾝﾄﾞｳ", 0},
  };
  ASSERT_EQ(nodes.size(), std::size(expected));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].role, expected[i].role) << i;
    EXPECT_EQ(nodes[i].depth, expected[i].depth) << i;
    EXPECT_EQ(nodes[i].text, Sjis(expected[i].text)) << i;
    EXPECT_EQ(nodes[i].image, expected[i].image) << i;
  }
  // A group node carries its group index and a category node its category index: nodes[6] is the
  // third category, 2.
  EXPECT_EQ(nodes[2].index, 1);
  EXPECT_EQ(nodes[6].index, 2);
}

}  // namespace
}  // namespace qv
