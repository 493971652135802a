/*
 * Draws the edit panel's own pictures with GDI: a cross-hair cursor built from monochrome AND/XOR
 * masks, the capture palette's tool images laid out in a 12-unit design square, and a 4 x 4 colour
 * block. The three functions share no state; each draws only into what it is given.
 */
#include "main_app/win32_panel_art.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "main_app/win32_handles.h"
#include "main_app/win32_ui_metrics.h"
#include "platform/cp932.h"
// windows.h first.

namespace qv::ui {

// An inverted cross with an open centre, so it reads on any background.
HCURSOR CreateCrossHair(HINSTANCE inst, int dpi) {
  const int w = MetricAt(SM_CXCURSOR, dpi), h = MetricAt(SM_CYCURSOR, dpi);
  // Bytes per mask row, rounded up to a whole 16-bit word as monochrome cursor rows need: w = 32
  // gives (47 / 16) * 2 = 4 bytes.
  const int stride = (w + 15) / 16 * 2;
  // An AND mask of all ones with a zero XOR mask leaves the screen unchanged, so every pixel
  // starts transparent.
  std::vector<BYTE> andMask(static_cast<std::size_t>(stride * h), 0xFF),
      xorMask(static_cast<std::size_t>(stride * h), 0);
  // hole is the half-width of the open centre: with w = 32, hole = 4, so the nine pixels from 12
  // to 20 on each arm stay transparent.
  const int cx = w / 2, cy = h / 2, hole = w / 10 + 1;
  auto dot = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y * stride + x / 8);
    xorMask[i] = static_cast<BYTE>(xorMask[i] | (0x80 >> (x % 8)));  // AND 1, XOR 1: inverted
  };
  // The outermost pixel at each end is skipped, so the arms stop one pixel short of the cursor's
  // edge.
  for (int i = 1; i < w - 1; ++i)
    if (std::abs(i - cx) > hole) dot(i, cy);
  for (int i = 1; i < h - 1; ++i)
    if (std::abs(i - cy) > hole) dot(cx, i);
  return CreateCursor(inst, cx, cy, w, h, andMask.data(), xorMask.data());
}

void PaintPaletteTool(HDC dc, const RECT& area, CaptureTool tool, HFONT font, bool pressed) {
  RECT r = area;  // the drawing calls take a writable rectangle
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  // Shapes in a 12-unit design square scaled to the image.
  const int w = r.right;
  // Maps design units to pixels by r.right: with r.right = 24, U(3) = 6 and U(12) = 24.
  auto U = [w](int v) { return v * w / 12; };
  // The pen grows with the image and is at least 1 pixel thick.
  const OwnedPen pen(CreatePen(PS_SOLID, std::max(1, w / 16), RGB(0, 0, 0)));
  const Selected usePen(dc, pen.get());
  const Selected useBrush(dc, GetStockObject(NULL_BRUSH));
  auto line = [&](int x1, int y1, int x2, int y2) {
    MoveToEx(dc, U(x1), U(y1), nullptr);
    LineTo(dc, U(x2), U(y2));
  };
  auto frame = [&](int x1, int y1, int x2, int y2, bool title) {
    Rectangle(dc, U(x1), U(y1), U(x2), U(y2));
    if (title) {
      // The title strip is the top 2 design units of the frame, filled with the active caption
      // colour.
      RECT t{U(x1), U(y1), U(x2), U(y1 + 2)};
      FillRect(dc, &t, GetSysColorBrush(COLOR_ACTIVECAPTION));
    }
  };
  if (tool == CaptureTool::IMZah) {
    Ellipse(dc, U(3), U(3), U(9), U(9));
    line(6, 1, 6, 11);
    line(1, 6, 11, 6);
  } else if (tool == CaptureTool::IMWin) {
    frame(2, 2, 10, 10, true);
  } else if (tool == CaptureTool::IMCol) {
    const COLORREF colours[] = {RGB(220, 40, 40), RGB(40, 170, 40), RGB(40, 80, 220),
                                RGB(240, 200, 30)};
    for (int i = 0; i < 4; ++i) {
      // A 2 x 2 grid of 3-unit squares between units 3 and 9; i % 2 picks the column and i / 2 the
      // row, so colour 3 is bottom right.
      RECT c{U(3 + 3 * (i % 2)), U(3 + 3 * (i / 2)), U(6 + 3 * (i % 2)), U(6 + 3 * (i / 2))};
      const OwnedBrush b(CreateSolidBrush(colours[i]));
      FillRect(dc, &c, b.get());
    }
  } else if (tool == CaptureTool::IMSiz) {
    frame(2, 2, 8, 8, true);
    line(6, 6, 10, 10);
    line(10, 10, 10, 8);
    line(10, 10, 8, 10);
  } else if (tool == CaptureTool::IMGen) {
    frame(2, 2, 10, 10, true);
    line(2, 2, 6, 7);
    line(5, 7, 7, 7);
    line(6, 6, 6, 8);
  } else if (tool == CaptureTool::IMCop) {
    const Selected useFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const std::wstring a = WideFromSjis(Sjis("字"));
    DrawTextW(dc, a.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
}

void PaintColourPattern(HDC dc, const RECT& r,
                        const std::array<std::int32_t, kColorValues>& pattern) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // Cell edges come from col * right / 4, which spreads the rounding: right = 10 gives edges
      // 0, 2, 5, 7, 10.
      RECT c{r.right * col / 4, r.bottom * row / 4, r.right * (col + 1) / 4,
             r.bottom * (row + 1) / 4};
      const OwnedBrush b(CreateSolidBrush(
          static_cast<COLORREF>(pattern[static_cast<std::size_t>(row * 4 + col)]) & 0xFFFFFF));
      FillRect(dc, &c, b.get());
    }
  FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
}

}  // namespace qv::ui
