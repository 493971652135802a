/*
 * Turns the edit panel's selector values into the rows it shows, then derives every field rule
 * from that same table. kRowDefs gives each row identity its caption, widgets and palette tools.
 * kRows lists, in display order, which event kinds and selector values bring each row, and may
 * give it another caption or more tools. ChoiceOf reads the selector values from an event's
 * parameter set or from a condition. Each query walks kRows with Matches and combines the matching
 * rows: rows to show, fields shown, spin encodings, variable fields, and fields to clear on a
 * change. The rest converts spin values between shown and stored form, decides which events of a
 * multiple selection take a typed value, and writes file-path halves and tokens into texts.
 */
#include "editor/panel_rows.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <initializer_list>

#include "document/event_kind.h"

namespace qv {
namespace {

// All 32 bits are set, so any selector value from 0 to 31 matches. Matches still rejects negative
// values and values of 32 or more.
constexpr unsigned kAny = ~0u;

// Sets one bit per listed selector value. For example, Values({0, 1}) is 3 and Values({4}) is 16.
// Every value must be in 0..31 for the shift.
constexpr unsigned Values(std::initializer_list<int> values) {
  unsigned m = 0;
  for (int v : values) m |= 1u << v;
  return m;
}

// Rules with kConditions apply to both a group's and a branch's conditions. kBranchCond and
// kGroupCond pick the rules where the two read their entries from different fields.
constexpr KindSet kConditions = KindBit(kGroupCondition) | KindBit(kBranchCondition);
constexpr KindSet kBranchCond = KindBit(kBranchCondition);
constexpr KindSet kGroupCond = KindBit(kGroupCondition);

// Row identities: two choices share a row only when they show the same row, even where
// two rows edit the same field (a coordinate and a variable number both live in x).
enum Row : int {
  kRowPoint,
  kRowPointEntry,
  kRowWinText,
  kRowWinEntry,
  kRowWinTarget,
  kRowWinTargetEntry,
  kRowWinSize,
  kRowLoopCount,
  kRowLoopElapsed,
  kRowTimeRange,
  kRowLoopWindows,
  kRowLabel,
  kRowWaitTime,
  kRowWaitUpper,
  kRowKeyTime,
  kRowKeyText,
  kRowMenuClass,
  kRowRunFile,
  kRowTextInput,
  kRowMessage,
  kRowUrl,
  kRowFileFirst,
  kRowFileSecond,
  kRowGetSource,
  kRowGetBrowser,
  kRowGetPoint,
  kRowGetPointEntry,
  kRowGetTarget,
  kRowDataNumberOps,
  kRowDataTextOps,
  kRowDataPointOps,
  kRowDataWindowOps,
  kRowDataTarget,
  kRowDataNumber,
  kRowDataSource,
  kRowDataText,
  kRowDataWinText,
  kRowDataPoint,
  kRowDataFindMode,
  kRowDataBaseText,
  kRowDataBaseRef,
  kRowDetailNumber,
  kRowDetailText,
  kRowDetailPoint,
  kRowDetailWindow,
  kRowDetailMouse,
  kRowDetailMessage,
  kRowDetailRandom,
  kRowCondNumberSource,
  kRowCondNumber,
  kRowCondNumberEntry,
  kRowCondCompared,
  kRowCondTextSource,
  kRowCondText,
  kRowCondTextEntry,
  kRowCondWinFind,
  kRowCondWinText,
  kRowCondWinEntry,
  kRowCondWinEntryX,
  kRowCondWinCompared,
  kRowCondWinComparedZ,
  kRowCondPointSource,
  kRowCondPoint,
  kRowCondPointEntry,
  kRowCondPointEntryX,
  kRowCondPointCompared,
  kRowCondMessageButton,
  kRowCondMessageText,
  kRowCondKeys,
  kRowCondTimeRange,
  kRowCondElapsed,
  // Sizes both RowSet and kRowDefs. kRowDefs is indexed by Row, so a new row goes before this and
  // its RowDef goes at the same position. An entry left out would be value-initialized with a null
  // caption.
  kRowCount
};
using RowSet = std::bitset<kRowCount>;

using E = SpinEncoding;
using C = Control;
using K = EventKind;

// The range is the one the spin edit shows; the stored value follows the encoding. The text member
// stays null.
constexpr RowPart Spin(Control c, E enc, int min, int max) {
  return {Widget::Spin, c, enc, min, max, nullptr};
}
// Shows a magnitude of 0..9999. The Signed encoding adds the sign, so the stored value runs from
// -9999 to 9999.
constexpr RowPart Coord(Control c) {
  return Spin(c, E::Signed, 0, 9999);
}
// A variable number shown as 1..40 and stored as 0..39.
constexpr RowPart Entry(Control c) {
  return Spin(c, E::Variable, 1, 40);
}
constexpr RowPart Plain(Control c, int min, int max) {
  return Spin(c, E::Plain, min, max);
}
// A fixed text shown after a spin edit. Its control is only a placeholder.
constexpr RowPart Unit(const char* text) {
  return {Widget::Unit, C::XText, E::Plain, 0, 0, text};
}
// Only the caption is kept. The parts after it in the RowDef form the row's second line.
constexpr RowPart Next(const char* caption) {
  return {Widget::Next, C::XText, E::Plain, 0, 0, caption};
}
// The field a combo writes follows from its control: SCB3 writes option2 and SCB5 writes option4,
// as FieldOfControl maps them.
constexpr RowPart Combo(Control c, const char* items) {
  return {Widget::Combo, c, E::Plain, 0, 0, items};
}
// The byte limit is carried in max; min stays 0 for edits.
constexpr RowPart EditOf(Control c, int max_bytes) {
  return {Widget::Edit, c, E::Plain, 0, max_bytes, nullptr};
}

// Six items joined by "|" for the point category of conditions. Detail 5, the last item, is the
// one that also brings kRowCondPointCompared.
constexpr const char* kPointDetails =
    "ｶｰｿﾙが指定ｳｨﾝﾄﾞｳ上|ｶｰｿﾙが指定座標の左上|ｶｰｿﾙが指定座標の左下|ｶｰｿﾙが指定座標の右上|"
    "ｶｰｿﾙが指定座標の右下|ﾃﾞｰﾀと指定座標が同値";
// Six items for the window category of conditions. Detail 5 is the one that brings the
// compared-window row.
constexpr const char* kWindowDetails =
    "存在している|最大化している|最小化している|標準ｻｲｽﾞである|ｱｸﾃｨﾌﾞ化している|比較同値";

// Every point row (given coordinates) carries these two tools.
constexpr unsigned kPointTools = kToolIMZah | kToolJpSB;

// Indexed by Row.
constexpr RowDef kRowDefs[kRowCount] = {
    {"X-Y座標  :", {Coord(C::XText), Coord(C::YText)}, kPointTools},
    {"ﾃﾞｰﾀ       :", {Entry(C::XText)}, 0},
    {"ﾀｲﾄﾙ名   :", {EditOf(C::WCB, kShortText)}, kToolIMWin},
    {"ﾃﾞｰﾀ       :", {Entry(C::ZText)}, 0},
    {"X-Y座標  :", {Coord(C::XText), Coord(C::YText)}, kPointTools},
    {"ﾃﾞｰﾀ       :", {Entry(C::XText)}, 0},
    {"X-Y座標  :", {Coord(C::XText), Coord(C::YText)}, kToolIMSiz},
    {"ｶｳﾝﾄ      :", {Plain(C::XText, 0, 9999)}, 0},
    {"経過時間 :", {Plain(C::XText, 0, 23), Unit("時"), Plain(C::YText, 0, 59), Unit("分")}, 0},
    {"開始時刻 :",
     {Plain(C::XText, 0, 23), Unit("時"), Plain(C::YText, 0, 59), Unit("分"), Next("終了時刻 :"),
      Plain(C::ZText, 0, 23), Unit("時"), Plain(C::AText, 0, 59), Unit("分")},
     kToolJicBot1},
    {"ﾃﾞｰﾀ       :", {Entry(C::ZText)}, 0},
    {"移動先　 :", {Plain(C::XText, 0, 9999)}, 0},
    {"待機時間 :", {Plain(C::XText, 0, 200), Unit(" . "), Plain(C::YText, 0, 9), Unit(" 秒")}, 0},
    {"終了時間 :", {Plain(C::ZText, 0, 200), Unit(" . "), Plain(C::AText, 0, 9), Unit(" 秒")}, 0},
    {"押時間　 :", {Plain(C::XText, 0, 200), Unit(" 秒")}, 0},
    {"入力ｷｰ   :", {EditOf(C::HiLText1, kLongText)}, 0},
    {"ｸﾗｽ名    :", {EditOf(C::WCB, kShortText)}, kToolIMWin},
    {"ﾌｧｲﾙ名   :", {EditOf(C::HiLText1, kLongText)}, kToolTexTB1},
    {"入力文章 :", {EditOf(C::HiLText1, kLongText)}, kToolIMCop},
    {"表示文字 :", {EditOf(C::HiLText1, kShortText)}, kToolIMCop},
    {"接続先 :", {EditOf(C::HiLText1, kLongText)}, kToolIMCop},
    {"作成位置 :", {EditOf(C::HiLText1, 124)}, 0},
    {"作成名称 :", {EditOf(C::HiLText2, 124)}, 0},
    {"取得場所 :", {Combo(C::SCB5, "指定座標|実行時座標|ﾃﾞｰﾀ")}, 0},
    {"ブラウザ  :", {Combo(C::SCB5, "InternetExplorer|Netscape")}, 0},
    {"X-Y座標  :", {Coord(C::XText), Coord(C::YText)}, kPointTools},
    {"ﾃﾞｰﾀ       :", {Entry(C::XText)}, 0},
    {"入力先    :", {Entry(C::ZText)}, 0},
    {"入力情報 :", {Combo(C::SCB3, "指定数値の入力|記録値の加減修正|他のﾃﾞｰﾀのｺﾋﾟｰ")}, 0},
    {"入力情報 :",
     {Combo(C::SCB3, "指定文字列の入力|記録文字列先頭に追加|記録文字列末尾に追加|他のﾃﾞｰﾀのｺﾋﾟｰ")},
     0},
    {"入力情報 :",
     {Combo(C::SCB3,
            "指定座標値を入力|実行時の座標を記録|記録ﾃﾞｰﾀの加減修正|"
            "ｳｨﾝﾄﾞｳ基準座標を入力|他のﾃﾞｰﾀのｺﾋﾟｰ")},
     0},
    {"入力情報 :",
     {Combo(C::SCB3,
            "類似ﾀｲﾄﾙｳｨﾝﾄﾞｳを入力|同一ﾀｲﾄﾙｳｨﾝﾄﾞｳを入力|同一ｸﾗｽｳｨﾝﾄﾞｳを入力|"
            "最前面を入力|最下面を入力|実行時座標下を入力|ﾃﾞｰﾀ座標下を入力|"
            "他のﾃﾞｰﾀのｺﾋﾟｰ")},
     0},
    {"入力先　  :", {Entry(C::ZText)}, 0},
    {"入力数値 :", {Coord(C::XText)}, 0},
    {"複製元    :", {Entry(C::XText)}, 0},
    {"入力文字 :", {EditOf(C::HiLText1, kShortText)}, kToolIMCop},
    {"ﾀｲﾄﾙ名   :", {EditOf(C::WCB, kShortText)}, kToolIMWin},
    {"X-Y座標  :", {Coord(C::XText), Coord(C::YText)}, kPointTools},
    {"基準種類 :", {Combo(C::SCB5, kFindModeItems)}, 0},
    {"ﾀｲﾄﾙ名   :", {EditOf(C::WCB, kShortText)}, kToolIMWin},
    {"ﾃﾞｰﾀ       :", {Entry(C::AText)}, 0},
    {"条件詳細 :", {Combo(C::SCB3, "比較同値|比較以上|比較以下")}, 0},
    {"条件詳細 :", {Combo(C::SCB3, "完全同一|指定文字列を含む")}, 0},
    {"条件詳細 :", {Combo(C::SCB3, kPointDetails)}, 0},
    {"条件詳細 :", {Combo(C::SCB3, kWindowDetails)}, 0},
    {"条件詳細 :", {Combo(C::SCB3, "右ﾎﾞﾀﾝが押されている|左ﾎﾞﾀﾝが押されている")}, 0},
    {"条件詳細 :", {Combo(C::SCB3, "OK - CANCEL|はい - いいえ")}, 0},
    {"条件詳細 :", {Combo(C::SCB3, "90%|80%|70%|60%|50%|40%|30%|20%|10%")}, 0},
    {"指定詳細 :", {Combo(C::SCB5, "指定数値|ﾃﾞｰﾀ")}, 0},
    {"指定数値 :", {Coord(C::XText)}, 0},
    {"ﾃﾞｰﾀ       :", {Entry(C::XText)}, 0},
    {"比較ﾃﾞｰﾀ :", {Entry(C::ZText)}, 0},
    {"検索詳細 :", {Combo(C::SCB5, "指定文字列|ﾃﾞｰﾀ")}, 0},
    {"指定文字 :", {EditOf(C::HiLText1, kSetText)}, kToolIMCop},
    {"ﾃﾞｰﾀ       :", {Entry(C::XText)}, 0},
    {"検索方法 :", {Combo(C::SCB5, kFindModeItems)}, 0},
    {"ﾀｲﾄﾙ名   :", {EditOf(C::WCB, kSetText)}, kToolIMWin},
    {"ﾃﾞｰﾀ       :", {Entry(C::ZText)}, 0},
    {"ﾃﾞｰﾀ       :", {Entry(C::XText)}, 0},
    {"比較ﾃﾞｰﾀ :", {Entry(C::XText)}, 0},
    {"比較ﾃﾞｰﾀ :", {Entry(C::ZText)}, 0},
    {"指定詳細 :", {Combo(C::SCB5, "指定座標|ﾃﾞｰﾀ")}, 0},
    {"X-Y座標  :", {Coord(C::XText), Coord(C::YText)}, kPointTools},
    {"ﾃﾞｰﾀ       :", {Entry(C::ZText)}, 0},
    {"ﾃﾞｰﾀ       :", {Entry(C::XText)}, 0},
    {"比較ﾃﾞｰﾀ :", {Entry(C::ZText)}, 0},
    {"判定ﾎﾞﾀﾝ :", {Combo(C::SCB5, "肯定ﾎﾞﾀﾝが押された|否定ﾎﾞﾀﾝが押された")}, 0},
    {"表示文字 :", {EditOf(C::HiLText1, kSetText)}, 0},
    {"検索ｷｰ   :", {EditOf(C::HiLText1, kKeyCondition)}, 0},
    {"開始時間 :",
     {Plain(C::XText, 0, 23), Unit("時"), Plain(C::YText, 0, 59), Unit("分"), Next("終了時間 :"),
      Plain(C::ZText, 0, 23), Unit("時"), Plain(C::AText, 0, 59), Unit("分")},
     kToolJicBot1},
    {"経過時間 :",
     {Plain(C::XText, 0, 9999), Unit("時"), Plain(C::YText, 0, 59), Unit("分"),
      Plain(C::ZText, 0, 59), Unit("秒")},
     0},
};

// One rule: a row is shown when the choice's kind is in kinds and each of s1, s2 and s4 is a set
// bit of its mask. The same Row may come from several rules, each with its own caption or tools.
struct LayoutRow {
  KindSet kinds;
  unsigned s1, s2, s4;  // the selector values that show the row (bit per value)
  Row row;
  const char* caption = nullptr;  // when the layout captions the row otherwise
  unsigned tools = 0;             // tools the layout adds
};

// Replaces a window-text row's caption where selector value 2 is chosen. The row keeps its
// identity, so FieldsToReset keeps the text when switching among values 0, 1 and 2.
constexpr const char* kClassCaption = "ｸﾗｽ名    :";
constexpr const char* kDataCaption = "ﾃﾞｰﾀ       :";

// The order here is the top-to-bottom order LayoutRows returns. EncodingOf also takes the first
// matching rule, so reordering can change which spin's encoding is found.
constexpr LayoutRow kRows[] = {
    // mouse kinds and colour search: the point, or a point variable
    {kMouseKinds, Values({0}), kAny, kAny, kRowPoint},
    {Kinds({K::CursorMove}), Values({1}), kAny, kAny, kRowPoint},  // a cursor move's offset
    {kMouseKinds, Values({2}), kAny, kAny, kRowPointEntry},
    // window kinds: a title or class, or a window variable; where to move, what size
    {kWindowKinds, Values({0, 1}), kAny, kAny, kRowWinText},
    {kWindowKinds, Values({2}), kAny, kAny, kRowWinText, kClassCaption},
    {kWindowKinds, Values({3}), kAny, kAny, kRowWinEntry},
    {Kinds({K::WindowMove}), kAny, Values({0, 1}), kAny, kRowWinTarget},
    {Kinds({K::WindowMove}), kAny, Values({2}), kAny, kRowWinTargetEntry},
    {Kinds({K::WindowResize}), kAny, Values({0, 1}), kAny, kRowWinSize},
    // KeyInput, MenuSelect, texts and files
    {Kinds({K::KeyInput}), kAny, kAny, kAny, kRowKeyTime},
    {Kinds({K::KeyInput}), kAny, kAny, kAny, kRowKeyText},
    {Kinds({K::MenuSelect}), kAny, kAny, kAny, kRowMenuClass},
    {Kinds({K::RunFile}), kAny, kAny, kAny, kRowRunFile},
    {Kinds({K::TextInput}), kAny, kAny, kAny, kRowTextInput},
    {Kinds({K::MessageBox}), kAny, kAny, kAny, kRowMessage},
    {Kinds({K::OpenUrl}), kAny, kAny, kAny, kRowUrl},
    {Kinds({K::FolderCreate}), kAny, kAny, kAny, kRowFileFirst, nullptr, kToolFileSHB1},
    {Kinds({K::FolderCreate}), kAny, kAny, kAny, kRowFileSecond},
    {Kinds({K::FileDelete}), kAny, kAny, kAny, kRowFileFirst,
     "削除対象 :", kToolFileSHB1 | kToolFileSHB3},
    {Kinds({K::FileCopy}), kAny, kAny, kAny, kRowFileFirst,
     "複製対象 :", kToolFileSHB1 | kToolFileSHB3},
    {Kinds({K::FileCopy}), kAny, kAny, kAny, kRowFileSecond, "移動先    :", kToolFileSHB2},
    {Kinds({K::FileMove}), kAny, kAny, kAny, kRowFileFirst,
     "移動対象 :", kToolFileSHB1 | kToolFileSHB3},
    {Kinds({K::FileMove}), kAny, kAny, kAny, kRowFileSecond, "移動先    :", kToolFileSHB2},
    {Kinds({K::FileRename}), kAny, kAny, kAny, kRowFileFirst,
     "変更対象 :", kToolFileSHB1 | kToolFileSHB3},
    {Kinds({K::FileRename}), kAny, kAny, kAny, kRowFileSecond, "変更後名 :"},
    // Loop
    {Kinds({K::Loop}), Values({0}), kAny, kAny, kRowLoopCount},
    {Kinds({K::Loop}), Values({1}), kAny, kAny, kRowLoopElapsed},
    {Kinds({K::Loop}), Values({2}), kAny, kAny, kRowTimeRange},
    {Kinds({K::Loop}), Values({4}), kAny, kAny, kRowLoopWindows},
    // Label: a line, a label number or this label's number, all in x
    {Kinds({K::Label}), Values({0, 1}), kAny, kAny, kRowLabel},
    {Kinds({K::Label}), Values({2}), kAny, kAny, kRowLabel, "ﾗﾍﾞﾙ番号 :"},
    // SpecialWait
    {Kinds({K::SpecialWait}), Values({0}), kAny, kAny, kRowWaitTime},
    {Kinds({K::SpecialWait}), Values({1}), kAny, kAny, kRowWaitTime, "開始時間 :"},
    {Kinds({K::SpecialWait}), Values({1}), kAny, kAny, kRowWaitUpper},
    // GetText: where from (a point or a browser), and into which text variable
    {Kinds({K::GetText}), Values({0, 1, 2}), kAny, kAny, kRowGetSource},
    {Kinds({K::GetText}), Values({3}), kAny, kAny, kRowGetBrowser},
    {Kinds({K::GetText}), Values({0, 1, 2}), kAny, Values({0}), kRowGetPoint},
    {Kinds({K::GetText}), Values({0, 1, 2}), kAny, Values({2}), kRowGetPointEntry},
    {Kinds({K::GetText}), kAny, Values({0}), kAny, kRowGetTarget},
    // Data: the category's operations, the target entry and each operation's operands
    {Kinds({K::Data}), Values({0}), kAny, kAny, kRowDataNumberOps},
    {Kinds({K::Data}), Values({1}), kAny, kAny, kRowDataTextOps},
    {Kinds({K::Data}), Values({2}), kAny, kAny, kRowDataPointOps},
    {Kinds({K::Data}), Values({3}), kAny, kAny, kRowDataWindowOps},
    {Kinds({K::Data}), kAny, kAny, kAny, kRowDataTarget},
    {Kinds({K::Data}), Values({0}), Values({0, 1}), kAny, kRowDataNumber},
    {Kinds({K::Data}), Values({0}), Values({2}), kAny, kRowDataSource},
    {Kinds({K::Data}), Values({1}), Values({3}), kAny, kRowDataSource},
    {Kinds({K::Data}), Values({2}), Values({4}), kAny, kRowDataSource},
    {Kinds({K::Data}), Values({3}), Values({6}), kAny, kRowDataSource, kDataCaption},
    {Kinds({K::Data}), Values({3}), Values({7}), kAny, kRowDataSource},
    {Kinds({K::Data}), Values({1}), Values({0, 1, 2}), kAny, kRowDataText},
    {Kinds({K::Data}), Values({3}), Values({0, 1}), kAny, kRowDataWinText},
    {Kinds({K::Data}), Values({3}), Values({2}), kAny, kRowDataWinText, kClassCaption},
    {Kinds({K::Data}), Values({2}), Values({0, 2}), kAny, kRowDataPoint},
    {Kinds({K::Data}), Values({2}), Values({3}), kAny, kRowDataPoint, nullptr, kToolIMGen},
    {Kinds({K::Data}), Values({2}), Values({3}), kAny, kRowDataFindMode},
    {Kinds({K::Data}), Values({2}), Values({3}), Values({0, 1}), kRowDataBaseText},
    {Kinds({K::Data}), Values({2}), Values({3}), Values({2}), kRowDataBaseText, kClassCaption},
    {Kinds({K::Data}), Values({2}), Values({3}), Values({3}), kRowDataBaseRef},
    // conditions of groups and branches: category, detail, option4. A branch reads some
    // entries from other fields than a group condition (see the player's branch test).
    {kConditions, Values({1}), kAny, kAny, kRowDetailNumber},
    {kConditions, Values({1}), kAny, kAny, kRowCondNumberSource},
    {kConditions, Values({1}), kAny, Values({0}), kRowCondNumber},
    {kConditions, Values({1}), kAny, Values({1}), kRowCondNumberEntry},
    {kConditions, Values({1}), kAny, kAny, kRowCondCompared},
    {kConditions, Values({2}), kAny, kAny, kRowDetailText},
    {kConditions, Values({2}), kAny, kAny, kRowCondTextSource},
    {kConditions, Values({2}), kAny, Values({0}), kRowCondText},
    {kConditions, Values({2}), kAny, Values({1}), kRowCondTextEntry},
    {kConditions, Values({2}), kAny, kAny, kRowCondCompared, "検索ﾃﾞｰﾀ :"},
    {kConditions, Values({3}), kAny, kAny, kRowDetailPoint},
    {kConditions, Values({3}), Values({0}), kAny, kRowCondWinFind},
    {kConditions, Values({3}), Values({0}), Values({0, 1}), kRowCondWinText},
    {kConditions, Values({3}), Values({0}), Values({2}), kRowCondWinText, kClassCaption},
    {kConditions, Values({3}), Values({0}), Values({3}), kRowCondWinEntry},
    {kConditions, Values({3}), Values({1, 2, 3, 4, 5}), kAny, kRowCondPointSource},
    {kConditions, Values({3}), Values({1, 2, 3, 4, 5}), Values({0}), kRowCondPoint},
    {kGroupCond, Values({3}), Values({1, 2, 3, 4}), Values({1}), kRowCondPointEntry},
    {kGroupCond, Values({3}), Values({5}), Values({1}), kRowCondPointEntryX},
    {kBranchCond, Values({3}), Values({1, 2, 3, 4, 5}), Values({1}), kRowCondPointEntryX},
    {kConditions, Values({3}), Values({5}), kAny, kRowCondPointCompared},
    {kConditions, Values({4}), kAny, kAny, kRowDetailWindow},
    {kConditions, Values({4}), kAny, kAny, kRowCondWinFind},
    {kConditions, Values({4}), kAny, Values({0, 1}), kRowCondWinText},
    {kConditions, Values({4}), kAny, Values({2}), kRowCondWinText, kClassCaption},
    {kGroupCond, Values({4}), kAny, Values({3}), kRowCondWinEntry},
    {kBranchCond, Values({4}), kAny, Values({3}), kRowCondWinEntryX},
    {kGroupCond, Values({4}), Values({5}), kAny, kRowCondWinCompared},
    {kBranchCond, Values({4}), Values({5}), kAny, kRowCondWinComparedZ},
    {kGroupCond, Values({5}), kAny, kAny, kRowDetailMouse},
    {kBranchCond, Values({5}), kAny, kAny, kRowDetailMessage},
    {kBranchCond, Values({5}), kAny, kAny, kRowCondMessageButton},
    {kBranchCond, Values({5}), kAny, kAny, kRowCondMessageText},
    {kConditions, Values({6}), kAny, kAny, kRowCondKeys},
    {kGroupCond, Values({7}), kAny, kAny, kRowCondTimeRange},
    {kBranchCond, Values({7}), kAny, kAny, kRowCondElapsed},
    {kBranchCond, Values({8}), kAny, kAny, kRowTimeRange},
    {kBranchCond, Values({9}), kAny, kAny, kRowDetailRandom},
};

}  // namespace

// The three edit controls all write kFieldText. A file operation's two paths are halves of that
// one text, which SetFileTextHalf writes.
unsigned FieldOfControl(Control c) {
  switch (c) {
    case Control::XText:
      return kFieldX;
    case Control::YText:
      return kFieldY;
    case Control::ZText:
      return kFieldZ;
    case Control::AText:
      return kFieldA;
    case Control::HiLText1:
    case Control::HiLText2:
    case Control::WCB:
      return kFieldText;
    case Control::SCB3:
      return kFieldOption2;
    case Control::SCB5:
      return kFieldOption4;
    default:
      return 0;
  }
}

namespace {

unsigned FieldOfPart(const RowPart& p) {
  return FieldOfControl(p.control);
}

// Only Spin, Edit and Combo parts count. Unit and Next parts carry XText as a placeholder and must
// not mark x as edited.
unsigned FieldsOf(const RowDef& d) {
  unsigned fields = 0;
  for (const RowPart& p : d.parts)
    if (p.widget == Widget::Spin || p.widget == Widget::Edit || p.widget == Widget::Combo)
      fields |= FieldOfPart(p);
  return fields;
}

// has() rejects values outside 0..31 even under kAny, so a negative selector brings no row at all.
// For example, Loop with s1 = 2 and any s2 or s4 matches only the Loop rule with Values({2}),
// which brings kRowTimeRange.
bool Matches(const LayoutRow& r, const LayoutChoice& c) {
  auto has = [](unsigned mask, int v) { return v >= 0 && v < 32 && (mask >> v) & 1u; };
  return (r.kinds & KindBit(c.kind)) && has(r.s1, c.s1) && has(r.s2, c.s2) && has(r.s4, c.s4);
}

// Compares the stored byte code with the enum's value.
bool IsEventKind(const Event& e, EventKind k) {
  return e.kind == static_cast<std::uint8_t>(k);
}

}  // namespace

// For a Branch or BranchEnd, tab k with 1 <= k < kParamSets reads params[k] as a branch condition.
// Every other event, tab 0, or a tab out of range reads params[0] under the event's own kind.
// option3 takes no part in the choice.
LayoutChoice ChoiceOf(const Event& e, int tab) {
  const bool branch = IsEventKind(e, EventKind::Branch) || IsEventKind(e, EventKind::BranchEnd);
  const int k = branch && tab >= 1 && tab < kParamSets ? tab : 0;
  const EventParam& p = e.params[static_cast<std::size_t>(k)];
  return {k > 0 ? kBranchCondition : e.kind, p.option1, p.option2, p.option4};
}

// category, detail and option4 line up with the s1, s2 and s4 masks of the rules.
LayoutChoice ChoiceOf(const Condition& c) {
  return {kGroupCondition, c.category, c.detail, c.option4};
}

// Reads params[0] only, so a branch's other tabs do not change the key. For example, kind 12 with
// option1 3, option2 4 and option4 0 gives 12000 + 300 + 40 + 0 = 12340. The digits stay apart
// only while option1, option2 and option4 are each in 0..9.
int LayoutKey(const Event& e) {
  const EventParam& p = e.params[0];
  return e.kind * 1000 + p.option1 * 100 + p.option2 * 10 + p.option4;
}

// Adds one entry per matching rule, in kRows order. It uses the rule's caption when it has one,
// otherwise the row's own, and takes the union of the row's and the rule's tools.
std::vector<ShownRow> LayoutRows(const LayoutChoice& c) {
  std::vector<ShownRow> rows;
  for (const LayoutRow& r : kRows)
    if (Matches(r, c)) {
      const RowDef& d = kRowDefs[r.row];
      rows.push_back({&d, r.caption ? r.caption : d.caption, d.tools | r.tools});
    }
  return rows;
}

// The union over every matching rule of the fields its row's spin edits, edits and combos write.
unsigned FieldsShown(const LayoutChoice& c) {
  unsigned fields = 0;
  for (const LayoutRow& r : kRows)
    if (Matches(r, c)) fields |= FieldsOf(kRowDefs[r.row]);
  return fields;
}

namespace {
// Collects row identities, not fields. A row brought by several rules is set once.
RowSet RowsShown(const LayoutChoice& c) {
  RowSet rows;
  for (const LayoutRow& r : kRows)
    if (Matches(r, c)) rows.set(static_cast<std::size_t>(r.row));
  return rows;
}
}  // namespace

// `field` is a single kField* bit compared for equality, so a mask of several bits finds nothing
// and returns Plain. For a mouse kind, s1 = 0 gives Signed for kFieldX through kRowPoint, while s1
// = 2 gives Variable through kRowPointEntry.
SpinEncoding EncodingOf(const LayoutChoice& c, unsigned field) {
  for (const LayoutRow& r : kRows) {
    if (!Matches(r, c)) continue;
    for (const RowPart& p : kRowDefs[r.row].parts)
      if (p.widget == Widget::Spin && FieldOfPart(p) == field) return p.encoding;
  }
  return SpinEncoding::Plain;
}

// For example, Data with s1 = 0 and s2 = 2 shows kRowDataTarget (Entry on z) and kRowDataSource
// (Entry on x). That gives kFieldZ | kFieldX = 5.
unsigned VariableFields(const LayoutChoice& c) {
  unsigned fields = 0;
  for (const LayoutRow& r : kRows) {
    if (!Matches(r, c)) continue;
    for (const RowPart& p : kRowDefs[r.row].parts)
      if (p.widget == Widget::Spin && p.encoding == SpinEncoding::Variable)
        fields |= FieldOfPart(p);
  }
  return fields;
}

// Works by row identity, so a field still shown can be cleared when its meaning changes. A mouse
// kind going from s1 = 0 to 2 drops kRowPoint and clears x and y, even though kRowPointEntry still
// shows x. A window kind going from 0 to 2 keeps kRowWinText and clears nothing of it.
unsigned FieldsToReset(const LayoutChoice& before, const LayoutChoice& after) {
  const RowSet kept = RowsShown(after);
  unsigned fields = 0;
  for (const LayoutRow& r : kRows)
    if (Matches(r, before) && !kept.test(static_cast<std::size_t>(r.row)))
      fields |= FieldsOf(kRowDefs[r.row]);
  return fields;
}

// negative only matters for Signed. For example, Signed 25 with negative gives -25, Variable shown
// 1 gives 0, and Plain is stored as shown. The result is cut to int16.
std::int16_t StoredFromShown(SpinEncoding enc, int shown, bool negative) {
  switch (enc) {
    case SpinEncoding::Signed:
      return static_cast<std::int16_t>(negative ? -shown : shown);
    case SpinEncoding::Variable:
      return static_cast<std::int16_t>(shown - 1);
    case SpinEncoding::Plain:
      break;
  }
  return static_cast<std::int16_t>(shown);
}

// Signed returns the magnitude, so the sign is not in the result. Stored -25 shows 25, and
// Variable stored 39 shows 40.
int ShownFromStored(SpinEncoding enc, std::int16_t stored) {
  switch (enc) {
    case SpinEncoding::Signed:
      return stored < 0 ? -stored : stored;
    case SpinEncoding::Variable:
      return stored + 1;
    case SpinEncoding::Plain:
      break;
  }
  return stored;
}

// True for every kind except Loop, Branch, BranchEnd and Data.
bool MultiWaitApplies(const Event& e) {
  return !IsEventKind(e, EventKind::Loop) && !IsEventKind(e, EventKind::Branch) &&
         !IsEventKind(e, EventKind::BranchEnd) && !IsEventKind(e, EventKind::Data);
}

namespace {
// True only where x and y hold a given point. That means mouse kinds with option1 0, WindowMove
// with option2 0, Data's point category with option2 0, and GetText with option4 0. For y, GetText
// with option1 3 is also excluded. Every other kind gives false.
bool MultiPointApplies(const Event& e, bool for_y) {
  const EventParam& p = e.params[0];
  if (InKinds(kMouseKinds, e.kind)) return p.option1 == 0;
  if (IsEventKind(e, EventKind::WindowMove)) return p.option2 == 0;
  if (IsEventKind(e, EventKind::Data)) return p.option1 == 2 && p.option2 == 0;
  if (IsEventKind(e, EventKind::GetText)) return p.option4 == 0 && (!for_y || p.option1 != 3);
  return false;
}
}  // namespace

bool MultiXApplies(const Event& e) {
  return MultiPointApplies(e, false);
}
bool MultiYApplies(const Event& e) {
  return MultiPointApplies(e, true);
}

// Window kinds take the text for option1 0..2; option1 3 shows a variable entry instead. Data
// takes it for the text category except option2 3, and for the window category with option2 0..2.
// RunFile, TextInput, MessageBox and OpenUrl always take it.
bool MultiTextApplies(const Event& e) {
  const EventParam& p = e.params[0];
  if (InKinds(kWindowKinds, e.kind)) return p.option1 >= 0 && p.option1 <= 2;
  if (IsEventKind(e, EventKind::Data))
    return (p.option1 == 1 && p.option2 != 3) ||
           (p.option1 == 3 && p.option2 >= 0 && p.option2 <= 2);
  return IsEventKind(e, EventKind::RunFile) || IsEventKind(e, EventKind::TextInput) ||
         IsEventKind(e, EventKind::MessageBox) || IsEventKind(e, EventKind::OpenUrl);
}

// Any nonzero half selects the second half, which starts at kFilePathBytes. The whole half is
// zeroed first, so a shorter value leaves no old bytes behind. The value is cut with a limit one
// byte short, so the half's last byte stays 0.
void SetFileTextHalf(FixedText<256>& text, int half, std::string_view value) {
  char* start = text.bytes.data() + (half == 0 ? 0 : kFilePathBytes);
  std::fill(start, start + kFilePathBytes, 0);
  const std::string_view kept = Cp932Fit(value, kFilePathBytes - 1);  // keep the terminator
  std::copy(kept.begin(), kept.end(), start);
}

// button - 1 is taken as size_t, so button 0 or a negative button wraps to a huge index and
// returns empty. So do buttons past 12, or past 8 for date tokens. For example, button 3 gives
// "{Mon}" for dates and "{Alt}" for keys.
std::string_view TokenOfButton(int button, bool date_tokens) {
  static constexpr std::array<std::string_view, 12> kKeyTokens{"{Sft}", "{Ctl}", "{Alt}", "{BSp}",
                                                               "{Del}", "{Tab}", "{KUp}", "{KDw}",
                                                               "{KLf}", "{KRt}", "{Win}", "*"};
  static constexpr std::array<std::string_view, 8> kDateTokens{"{4Ye}", "{2Ye}", "{Mon}", "{Day}",
                                                               "{Hou}", "{Min}", "{N01}", "{S01}"};
  const auto i = static_cast<std::size_t>(button - 1);
  if (date_tokens) return i < kDateTokens.size() ? kDateTokens[i] : std::string_view{};
  return i < kKeyTokens.size() ? kKeyTokens[i] : std::string_view{};
}

// Room is checked for five bytes whatever the token's length; "*" is one byte. With max_chars 16,
// an 11-byte text fits and a 12-byte one is refused. A caret past the end is clamped to the end,
// then moved past the token so the next insertion follows it.
bool InsertToken(std::string& text, std::size_t& caret, std::string_view token,
                 std::size_t max_chars) {
  if (text.size() + 5 > max_chars) return false;
  if (caret > text.size()) caret = text.size();
  text.insert(caret, token);
  caret += token.size();
  return true;
}

}  // namespace qv
