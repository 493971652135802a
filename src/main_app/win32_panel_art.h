// The edit panel's drawn parts and system pickers: the cross-hair of the capture tools, the
// palette's tool images, the colour preview, and the file and folder choosers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "document/model.h"
#include "platform/win32_windows.h"

namespace qv::ui {

// The cross-hair shown while a palette tool is dragged.
HCURSOR CreateCrossHair(HINSTANCE inst);

// A palette tool's image ("IMZah" .. "IMCop") filling `r`, sunk while it is being dragged.
void PaintPaletteTool(HDC dc, const RECT& r, const std::string& name, HFONT font, bool pressed);

// A 4 x 4 colour block (COLORREF values, row by row) enlarged to fill `r`.
void PaintColourPattern(HDC dc, const RECT& r,
                        const std::array<std::int32_t, kColorValues>& pattern);

// The standard open dialog for an existing file ("すべてのﾌｧｲﾙ(*.*)"); nothing when cancelled.
std::optional<std::wstring> PickExistingFile(HWND owner);
// The system's folder browser starting at `start`; nothing when cancelled.
std::optional<std::wstring> PickFolderFrom(HWND owner, const std::wstring& start);

}  // namespace qv::ui
