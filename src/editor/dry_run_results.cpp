/*
 * Builds the result-list contents for a dry run in code page 932. Each of the three lists shares
 * the same title and columns from Frame. Finished results list the calls first, then a
 * dropped-count row, the end row and one row per changed variable. Each call row also gets the
 * status-bar sentence of the event that made it.
 */
#include "editor/dry_run_results.h"

#include <map>
#include <vector>

#include "document/describe_listing.h"
#include "document/describe_variables.h"
#include "platform/cp932.h"
#include "player/sim_run.h"

namespace qv {
namespace {

// How each end reads: the name the trace prints and the sentence shown.
struct EndText {
  RunEnd end;
  // An end with no entry here keeps the limit sentence that DryRunResults starts with.
  const char* sentence;  // UTF-8
};
constexpr EndText kEndTexts[] = {
    {RunEnd::EndOfGroup, "ｸﾞﾙｰﾌﾟの最後まで実行しました"},
    {RunEnd::EndOperation, "動作終了ｲﾍﾞﾝﾄで終了しました"},
    {RunEnd::HandOver, "呼び出し先のｸﾞﾙｰﾌﾟがないため終了しました"},
    {RunEnd::StopKey, "停止ｷｰで停止しました"},
    {RunEnd::EmergencyStop, "緊急停止ｷｰで停止しました"},
    {RunEnd::StopConditions, "停止条件で停止しました"},
    {RunEnd::Restored, "ｳｨﾝﾄﾞｳが元に戻されて停止しました"},
};

// The variable list's categories, as the tree names them.
constexpr const char* kCategoryNames[] = {"数値", "文字列", "座標", "ｳｨﾝﾄﾞｳ"};

// "60秒", "1.5秒".
std::string Seconds(std::uint64_t ms) {
  std::string text = std::to_string(ms / 1000);
  if (std::uint64_t rest = ms % 1000) {
    // Adding 1000 keeps leading zeros: 1050 ms gives "050", trimmed to "05", so the result reads
    // 1.05 seconds. 1500 ms gives 1.5, and 60000 ms gives 60 with no fraction.
    std::string frac = std::to_string(1000 + rest).substr(1);
    while (frac.back() == '0') frac.pop_back();
    text += "." + frac;
  }
  return text + "秒";
}

std::string GroupTitle(const MacroDocument& doc, int group) {
  // A group outside the document still gets its number, with an empty title.
  const std::string title = group >= 0 && group < doc.groupCount()
                                ? doc.groups[static_cast<std::size_t>(group)].title.str()
                                : std::string();
  // Groups are shown 1-based.
  return std::to_string(group + 1) + ": " + title;
}

ResultListContent Frame(const MacroDocument& doc, int group, std::uint64_t limitMs) {
  ResultListContent c;
  c.title =
      Sjis("ﾄﾞﾗｲﾗﾝ - ") + GroupTitle(doc, group) + Utf8ToCp932("  (上限 " + Seconds(limitMs) + ")");
  // Four columns, each with its width in pixels.
  c.columns = {
      {Sjis("時間(ms)"), 64}, {Sjis("行"), 52}, {Sjis("呼び出し"), 300}, {Sjis("内容"), 340}};
  return c;
}

// The status-bar sentences of a group's lines, described once per group.
class Sentences {
 public:
  explicit Sentences(const MacroDocument& doc) : doc_(doc) {}
  std::string Of(int group, int line) {
    if (group < 0 || group >= doc_.groupCount() || line < 0) return {};
    auto it = byGroup_.find(group);
    // Each group is described the first time one of its lines is asked for, then reused for every
    // later call from it.
    if (it == byGroup_.end()) it = byGroup_.emplace(group, DescribeGroupEvents(doc_, group)).first;
    return line < static_cast<int>(it->second.size())
               ? it->second[static_cast<std::size_t>(line)].sentence
               : std::string();
  }

 private:
  const MacroDocument& doc_;
  std::map<int, std::vector<EventDescription>> byGroup_;
};

}  // namespace

ResultListContent DryRunResults(const DryRun& run) {
  const MacroDocument& doc = run.document();
  const DryRunOutcome& out = run.outcome();
  ResultListContent c = Frame(doc, run.group(), run.options().limitMs);
  Sentences sentences(doc);
  for (const DryRunCall& call : out.calls) {
    ResultRow row;
    // Trace records that no event made carry a negative group or line; they get no line text and
    // no place.
    const bool fromEvent = call.group >= 0 && call.line >= 0;
    row.cells = {std::to_string(call.ms),
                 fromEvent ? std::to_string(call.group + 1) + ":" + std::to_string(call.line + 1)
                           : std::string(),
                 Utf8ToCp932(call.call), sentences.Of(call.group, call.line)};
    // Only event rows get a place, so only they can lead back to a line of the document.
    if (fromEvent) row.place = ResultPlace{call.group, call.line};
    c.rows.push_back(std::move(row));
  }
  if (out.droppedCalls > 0)
    c.rows.push_back(
        {{"", "", "",
          Utf8ToCp932("以降の呼び出し " + std::to_string(out.droppedCalls) + " 件は省略しました")},
         {}});

  // The defaults describe the limit, which is the case when the run has no end.
  std::string endName = "max-ms",
              endSentence = "上限の" + Seconds(run.options().limitMs) + "に達しました";
  if (out.end) {
    endName = RunEndName(*out.end);
    for (const EndText& e : kEndTexts)
      if (e.end == *out.end) endSentence = e.sentence;
  }
  c.rows.push_back(
      {{std::to_string(out.endMs), "", "end " + endName, Utf8ToCp932(endSentence)}, {}});

  for (const auto& [category, entry] : out.changedVariables)
    c.rows.push_back(
        {{"", "",
          Utf8ToCp932(std::string("変数 ") + kCategoryNames[category] + std::to_string(entry + 1)),
          VariableLineText(out.after, category, entry, VariableLineForm::SingleLine)},
         {}});
  // A single row says so when nothing changed, so the list never ends at the end row.
  if (out.changedVariables.empty())
    c.rows.push_back({{"", "", Sjis("変数"), Sjis("変化なし")}, {}});
  return c;
}

ResultListContent DryRunProgress(const DryRun& run) {
  ResultListContent c = Frame(run.document(), run.group(), run.options().limitMs);
  // The first cell is the simulated time reached so far, and the last counts the calls kept, not
  // the dropped ones.
  c.rows.push_back({{std::to_string(run.simulatedMs()), "", Sjis("実行中..."),
                     Utf8ToCp932(std::to_string(run.outcome().calls.size()) + " 件の呼び出し")},
                    {}});
  return c;
}

ResultListContent DryRunFailure(const MacroDocument& doc, int group, std::uint64_t limitMs,
                                const std::string& reason) {
  ResultListContent c = Frame(doc, group, limitMs);
  c.rows.push_back({{"", "", Sjis("開始できません"), reason}, {}});
  return c;
}

}  // namespace qv
