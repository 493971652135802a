// Where the edit panel's controls stand for a panel description: the tab strip on top, the
// tools column at the right (capture images, the colour preview with its arrows, the buttons,
// the token buttons in up to four columns), and the elements flowed into rows beside and
// under it. A row too wide goes on under its first control; a selector at the top right moves
// on together with its label. The window measures text and controls and moves what this says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/panel_view.h"

namespace qv {

// The palette's tools and buttons in palette order: component name, caption (UTF-8; null for
// a drawn image) and hint.
enum class ToolKind { Image, Preview, Arrow, Button, Token };
struct PaletteTool {
  const char* name;
  ToolKind kind;
  const char* caption;
  const char* hint;
};
const std::vector<PaletteTool>& PaletteTools();  // the twelve token buttons last
const PaletteTool* FindTool(std::string_view name);

// What placement needs to know of the window at its DPI.
class PanelMeasure {
 public:
  virtual ~PanelMeasure() = default;
  virtual int Dpi() const = 0;
  virtual int TextWidth(std::string_view sjis) const = 0;  // in the panel's font
  virtual int TextHeight() const = 0;                      // the font's line height
  virtual int AverageCharWidth() const = 0;
  virtual int ScrollBarWidth() const = 0;  // a vertical scroll bar's width at the DPI
  virtual int TabItemBottom() const = 0;   // the bottom of the tab strip's first tab
};

struct PanelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PanelRect&) const = default;
};

// One placed control: a label (by its place among the labels), a spin edit's sign button or
// up-down arrows, or the control named so (a field, a tool, a button).
enum class Piece { Label, Sign, Field, UpDown };
struct Placed {
  Piece piece = Piece::Field;
  std::string name;  // empty for a label
  int label = 0;
  PanelRect rect;   // in the scrolled content, below the tab strip
  int dropped = 0;  // a drop-down list: the height its open list adds
};

struct PanelPlacement {
  int top = 0;       // the body starts below the tab strip (0 without tabs)
  int tabStrip = 0;  // the tab control's height (it reaches under the body's top edge)
  int contentHeight = 0;
  bool scrolls = false;  // the content is taller than the body: a scroll bar takes its width
  std::vector<Placed> places;
};

// The places in a panel `width` x `height` pixels.
PanelPlacement PlacePanel(const PanelView& v, const PanelMeasure& m, int width, int height);

// The order Tab visits the placed controls: the rows top to bottom and left to right (a spin
// edit's sign button before its edit), then the tools column the same way. Labels, up-down
// arrows and the colour preview take no focus and are left out.
std::vector<Placed> TabOrder(const PanelPlacement& p);

// What the places depend on (the tabs, the elements with their captions and items, the tools
// and tokens), not the values: the window places its controls again only when it changes.
std::string PlacementKey(const PanelView& v);

// A length of the design's 96 dots per inch at `dpi`.
inline int ScaleTo(int px96, int dpi) {
  return (px96 * dpi + 48) / 96;
}

}  // namespace qv
