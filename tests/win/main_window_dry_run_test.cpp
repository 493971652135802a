// The dry run in the main window: its item and key, the result window filled with the rows
// the controller builds from the desktop the window hands over, and a chosen row selecting
// its event. Pictures of the result window at the DPI the test runs at (the 144 DPI round
// runs MainWindowShot.*).
#include <gtest/gtest.h>

#include "main_window_util.h"
#include "notepad_util.h"

namespace qvtest {
namespace {

constexpr const char* kMacro = R"({"groups": [
  {"title": "メモ帳に挨拶を書く", "enabled": 1, "events": [
    {"kind": "WindowToFront", "params": [{"option1": 2, "text": "Notepad"}]},
    {"kind": "KeyInput", "wait": 3, "params": [{"text": "{Sft}hello{Ent}"}]},
    {"kind": "TextInput", "wait": 2, "params": [{"text": "こんにちは、世界"}]},
    {"kind": "Data", "params": [{"option1": 0, "option2": 0, "x": 42, "z": 4}]},
    {"kind": "Beep", "wait": 1}]},
  {"title": "別のｸﾞﾙｰﾌﾟ", "enabled": 1, "events": [{"kind": "Beep"}]}]})";

constexpr const char* kDesktop = R"({"windows": [
  {"handle": 4660, "title": "無題 - メモ帳", "class": "Notepad",
   "rect": [100, 100, 700, 500]}]})";

TEST(MainWindowShot, DryRunShowsTheCallsAndSelectsTheirEvents) {
  TempDir dir;
  const std::string path = qv::SjisFromWide((dir.path() / L"dry.qxd").wstring());
  qv::MacroDocument doc;
  ASSERT_EQ(DocumentOfJson(qv::cli::Json::parse(kMacro), doc), "");
  ASSERT_TRUE(SaveDocument(doc, path));

  TestWindow w;
  int snapshots = 0;
  w.snapshot = [&](const qv::SnapshotRequest&) {
    ++snapshots;
    return std::string(kDesktop);
  };
  ASSERT_TRUE(w.Create());
  w.Open(path);

  // The item sits in the run menu with its key; Shift+F9 is in the accelerators.
  wchar_t caption[128] = {};
  GetMenuStringW(w.window->menus().bar, static_cast<UINT>(qv::CommandId(qv::Command::DryRun)),
                 caption, 128, MF_BYCOMMAND);
  EXPECT_EQ(qv::SjisFromWide(caption), qv::Sjis("ﾄﾞﾗｲﾗﾝ(&D)") + "\tShift+F9");
  std::vector<ACCEL> accel(256);
  accel.resize(static_cast<std::size_t>(
      CopyAcceleratorTableW(w.window->menus().accelerators, accel.data(), 256)));
  bool shiftF9 = false;
  for (const ACCEL& a : accel)
    shiftF9 = shiftF9 || (a.key == VK_F9 && a.fVirt == (FVIRTKEY | FSHIFT) &&
                          a.cmd == qv::CommandId(qv::Command::DryRun));
  EXPECT_TRUE(shiftF9);
  ASSERT_NE(w.window->button(qv::Command::DryRun), nullptr);

  w.SelectNode(1);
  EXPECT_TRUE(IsWindowEnabled(w.window->button(qv::Command::DryRun)));
  w.Command(qv::Command::DryRun);
  EXPECT_EQ(snapshots, 1);
  qv::ui::ResultWindow* results = w.window->resultWindow();
  ASSERT_TRUE(results && IsWindowVisible(results->hwnd()));
  ASSERT_TRUE(WaitFor([&] { return !w.window->controller().dryRun().running(); }));
  const qv::ResultListContent& want = w.window->controller().results().content();
  const HWND lv = results->list();
  ASSERT_EQ(ListView_GetItemCount(lv), static_cast<int>(want.rows.size()));
  for (std::size_t r = 0; r < want.rows.size(); ++r)
    for (std::size_t c = 0; c < want.columns.size(); ++c)
      EXPECT_EQ(CellText(lv, static_cast<int>(r), static_cast<int>(c)), want.rows[r].cells[c])
          << "row " << r << " column " << c;

  // The window brought to the front, the keys and the text, the end, the number set.
  std::size_t textRow = want.rows.size(), endRow = want.rows.size();
  for (std::size_t r = 0; r < want.rows.size(); ++r) {
    const std::string call = qv::Cp932ToUtf8(want.rows[r].cells[2]);
    if (textRow == want.rows.size() && want.rows[r].place == qv::ResultPlace{0, 2}) textRow = r;
    if (call.rfind("end ", 0) == 0) endRow = r;
  }
  ASSERT_LT(textRow, want.rows.size())
      << qv::Cp932ToUtf8(want.rows[0].cells[2]) << " " << qv::Cp932ToUtf8(want.rows[0].cells[3]);
  ASSERT_LT(endRow, want.rows.size());
  EXPECT_EQ(qv::Cp932ToUtf8(want.rows[0].cells[2]).rfind("SetForegroundWindow 4660", 0), 0u)
      << qv::Cp932ToUtf8(want.rows[0].cells[2]);
  EXPECT_EQ(qv::Cp932ToUtf8(want.rows[endRow].cells[2]), "end end-of-group");
  EXPECT_EQ(qv::Cp932ToUtf8(want.rows[endRow + 1].cells[2]), "変数 数値5");

  // Choosing the text's first call selects the text event.
  w.SelectNode(2);
  ListView_SetItemState(lv, static_cast<int>(textRow), LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(w.window->controller().model().selectedNode(), 1);
  EXPECT_EQ(SelectedLines(w.list()), std::vector<int>{2});
  EXPECT_EQ(w.Status(0), "No: 3");

  const std::string stem =
      std::string(QV_BINARY_DIR) + "/main_window_" + std::to_string(w.window->dpi()) + "dpi_";
  Settle(results->hwnd());
  EXPECT_TRUE(WriteWindowBmp(results->hwnd(), stem + "dry_run_results.bmp"));
  ShowWindow(results->hwnd(), SW_HIDE);
  Settle(w.hwnd());
  EXPECT_TRUE(WriteWindowBmp(w.hwnd(), stem + "dry_run_toolbar.bmp"));
}

}  // namespace
}  // namespace qvtest

