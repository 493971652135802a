// The main window's pictures, drawn by this program at run time at any pixel size: the group
// tree's 19 images, one icon per event kind, the speed buttons' faces and the program icons.
// Shapes are written in a 12-unit design square and scaled, so they stay sharp at every DPI.
#pragma once

#include "platform/win32_handles.h"
#include "platform/win32_windows.h"
// windows.h first.
#include <commctrl.h>

namespace qv::ui {

inline constexpr int kTreeImageCount = 19;  // 0 roots and categories, 1..9 symbols, 10..18 off
inline constexpr int kKindImageCount = 40;  // index = event kind code; 0 the coordinate icon

// Image lists of square images `size` pixels wide (the caller destroys them).
HIMAGELIST CreateTreeImages(int size);
HIMAGELIST CreateKindImages(int size);

// The pictures of a masked image list copied once into two strips of our own, the pictures on
// black and their masks, so a list line paints its icon with two plain blits (the same two the
// image list makes): drawing from the list itself asks the display's depth on every call, a
// round trip under Wine, twice for each line painted.
class PictureStrip {
 public:
  PictureStrip(HIMAGELIST list, int count, int size);
  void Draw(HDC dc, int index, int x, int y) const;

 private:
  int count_, size_;
  OwnedBitmap image_, mask_;  // declared first, so they go after the DCs holding them
  OwnedMemoryDc imageDc_, maskDc_;
};

enum class ButtonFace {
  New,
  Open,
  Save,
  SaveAs,
  SaveGroup,
  AddGroup,
  AddEvent,
  Up,
  Down,
  TestRun,
  DryRun,
  Record,
  Watch,
  ResetVariables,
  Hide,
  Count
};
// Paints a speed button's picture into the square at (x, y).
void PaintButtonFace(HDC dc, ButtonFace face, int x, int y, int size, bool enabled);

// The program icon: edit mode ("NOTRUN"), watch mode ("RUN") or the macro file's document icon.
enum class ProgramIcon { NotRun, Run, Document };
HICON CreateProgramIcon(ProgramIcon which, int size);

}  // namespace qv::ui
