// The palette's capture tools without the mouse: a tool released at a screen point reads the
// screen through the platform layer and fills the panel's fields as the window would.
#pragma once

#include <optional>
#include <string_view>

#include "editor/editor_model.h"
#include "editor/panel_writes.h"
#include "platform/platform.h"

namespace qv {

// The palette's capture images, in palette order (see PaletteTools()).
enum class CaptureTool { IMZah, IMWin, IMCol, IMSiz, IMGen, IMCop };

std::optional<CaptureTool> CaptureToolNamed(std::string_view name);
std::string_view CaptureToolName(CaptureTool tool);

// The colour capture point, kept for the arrow buttons until the next colour capture.
struct CaptureState {
  std::optional<Point> colorPoint;
};

// The tool released at `at`. Returns false when nothing was written (no window, no text,
// a tool the panel does not show).
bool CaptureAt(const EditorModel& m, PanelWriter& panel, Platform& os, CaptureTool tool, Point at,
               CaptureState& state);

// CCLBot1..4 (1 up, 2 left, 3 right, 4 down): moves the colour point by one pixel within
// the screen and captures again.
bool MoveColorPoint(const EditorModel& m, PanelWriter& panel, Platform& os, int arrow,
                    CaptureState& state);

// "ｶｰｿﾙを座標にｼﾞｬﾝﾌﾟ" (JpSB): the screen point the cursor glides to from the coordinates
// the panel shows; a window-relative point (a point variable of that kind, a Data event that
// records one) adds its window's top-left corner. None when its window is not found or the
// panel shows no point.
std::optional<Point> JumpTarget(const EditorModel& m, Platform& os);

}  // namespace qv
