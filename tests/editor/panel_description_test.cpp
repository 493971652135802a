#include "editor/panel_description.h"

#include <gtest/gtest.h>

#include <set>

#include "document/event_kind.h"
#include "editor/capture_tools.h"
#include "editor/edit_script.h"
#include "editor/key_capture.h"
#include "editor/panel_controller.h"
#include "editor/panel_ops.h"
#include "model_fixture.h"
#include "platform/cp932.h"
#include "platform/sim_desktop.h"

namespace qv {
namespace {

using test::ModelTest;

// The labels of a view joined by "|" (UTF-8), and its controls' names.
std::string Labels(const PanelDescription& v) {
  std::string out;
  for (const PanelElement& e : v.elements)
    if (e.kind == ElementKind::Label) out += (out.empty() ? "" : "|") + Cp932ToUtf8(e.text);
  return out;
}
std::string Controls(const PanelDescription& v) {
  std::string out;
  for (const PanelElement& e : v.elements)
    if (e.kind != ElementKind::Label)
      out +=
          (out.empty() ? "" : " ") + e.name + (e.button.empty() ? "" : ":" + Cp932ToUtf8(e.button));
  return out;
}
std::string Items(const PanelElement* e) {
  std::string out;
  for (const std::string& i : e->items) out += (out.empty() ? "" : "|") + Cp932ToUtf8(i);
  return out;
}

struct PanelDescriptionTest : ::testing::Test {
  ModelTest t{{"A", "B"}, {"a00 a00 a00"}};
  SimDesktop desk;
  PanelController session{t.model, desk};

