// The editor's dry run: a document and a desktop file give the rows of the result window
// (each call with its time, its event and that event's sentence; the end with its reason;
// the variables that changed), and the command runs the document as it is in memory, in
// slices, without touching the program's document or variables.
#include "editor/dry_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/doc_json.h"
#include "desktop_file/desktop_json.h"
#include "document/event_kind.h"
#include "editor/dry_run_results.h"
#include "editor/main_controller.h"
#include "main_controller_fixture.h"
#include "platform/cp932.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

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
  EXPECT_EQ(LoadDesktopJson(desktop, run.desktop()), "");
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

// A main window whose desktop comes from a desktop file and whose timer is a flag.
struct DryRunWindow : FakeMainView {
  std::string desktop = "{}";
  bool timer = false;
  int prepared = 0;
  std::string DesktopSnapshot(const SnapshotRequest&) override {
    ++prepared;
    return desktop;
  }
  void SetDryRunTimer(bool on) override { timer = on; }
};

struct DryRunCommand : MainControllerFixture<DryRunWindow> {
  void Load(const std::string& json) {
    Open(DocumentOf(json));
    c.dryRun().options.realCursor = false;
  }
  std::string Cell(std::size_t row, std::size_t column) const {
    return row < view.results.rows.size() ? Cp932ToUtf8(view.results.rows[row].cells[column]) : "";
  }
};

// The group runs as the list shows it, unsaved; the program's document and variables stay as
// they were, though the run disables a group and sets a number.
TEST_F(DryRunCommand, RunsTheUnsavedListAndTouchesNothingOfTheProgram) {
  Load(R"({"groups": [
      {"title": "A", "enabled": 1, "events": [
        {"kind": "GroupCall", "params": [{"option1": 1, "option2": 1}]},
        {"kind": "Data", "params": [{"option1": 0, "option2": 0, "x": 7, "z": 0}]}]},
      {"title": "B", "enabled": 1, "events": [{"kind": "Beep"}]}]})");
  c.TreeSelect(1);
  c.ListSelect({1});
  c.AddEvent(static_cast<int>(EventKind::Beep));  // after the Data line, not saved
  const MacroDocument before = c.model().doc();
  ASSERT_TRUE(c.Enabled(Command::DryRun));
  c.Execute(Command::DryRun);

  EXPECT_EQ(view.prepared, 1);
  EXPECT_FALSE(view.timer);  // a short run shows its rows at once
  EXPECT_EQ(Cp932ToUtf8(view.results.title), "ﾄﾞﾗｲﾗﾝ - 1: A  (上限 60秒)");
  EXPECT_EQ(Cell(0, 1), "1:3");
  EXPECT_EQ(Cell(0, 2), "MessageBeep 0");
  EXPECT_EQ(Cell(1, 2), "end end-of-group");
  EXPECT_EQ(Cell(2, 2), "変数 数値1");
  EXPECT_EQ(c.model().doc().groups[1].enabled, 1);
  EXPECT_EQ(c.model().doc().runEnabled, before.runEnabled);
  EXPECT_EQ(c.model().variables(), VariableBlock{});
  EXPECT_TRUE(c.model().modified());

  // Choosing the call selects its event.
  c.TreeSelect(2);
  c.ResultChosen(0);
  EXPECT_EQ(view.selectedNode, 1);
  EXPECT_EQ(view.selectedLines, (LineSelection{2}));
  EXPECT_EQ(view.status[0], "No: 3");
  c.ResultChosen(1);  // the end row: nothing moves
  EXPECT_EQ(view.selectedLines, (LineSelection{2}));
}

TEST_F(DryRunCommand, NeedsEditModeAndAGroup) {
  Load(R"({"groups": [{"title": "A", "events": [{"kind": "Beep"}]}]})");
  c.TreeSelect(0);  // the project's root
  EXPECT_FALSE(c.Enabled(Command::DryRun));
  c.TreeSelect(1);
  EXPECT_TRUE(c.Enabled(Command::DryRun));
  mode.SetEditMode(false);
  EXPECT_FALSE(c.Enabled(Command::DryRun));
  c.Execute(Command::DryRun);
  EXPECT_EQ(view.resultShows, 0);
}

// A long run goes on in slices on the window's timer, showing how far it has come; a second
// start runs the document as it is then; a check takes the window over and stops it.
TEST_F(DryRunCommand, LongRunsGoOnInSlicesAndASecondStartBeginsAnew) {
  Load(R"({"groups": [{"title": "A", "events": [
      {"kind": "Loop", "params": [{"option1": 3}]},
      {"kind": "Beep", "wait": 1, "loopDepth": 1}]}]})");
  c.dryRun().options.limitMs = 100LL * 24 * 3600 * 1000;  // far more than one slice computes
  c.TreeSelect(1);
  c.Execute(Command::DryRun);
  EXPECT_TRUE(view.timer);
  EXPECT_TRUE(c.dryRun().running());
  EXPECT_EQ(Cell(0, 2), "実行中...");

  c.ListSelect({1});
  c.Execute(Command::ListDelete);  // the loop now holds nothing that waits
  c.ListSelect({0});
  c.Execute(Command::ListDelete);
  c.AddEvent(static_cast<int>(EventKind::Beep));
  c.Execute(Command::DryRun);
  EXPECT_FALSE(view.timer);
  EXPECT_FALSE(c.dryRun().running());
  EXPECT_EQ(Cell(0, 2), "MessageBeep 0");
  EXPECT_EQ(Cell(1, 2), "end end-of-group");

  Load(R"({"groups": [{"title": "A", "events": [
      {"kind": "Loop", "params": [{"option1": 3}]},
      {"kind": "Beep", "wait": 1, "loopDepth": 1}]}]})");
  c.dryRun().options.limitMs = 5000;
  c.TreeSelect(1);
  c.Execute(Command::DryRun);
  for (int slices = 0; view.timer && slices < 1000; ++slices) c.DryRunSlice();
  ASSERT_GE(view.results.rows.size(), 2u);
  EXPECT_EQ(Cell(view.results.rows.size() - 2, 2), "end max-ms");
  EXPECT_EQ(Cell(view.results.rows.size() - 2, 0), "5000");

  c.dryRun().options.limitMs = 100LL * 24 * 3600 * 1000;
  c.Execute(Command::DryRun);
  ASSERT_TRUE(view.timer);
  c.Execute(Command::Check);
  EXPECT_FALSE(view.timer);
  EXPECT_FALSE(c.dryRun().running());
  c.DryRunSlice();  // a tick already queued changes nothing
  EXPECT_EQ(Cp932ToUtf8(view.results.title).rfind("ﾁｪｯｸ結果", 0), 0u);
}

TEST_F(DryRunCommand, ADesktopThatCannotBeReadIsSaid) {
  Load(R"({"groups": [{"title": "A", "events": [{"kind": "Beep"}]}]})");
  view.desktop = R"({"windows": 3})";
  c.TreeSelect(1);
  c.Execute(Command::DryRun);
  ASSERT_EQ(view.results.rows.size(), 1u);
  EXPECT_EQ(Cell(0, 2), "開始できません");
  EXPECT_FALSE(Cell(0, 3).empty());
  EXPECT_FALSE(view.timer);
}

}  // namespace
}  // namespace qv::test
