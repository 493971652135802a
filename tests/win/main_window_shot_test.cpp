// Pictures of the main window for a person to look at: a real macro in edit mode with a
// multi-selection, and the variables list, written as BMP files into the build folder
// (scripts/wine-tests.sh turns them into PNG files). Named by the DPI the window runs at.
#include <gtest/gtest.h>

#include <fstream>

#include "main_window_util.h"

namespace qvtest {
namespace {

// Copies the window's rectangle from the screen and writes it as a 24-bit BMP file.
bool WriteWindowBmp(HWND hwnd, const std::string& path) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom-up, as the file stores it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + stride * static_cast<DWORD>(h);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
  out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride) * h);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return out.good();
}

void Settle(HWND hwnd) {
  SetForegroundWindow(hwnd);
  RedrawWindow(hwnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  WaitFor([] { return false; }, 400);
}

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
