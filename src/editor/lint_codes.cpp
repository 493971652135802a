/*
 * Holds the table of lint codes and turns findings into text lines. InfoOf indexes the table by
 * the enum's value, so every LintCode must have its row at the matching position in the table.
 */
#include <cstdio>

#include "editor/lint.h"

namespace qv {

const std::vector<LintCodeInfo>& LintCodes() {
  using C = LintCode;
  constexpr LintLevel E = LintLevel::Error;
  constexpr LintLevel W = LintLevel::Warning;
  // A function-local static: it is built on the first call and shared by every later call, and C++
  // makes that first initialisation thread-safe.
  static const std::vector<LintCodeInfo> table = {
      {C::LabelPastEnd, "label-past-end", E, "ﾗﾍﾞﾙの移動先の行がｸﾞﾙｰﾌﾟにありません"},
      {C::LabelNumberMissing, "label-number-missing", E,
       "移動先の番号を持つﾗﾍﾞﾙがｸﾞﾙｰﾌﾟにありません"},
      {C::LabelLineNumber, "label-line-number", W,
       "行番号への移動は行の追加・削除・移動で移動先がずれます"},
      {C::CallMissingGroup, "call-missing-group", E, "指定したｸﾞﾙｰﾌﾟがありません"},
      {C::CallEmptyGroup, "call-empty-group", E, "指定したｸﾞﾙｰﾌﾟにｲﾍﾞﾝﾄがありません"},
      {C::CallSelfFirst, "call-self-first", W,
       "終了や分岐の前に自分自身のｸﾞﾙｰﾌﾟを呼び出しています"},
      {C::LoopEndlessInstant, "loop-endless-instant", E,
       "無限ﾙｰﾌﾟの中に時間のかかるｲﾍﾞﾝﾄがないため、停止ｷｰでしか終わりません"},
      {C::Unreachable, "unreachable", W, "操作終了の後にあり、どこからも実行されません"},
      {C::VariableOutOfRange, "variable-out-of-range", E, "変数の番号が1～40の範囲外です"},
      {C::TextVariableOutOfRange, "text-variable-out-of-range", E,
       "文字列中の変数の番号が1～40の範囲外です"},
      {C::KeyTokenUnknown, "key-token-unknown", W, "入力ｷｰに登録されていないｷｰ記号があります"},
      {C::WindowTextEmpty, "window-text-empty", E, "検索するﾀｲﾄﾙ名またはｸﾗｽ名が空です"},
      {C::FilePathEmpty, "file-path-empty", E, "ﾌｧｲﾙ操作のﾊﾟｽまたは名称が空です"},
      {C::ConditionTimeRange, "condition-time-range", W,
       "時刻の条件に0時～23時59分の範囲外の時刻があります"},
      {C::StartShadowed, "start-shadowed", W,
       "上のｸﾞﾙｰﾌﾟと起動条件が同じため、監視中に起動することがありません"},
      {C::NestingJump, "nesting-jump", E, "ﾙｰﾌﾟまたは条件分岐の深さが前の行から飛んでいます"},
      {C::NestingTooDeep, "nesting-too-deep", E, "ﾙｰﾌﾟまたは条件分岐が3重を超えています"},
      {C::BranchEndOrphan, "branch-end-orphan", E, "条件分岐の外に分岐終了があります"},
  };
  return table;
}

const LintCodeInfo& InfoOf(LintCode code) {
  return LintCodes()[static_cast<std::size_t>(code)];
}

const char* LevelName(LintLevel level) {
  return level == LintLevel::Error ? "error" : "warning";
}

std::string LintLine(const LintFinding& f) {
  const LintCodeInfo& info = InfoOf(f.code);
  char head[32];
  std::snprintf(head, sizeof head, "%d:%d\t", f.group + 1, f.line + 1);
  return std::string(head) + LevelName(info.level) + "\t" + info.name + "\t" + info.message;
}

}  // namespace qv
