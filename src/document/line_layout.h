// Where the event list draws each line's parts: the nesting level and indent, the tree
// connector glyphs (small image list, 14 pixels apart) and the kind icon (event image list,
// image = kind code). Window code only paints what this gives; x values are relative to the
// line's left edge, every glyph sits 1 pixel below the line's top.
#pragma once

#include <span>
#include <vector>

#include "document/model.h"

namespace qv {

inline constexpr int kListLineHeight = 14;
inline constexpr int kIndentStep = 14;
inline constexpr int kGlyphTop = 1;

// Connector glyphs of the small image list.
enum ConnectorImage : int {
  kGlyphMoreFollow = 0,   // a later line continues this level
  kGlyphLastAtLevel = 1,  // the last line of its level
  kGlyphVertical = 2,     // a column line passing by
  kGlyphFirst = 3,        // the first line, more follow
  kGlyphOnly = 4,         // the only top-level line
};

struct GlyphAt {
  int image;
  int x;
  bool operator==(const GlyphAt&) const = default;
};

struct LineLayout {
  int level = 0;                 // loopDepth + branchDepth, one less for a BranchEnd, never below 0
  int indent = 0;                // level * 14
  std::vector<GlyphAt> columns;  // vertical lines to the left (image 2)
  GlyphAt connector{};
  GlyphAt icon{};  // image = kind code (or the variable kind's icon)
  int textX = 0;
};

// The nesting of an event as the list draws it: loopDepth + branchDepth, minus 1 for a
// BranchEnd (which sits at its Branch's indentation), never below 0.
int DrawnNesting(const Event& event);

// The layout of every line of a group's event list, in order.
std::vector<LineLayout> LayoutEventLines(std::span<const Event> events);

// The events the list shows for an edit buffer: its non-empty slots in order (none when no
// group is loaded).
std::vector<Event> ListedEvents(const EditBuffer& buffer);

// The layout of line 0 .. 39 of a variable category (0 numbers, 1 strings, 2 coordinates,
// 3 windows).
LineLayout LayoutVariableLine(int category, int line);

}  // namespace qv
