// Pictures of the main window for a person to look at: a real macro in edit mode with a
// multi-selection, and the variables list, written as BMP files into the build folder
// (scripts/wine-tests.sh turns them into PNG files). Named by the DPI the window runs at.
#include <gtest/gtest.h>

#include <fstream>

#include "main_window_util.h"

namespace qvtest {
namespace {

TEST(MainWindowShot, RealMacroAndVariables) {
  TempDir dir;
  const std::string path = qv::SjisFromWide((dir.path() / L"tour.qxd").wstring());
  ASSERT_TRUE(SaveDocument(ExampleDocument("window_tour.json"), path));
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(path);
  w.SelectNode(1);
  w.SelectLines({3, 4, 5});
  const std::string stem =
      std::string(QV_BINARY_DIR) + "/main_window_" + std::to_string(w.window->dpi()) + "dpi_";
  Settle(w.hwnd());
  EXPECT_TRUE(WriteWindowBmp(w.hwnd(), stem + "events.bmp"));

  auto& vars = w.window->controller().model().variables();
  vars.numbers[0] = 42;
  vars.numbers[1] = -7;
  w.SelectNode(static_cast<int>(w.TreeItems().size()) - 4);  // "数値"
  w.SelectLines({1});
  Settle(w.hwnd());
  EXPECT_TRUE(WriteWindowBmp(w.hwnd(), stem + "variables.bmp"));
}

}  // namespace
}  // namespace qvtest