namespace qvtest {
namespace {

// The example macro's Notepad group against a live Notepad, through the real snapshot: the
// window the group brings to the front is the one running, and a chosen call selects its line.
TEST(MainWindowDryRun, TheExampleNotepadGroupMeetsALiveNotepad) {
  Notepad pad;
  ASSERT_TRUE(pad.window);
  const HWND notepad = pad.window;

  TempDir dir;
  const std::string path = qv::SjisFromWide((dir.path() / L"note.qxd").wstring());
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/examples/notepad_note.json");
  qv::MacroDocument doc;
  ASSERT_EQ(DocumentOfJson(qv::cli::Json::parse(in), doc), "");
  ASSERT_TRUE(SaveDocument(doc, path));

  TestWindow w;
  w.realDesktop = true;
  ASSERT_TRUE(w.Create());
  w.Open(path);
  w.SelectNode(1);
  w.Command(qv::Command::DryRun);
  ASSERT_TRUE(WaitFor([&] { return !w.window->controller().dryRun().running(); }, 10000));
  const qv::ResultListContent& got = w.window->controller().results().content();
  const std::string front =
      "SetForegroundWindow " + std::to_string(reinterpret_cast<std::uintptr_t>(notepad));
  std::size_t frontRow = got.rows.size();
  bool ended = false;
  for (std::size_t r = 0; r < got.rows.size(); ++r) {
    const std::string call = qv::Cp932ToUtf8(got.rows[r].cells[2]);
    if (frontRow == got.rows.size() && call == front) frontRow = r;
    ended = ended || call.rfind("end ", 0) == 0;
  }
  ASSERT_LT(frontRow, got.rows.size()) << qv::Cp932ToUtf8(got.rows[0].cells[2]);
  // The program to run is in the snapshot, so the run starts it before looking for its window.
  EXPECT_EQ(qv::Cp932ToUtf8(got.rows[0].cells[2]).rfind("ShellExecuteA ", 0), 0u)
      << qv::Cp932ToUtf8(got.rows[0].cells[2]);
  EXPECT_EQ(got.rows[0].place, (qv::ResultPlace{0, 0}));
  EXPECT_EQ(got.rows[frontRow].place, (qv::ResultPlace{0, 1}));
  EXPECT_TRUE(ended);

  qv::ui::ResultWindow* results = w.window->resultWindow();
  ASSERT_TRUE(results);
  ListView_SetItemState(results->list(), static_cast<int>(frontRow), LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(SelectedLines(w.list()), std::vector<int>{1});
}

}  // namespace
}  // namespace qvtest
