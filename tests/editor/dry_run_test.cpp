// The editor's dry run: a document and a desktop file give the rows of the result window
// (each call with its time, its event and that event's sentence; the end with its reason;
// the variables that changed), and the command runs the document as it is in memory, in
// slices, without touching the program's document or variables.
#include "editor/dry_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/desktop_json.h"
#include "cli/doc_json.h"
#include "editor/dry_run_results.h"
#include "editor/main_controller.h"
#include "main_view_fake.h"
#include "platform/cp932.h"
#include "settings/settings.h"

namespace qv::test {
namespace {

MacroDocument DocumentOf(const std::string& json) {
  MacroDocument doc;
  std::string error;
  EXPECT_TRUE(cli::DocumentFromJson(cli::Json::parse(json), doc, error)) << error;
  return doc;
}

// Every row as "cell|cell|cell|cell" in UTF-8, with "@g:line" when it has a place.
std::vector<std::string> RowTexts(const ResultListContent& c) {
  std::vector<std::string> out;
  for (const ResultRow& r : c.rows) {
    std::string line;
    for (std::size_t i = 0; i < r.cells.size(); ++i)
      line += (i ? "|" : "") + Cp932ToUtf8(r.cells[i]);
    if (r.place)
      line += " @" + std::to_string(r.place->group) + ":" + std::to_string(r.place->line);
    out.push_back(line);
  }
  return out;
}

ResultListContent RunToEnd(const MacroDocument& doc, int group, const std::string& desktop,
                           DryRunOptions options = {}) {
  DryRun run(doc, group, VariableBlock{}, options);
  EXPECT_EQ(cli::LoadDesktopJson(desktop, run.desktop()), "");
  while (!run.Step(std::chrono::milliseconds(50))) {
  }
  return DryRunResults(run);
}

TEST(DryRunRows, CallsEndAndChangedVariables) {
  struct Case {
    const char* what;
    const char* macro;
    const char* desktop;
    std::uint64_t limitMs;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"clicks, a beep and a window closed by its title; nothing changes",
       R"({"groups": [{"title": "閉じる", "events": [
           {"kind": "LeftClick", "wait": 2, "params": [{"x": 10, "y": 20}]},
           {"kind": "Beep"},
           {"kind": "WindowClose", "params": [{"option1": 1, "text": "メモ帳"}]}]}]})",
       R"({"windows": [{"handle": 500, "title": "メモ帳", "rect": [0, 0, 100, 100]}]})",
       60000,
       {"300|1:1|SetCursorPos 10 20|指定した座標上で左ｸﾘｯｸ @0:0",
        "300|1:1|mouse_event 2 0 0 0 0|指定した座標上で左ｸﾘｯｸ @0:0",
        "300|1:1|mouse_event 4 0 0 0 0|指定した座標上で左ｸﾘｯｸ @0:0",
        "400|1:2|MessageBeep 0|警告音を鳴らす @0:1",
        "500|1:3|PostMessageA 500 16 0 0|同一のﾀｲﾄﾙ名を持つｳｨﾝﾄﾞｳを閉じる @0:2",
        "600||end end-of-group|ｸﾞﾙｰﾌﾟの最後まで実行しました", "||変数|変化なし"}},
      {"a group call: the called group's lines; a number and a text set; an end operation",
       R"({"groups": [
           {"title": "呼ぶ", "events": [
             {"kind": "Data", "params": [{"option1": 0, "option2": 0, "x": 7, "z": 2}]},
             {"kind": "GroupCall", "params": [{"option1": 3, "option2": 1}]},
             {"kind": "Beep"}]},
           {"title": "呼ばれる", "events": [
             {"kind": "Data", "params": [{"option1": 1, "option2": 0, "z": 0, "text": "済み"}]},
             {"kind": "Beep", "wait": 1},
             {"kind": "EndOperation"}]}]})",
       "{}",
       60000,
       {"300|2:2|MessageBeep 0|警告音を鳴らす @1:1",
        "400||end EndOperation|動作終了ｲﾍﾞﾝﾄで終了しました", "||変数 数値3|数値　　  :  \"7\"",
        "||変数 文字列1|\"済み\""}},
      {"an endless loop stopped by the limit the user sees",
       R"({"groups": [{"title": "繰り返し", "events": [
           {"kind": "Loop", "params": [{"option1": 3}]},
           {"kind": "Beep", "wait": 5, "loopDepth": 1}]}]})",
       "{}",
       1200,
       {"600|1:2|MessageBeep 0|警告音を鳴らす @0:1", "1200|1:2|MessageBeep 0|警告音を鳴らす @0:1",
        "1200||end max-ms|上限の1.2秒に達しました", "||変数|変化なし"}},
      {"a group without events ends at once",
       R"({"groups": [{"title": "空", "events": []}]})",
       "{}",
       60000,
       {"0||end end-of-group|ｸﾞﾙｰﾌﾟの最後まで実行しました", "||変数|変化なし"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DryRunOptions options;
    options.limitMs = k.limitMs;
    options.realCursor = false;
    const ResultListContent c = RunToEnd(DocumentOf(k.macro), 0, k.desktop, options);
    EXPECT_EQ(RowTexts(c), k.rows);
  }
}

}  // namespace
}  // namespace qv::test