  void SetUp() override { t.Group(0); }
  Event& At(int line) { return t.model.doc().edit.slots[static_cast<std::size_t>(line)]; }
  PanelDescription Show(int kind, int o1 = 0, int o2 = 0, int o4 = 0) {
    Event& e = At(0);
    e = Event{};
    e.kind = static_cast<std::uint8_t>(kind);
    e.params[0].option1 = static_cast<std::int16_t>(o1);
    e.params[0].option2 = static_cast<std::int16_t>(o2);
    e.params[0].option4 = static_cast<std::int16_t>(o4);
    t.model.SelectLines({0});
    return DescribePanel(t.model, &desk);
  }
  std::string Do(const std::string& script) {
    std::vector<EditOp> ops;
    if (std::string e = ParseEditScript(script, ops); !e.empty()) return e;
    for (const EditOp& op : ops)
      if (std::string e = ApplyEditOp(t.model, op, &session); !e.empty()) return e;
    return {};
  }
};

constexpr const char* kWait = "ｳｴｲﾄ      :|.|秒|";

TEST_F(PanelDescriptionTest, EachLayoutShowsItsCaptionsInScreenOrder) {
  struct Case {
    int kind, o1, o2, o4;
    std::string labels;
  } cases[] = {
      {1, 0, 0, 0, std::string(kWait) + "発生位置 :|X-Y座標  :"},
      {1, 1, 0, 0, std::string(kWait) + "発生位置 :"},
      {1, 2, 0, 0, std::string(kWait) + "発生位置 :|ﾃﾞｰﾀ       :"},
      {4, 1, 0, 0, std::string(kWait) + "発生位置 :|X-Y座標  :"},
      {5, 0, 0, 0, std::string(kWait) + "押時間　 :| 秒|入力ｷｰ   :"},
      {9, 0, 0, 0, std::string(kWait) + "選択ﾒﾆｭｰ :|ｸﾗｽ名    :"},
      {11, 1, 0, 0, std::string(kWait) + "発生対象 :|ﾀｲﾄﾙ名   :"},
      {11, 2, 0, 0, std::string(kWait) + "発生対象 :|ｸﾗｽ名    :"},
      {12, 3, 2, 0, std::string(kWait) + "発生対象 :|目標位置 :|ﾃﾞｰﾀ       :|ﾃﾞｰﾀ       :"},
      {31, 0, 0, 0, std::string(kWait) + "発生対象 :|変更ｻｲｽﾞ :|ﾀｲﾄﾙ名   :|X-Y座標  :"},
      {8, 2, 0, 0, "発生回数 :|開始時刻 :|時|分|終了時刻 :|時|分"},
      {8, 3, 0, 0, "発生回数 :"},
      {16, 2, 0, 0, std::string(kWait) + "移動方法 :|ﾗﾍﾞﾙ番号 :"},
      {28, 1, 0, 0, std::string(kWait) + "待機方法 :|開始時間 :| . | 秒|終了時間 :| . | 秒"},
      {30, 0, 0, 0, "ｳｴｲﾄ      :|.|秒|入力方法 :|入力文章 :"},
      {32, 3, 1, 0, std::string(kWait) + "取得対象 :|記録場所 :|ブラウザ  :"},
      {32, 0, 0, 2,
       std::string(kWait) + "取得対象 :|記録場所 :|取得場所 :|ﾃﾞｰﾀ       :|入力先    :"},
      {29, 0, 0, 0, std::string(kWait) + "ﾌｧｲﾙ名   :"},
      {33, 0, 0, 0, std::string(kWait) + "表示文字 :"},
      {34, 0, 0, 0, std::string(kWait) + "接続先 :"},
      {35, 0, 0, 0, std::string(kWait) + "作成位置 :|作成名称 :"},
      {39, 0, 0, 0, std::string(kWait) + "変更対象 :|変更後名 :"},
      {26, 0, 2, 0, "編集情報 :|入力情報 :|入力先　  :|複製元    :"},
      {26, 3, 6, 0, "編集情報 :|入力情報 :|入力先　  :|ﾃﾞｰﾀ       :"},
      {26, 2, 3, 3, "編集情報 :|入力情報 :|入力先　  :|X-Y座標  :|基準種類 :|ﾃﾞｰﾀ       :"},
      {20, 0, 0, 0, "ｳｴｲﾄ      :|.|秒"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Labels(Show(c.kind, c.o1, c.o2, c.o4)), c.labels) << c.kind << " " << c.o1;
}

TEST_F(PanelDescriptionTest, SelectorsCarryTheirItemsAndStandAtTheTopRightWhereSaid) {
  PanelDescription v = Show(32, 3);
  EXPECT_EQ(Items(FindElement(v, "SCB5")), "InternetExplorer|Netscape");
  EXPECT_EQ(Items(FindElement(Show(32, 0), "SCB5")), "指定座標|実行時座標|ﾃﾞｰﾀ");
  EXPECT_EQ(Items(FindElement(Show(12), "SCB3")), "指定座標|調整|ﾃﾞｰﾀ");
  // TextInput's selector follows the wait row on the same line.
  v = Show(30);
  EXPECT_EQ(v.elements[6].name, "SCB2");
  EXPECT_FALSE(v.elements[5].newLine);
  EXPECT_TRUE(v.elements[6].topRight);
  EXPECT_FALSE(FindElement(Show(1), "SCB2")->topRight);
  // GroupCall: the groups' titles; a stored group beyond them shows the first.
  v = Show(13, 0, 7);
  const PanelElement* groups = FindElement(v, "SCB3");
  EXPECT_EQ(Items(groups), "A|B");
  EXPECT_EQ(groups->selected, 0);
  // Tools and tokens follow the layout.
  EXPECT_EQ(ToolNames(Show(19)),
            (std::vector<std::string>{"IMZah", "IMCol", "ColPic", "CCLBot1", "CCLBot2", "CCLBot3",
                                      "CCLBot4", "JpSB"}));
  EXPECT_EQ(Show(30).tokens.size(), 8u);
  EXPECT_EQ(Cp932ToUtf8(Show(5).tokens[11]), "単独");
}

// Condition rows: which controls each category shows, and the fields they edit, for a
// branch condition and a group condition of the same key.
TEST_F(PanelDescriptionTest, BranchAndGroupConditionsEditTheFieldsTheirTestsRead) {
  struct Case {
    int category, detail, option4;
    const char* branch;  // controls of the branch condition
    const char* group;   // of the group condition (nullptr: not a group category)
  } cases[] = {
      {1, 0, 1, "SCB2 SCB4 SCB3 SCB5 XText:個別 ZText:個別",
       "SCB2 SCB4 SCB3 SCB5 XText:個別 ZText:個別"},
      {3, 1, 1, "SCB2 SCB4 SCB3 SCB5 XText:個別", "SCB2 SCB4 SCB3 SCB5 ZText:個別"},
      {3, 5, 1, "SCB2 SCB4 SCB3 SCB5 XText:個別 ZText:個別",
       "SCB2 SCB4 SCB3 SCB5 XText:個別 ZText:個別"},
      {4, 0, 3, "SCB2 SCB4 SCB3 SCB5 XText:個別", "SCB2 SCB4 SCB3 SCB5 ZText:個別"},
      {4, 5, 3, "SCB2 SCB4 SCB3 SCB5 XText:個別 ZText:個別",
       "SCB2 SCB4 SCB3 SCB5 ZText:個別 XText:個別"},
      {5, 1, 0, "SCB2 SCB4 SCB3 SCB5 HiLText1", "SCB2 SCB4 SCB3"},
      {6, 0, 0, "SCB2 SCB4 HiLText1", "SCB2 SCB4 HiLText1"},
      {7, 0, 0, "SCB2 SCB4 XText YText ZText", "SCB2 SCB4 XText YText ZText AText"},
      {9, 0, 0, "SCB2 SCB3", nullptr},
  };
  for (const Case& c : cases) {
    Event& e = At(0);
    e = Event{};
    e.kind = static_cast<std::uint8_t>(EventKind::Branch);
    e.params[1].option1 = static_cast<std::int16_t>(c.category);
    e.params[1].option2 = static_cast<std::int16_t>(c.detail);
    e.params[1].option4 = static_cast<std::int16_t>(c.option4);
    t.model.SelectLines({0});
    t.model.ShowTab(1);
    EXPECT_EQ(Controls(DescribePanel(t.model)), c.branch) << c.category << c.detail;
    if (!c.group) continue;
    Condition& cond = t.model.doc().groups[0].startConditions[0];
    cond = Condition{};
    cond.category = static_cast<std::uint8_t>(c.category);
    cond.detail = static_cast<std::uint8_t>(c.detail);
    cond.option4 = static_cast<std::uint8_t>(c.option4);
    t.Group(0);
    t.model.ShowTab(1);
    EXPECT_EQ(Controls(DescribePanel(t.model)), c.group) << c.category << c.detail;
  }
  // Written through the panel, a branch's point entry lands in x.
  Event& e = At(0);
  e = Event{};
  e.kind = static_cast<std::uint8_t>(EventKind::Branch);
  t.model.SelectLines({0});
  ASSERT_EQ(Do("tab 2; set SCB2 4; set SCB3 2; set SCB5 2; set XText 3"), "");
  EXPECT_EQ(e.params[1].x, 2);
  EXPECT_EQ(e.params[1].z, 0);
  // Changing the category clears what belonged to the old one.
  ASSERT_EQ(Do("set SCB2 8; set ZText 30"), "");
  EXPECT_EQ(e.params[1].x, 0);
  EXPECT_EQ(e.params[1].z, 30);
  EXPECT_EQ(Do("set ZText 60"), "'set ZText 60': ZText takes 0 to 59");
}

TEST_F(PanelDescriptionTest, GroupPanelWritesTitleSymbolEnabledAndConditions) {
  t.Group(1);
  PanelDescription v = DescribePanel(t.model);
  EXPECT_EQ(Cp932ToUtf8(v.tabs[0]), "基本情報");
  EXPECT_EQ(Labels(v), "ﾀｲﾄﾙ       :|ｼﾝﾎﾞﾙ     :|ｺﾒﾝﾄ       :|実行許可 :|起動条件 :|停止条件 :");
  ASSERT_EQ(Do("set ETText1 \"朝の処理\"; set SinCB1 9; click RBB2; set SCB3 2; set WCB \"memo\""),
            "");
  const Group& g = t.model.doc().groups[1];
  EXPECT_EQ(Cp932ToUtf8(g.title.str()), "朝の処理");
  EXPECT_EQ(g.symbol, 8);
  EXPECT_EQ(g.enabled, 0);
  EXPECT_EQ(t.model.doc().runEnabled[1], 0);
  EXPECT_EQ(g.stopMatch, 1);
  EXPECT_EQ(g.comment.str(), "memo");
  // A start condition of the time category: hours and minutes, and the tab is kept for the
  // next group.
  ASSERT_EQ(Do("tab 2; set SCB2 8; set XText 9; set YText 30; set SCB4 2"), "");
  EXPECT_EQ(Labels(DescribePanel(t.model)), "条件分類 :|開始時間 :|時|分|終了時間 :|時|分");
  const Condition& c = g.startConditions[0];
  EXPECT_EQ(c.category, 7);
  EXPECT_EQ(c.x, 9);
  EXPECT_EQ(c.y, 30);
  EXPECT_EQ(c.option3, 1);
  t.Group(0);
  EXPECT_EQ(DescribePanel(t.model).tab, 1);
  EXPECT_TRUE(t.model.modified());
}

TEST_F(PanelDescriptionTest, VariablePanelShowsAndWritesEachCategory) {
  t.model.SelectNode(t.model.CategoryNode(2));
  t.model.SelectLines({4});
  ASSERT_EQ(Do("set SCB2 2; set XText 15; sign XText; set SCB5 4; set ZText 7"), "");
  const VariableBlock& v = t.model.variables();
  EXPECT_EQ(v.pointRelative[4], 1);
  EXPECT_EQ(v.pointX[4], -15);
  EXPECT_EQ(v.pointWindowMode[4], 3);
  EXPECT_EQ(v.pointWindow[4], 6);
  EXPECT_EQ(Labels(DescribePanel(t.model)), "記録種類 :|X-Y座標  :|基準種類 :|ﾃﾞｰﾀ       :");
  t.model.SelectNode(t.model.CategoryNode(1));
  t.model.SelectLines({0});
  ASSERT_EQ(Do("set HiLText1 \"abc\""), "");
  EXPECT_EQ(v.texts[0].str(), "abc");
  EXPECT_EQ(Labels(DescribePanel(t.model)), "記録文字 :");
}

TEST_F(PanelDescriptionTest, TextsStopAtTheStoredByteLimitWithoutSplittingACharacter) {
  const std::string kanji = "漢";  // two bytes in code page 932
  struct Case {
    int kind;
    const char* control;
    std::size_t limit;
  } cases[] = {{33, "HiLText1", 63}, {29, "HiLText1", 250}, {10, "WCB", 63}, {35, "HiLText2", 124}};
  for (const Case& c : cases) {
    Show(c.kind);
    std::string typed(c.limit - 1, 'a');
    typed += kanji;  // its second byte would pass the limit
    ASSERT_EQ(Do(std::string("set ") + c.control + " \"" + typed + "\""), "");
    const PanelDescription v = DescribePanel(t.model);
    const PanelElement* e = FindElement(v, c.control);
    EXPECT_EQ(e->text, std::string(c.limit - 1, 'a')) << c.kind;
    EXPECT_EQ(static_cast<std::size_t>(e->max), c.limit);
  }
  // The title keeps 32 bytes: 16 double-byte characters, not 16 and a half.
  t.Group(0);
  std::string title;
  for (int i = 0; i < 17; ++i) title += kanji;
  ASSERT_EQ(Do("set ETText1 \"" + title + "\""), "");
  EXPECT_EQ(t.model.doc().groups[0].title.view().size(), 32u);
  // A key condition keeps 16 bytes.
  ASSERT_EQ(Do("tab 2; set SCB2 7; set HiLText1 \"{Sft}{Ctl}{Alt}abcdef\""), "");
  EXPECT_EQ(t.model.doc().groups[0].startConditions[0].text.str(), "{Sft}{Ctl}{Alt}a");
}

// A typed or pasted text with a character code page 932 cannot hold is refused whole, with a
// beep, naming the first such character, so the field never shows what would not be stored.
TEST_F(PanelDescriptionTest, TextsWithoutAShiftJisFormAreRefusedWhole) {
  struct Case {
    int kind;  // -1: the group panel
    const char* control;
  } cases[] = {{30, "HiLText1"}, {33, "HiLText1"}, {35, "HiLText2"}, {-1, "ETText1"}};
  struct Text {
    const char* utf8;
    const char* named;  // empty: stored
  } texts[] = {
      {"A\xF0\x9F\x98\x80"
       "B\xE2\x82\xAC"
       "C",
       "\"\xF0\x9F\x98\x80\" (U+1F600)"},
      {"\xE2\x82\xAC?", "\"\xE2\x82\xAC\" (U+20AC)"},
      {"A\xFF"
       "B",
       "is not valid UTF-8 (byte 2)"},
      {"A\xE3\x81", "is not valid UTF-8 (byte 2)"},     // cut short at the end
      {"\xED\xA0\x80", "is not valid UTF-8 (byte 1)"},  // a lone surrogate
      {"\xE3\x81\x82?\xEF\xBD\xB1", ""},                // あ?ｱ
  };
  for (const Case& c : cases) {
    if (c.kind < 0)
      t.Group(0);
    else
      Show(c.kind);
    ASSERT_TRUE(session.SetText(c.control, "old").ok);
    for (const Text& x : texts) {
      const PanelResult r = session.TypeText(c.control, x.utf8);
      const PanelDescription shown = DescribePanel(t.model);
      const PanelElement* e = FindElement(shown, c.control);
      if (!*x.named) {
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(e->text, Utf8ToCp932(x.utf8));
        continue;
      }
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.beep);
      EXPECT_NE(r.message.find(x.named), std::string::npos) << r.message;
      EXPECT_EQ(r.message.find(std::string(c.control) + " "), 0u) << r.message;
      EXPECT_EQ(e->text, "old") << c.control;
      ASSERT_TRUE(session.SetText(c.control, "old").ok);
    }
  }
  // The window's words name the character too.
  Show(30);
  const PanelResult r = session.TypeText("HiLText1", "x\xE2\x82\xAC");
  EXPECT_EQ(r.refusal, TextRefusal::NoSjisForm);
  EXPECT_EQ(r.character, "\"\xE2\x82\xAC\" (U+20AC)");
  EXPECT_NE(RefusalForPerson(r, false).find(r.character), std::string::npos);
  EXPECT_EQ(RefusalForPerson(session.TypeText("HiLText1", "ok"), false), "");
}

// A picked path goes in whole or not at all: too long for the field, or with a character
// outside code page 932, it is refused with the reason and the field keeps its text.
TEST_F(PanelDescriptionTest, PickedPathsAreRefusedRatherThanCut) {
  Show(35);  // a file operation: HiLText2 keeps 124 bytes
  ASSERT_TRUE(session.SetText("HiLText2", "C:\\old").ok);
  const std::string fits = "C:\\" + std::string(121, 'a');
  struct Case {
    std::string path;
    TextRefusal refusal;
    const char* says;
  } cases[] = {
      {fits + "a", TextRefusal::TooLong, "longer than the 124 bytes"},
      {"C:\\" + std::string(120, 'a') + "\xE6\xBC\xA2", TextRefusal::TooLong, "124 bytes"},
      {"C:\\a\xE2\x82\xAC", TextRefusal::NoSjisForm, "(U+20AC)"},
      {fits, TextRefusal::None, ""},
  };
  for (const Case& c : cases) {
    const PanelResult r = session.SetPicked("HiLText2", c.path);
    const std::string stored = FindElement(DescribePanel(t.model), "HiLText2")->text;
    EXPECT_EQ(r.refusal, c.refusal) << c.says;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_EQ(stored, r.ok ? Utf8ToCp932(c.path) : "C:\\old");
    EXPECT_EQ(RefusalForPerson(r, true).empty(), r.ok);
  }
}

TEST(KeyCapture, TokensGoInAtTheCaretAndModifiedKeysAreSwallowed) {
  struct Case {
    int vk;
    KeyModifiers held;
    std::string before;
    std::size_t caret;
    std::string after;
  } cases[] = {
      {116, {}, "ab", 1, "a{F 5}b"},
      {13, {}, "", 0, "{Ent}"},
      {kKeyPrintScreen, {}, "x", 1, "x{PSc}"},
      {'A', {true, false, false}, "x", 1, "x"},                   // Shift+letter swallowed
      {'A', {}, "x", 1, "xa"},                                    // a letter alone is typed
      {116, {}, std::string(12, 'a'), 12, std::string(12, 'a')},  // five more do not fit in 16
  };
  for (const Case& c : cases) {
    std::string text = c.before;
    std::size_t caret = c.caret;
    KeyCaptureStroke(text, caret, c.vk, c.held, 16);
    EXPECT_EQ(text, c.after) << c.vk;
  }
  // Print Screen acts on release, the other token keys on press; Ctrl+C still edits.
  EXPECT_EQ(KeyCaptureAction(kKeyPrintScreen, true, {}), KeyAction::Swallow);
  EXPECT_EQ(KeyCaptureAction(kKeyPrintScreen, false, {}), KeyAction::Insert);
  EXPECT_EQ(KeyCaptureAction(116, true, {}), KeyAction::Insert);
  EXPECT_EQ(KeyCaptureAction('C', true, {false, true, false}), KeyAction::PassOn);
  EXPECT_EQ(KeyCaptureAction(46, true, {}), KeyAction::PassOn);
}

TEST_F(PanelDescriptionTest, KeyCaptureAndTokenButtonsWorkOnKeyFieldsOnly) {
  Show(5);
  ASSERT_EQ(Do("key 116; key 13; click StrN12; key shift+65"), "");
  EXPECT_EQ(At(0).params[0].text.str(), "{F 5}{Ent}*");
  Show(30);
  ASSERT_EQ(Do("click StrN1"), "");
  EXPECT_EQ(At(0).params[0].text.str(), "{4Ye}");
  EXPECT_NE(Do("key 116"), "");
  Show(1);
  EXPECT_NE(Do("click StrN1"), "");
}

// The typed calls the window makes answer with a beep where a person would hear one: a number
// out of range is refused (the field shows the stored number again), a text is cut to fit,
// a token that does not fit is refused; a token goes in at the caret and says where it ends.
TEST_F(PanelDescriptionTest, TypedCallsRefuseAndBeepWhereThePanelWould) {
  Show(5);  // a key input: XText is how long the key is held, HiLText1 its key script
  PanelResult r = session.SetNumber("XText", 201);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.beep);
  EXPECT_EQ(r.message, "XText takes 0 to 200");
  r = session.SetText("HiLText1", "ab");
  EXPECT_TRUE(r.ok && !r.beep);
  r = session.PressToken(1, 1);
  EXPECT_TRUE(r.ok && !r.beep);
  EXPECT_EQ(At(0).params[0].text.str(), "a{Sft}b");
  EXPECT_EQ(r.caret, 6u);
  r = session.SetText("HiLText1", std::string(300, 'k'));
  EXPECT_TRUE(r.ok && r.beep);
  EXPECT_EQ(At(0).params[0].text.view().size(), 250u);
  EXPECT_TRUE(session.PressToken(1, 0).beep);  // five more do not fit
  EXPECT_FALSE(session.Press("StrN13").ok);
  EXPECT_FALSE(session.SetNumber("HiLText1", 3).ok);
}

// The window's key rules: the key-script field keeps every key, other fields keep all but the
// function keys, a text is refused past its stored bytes; which buttons ask before writing.
TEST_F(PanelDescriptionTest, KeyRulesAndButtonRoutes) {
  const PanelDescription keys = Show(5);
  EXPECT_TRUE(IsKeyScriptField(keys, "HiLText1"));
  EXPECT_TRUE(PanelOwnsKey(keys, "HiLText1", 0x74));  // F5 becomes a token
  EXPECT_TRUE(IsCaptureKey("IMZah", 0x0D));           // Enter on a capture tool captures
  EXPECT_TRUE(PanelOwnsKey(keys, "IMCol", 0x0D));
  EXPECT_FALSE(IsCaptureKey("JpSB", 0x0D));
  EXPECT_FALSE(IsCaptureKey("IMZah", 0x20));
  EXPECT_TRUE(PanelOwnsKey(keys, "XText", 46));     // Del edits the number
  EXPECT_FALSE(PanelOwnsKey(keys, "XText", 0x74));  // F5 keeps its shortcut
  EXPECT_FALSE(PanelOwnsKey(keys, "", 46));         // not a field of the panel
  EXPECT_EQ(KeyInField(keys, "HiLText1", 0x74, true, {}), KeyAction::Insert);
  EXPECT_EQ(KeyInField(keys, "XText", 0x74, true, {}), KeyAction::PassOn);
  EXPECT_TRUE(FitsField(keys, "HiLText1", std::string(250, 'a')));
  EXPECT_FALSE(FitsField(keys, "HiLText1", std::string(251, 'a')));
  const PanelDescription text = Show(30);
  EXPECT_FALSE(IsKeyScriptField(text, "HiLText1"));
  EXPECT_FALSE(PanelOwnsKey(text, "HiLText1", 0x74));

  struct Route {
    const char* name;
    ButtonJob job;
    Control field;
  } routes[] = {{"TexTB1", ButtonJob::PickFile, Control::HiLText1},
                {"fileSHB3", ButtonJob::PickFile, Control::HiLText1},
                {"fileSHB1", ButtonJob::PickFolder, Control::HiLText1},
                {"fileSHB2", ButtonJob::PickFolder, Control::HiLText2},
                {"StrN12", ButtonJob::Token, Control::HiLText1},
                {"YText", ButtonJob::Sign, Control::YText},
                {"JpSB", ButtonJob::Write, Control::HiLText1},
                {"RBB1", ButtonJob::Write, Control::HiLText1}};
  for (const Route& r : routes) {
    EXPECT_EQ(RouteOfButton(r.name).job, r.job) << r.name;
    EXPECT_EQ(RouteOfButton(r.name).field, r.field) << r.name;
  }
}

// Every control has one row: its name leads back to it, no two share a name, and the
// widget kind the window creates is the one the description shows it as.
TEST(PanelControls, EachControlHasOneNameAndKind) {
  std::set<std::string> names;
  for (int i = 0; i <= static_cast<int>(Control::RBB2); ++i) {
    const auto c = static_cast<Control>(i);
    const std::string name = ControlName(c);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(ControlNamed(name), c) << name;
  }
  EXPECT_EQ(names.size(), PanelControls().size());
  EXPECT_EQ(ControlNamed("IMZah"), std::nullopt);
  EXPECT_TRUE(IsKind(ElementKind::Combo, "SinCB1"));
  EXPECT_TRUE(IsKind(ElementKind::Edit, "ETText1"));
  EXPECT_FALSE(IsKind(ElementKind::Edit, "XText"));
  EXPECT_EQ(TokenButtonName(12), "StrN12");
  EXPECT_EQ(TokenButtonNumber("StrN7"), 7);
  EXPECT_EQ(TokenButtonNumber("StrN13"), 0);
  EXPECT_EQ(TokenButtonName(13), "");
}

TEST_F(PanelDescriptionTest, CaptureToolsReadTheSimulatedDesktop) {
  SimWindow w;
  w.title = Sjis("メモ帳");
  w.className = "Notepad";
  w.rect = {100, 50, 500, 350};
  desk.AddWindow(w);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      desk.SetPixel(200 + x, 100 + y, static_cast<std::uint32_t>(y * 10 + x));

  Show(1);
  ASSERT_EQ(Do("capture IMZah -5 20000"), "");
  EXPECT_EQ(At(0).params[0].x, 0);
  EXPECT_EQ(At(0).params[0].y, 9999);

  Show(11, 2);  // 同一ｸﾗｽ: the class name
  ASSERT_EQ(Do("capture IMWin 120 60"), "");
  EXPECT_EQ(At(0).params[0].text.str(), "Notepad");
  Show(11, 0);
  ASSERT_EQ(Do("capture IMWin 120 60"), "");
  EXPECT_EQ(At(0).params[0].text.str(), Sjis("メモ帳"));
  Show(11, 0);
  ASSERT_EQ(Do("capture IMWin 900 700"), "");  // no window: nothing written
  EXPECT_EQ(At(0).params[0].text.str(), "");

  Show(31);
  ASSERT_EQ(Do("capture IMSiz 120 60"), "");
  EXPECT_EQ(At(0).params[0].x, 400);
  EXPECT_EQ(At(0).params[0].y, 300);

  Show(26, 2, 3);  // a window-relative point
  ASSERT_EQ(Do("capture IMGen 130 90"), "");
  EXPECT_EQ(At(0).params[0].x, 30);
  EXPECT_EQ(At(0).params[0].y, 40);
  EXPECT_EQ(At(0).params[0].text.str(), Sjis("メモ帳"));

  ASSERT_EQ(Do("click JpSB"), "");  // the relative point from the window's corner
  EXPECT_EQ(desk.GetCursorPos().x, 130);
  EXPECT_EQ(desk.GetCursorPos().y, 90);
  Show(1);
  ASSERT_EQ(Do("set XText 40; set YText 7; click JpSB"), "");
  EXPECT_EQ(desk.GetCursorPos().x, 40);
  EXPECT_EQ(desk.GetCursorPos().y, 7);
  // A sign pressed on 0 makes the next number typed there negative.
  ASSERT_EQ(Do("set XText 0; sign XText; set XText 12"), "");
  EXPECT_EQ(At(0).params[0].x, -12);

  Show(8, 2);  // a time range starts and ends now
  desk.startTime.hour = 14;
  desk.startTime.minute = 25;
  ASSERT_EQ(Do("click JicBot1"), "");
  const SystemTime now = desk.GetLocalTime();
  EXPECT_EQ(At(0).params[0].x, now.hour);
  EXPECT_EQ(At(0).params[0].z, now.hour);
  EXPECT_EQ(At(0).params[0].y, now.minute);
  EXPECT_EQ(At(0).params[0].a, now.minute);

  Show(19);
  ASSERT_EQ(Do("capture IMCol 200 100"), "");
  EXPECT_EQ(At(0).colorPattern[0], 0);
  EXPECT_EQ(At(0).colorPattern[5], 11);               // row 1, column 1
  ASSERT_EQ(Do("click CCLBot3; click CCLBot4"), "");  // one right, one down
  EXPECT_EQ(At(0).colorPattern[0], 11);
  EXPECT_EQ(Do("capture IMSiz 1 1"), "'capture IMSiz 1 1': the panel shows no IMSiz");
}

TEST(MenuItems, TheSimulatedMenuKeepsCommandsWithCaptionsUpTo249) {
  SimDesktop desk;
  SimWindow w;
  w.className = "App";
  w.menu = 77;
  w.menuItems = {{0, "sep"}, {2, "開く"}, {3, ""}, {1005, "保存"}};
  for (int i = 0; i < 300; ++i) w.menuItems.push_back({10 + i, "x"});
  const Hwnd h = desk.AddWindow(w);
  const std::vector<MenuItem> items = desk.GetMenuItems(h);
  ASSERT_EQ(items.size(), kMaxMenuItems);
  EXPECT_EQ(items[0], (MenuItem{2, "開く"}));
  EXPECT_EQ(items[1].id, 1005);
  desk.Find(h)->menu = 0;
  EXPECT_TRUE(desk.GetMenuItems(h).empty());
}

TEST_F(PanelDescriptionTest, MenuSelectListsTheMenuOfTheTypedClassAndStoresTheIdentifier) {
  SimWindow w;
  w.className = "App";
  w.menu = 77;
  w.menuItems = {{2, "open"}, {1005, "save"}};
  desk.AddWindow(w);
  Show(9);
  EXPECT_EQ(FindElement(DescribePanel(t.model, &desk), "SCB3")->items.size(), 0u);
  ASSERT_EQ(Do("set WCB \"App\"; set SCB3 2"), "");
  EXPECT_EQ(Items(FindElement(DescribePanel(t.model, &desk), "SCB3")), "open|save");
  EXPECT_EQ(At(0).params[0].x, 1);
  EXPECT_EQ(At(0).params[0].y, 5);
  EXPECT_EQ(At(0).params[0].option2, 1);
}

TEST_F(PanelDescriptionTest, SeveralEventsShowTheMultiSelectionRows) {
  t.model.SelectLines({0, 1});
  EXPECT_EQ(Labels(DescribePanel(t.model)), "ｳｴｲﾄ      :|.|秒|X-Y座標  :|ﾃｷｽﾄ     :");
  ASSERT_EQ(Do("set XText 120; set BT 3; set BT2 4"), "");
  EXPECT_EQ(At(0).params[0].x, 120);
  EXPECT_EQ(At(1).params[0].x, 120);
  EXPECT_EQ(At(1).wait, 34);
  t.model.SelectLines({});
  EXPECT_TRUE(DescribePanel(t.model).elements.empty());
}

}  // namespace
}  // namespace qv
