// The edit panel's drawn parts: the cross-hair of the capture tools, the palette's tool
// images and the colour preview.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/model.h"
#include "editor/capture_tools.h"
// windows.h after the platform headers.
#include "platform/win32_windows.h"

namespace qv::ui {

// The cross-hair shown while a palette tool is dragged, at the cursor size of a DPI.
HCURSOR CreateCrossHair(HINSTANCE inst, int dpi);

// A capture tool's image filling `r`, sunk while it is being dragged.
void PaintPaletteTool(HDC dc, const RECT& r, CaptureTool tool, HFONT font, bool pressed);

// A 4 x 4 colour block (COLORREF values, row by row) enlarged to fill `r`.
void PaintColourPattern(HDC dc, const RECT& r,
                        const std::array<std::int32_t, kColorValues>& pattern);

}  // namespace qv::ui
