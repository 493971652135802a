/*
 * Holds the status-bar sentence tables and composes sentences from them. Each table is a constexpr
 * array of rows built with the Fixed, By, Row and When helpers. Pieces used by several rows are
 * defined once, and the window-state rows are copied into both condition tables. ComposeSentence
 * scans a table in order, takes the first row that RowApplies accepts, and joins the code-page-932
 * form of each piece that PieceText resolves to a text.
 */
#include "document/sentence_tables.h"

#include "platform/cp932.h"

namespace qv {

// Maps a selector to its field; None, and any value the switch does not list, reads as 0.
// PieceText and RowApplies handle None before calling, so that 0 is never used as a choice.
int SelectorValues::Get(Selector s) const {
  switch (s) {
    case Selector::S1:
      return s1;
    case Selector::S2:
      return s2;
    case Selector::S3:
      return s3;
    case Selector::S4:
      return s4;
    case Selector::None:
      break;
  }
  return 0;
}

namespace {

using Texts = std::array<const char*, kMaxChoices>;
using Pieces = std::array<SentencePiece, kMaxPieces>;
constexpr Selector kS1 = Selector::S1;
constexpr Selector kS2 = Selector::S2;
constexpr Selector kS3 = Selector::S3;
constexpr Selector kS4 = Selector::S4;

// A single-text piece: only texts[0] is set and the other seven entries are nullptr, so PieceText
// returns texts[0] whatever the selectors hold.
constexpr SentencePiece Fixed(const char* text) {
  return {Selector::None, Texts{text}};
}
// Entries past the listed texts stay nullptr, so an unlisted selector value drops this piece from
// the sentence.
constexpr SentencePiece By(Selector s, Texts texts) {
  return {s, texts};
}
// Guard None makes RowApplies accept the row on head alone, so the 0..0 range is never read.
// Placed after guarded rows of the same head, it serves as their fallback.
constexpr SentenceRow Row(int head, Pieces pieces) {
  return {head, Selector::None, 0, 0, pieces};
}
// Applies only while the guard selector's value lies in [min, max], both ends included.
constexpr SentenceRow When(int head, Selector guard, int min, int max, Pieces pieces) {
  return {head, guard, min, max, pieces};
}

// ---- Pieces shared by several rows ----

// Where a mouse event acts (option1).
constexpr SentencePiece kPosition =
    By(kS1, {"指定した座標上", "ｲﾍﾞﾝﾄ実行時のｶｰｿﾙ位置", "指定した座標ﾃﾞｰﾀ上"});
// Which window a window event acts on (option1).
constexpr SentencePiece kWindow =
    By(kS1, {"類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳ", "同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳ", "同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳ",
             "ﾃﾞｰﾀに記録されているｳｨﾝﾄﾞｳ"});

// Condition endings chosen by option3: 0 the test holds, 1 it does not.
constexpr SentencePiece kIsOrNot = By(kS3, {"である場合", "ではない場合"});
constexpr SentencePiece kIruOrNot = By(kS3, {"いる場合", "いない場合"});
constexpr SentencePiece kAruOrNot = By(kS3, {"ある場合", "ない場合"});
constexpr SentencePiece kWasOrNot = By(kS3, {"だった場合", "ではない場合"});

// Values 0..2 of s2 pick a text; 3 or more reads nullptr and leaves the comparison out.
constexpr SentencePiece kCompare = By(kS2, {"と同値", "以上", "以下"});
// texts[0] is nullptr, so s2 = 0 adds nothing. This piece is used only in rows guarded by s2 in
// 1..4, where for example s2 = 2 picks texts[2].
constexpr SentencePiece kCorner =
    By(kS2, {nullptr, "よりも左上", "よりも左下", "よりも右上", "よりも右下"});
constexpr SentencePiece kCursorOnWindow =
    By(kS4, {"ｶｰｿﾙが類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳ上に", "ｶｰｿﾙが同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳ上に",
             "ｶｰｿﾙが同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳ上に", "ｶｰｿﾙがﾃﾞｰﾀに記録されているｳｨﾝﾄﾞｳ上に"});
// Subject of every kWindowState row; an s4 of 4 or more leaves that row with only its ending.
constexpr SentencePiece kWindowSubject =
    By(kS4, {"類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳが", "同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳが",
             "同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳが", "ﾃﾞｰﾀに記録されているｳｨﾝﾄﾞｳが"});

// The window-state category (4) reads the same in group and branch conditions; its ending
// depends on the detail, so the detail guards the row and an unlisted detail keeps only
// the subject.
constexpr SentenceRow kWindowState[] = {
    When(4, kS2, 0, 0, {kWindowSubject, By(kS3, {"存在している場合", "存在しない場合"})}),
    When(4, kS2, 1, 1, {kWindowSubject, By(kS3, {"最大化している場合", "最大化していない場合"})}),
    When(4, kS2, 2, 2, {kWindowSubject, By(kS3, {"最小化している場合", "最小化していない場合"})}),
    When(4, kS2, 3, 3, {kWindowSubject, By(kS3, {"標準ｻｲｽﾞである場合", "標準ｻｲｽﾞではない場合"})}),
    When(4, kS2, 4, 4,
         {kWindowSubject, By(kS3, {"ｱｸﾃｨﾌﾞ化している場合", "ｱｸﾃｨﾌﾞ化していない場合"})}),
    When(4, kS2, 5, 5,
         {kWindowSubject, By(kS3, {"比較ﾃﾞｰﾀと同じである場合", "比較ﾃﾞｰﾀと違う場合"})}),
    Row(4, {kWindowSubject}),
};

// ---- Events, by kind code ----

constexpr SentenceRow kEventRows[] = {
    Row(1, {kPosition, Fixed("で左ｸﾘｯｸ")}), Row(2, {kPosition, Fixed("で右ｸﾘｯｸ")}),
    Row(3, {kPosition, Fixed("で左ﾀﾞﾌﾞﾙｸﾘｯｸ")}), Row(6, {kPosition, Fixed("で左ﾄﾞﾗｯｸﾞ")}),
    Row(7, {kPosition, Fixed("で左ﾄﾞﾛｯﾌﾟ")}), Row(22, {kPosition, Fixed("で右ﾀﾞﾌﾞﾙｸﾘｯｸ")}),
    Row(23, {kPosition, Fixed("で右ﾄﾞﾗｯｸﾞ")}), Row(24, {kPosition, Fixed("で右ﾄﾞﾛｯﾌﾟ")}),
    Row(4, {kPosition, By(kS1, {"へｶｰｿﾙを移動", "からｶｰｿﾙを移動", "へｶｰｿﾙを移動"})}),
    Row(5, {Fixed("指定したｷｰを押す")}),
    Row(8,
        {By(kS1, {"指定回数ほどｲﾍﾞﾝﾄを繰り返す", "ｸﾞﾙｰﾌﾟの実行開始から指定時間経過するまで繰り返す",
                  "現在時刻が指定範囲外になるまで繰り返す", "無限に繰り返し続ける",
                  "指定ﾃﾞｰﾀに全ｳｨﾝﾄﾞｳを記録するまで繰り返す"})}),
    Row(9, {Fixed("指定したﾒﾆｭｰ項目を選択する")}), Row(10, {kWindow, Fixed("を最前面化")}),
    Row(11, {kWindow, Fixed("を閉じる")}),
    Row(12, {kWindow, By(kS2, {"を指定した座標上へ移動", "を現在の位置から移動",
                               "を指定した座標ﾃﾞｰﾀ上へ移動"})}),
    Row(17, {kWindow, Fixed("を最大化")}), Row(18, {kWindow, Fixed("を最小化")}),
    Row(21, {kWindow, Fixed("を最下面化")}), Row(25, {kWindow, Fixed("を標準化")}),
    Row(31, {kWindow, By(kS2, {"を指定したｻｲｽﾞに変更", "を現在のｻｲｽﾞから変更",
                               "を指定したｻｲｽﾞﾃﾞｰﾀに変更"})}),
    Row(13, {By(kS1, {"指定ｸﾞﾙｰﾌﾟを有効にする", "指定ｸﾞﾙｰﾌﾟを無効にする",
                      "実行中のｸﾞﾙｰﾌﾟを終了して指定ｸﾞﾙｰﾌﾟの実行を開始する"})}),
    Row(14, {By(kS1, {"すべての条件に適合している場合に実行する",
                      "どれか１つでも条件に適合している場合に実行する"})}),
    Row(15, {By(kS1, {"すべての条件に適合している場合に実行する",
                      "どれか１つでも条件に適合している場合に実行する"})}),
    Row(16, {By(kS1, {"ｼﾞｬﾝﾌﾟ着地地点を貼りつける", "指定着地地点へｼﾞｬﾝﾌﾟする"})}),
    Row(19, {By(kS1, {"指定した座標を中心に指定色配列を探す",
                      "ｲﾍﾞﾝﾄ実行時のｶｰｿﾙ位置を中心に指定色配列を探す",
                      "指定した座標ﾃﾞｰﾀを中心に指定色配列を探す"})}),
    Row(20, {Fixed("これ以降の全ｲﾍﾞﾝﾄを実行しない")}),
    // Data: the variable kind (option1) picks the row, the operation (option2) the text.
    When(26, kS1, 0, 0,
         {By(kS2, {"指定された数値を記録する", "指定ﾃﾞｰﾀに記録されているﾃﾞｰﾀの加減修正を行う",
                   "指定した数値ﾃﾞｰﾀを入力先にｺﾋﾟｰする"})}),
    When(26, kS1, 1, 1,
         {By(kS2, {"指定された文字列を記録する", "指定された文字列を先頭に追加する",
                   "指定された文字列を末尾に追加する", "指定した文字列ﾃﾞｰﾀを入力先にｺﾋﾟｰする"})}),
    When(26, kS1, 2, 2,
         {By(kS2,
             {"指定した絶対座標をﾃﾞｰﾀに記録する", "ｲﾍﾞﾝﾄ実行時のｶｰｿﾙ位置をﾃﾞｰﾀに記録する",
              "指定ﾃﾞｰﾀに記録されているﾃﾞｰﾀの加減修正を行う",
              "指定ｳｨﾝﾄﾞｳを基準にした座標位置を記録する", "指定した座標ﾃﾞｰﾀを入力先にｺﾋﾟｰする"})}),
    When(26, kS1, 3, 3,
         {By(kS2, {"類似したﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳを記録する", "同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳを記録する",
                   "同一のｸﾗｽ名を持つｳｨﾝﾄﾞｳを記録する", "最も手前に表示されているｳｨﾝﾄﾞｳを記録する",
                   "最も奥に表示されているｳｨﾝﾄﾞｳを記録する",
                   "ｲﾍﾞﾝﾄ実行時のｶｰｿﾙ下に表示されているｳｨﾝﾄﾞｳを記録する",
                   "指定した座標ﾃﾞｰﾀ下に表示されているｳｨﾝﾄﾞｳを記録する",
                   "指定したｳｨﾝﾄﾞｳﾃﾞｰﾀを入力先にｺﾋﾟｰする"})}),
    Row(27, {Fixed("警告音を鳴らす")}),
    Row(28, {By(kS1, {"指定時間待機する", "待機時間をﾗﾝﾀﾞﾑ指定", "ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳが変わるまで待機",
                      "ｶｰｿﾙが一定範囲動くまで待機", "何かｷｰが押されるまで待機"})}),
    Row(29, {Fixed("指定したﾌｧｲﾙを実行する")}), Row(30, {Fixed("指定文章を入力する")}),
    Row(32, {By(kS1, {"指定位置にあるｳｨﾝﾄﾞｳからﾀｲﾄﾙを取得します",
                      "指定位置にあるｳｨﾝﾄﾞｳからｸﾗｽを取得します",
                      "指定位置に表示されている文字列を取得します"})}),
    Row(33, {Fixed("ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示する")}),
    // 34 .. 39 have no sentence.
};

// ---- Group start and stop conditions, by category ----

constexpr SentenceRow kGroupConditionRows[] = {
    Row(0, {Fixed("設定されていません")}),
    Row(1, {Fixed("比較ﾃﾞｰﾀが指定値"), kCompare, kIsOrNot}),
    When(2, kS2, 0, 0, {Fixed("検索ﾃﾞｰﾀが"), Fixed("指定文字と完全に同一"), kIsOrNot}),
    When(2, kS2, 1, 1, {Fixed("検索ﾃﾞｰﾀが"), Fixed("指定文字を含んで"), kIruOrNot}),
    Row(2, {Fixed("検索ﾃﾞｰﾀが")}),
    When(3, kS2, 0, 0, {kCursorOnWindow, kAruOrNot}),
    When(3, kS2, 1, 4, {Fixed("ｶｰｿﾙが"), By(kS4, {"指定座標", "座標ﾃﾞｰﾀ"}), kCorner, kWasOrNot}),
    When(3, kS2, 5, 5,
         {Fixed("比較ﾃﾞｰﾀと"), By(kS4, {"指定座標が同値", "座標ﾃﾞｰﾀが同値"}), kWasOrNot}),
    kWindowState[0],
    kWindowState[1],
    kWindowState[2],
    kWindowState[3],
    kWindowState[4],
    kWindowState[5],
    kWindowState[6],
    Row(5, {By(kS2, {"ﾏｳｽの右ﾎﾞﾀﾝが押されて", "ﾏｳｽの左ﾎﾞﾀﾝが押されて"}), kIruOrNot}),
    Row(6, {Fixed("指定ｷｰが押されて"), kIruOrNot}),
    Row(7, {Fixed("現在時刻が開始・終了時刻の間"), kIsOrNot}),
};

// ---- Branch conditions, by category (option1) ----

constexpr SentenceRow kBranchConditionRows[] = {
    Row(0, {Fixed("設定されていません")}),
    Row(1, {By(kS4, {"比較値が指定数値", "比較値が指定ﾃﾞｰﾀ"}), kCompare, kIsOrNot}),
    When(2, kS2, 0, 0, {Fixed("検索ﾃﾞｰﾀと指定文字が完全に同じ"), kIsOrNot}),
    When(2, kS2, 1, 1, {Fixed("検索ﾃﾞｰﾀ内に指定文字が含まれて"), kIruOrNot}),
    When(3, kS2, 0, 0, {kCursorOnWindow, kAruOrNot}),
    When(3, kS2, 1, 4, {Fixed("ｶｰｿﾙが"), By(kS4, {"指定座標", "指定ﾃﾞｰﾀ"}), kCorner, kWasOrNot}),
    When(3, kS2, 5, 5,
         {By(kS4, {"指定座標が", "指定ﾃﾞｰﾀが"}),
          By(kS3, {"比較ﾃﾞｰﾀと同じである場合", "比較ﾃﾞｰﾀと違う場合"})}),
    kWindowState[0],
    kWindowState[1],
    kWindowState[2],
    kWindowState[3],
    kWindowState[4],
    kWindowState[5],
    kWindowState[6],
    When(5, kS2, 0, 0, {By(kS4, {"[ OK ]ﾎﾞﾀﾝが押された場合", "[ CANCEL ]ﾎﾞﾀﾝが押された場合"})}),
    When(5, kS2, 1, 1, {By(kS4, {"[ はい ]ﾎﾞﾀﾝが押された場合", "[ いいえ ]ﾎﾞﾀﾝが押された場合"})}),
    Row(6, {Fixed("指定ｷｰが押されて"), kIruOrNot}),
    Row(7, {Fixed("ｸﾞﾙｰﾌﾟの実行開始から指定時間以上経過して"), kIruOrNot}),
    Row(8, {Fixed("現在時刻が開始・終了時刻の間"), kIsOrNot}),
    Row(9, {Fixed("指定確立で適合します")}),
};

// A None selector yields texts[0]; otherwise the selector's value indexes texts. A value outside
// 0..7 gives nullptr, and so does an in-range value with no listed text, such as kIsOrNot with s3
// = 2. Unused trailing pieces (None, texts[0] null) also give nullptr.
const char* PieceText(const SentencePiece& piece, const SelectorValues& values) {
  if (piece.selector == Selector::None) return piece.texts[0];
  int v = values.Get(piece.selector);
  if (v < 0 || v >= kMaxChoices) return nullptr;
  return piece.texts[static_cast<std::size_t>(v)];
}

// Example: When(3, kS2, 1, 4, ...) accepts head 3 with s2 equal to 1, 2, 3 or 4, and rejects s2 =
// 0 or 5.
bool RowApplies(const SentenceRow& row, int head, const SelectorValues& values) {
  if (row.head != head) return false;
  if (row.guard == Selector::None) return true;
  int v = values.Get(row.guard);
  return v >= row.guardMin && v <= row.guardMax;
}

}  // namespace

// Each span refers to a static constexpr table, so it stays valid for the whole run.
std::span<const SentenceRow> EventSentenceRows() {
  return kEventRows;
}
std::span<const SentenceRow> GroupConditionRows() {
  return kGroupConditionRows;
}
std::span<const SentenceRow> BranchConditionRows() {
  return kBranchConditionRows;
}

// The first match wins, so guarded rows of a head must come before its unguarded fallback.
// Example: a group condition with head 3, s2 = 2 and s4 = 0 fails the 0..0 row and matches the
// 1..4 row. That row gives its fixed text, s4 text 0, kCorner text 2 and the s3 ending. Event
// kinds 34..39, or branch category 3 with s2 = 6, match no row and give an empty string.
std::string ComposeSentence(std::span<const SentenceRow> rows, int head,
                            const SelectorValues& values) {
  for (const SentenceRow& row : rows) {
    if (!RowApplies(row, head, values)) continue;
    std::string sentence;
    for (const SentencePiece& piece : row.pieces) {
      // A null piece is skipped rather than ending the row, so later pieces still read.
      if (const char* text = PieceText(piece, values)) sentence += Sjis(text);
    }
    // Returns at the first applying row even when every piece was null; later rows are not tried.
    return sentence;
  }
  return {};
}

}  // namespace qv
