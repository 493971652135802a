#include "editor/panel_placement.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "editor/edit_script.h"
#include "editor/panel_controller.h"
#include "model_fixture.h"
#include "platform/cp932.h"
#include "platform/sim_desktop.h"

namespace qv {
namespace {

// A font of 7 pixels a byte and 12 high at 96 dots per inch, scaled with the DPI.
struct FakeMeasure : PanelMeasure {
  int dpi = 96;
  int Dpi() const override { return dpi; }
  int TextWidth(std::string_view sjis) const override {
    return ScaleTo(7 * static_cast<int>(sjis.size()), dpi);
  }
  int TextHeight() const override { return ScaleTo(12, dpi); }
  int AverageCharWidth() const override { return ScaleTo(6, dpi); }
  int ScrollBarWidth() const override { return ScaleTo(17, dpi); }
  int TabItemBottom() const override { return ScaleTo(20, dpi); }
};

bool Overlap(const PanelRect& a, const PanelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const Placed* Find(const PanelPlacement& p, Piece piece, const std::string& name, int label = 0) {
  for (const Placed& q : p.places)
    if (q.piece == piece && q.name == name && (piece != Piece::Label || q.label == label))
      return &q;
  return nullptr;
}

PanelElement Label(const char* utf8, bool newLine, bool topRight = false) {
  PanelElement e;
  e.text = Sjis(utf8);
  e.newLine = newLine;
  e.topRight = topRight;
  return e;
}
PanelElement Spin(const char* name, int max) {
  PanelElement e;
  e.kind = ElementKind::Spin;
  e.name = name;
  e.max = max;
  return e;
}
PanelElement Combo(const char* name, std::vector<std::string> items) {
  PanelElement e;
  e.kind = ElementKind::Combo;
  e.name = name;
  e.items = std::move(items);
  return e;
}

// Every layout the editor shows, at two DPIs and three widths: the shown controls stay inside
// the width and apart from each other.
TEST(PanelPlacement, NoControlOverlapsAnotherOrLeavesThePanel) {
  const char* const kScripts[] = {"add 1; lines 1",
                                  "add 1; lines 1; set SCB2 3",
                                  "add 4; lines 1; set SCB2 2",
                                  "add 5; lines 1",
                                  "add 8; lines 1; set SCB2 3",
                                  "add 10; lines 1; set SCB2 3",
                                  "add 12; lines 1",
                                  "add 13; lines 1",
                                  "add 14; lines 1; tab 2; set SCB2 4; set SCB3 2",
                                  "add 14; lines 1; tab 3; set SCB2 7",
                                  "add 19; lines 1",
                                  "add 26; lines 1; set SCB2 3; set SCB3 4",
                                  "add 28; lines 1",
                                  "add 30; lines 1",
                                  "add 32; lines 1",
                                  "add 37; lines 1",
                                  "add 1; add 2; lines 1 2",
                                  "group 1",
                                  "group 1; tab 2; set SCB2 8",
                                  "group 1; tab 5; set SCB2 5"};
  for (const char* script : kScripts) {
    test::ModelTest t{{"A"}, {""}};
    t.Group(0);
    SimDesktop desk;
    PanelController panel(t.model, desk);
    std::vector<EditOp> ops;
    ASSERT_EQ(ParseEditScript(script, ops), "");
    for (const EditOp& op : ops) ASSERT_EQ(ApplyEditOp(t.model, op, &panel), "") << script;
    for (int dpi : {96, 144})
      for (int width : {420, 640, 900}) {
        SCOPED_TRACE(std::string(script) + " at " + std::to_string(dpi) + " dpi, " +
                     std::to_string(width) + " wide");
        FakeMeasure m;
        m.dpi = dpi;
        const PanelPlacement p = PlacePanel(panel.Describe(), m, ScaleTo(width, dpi), 300);
        const int inner = ScaleTo(width, dpi) - (p.scrolls ? m.ScrollBarWidth() : 0);
        for (std::size_t i = 0; i < p.places.size(); ++i) {
          const PanelRect& a = p.places[i].rect;
          EXPECT_GE(a.x, 0) << p.places[i].name;
          EXPECT_LE(a.x + a.w, inner) << p.places[i].name;
          for (std::size_t j = i + 1; j < p.places.size(); ++j)
            EXPECT_FALSE(Overlap(a, p.places[j].rect))
                << p.places[i].name << "#" << p.places[i].label << " and " << p.places[j].name
                << "#" << p.places[j].label;
        }
      }
  }
}

// Tab reads every layout as a person does: the rows top to bottom and left to right, then the
// tools column; every field, sign button, tool and button once, no label or preview.
TEST(PanelPlacement, TabOrderReadsTheRowsThenTheTools) {
  for (const char* script : {"add 1; lines 1", "add 5; lines 1", "add 19; lines 1",
                             "add 35; lines 1", "add 14; lines 1; tab 2; set SCB2 4", "group 1"}) {
    SCOPED_TRACE(script);
    test::ModelTest t{{"A"}, {""}};
    t.Group(0);
    SimDesktop desk;
    PanelController panel(t.model, desk);
    std::vector<EditOp> ops;
    ASSERT_EQ(ParseEditScript(script, ops), "");
    for (const EditOp& op : ops) ASSERT_EQ(ApplyEditOp(t.model, op, &panel), "");
    FakeMeasure m;
    const PanelPlacement p = PlacePanel(panel.Describe(), m, 640, 300);
    const std::vector<Placed> order = TabOrder(p);
    std::multiset<std::string> want, got;
    for (const Placed& q : p.places)
      if ((q.piece == Piece::Field || q.piece == Piece::Sign) && q.name != "ColPic")
        want.insert(q.name + (q.piece == Piece::Sign ? "+" : ""));
    for (const Placed& q : order) got.insert(q.name + (q.piece == Piece::Sign ? "+" : ""));
    EXPECT_EQ(got, want);
    for (std::size_t i = 1; i < order.size(); ++i) {
      const Placed &a = order[i - 1], &b = order[i];
      const bool aTool = FindTool(a.name) != nullptr, bTool = FindTool(b.name) != nullptr;
      EXPECT_TRUE(aTool < bTool ||
                  (aTool == bTool &&
                   (a.rect.y < b.rect.y || (a.rect.y == b.rect.y && a.rect.x < b.rect.x))))
          << a.name << " before " << b.name;
    }
  }
}

// A row too wide for the panel goes on under its first control, not under its caption.
TEST(PanelPlacement, ARowWrapsUnderItsFirstControl) {
  PanelView v;
  v.elements = {Label("X-Y座標  :", true), Spin("XText", 9999), Spin("YText", 9999),
                Spin("ZText", 9999),       Spin("AText", 9999), Label("次の行", true)};
  FakeMeasure m;
  const PanelPlacement p = PlacePanel(v, m, 190, 400);
  const Placed* first = Find(p, Piece::Field, "XText");
  const Placed* caption = Find(p, Piece::Label, "", 0);
  ASSERT_TRUE(first && caption);
  EXPECT_EQ(first->rect.x, caption->rect.x + caption->rect.w + ScaleTo(2, 96));
  std::map<int, int> rowStarts;  // y -> the leftmost control of that row
  for (const char* n : {"XText", "YText", "ZText", "AText"}) {
    const Placed* q = Find(p, Piece::Field, n);
    auto [it, added] = rowStarts.emplace(q->rect.y, q->rect.x);
    it->second = std::min(it->second, q->rect.x);
  }
  ASSERT_GT(rowStarts.size(), 1u);
  for (const auto& [y, x] : rowStarts) EXPECT_EQ(x, first->rect.x) << y;
  // The next caption starts its own row at the left margin again.
  EXPECT_EQ(Find(p, Piece::Label, "", 1)->rect.x, ScaleTo(4, 96));
}

// A selector at the top right keeps its label beside it: when the two do not fit, both move
// on to the next row.
TEST(PanelPlacement, ATopRightSelectorMovesWithItsLabel) {
  PanelView v;
  v.elements = {Label("種類  :", true), Combo("SCB2", {Sjis("ｸﾘｯｸ"), Sjis("ﾀﾞﾌﾞﾙｸﾘｯｸ")}),
                Label("座標  :", false, true),
                Combo("SCB3", {Sjis("ｽｸﾘｰﾝ座標"), Sjis("ｳｨﾝﾄﾞｳ相対座標の指定")})};
  FakeMeasure m;
  for (int width : {600, 330}) {
    SCOPED_TRACE(width);
    const PanelPlacement p = PlacePanel(v, m, width, 400);
    const Placed* label = Find(p, Piece::Label, "", 1);
    const Placed* combo = Find(p, Piece::Field, "SCB3");
    ASSERT_TRUE(label && combo);
    EXPECT_EQ(label->rect.y, combo->rect.y);
    EXPECT_EQ(combo->rect.x, label->rect.x + label->rect.w + ScaleTo(2, 96));
    EXPECT_EQ(combo->rect.y > Find(p, Piece::Field, "SCB2")->rect.y, width == 330);
    EXPECT_GT(combo->dropped, 0);  // the open list reaches below the row
  }
}

// Token buttons take as many columns (at most four) as their widest caption allows, inside
// the tools column at the right; the rows beside the column end before it.
TEST(PanelPlacement, TokenColumnsFollowTheWidestCaption) {
  struct Case {
    const char* token;
    std::size_t columns;
  };
  for (const Case& c : {Case{"ab", 4}, Case{"{ENT}", 3}, Case{"{ESC}{TAB}", 1}}) {
    SCOPED_TRACE(c.token);
    PanelView v;
    v.tools = kToolTexTB1;
    v.tokens.assign(12, c.token);
    v.elements = {Label("文字  :", true), PanelElement{}};
    v.elements[1].kind = ElementKind::Edit;
    v.elements[1].name = "HiLText1";
    v.elements[1].max = 250;
    FakeMeasure m;
    const int width = 500;
    const PanelPlacement p = PlacePanel(v, m, width, 600);
    const int left = width - ScaleTo(4, 96) - ScaleTo(156, 96);
    std::set<int> xs;
    for (const Placed& q : p.places)
      if (q.name.rfind("StrN", 0) == 0 || q.name == "TexTB1") {
        EXPECT_GE(q.rect.x, left) << q.name;
        EXPECT_LE(q.rect.x + q.rect.w, width - ScaleTo(4, 96)) << q.name;
        if (q.name != "TexTB1") xs.insert(q.rect.x);
      }
    EXPECT_EQ(xs.size(), c.columns);
    const Placed* edit = Find(p, Piece::Field, "HiLText1");
    EXPECT_EQ(edit->rect.x + edit->rect.w, left - ScaleTo(4, 96));
  }
}

// A panel taller than its body scrolls: the places are flowed again without the scroll bar's
// width, and the tab strip sits above the body.
TEST(PanelPlacement, ATallPanelMakesRoomForItsScrollBar) {
  PanelView v;
  v.tabs = {"a", "b"};
  for (int i = 0; i < 8; ++i) {
    v.elements.push_back(Label("行  :", true));
    v.elements.push_back(PanelElement{});
    v.elements.back().kind = ElementKind::Edit;
    v.elements.back().name = "WCB";
  }
  FakeMeasure m;
  const PanelPlacement tall = PlacePanel(v, m, 400, 1000), short_ = PlacePanel(v, m, 400, 120);
  EXPECT_FALSE(tall.scrolls);
  EXPECT_TRUE(short_.scrolls);
  EXPECT_EQ(tall.top, std::max(20 + 2, 12 + 8 + 4));
  const Placed& wide = tall.places.back();
  const Placed& narrow = short_.places.back();
  EXPECT_EQ(wide.rect.w - narrow.rect.w, m.ScrollBarWidth());
}

}  // namespace
}  // namespace qv
