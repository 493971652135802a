/*
 * Builds the edit panel's description for the editor's selection. DescribePanel records which item
 * is shown and its colour pattern, then, only when the panel is editable, picks a layout: a group,
 * a variable, one event or several events. Each layout drives one Builder, whose helpers append
 * labels and controls in screen order and convert UTF-8 captions to cp932. Field rows come from
 * the row tables through Rows, which reads values from a Fields snapshot of a parameter set,
 * condition or variable. The palette table at the end lists the tools and token buttons, and its
 * lookups scan it in order.
 */
#include "editor/panel_description.h"

#include <algorithm>

#include "document/event_kind.h"
#include "platform/cp932.h"
#include "script/variables.h"
#include "watcher/conditions.h"

namespace qv {
namespace {

using C = Control;
using K = EventKind;

// The captions of the panel's fixed rows and selectors (UTF-8).
constexpr const char* kWaitCaption = "ｳｴｲﾄ      :";
// Each item list is one string with '|' between items; Split makes the cp932 items, so an item
// cannot itself hold '|'.
constexpr const char* kMatchItems = "すべて適合した場合|一部適合した場合";
constexpr const char* kSenseItems = "肯定|否定";
constexpr const char* kGroupCategories = "未設定|数値|文字列|座標|ｳｨﾝﾄﾞｳ|ﾏｳｽ入力|ｷｰ入力|時刻";
constexpr const char* kBranchCategories =
    "未設定|数値|文字列|座標|ｳｨﾝﾄﾞｳ|ﾒｯｾｰｼﾞﾎﾞｯｸｽ|ｷｰ入力|経過時間|時刻|ﾗﾝﾀﾞﾑ";
constexpr const char* kSymbols =
    "データ|グラフ|ウィンドウ|マウスカーソル|エンピツ|消しゴム|ハンマー|犬|猫";
constexpr const char* kGroupTabs = "基本情報|起動1|起動2|起動3|停止1|停止2|停止3";
constexpr const char* kBranchTabs = "条件適合|条件1|条件2|条件3|条件4";

// A selector above the field rows: by kind, its control, caption and items; `topRight`
// puts it beside the wait row.
struct SelectorDef {
  KindSet kinds;
  Control control;
  const char* caption;
  const char* items;  // null: filled at show time (group titles, menu items)
  bool topRight;
};

// EventLayout walks this table in order, so table order is screen order; a kind listed twice
// (GetText, GroupCall) shows two selectors, SCB2 first.
const SelectorDef kSelectors[] = {
    {kMouseKinds, C::SCB2, "発生位置 :", "指定座標|実行時座標|ﾃﾞｰﾀ", false},
    {Kinds({K::Loop}), C::SCB2, "発生回数 :", "ｶｳﾝﾄ|経過時間|時刻|無限|ｳｨﾝﾄﾞｳ列挙", false},
    {kWindowKinds, C::SCB2, "発生対象 :", kFindModeItems, false},
    {Kinds({K::GroupCall}), C::SCB2, "処理内容 :", "有効化|無効化|引継ぎ|呼び出し", false},
    {Kinds({K::Label}), C::SCB2, "移動方法 :", "指定行へ移動|指定番号ラベルへ移動|番号指定", false},
    {Kinds({K::SpecialWait}), C::SCB2, "待機方法 :", "指定時間|ﾗﾝﾀﾞﾑ|ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳ|ｶｰｿﾙ|ｷｰﾎﾞｰﾄﾞ",
     false},
    {Kinds({K::TextInput}), C::SCB2, "入力方法 :", "ｷｰ入力|ﾒｯｾｰｼﾞ入力", true},
    {Kinds({K::GetText}), C::SCB2,
     "取得対象 :", "ｳｨﾝﾄﾞｳﾀｲﾄﾙの取得|ｳｨﾝﾄﾞｳｸﾗｽの取得|その他の文字列の取得|URL取得", false},
    {Kinds({K::Data}), C::SCB2, "編集情報 :", "数値|文字列|座標|ｳｨﾝﾄﾞｳ", false},
    {Kinds({K::WindowMove}), C::SCB3, "目標位置 :", "指定座標|調整|ﾃﾞｰﾀ", false},
    {Kinds({K::WindowResize}), C::SCB3, "変更ｻｲｽﾞ :", "指定ｻｲｽﾞ|調整", false},
    {Kinds({K::GetText}), C::SCB3, "記録場所 :", "文字列変数に入力|ｸﾘｯﾌﾟﾎﾞｰﾄﾞに入力", false},
    {Kinds({K::GroupCall}), C::SCB3, "ｸﾞﾙｰﾌﾟ名 :", nullptr, true},
    {Kinds({K::MenuSelect}), C::SCB3, "選択ﾒﾆｭｰ :", nullptr, true},
};

// Twelve captions, one per token button StrN1..StrN12; a key-capture panel shows all twelve.
constexpr const char* kKeyButtons[] = {"Shift", "Ctrl", "Alt", "BS", "Del", "Tab",
                                       "↑",     "↓",    "←",   "→",  "Win", "単独"};
constexpr const char* kDateButtons[] = {"[4桁年]", "[2桁年]", "[月]",   "[日]",
                                        "[時]",    "[分]",    "[数値]", "[文字列]"};

// Splits at each '|' and converts each piece to cp932: "a|b" gives two items, an empty string one
// empty item; the piece without a bar ends the loop, since substr(0, npos) takes the rest.
std::vector<std::string> Split(const char* utf8) {
  std::vector<std::string> out;
  std::string_view s(utf8);
  while (true) {
    const std::size_t bar = s.find('|');
    out.push_back(Sjis(s.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    s.remove_prefix(bar + 1);
  }
  return out;
}

// The field values a layout reads: an event's parameter set, a condition, or a variable.
struct Fields {
  // In Rows, option2 feeds the SCB3 combo and option4 every other combo; for a condition, option2
  // holds its detail.
  int option2 = 0, option4 = 0;
  int x = 0, y = 0, z = 0, a = 0;
  // text2 is filled only for file kinds, from the second path packed in the text.
  std::string text, text2;
};

// Appends elements to `view` in call order, which is screen order: Row starts a new line with a
// caption label, and every other call continues the current line.
class Builder {
 public:
  PanelDescription view;

  void Label(const char* utf8, bool new_line = false) {
    PanelElement e;
    e.text = Sjis(utf8);
    e.newLine = new_line;
    view.elements.push_back(std::move(e));
  }
  void Row(const char* caption) { Label(caption, true); }
  void Spin(Control c, SpinEncoding enc, int stored, int min, int max) {
    PanelElement e;
    e.kind = ElementKind::Spin;
    e.name = ControlName(c);
    // The stored value is read as a 16-bit number and decoded by its encoding into the number
    // shown.
    e.value = ShownFromStored(enc, static_cast<std::int16_t>(stored));
    // A signed spin carries its sign on its button ('-' for a negative stored value, '+' for zero
    // or more); a variable spin carries a fixed caption instead.
    if (enc == SpinEncoding::Signed) e.button = stored < 0 ? "-" : "+";
    if (enc == SpinEncoding::Variable) e.button = Sjis("個別");
    e.min = min;
    e.max = max;
    view.elements.push_back(std::move(e));
  }
  void Combo(Control c, std::vector<std::string> items, int selected) {
    PanelElement e;
    e.kind = ElementKind::Combo;
    e.name = ControlName(c);
    e.items = std::move(items);
    e.selected = selected;
    // A selection outside the list (negative, or past the end, as in an empty menu list) keeps its
    // index but shows no text.
    e.text = selected >= 0 && selected < static_cast<int>(e.items.size())
                 ? e.items[static_cast<std::size_t>(selected)]
                 : std::string();
    view.elements.push_back(std::move(e));
  }
  void Edit(Control c, const std::string& text, int max_bytes) {
    PanelElement e;
    e.kind = ElementKind::Edit;
    e.name = ControlName(c);
    e.text = text;
    // For an edit, max is the stored byte limit, not a numeric range.
    e.max = max_bytes;
    view.elements.push_back(std::move(e));
  }
  void Radio(Control c, const char* caption, bool on) {
    PanelElement e;
    e.kind = ElementKind::Radio;
    e.name = ControlName(c);
    e.text = Sjis(caption);
    e.on = on;
    view.elements.push_back(std::move(e));
  }
  // The wait is stored in tenths of a second: 37 shows 3 in BT and 7 in BT2, and BT allows 0..200
  // whole seconds.
  void Wait(int wait) {
    Row(kWaitCaption);
    Spin(C::BT, SpinEncoding::Plain, wait / 10, 0, 200);
    Label(".");
    Spin(C::BT2, SpinEncoding::Plain, wait % 10, 0, 9);
    Label("秒");
  }

  // The field rows of a choice, filled from `f`.
  void Rows(const LayoutChoice& choice, const Fields& f) {
    // Each shown row starts a new line and adds the tools it needs to the view's tool bits.
    for (const ShownRow& r : LayoutRows(choice)) {
      Row(r.caption);
      view.tools |= r.tools;
      for (const RowPart& p : r.def->parts) {
        switch (p.widget) {
          case Widget::None:
            break;
          // Unit puts a label on the same line; Next starts a further line within the same row.
          case Widget::Unit:
            Label(p.text);
            break;
          case Widget::Next:
            Row(p.text);
            break;
          case Widget::Spin:
            Spin(p.control, p.encoding, SpinValue(p.control, f), p.min, p.max);
            break;
          case Widget::Combo:
            // The combo's items come from the part's own text.
            Combo(p.control, Split(p.text), p.control == C::SCB3 ? f.option2 : f.option4);
            break;
          case Widget::Edit:
            // HiLText2 shows the second path; any other edit shows the first text.
            Edit(p.control, p.control == C::HiLText2 ? f.text2 : f.text, p.max);
            break;
        }
      }
    }
  }

 private:
  // Any spin other than X, Y and Z reads the a field, AText included.
  static int SpinValue(Control c, const Fields& f) {
    switch (c) {
      case C::XText:
        return f.x;
      case C::YText:
        return f.y;
      case C::ZText:
        return f.z;
      default:
        return f.a;
    }
  }
};

// For a file kind the text holds paths, so the two edits show path 0 and path 1 instead of the raw
// text.
Fields FieldsOf(const EventParam& p, bool file_kind) {
  Fields f{p.option2, p.option4, p.x, p.y, p.z, p.a, p.text.str(), {}};
  if (file_kind) {
    f.text = FilePathOf(p.text, 0);
    f.text2 = FilePathOf(p.text, 1);
  }
  return f;
}

Fields FieldsOf(const Condition& c) {
  // A condition's detail fills the option2 slot, so SCB3 shows it.
  return {c.detail, c.option4, c.x, c.y, c.z, c.a, c.text.str(), {}};
}

void AddTabs(PanelDescription& v, const char* tabs, int tab) {
  v.tabs = Split(tabs);
  v.tab = tab;
}

// A condition's category row, then the rows of its category and detail.
void ConditionLayout(Builder& b, const LayoutChoice& choice, int category, int sense,
                     const Fields& f) {
  // Branch conditions use the ten-item category list, group conditions the eight-item one.
  const bool branch = choice.kind == kBranchCondition;
  b.Row("条件分類 :");
  b.Combo(C::SCB2, Split(branch ? kBranchCategories : kGroupCategories), category);
  // The sense selector is left out for category 0 and, in a branch, for category 9, the last of
  // its ten.
  if (category != 0 && !(branch && category == 9)) b.Combo(C::SCB4, Split(kSenseItems), sense);
  b.Rows(choice, f);
  // The key category makes HiLText1 take key strokes and shows all twelve key token buttons.
  if (category == static_cast<int>(ConditionCategory::Keys)) {
    b.view.keyCapture = true;
    b.view.tokens.assign(std::begin(kKeyButtons), std::end(kKeyButtons));
    for (std::string& t : b.view.tokens) t = Sjis(t);
  }
}

void EventLayout(Builder& b, const EditorModel& m, const Event& e, int tab, Platform* platform,
                 std::vector<int>* menuIds) {
  const EventKind kind = static_cast<EventKind>(e.kind);
  const EventParam& p0 = e.params[0];
  const bool branch = kind == K::Branch || kind == K::BranchEnd;
  if (branch) {
    // An out-of-range tab falls back to 0, the match-mode tab, which shows only one selector and
    // no wait row.
    if (tab < 0 || tab >= kParamSets) tab = 0;
    AddTabs(b.view, kBranchTabs, tab);
    if (tab == 0) {
      b.Row("実行条件 :");
      b.Combo(C::SCB2, Split(kMatchItems), p0.option1);
      return;
    }
    // Tab n above 0 shows the condition held in parameter set n.
    const EventParam& p = e.params[static_cast<std::size_t>(tab)];
    ConditionLayout(b, ChoiceOf(e, tab), p.option1, p.option3, FieldsOf(p, false));
    return;
  }
  // Loop and Data events show no wait row, so their selectors start the panel.
  const bool noWait = kind == K::Loop || kind == K::Data;
  if (!noWait) b.Wait(e.wait);
  // Selectors: those at the top right go on the wait row, the others under it.
  for (const SelectorDef& s : kSelectors) {
    if (!InKinds(s.kinds, e.kind)) continue;
    // A top-right selector's caption joins the wait row instead of starting a line.
    if (!s.topRight)
      b.Row(s.caption);
    else
      b.Label(s.caption);
    std::vector<std::string> items;
    // SCB2 selectors show option1, SCB3 selectors option2.
    int selected = s.control == C::SCB2 ? p0.option1 : p0.option2;
    if (s.items) {
      items = Split(s.items);
    } else if (kind == K::GroupCall) {
      for (const Group& g : m.doc().groups) items.push_back(g.title.str());
      // With no groups the list holds one placeholder item, and a stored index past the end of the
      // list falls back to 0.
      if (items.empty()) items.push_back(Sjis("なし"));
      if (selected >= static_cast<int>(items.size())) selected = 0;
    } else if (platform) {  // MenuSelect: the menu of the window of the class in the text
      // The class name is the event's text fitted by Cp932Fit to kSetText bytes; without a
      // platform, or with no window of that class, the list stays empty and menuIds receives
      // nothing. Otherwise the ids are pushed in item order.
      const std::string cls(Cp932Fit(p0.text.view(), kSetText));
      if (Hwnd h = platform->FindWindowA(&cls, nullptr))
        for (const MenuItem& item : platform->GetMenuItems(h)) {
          items.push_back(item.caption);
          if (menuIds) menuIds->push_back(item.id);
        }
    }
    b.Combo(s.control, std::move(items), selected);
    if (s.topRight) {
      auto& els = b.view.elements;
      // The caption label and its combo are the last two elements; both are marked so the window
      // places them together.
      els[els.size() - 2].topRight = els.back().topRight = true;
    }
  }
  // An event's field rows always come from parameter set 0.
  b.Rows(ChoiceOf(e, 0), FieldsOf(p0, IsFileKind(e.kind)));
  // A colour search adds the colour tool bit on top of the bits its rows set.
  if (kind == K::ColorSearch) b.view.tools |= kToolIMCol;
  if (kind == K::KeyInput) {
    b.view.keyCapture = true;
    for (const char* t : kKeyButtons) b.view.tokens.push_back(Sjis(t));
  }
  if (kind == K::TextInput) {
    // TextInput gets the eight date buttons, so only StrN1..StrN8 are shown.
    b.view.dateTokens = true;
    for (const char* t : kDateButtons) b.view.tokens.push_back(Sjis(t));
  }
}

// With several events selected the panel shows fixed rows holding zeros and an empty text, not any
// one event's values.
void MultiLayout(Builder& b) {
  b.Wait(0);
  b.Row("X-Y座標  :");
  b.Spin(C::XText, SpinEncoding::Signed, 0, 0, 9999);
  b.Spin(C::YText, SpinEncoding::Signed, 0, 0, 9999);
  b.Row("ﾃｷｽﾄ     :");
  b.Edit(C::WCB, {}, kShortText);
  b.view.tools |= kToolIMZah | kToolJpSB;
}

void GroupLayout(Builder& b, const Group& g, int tab) {
  // Tab 0 is the group's own fields, 1..kConditionSlots its start conditions and the next
  // kConditionSlots its stop conditions; tab kConditionSlots+1 reads stopConditions[0]. Anything
  // else falls back to 0.
  if (tab < 0 || tab > 2 * kConditionSlots) tab = 0;
  AddTabs(b.view, kGroupTabs, tab);
  if (tab == 0) {
    b.Row("ﾀｲﾄﾙ       :");
    b.Edit(C::ETText1, g.title.str(), kTitleText);
    b.Row("ｼﾝﾎﾞﾙ     :");
    b.Combo(C::SinCB1, Split(kSymbols), g.symbol);
    b.Row("ｺﾒﾝﾄ       :");
    b.Edit(C::WCB, g.comment.str(), kSetText);
    b.Row("実行許可 :");
    // The two radios mirror one flag: any nonzero enabled value turns the first on and the second
    // off.
    b.Radio(C::RBB1, "実行可能", g.enabled != 0);
    b.Radio(C::RBB2, "実行不可", g.enabled == 0);
    b.Row("起動条件 :");
    b.Combo(C::SCB2, Split(kMatchItems), g.startMatch);
    b.Row("停止条件 :");
    b.Combo(C::SCB3, Split(kMatchItems), g.stopMatch);
    return;
  }
  const Condition& c = tab <= kConditionSlots
                           ? g.startConditions[static_cast<std::size_t>(tab - 1)]
                           : g.stopConditions[static_cast<std::size_t>(tab - 1 - kConditionSlots)];
  ConditionLayout(b, ChoiceOf(c), c.category, c.option3, FieldsOf(c));
}

void VariableLayout(Builder& b, const VariableBlock& v, int category, int i) {
  const auto k = static_cast<std::size_t>(i);
  // Category 0 shows a number, 1 a text, 2 a point, and any other value a window; `i` indexes that
  // category's arrays.
  switch (category) {
    case 0:
      b.Row("記録数値 :");
      b.Spin(C::XText, SpinEncoding::Signed, v.numbers[k], 0, 9999);
      break;
    case 1:
      b.Row("記録文字 :");
      b.Edit(C::HiLText1, v.texts[k].str(), kLongText);
      b.view.tools |= kToolIMCop;
      break;
    case 2: {
      b.Row("記録種類 :");
      b.Combo(C::SCB2, Split("絶対座標|ｳｨﾝﾄﾞｳ基準座標"), v.pointRelative[k]);
      b.Row("X-Y座標  :");
      b.Spin(C::XText, SpinEncoding::Signed, v.pointX[k], 0, 9999);
      b.Spin(C::YText, SpinEncoding::Signed, v.pointY[k], 0, 9999);
      b.view.tools |= kToolIMZah | kToolJpSB | kToolIMGen | kToolIMWin;
      // An absolute point stops after its X-Y row; a relative one adds its base window's find
      // mode, then either a data spin (1..40) or a title or class text.
      if (v.pointRelative[k] == 0) break;
      const int mode = v.pointWindowMode[k];
      b.Row("基準種類 :");
      b.Combo(C::SCB5, Split(kFindModeItems), mode);
      if (mode == kFindModeDataEntry) {
        b.Row("ﾃﾞｰﾀ       :");
        b.Spin(C::ZText, SpinEncoding::Variable, v.pointWindow[k], 1, 40);
      } else {
        // Mode 2 takes the first caption, any other mode the second.
        b.Row(mode == 2 ? "ｸﾗｽ名    :" : "ﾀｲﾄﾙ名   :");
        b.Edit(C::WCB, v.pointWindowText[k].str(), kSetText);
      }
      break;
    }
    default: {
      const int mode = v.windowMode[k];
      b.Row("基準種類 :");
      std::vector<std::string> modes = Split(kFindModeItems);
      modes.pop_back();  // found by title or class only
      b.Combo(C::SCB5, std::move(modes), mode);
      // kWindowModeUnderPoint shows a data spin (1..40) instead of a text.
      if (mode == kWindowModeUnderPoint) {
        b.Row("ﾃﾞｰﾀ       :");
        b.Spin(C::ZText, SpinEncoding::Variable, v.windowSecond[k], 1, 40);
      } else {
        b.Row(mode == 2 ? "ｸﾗｽ名    :" : "ﾀｲﾄﾙ名   :");
        b.Edit(C::WCB, v.windowText[k].str(), kSetText);
      }
      b.view.tools |= kToolIMWin;
      break;
    }
  }
}

}  // namespace

PanelDescription DescribePanel(const EditorModel& m, Platform* platform,
                               std::vector<int>* menuIds) {
  Builder b;
  const std::optional<int> index = m.panelIndex();
  // shownItem joins state, item, tab, selected group and list category with '/': an event at index
  // 4 on tab 1, group 0, category 2 gives "S/4/1/0/2", with S the state's number. Any change gives
  // a new key, and the panel starts again at the top.
  const std::string item = index                   ? std::to_string(*index)
                           : m.PanelShowsSeveral() ? std::string("several")
                                                   : std::string("none");
  b.view.shownItem = std::to_string(static_cast<int>(m.panelState())) + "/" + item + "/" +
                     std::to_string(m.panelTab()) + "/" + std::to_string(m.SelectedGroup()) + "/" +
                     std::to_string(m.listCategory());
  // The index is checked against the edit list's count before any slot is read.
  const bool oneEvent = index && *index >= 0 && *index < m.doc().edit.count;
  // The colour pattern is set even when the panel is not editable.
  if (m.panelState() == PanelShows::Event && oneEvent)
    b.view.colorPattern = m.doc().edit.slots[static_cast<std::size_t>(*index)].colorPattern;
  // A panel that is not editable keeps shownItem and the colour pattern but has no elements or
  // tools.
  if (!m.PanelEditable()) return b.view;
  switch (m.panelState()) {
    case PanelShows::Group:
      // A negative selected group leaves the panel empty.
      if (m.SelectedGroup() >= 0)
        GroupLayout(b, m.doc().groups[static_cast<std::size_t>(m.SelectedGroup())], m.panelTab());
      break;
    case PanelShows::Variable:
      if (index && *index >= 0 && *index < kVariableEntries)
        VariableLayout(b, m.variables(), m.listCategory(), *index);
      break;
    case PanelShows::Event:
      // Several selected events take precedence over the single index.
      if (m.PanelShowsSeveral()) {
        MultiLayout(b);
      } else if (oneEvent) {
        EventLayout(b, m, m.doc().edit.slots[static_cast<std::size_t>(*index)], m.panelTab(),
                    platform, menuIds);
      }
      break;
    case PanelShows::Nothing:
      break;
  }
  return b.view;
}

const std::vector<PaletteTool>& PaletteTools() {
  // Built once by an immediately invoked lambda. The twelve token buttons are appended last with
  // shownBy 0, so the description's token count shows them, not the tool bits.
  static const std::vector<PaletteTool> tools = [] {
    std::vector<PaletteTool> t = {
        {"IMZah", ToolKind::Image, nullptr, "座標の入力", kToolIMZah},
        {"IMWin", ToolKind::Image, nullptr, "ﾀｲﾄﾙ/ｸﾗｽの入力", kToolIMWin},
        {"IMCol", ToolKind::Image, nullptr, "色の入力", kToolIMCol},
        {"IMSiz", ToolKind::Image, nullptr, "ｳｨﾝﾄﾞｳｻｲｽﾞの入力", kToolIMSiz},
        {"IMGen", ToolKind::Image, nullptr, "基準座標の入力", kToolIMGen},
        {"IMCop", ToolKind::Image, nullptr, "文字の取得", kToolIMCop},
        {"ColPic", ToolKind::Preview, nullptr, nullptr, kToolIMCol},
        {"CCLBot1", ToolKind::Arrow, "↑", nullptr, kToolIMCol},
        {"CCLBot2", ToolKind::Arrow, "←", nullptr, kToolIMCol},
        {"CCLBot3", ToolKind::Arrow, "→", nullptr, kToolIMCol},
        {"CCLBot4", ToolKind::Arrow, "↓", nullptr, kToolIMCol},
        {"JpSB", ToolKind::Button, "ｼﾞｬﾝﾌﾟ", "ｶｰｿﾙを座標にｼﾞｬﾝﾌﾟ", kToolJpSB},
        {"JicBot1", ToolKind::Button, "現在時刻", "現在時刻を入力", kToolJicBot1},
        {"TexTB1", ToolKind::Button, "ﾌｧｲﾙ...", "ﾌｧｲﾙ名の入力", kToolTexTB1, ButtonJob::PickFile},
        {"fileSHB1", ToolKind::Button, "ﾌｫﾙﾀﾞ...", "ﾌｫﾙﾀﾞの参照", kToolFileSHB1,
         ButtonJob::PickFolder},
        {"fileSHB2", ToolKind::Button, "ﾌｫﾙﾀﾞ2...", "ﾌｫﾙﾀﾞの参照", kToolFileSHB2,
         ButtonJob::PickFolder, Control::HiLText2},
        {"fileSHB3", ToolKind::Button, "ﾌｧｲﾙ...", "ﾌｧｲﾙの参照", kToolFileSHB3, ButtonJob::PickFile},
    };
    static const char* const kTokenNames[] = {"StrN1", "StrN2",  "StrN3",  "StrN4",
                                              "StrN5", "StrN6",  "StrN7",  "StrN8",
                                              "StrN9", "StrN10", "StrN11", "StrN12"};
    for (const char* n : kTokenNames)
      t.push_back({n, ToolKind::Token, nullptr, nullptr, 0, ButtonJob::Token});
    return t;
  }();
  return tools;
}

std::vector<std::string_view> PaletteToolsOf(ToolKind kind) {
  std::vector<std::string_view> names;
  for (const PaletteTool& t : PaletteTools())
    if (t.kind == kind) names.emplace_back(t.name);
  return names;
}

std::string_view TokenButtonName(int button) {
  // The names are cached on the first call: button 1 is StrN1, and anything outside 1..12 gives an
  // empty view.
  static const std::vector<std::string_view> names = PaletteToolsOf(ToolKind::Token);
  return button >= 1 && button <= static_cast<int>(names.size())
             ? names[static_cast<std::size_t>(button - 1)]
             : std::string_view{};
}

int TokenButtonNumber(std::string_view name) {
  static const std::vector<std::string_view> names = PaletteToolsOf(ToolKind::Token);
  const auto at = std::find(names.begin(), names.end(), name);
  // The position plus one: StrN3 gives 3, and an unknown name gives 0.
  return at == names.end() ? 0 : static_cast<int>(at - names.begin()) + 1;
}

const PaletteTool* FindTool(std::string_view name) {
  for (const PaletteTool& t : PaletteTools())
    if (name == t.name) return &t;
  return nullptr;
}

bool IsPreview(std::string_view name) {
  const PaletteTool* t = FindTool(name);
  return t && t->kind == ToolKind::Preview;
}

std::vector<std::string> ToolNames(const PanelDescription& v) {
  std::vector<std::string> names;
  for (const PaletteTool& t : PaletteTools())
    if (v.tools & t.shownBy) names.emplace_back(t.name);
  // One token button name per caption: eight date tokens give StrN1..StrN8.
  for (std::size_t i = 0; i < v.tokens.size(); ++i)
    names.emplace_back(TokenButtonName(static_cast<int>(i) + 1));
  return names;
}

const PanelElement* FindElement(const PanelDescription& v, const std::string& name) {
  for (const PanelElement& e : v.elements)
    if (e.kind != ElementKind::Label && e.name == name) return &e;
  return nullptr;
}

const PanelElement* FindElement(const PanelDescription& v, Control c) {
  return FindElement(v, ControlName(c));
}

}  // namespace qv
