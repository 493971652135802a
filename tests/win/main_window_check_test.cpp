// The check command in the main window: the result window lists every finding as the
// controller builds them, selecting a row selects its group and line, the tree marks the
// groups with errors and a save reports the count. Pictures of the result window and of the
// marked tree at the DPI the test runs at (the 144 DPI round runs MainWindowShot.*).
#include <gtest/gtest.h>

#include "editor/lint.h"
#include "editor/lint_results.h"
#include "main_window_util.h"

namespace qvtest {
namespace {

// Three groups with errors and warnings of several kinds, the messages long and short.
constexpr const char* kMacro = R"({"groups": [
  {"title": "メモ帳で挨拶", "enabled": 1, "events": [
    {"kind": "RunFile", "params": [{"text": "notepad.exe"}]},
    {"kind": "WindowToFront", "params": [{"option1": 1}]},
    {"kind": "KeyInput", "params": [{"text": "{Ent}{Xyz}"}]},
    {"kind": "Label", "params": [{"x": 9}]},
    {"kind": "Beep"}]},
  {"title": "電卓を閉じる", "enabled": 1,
   "startConditions": [{"category": 7, "x": 25}],
   "events": [{"kind": "GroupCall", "params": [{"option1": 3, "option2": 7}]}]},
  {"title": "ファイルの整理", "enabled": 1, "events": [
    {"kind": "Loop", "params": [{"option1": 3}]},
    {"kind": "Data", "loopDepth": 1},
    {"kind": "FileCopy", "params": [{"text": "C:\\tmp\\a.txt"}]}]}]})";

TEST(MainWindowShot, CheckResultsSelectTheirLineAndMarkTheTree) {
  TempDir dir;
  const std::string path = qv::SjisFromWide((dir.path() / L"check.qxd").wstring());
  qv::MacroDocument doc;
  ASSERT_EQ(DocumentOfJson(qv::cli::Json::parse(kMacro), doc), "");
  ASSERT_TRUE(SaveDocument(doc, path));
  ASSERT_TRUE(qv::FileSaveOpen(doc, 0, path).ok());
  const qv::ResultListContent want = qv::CheckResults(doc, qv::LintDocument(doc));

  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(path);
  EXPECT_EQ(w.TreeText(w.TreeItems()[1]), doc.groups[0].title.str());  // no mark before
  w.Command(qv::Command::Check);
  qv::ui::ResultWindow* results = w.window->resultWindow();
  ASSERT_TRUE(results && IsWindowVisible(results->hwnd()));
  const HWND lv = results->list();
  ASSERT_EQ(ListView_GetItemCount(lv), static_cast<int>(want.rows.size()));
  for (std::size_t r = 0; r < want.rows.size(); ++r)
    for (std::size_t c = 0; c < want.columns.size(); ++c)
      EXPECT_EQ(CellText(lv, static_cast<int>(r), static_cast<int>(c)), want.rows[r].cells[c])
          << "row " << r << " column " << c;
  const auto items = w.TreeItems();
  for (int g = 0; g < 3; ++g)
    EXPECT_EQ(w.TreeText(items[static_cast<std::size_t>(g) + 1]),
              qv::Sjis("×") + doc.groups[static_cast<std::size_t>(g)].title.str());

  // The user selects the row of the third group's file event, then the second group's
  // own start condition.
  std::size_t fileRow = 0, conditionRow = 0;
  for (std::size_t r = 0; r < want.rows.size(); ++r) {
    if (want.rows[r].place == qv::ResultPlace{2, 2}) fileRow = r;
    if (want.rows[r].place == qv::ResultPlace{1, -1}) conditionRow = r;
  }
  ListView_SetItemState(lv, static_cast<int>(fileRow), LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(w.window->controller().model().selectedNode(), 3);
  EXPECT_EQ(SelectedLines(w.list()), std::vector<int>{2});
  EXPECT_EQ(w.Status(0), "No: 3");
  ListView_SetItemState(lv, static_cast<int>(conditionRow), LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(w.window->controller().model().selectedNode(), 2);
  EXPECT_TRUE(SelectedLines(w.list()).empty());

  const std::string stem =
      std::string(QV_BINARY_DIR) + "/main_window_" + std::to_string(w.window->dpi()) + "dpi_";
  Settle(results->hwnd());
  EXPECT_TRUE(WriteWindowBmp(results->hwnd(), stem + "check_results.bmp"));

  w.Command(qv::Command::Save);
  EXPECT_EQ(w.Status(1), qv::FindingCountText(want.rows.size()));
  ShowWindow(results->hwnd(), SW_HIDE);  // it stays above its owner: out of the tree's picture
  Settle(w.hwnd());
  EXPECT_TRUE(WriteWindowBmp(w.hwnd(), stem + "check_tree.bmp"));
}

}  // namespace
}  // namespace qvtest
