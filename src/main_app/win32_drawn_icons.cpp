/*
 * Draws the program's pictures with GDI at any pixel size. A Painter maps a 12-unit design square
 * onto pixels, and the paint functions describe each picture as rectangles, polygons, ellipses,
 * lines and five-by-five glyphs. MakeList paints each picture into its own bitmap over the magenta
 * mask colour, then adds it to a masked image list so the magenta becomes transparent.
 * PictureStrip copies such a list once into a colour strip on black and a monochrome mask strip,
 * and its Draw combines the two with a pair of blits. PaintButtonFace paints straight into a
 * caller's DC, and CreateProgramIcon builds an icon from a colour bitmap and an all-black mask.
 */
#include "main_app/win32_drawn_icons.h"

#include <commctrl.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "main_app/win32_handles.h"

namespace qv::ui {
namespace {

// Serves two roles: MakeList fills every image with it and ImageList_AddMasked makes it
// transparent, and as a Painter fill it means hollow (no brush), so no picture can use it as a
// real colour.
constexpr COLORREF kMaskColor = RGB(255, 0, 255);
constexpr COLORREF kInk = RGB(40, 40, 48);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(150, 150, 150);
constexpr COLORREF kMouse = RGB(70, 120, 200);
constexpr COLORREF kWindow = RGB(40, 140, 110);
constexpr COLORREF kFlow = RGB(200, 120, 30);
constexpr COLORREF kFile = RGB(170, 130, 60);
constexpr COLORREF kSpecial = RGB(140, 80, 170);
constexpr COLORREF kRed = RGB(200, 50, 50);
constexpr COLORREF kGreen = RGB(40, 160, 60);

// Five-by-five marks drawn inside a shape; '#' is ink.
struct Glyph {
  // The key Mark looks up; '#' cells of `rows` are filled, every other character is left empty.
  char name;
  std::array<const char*, 5> rows;
};
// Mark scans the whole table, so if two glyphs share a name the later one is drawn, and a name
// missing here draws nothing.
constexpr Glyph kGlyphs[] = {
    {'^', {"..#..", ".###.", "#.#.#", "..#..", "..#.."}},
    {'v', {"..#..", "..#..", "#.#.#", ".###.", "..#.."}},
    {'>', {"..#..", "...#.", "#####", "...#.", "..#.."}},
    {'x', {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'+', {"..#..", "..#..", "#####", "..#..", "..#.."}},
    {'_', {".....", ".....", ".....", ".....", "#####"}},
    {'o', {"#####", "#...#", "#...#", "#...#", "#####"}},
    {'2', {"###..", "...#.", ".##..", "#....", "####."}},
    {'A', {".###.", "#...#", "#####", "#...#", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#.."}},
    {'K', {"#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    {'!', {"..#..", "..#..", "..#..", ".....", "..#.."}},
    {'=', {"#####", ".....", "#####", ".....", "#####"}},
    {'0', {".###.", "#..##", "#.#.#", "##..#", ".###."}},
    {'G', {".####", "#....", "#..##", "#...#", ".###."}},
    {'r', {".###.", "#...#", "#...#", "#...#", ".###."}},
    {'s', {"#####", "#####", "#####", "#####", "#####"}},
    {'~', {".....", ".#...", "#.#.#", "...#.", "....."}},
    {'/', {"....#", "...#.", "..#..", ".#...", "#...."}},
};

// Draws in a 12-unit design square scaled to `size` pixels at (ox, oy).
class Painter {
 public:
  // Callers pass the image size minus one, so design unit 12 lands on the last pixel and not one
  // past it: a 16-pixel image gives size 15 and X(12) = 15.
  Painter(HDC dc, int ox, int oy, int size) : dc_(dc), ox_(ox), oy_(oy), size_(size) {}

  // MulDiv rounds rather than truncates: at size 15, X(6) = 90/12 = 7.5, which becomes 8.
  int X(int u) const { return ox_ + MulDiv(u, size_, 12); }
  int Y(int u) const { return oy_ + MulDiv(u, size_, 12); }
  // One-pixel outlines up to size 19, two from size 20 up, so a 24-pixel image (size 23) gets
  // 2-pixel edges and a 16-pixel one 1-pixel edges.
  int Pen() const { return size_ >= 20 ? 2 : 1; }

  void Rect(int x0, int y0, int x1, int y1, COLORREF fill, COLORREF edge) {
    Use(fill, edge, [&] { Rectangle(dc_, X(x0), Y(y0), X(x1), Y(y1)); });
  }
  void Round(int x0, int y0, int x1, int y1, COLORREF fill, COLORREF edge) {
    // The corner ellipse is 4 design units, for example MulDiv(4, 15, 12) = 5 pixels at size 15.
    const int r = MulDiv(4, size_, 12);
    Use(fill, edge, [&] { RoundRect(dc_, X(x0), Y(y0), X(x1), Y(y1), r, r); });
  }
  void Ellipse(int x0, int y0, int x1, int y1, COLORREF fill, COLORREF edge) {
    Use(fill, edge, [&] { ::Ellipse(dc_, X(x0), Y(y0), X(x1), Y(y1)); });
  }
  void Poly(std::initializer_list<POINT> design, COLORREF fill, COLORREF edge) {
    std::vector<POINT> pts;
    // Design points become pixel points before Polygon sees them, so every shape table stays in
    // 0..12 units.
    for (POINT p : design) pts.push_back({X(p.x), Y(p.y)});
    Use(fill, edge, [&] { Polygon(dc_, pts.data(), static_cast<int>(pts.size())); });
  }
  void Line(int x0, int y0, int x1, int y1, COLORREF color) {
    // The pen is made for this one line and freed when it returns, in the kind's colour at the
    // same width as the outlines.
    const OwnedPen pen(CreatePen(PS_SOLID, Pen(), color));
    const Selected use(dc_, pen.get());
    MoveToEx(dc_, X(x0), Y(y0), nullptr);
    LineTo(dc_, X(x1), Y(y1));
  }
  // A glyph of five by five cells, each cell one design unit... scaled to about 5/12 of
  // the square whatever the size, placed with its top left at design (x, y).
  void Mark(char name, int x, int y, COLORREF color) {
    const Glyph* g = nullptr;
    for (const Glyph& k : kGlyphs)
      if (k.name == name) g = &k;
    // A mark of 0 (as several KindPicture entries carry) finds no glyph and returns here without
    // drawing.
    if (!g) return;
    const OwnedBrush brush(CreateSolidBrush(color));
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (g->rows[static_cast<std::size_t>(r)][c] == '#') {
          // Each cell spans from its own scaled corner to the next cell's, so neighbouring cells
          // meet without gaps; at size 15 a unit is 1.25 pixels, so cells come out 1 or 2 pixels
          // wide.
          RECT cell{X(x + c), Y(y + r), X(x + c + 1), Y(y + r + 1)};
          FillRect(dc_, &cell, brush.get());
        }
  }

 private:
  template <class F>
  void Use(COLORREF fill, COLORREF edge, F draw) {
    // A fill of kMaskColor makes no brush; the stock NULL_BRUSH is selected instead, so only the
    // outline is drawn, as in the loop rings and the globe's meridian.
    const OwnedBrush brush(fill == kMaskColor ? nullptr : CreateSolidBrush(fill));
    const OwnedPen pen(CreatePen(PS_SOLID, Pen(), edge));
    const Selected useBrush(dc_, brush ? brush.get() : GetStockObject(NULL_BRUSH));
    const Selected usePen(dc_, pen.get());
    draw();
  }

  HDC dc_;
  int ox_, oy_, size_;
};

// ---- the group tree ----

void PaintFolder(Painter& p) {
  // The folder outline shared by tree image 0 and the FolderCreate kind; the Open button face
  // repeats these points with its own tint.
  p.Poly({{0, 2}, {5, 2}, {6, 4}, {12, 4}, {12, 11}, {0, 11}}, RGB(240, 200, 90), kInk);
}

// The nine group symbols, in colour when the group may run, grey when it may not.
void PaintSymbol(Painter& p, int symbol, bool enabled) {
  // Indexed by `symbol` with no bounds check; the callers in this file pass 0..8 only: i - 1 for
  // tree images 1..9, i - 10 for 10..18, and 0 for AddGroup.
  static constexpr COLORREF kColors[9] = {RGB(60, 110, 210),  RGB(220, 70, 60),  RGB(40, 160, 70),
                                          RGB(230, 170, 20),  RGB(140, 80, 190), RGB(20, 160, 170),
                                          RGB(230, 110, 160), RGB(120, 90, 60),  RGB(90, 90, 100)};
  // A disabled symbol keeps its shape but is filled light grey, edged grey and crossed out below.
  const COLORREF fill = enabled ? kColors[symbol] : RGB(200, 200, 200);
  const COLORREF edge = enabled ? kInk : kGrey;
  switch (symbol) {
    case 0:
      p.Ellipse(1, 1, 11, 11, fill, edge);
      break;
    case 1:
      p.Rect(1, 1, 11, 11, fill, edge);
      break;
    case 2:
      p.Poly({{6, 1}, {11, 11}, {1, 11}}, fill, edge);
      break;
    case 3:
      p.Poly({{6, 0}, {12, 6}, {6, 12}, {0, 6}}, fill, edge);
      break;
    case 4:
      p.Poly({{6, 0}, {8, 4}, {12, 5}, {9, 8}, {10, 12}, {6, 10}, {2, 12}, {3, 8}, {0, 5}, {4, 4}},
             fill, edge);
      break;
    case 5:
      p.Poly({{4, 0},
              {8, 0},
              {8, 4},
              {12, 4},
              {12, 8},
              {8, 8},
              {8, 12},
              {4, 12},
              {4, 8},
              {0, 8},
              {0, 4},
              {4, 4}},
             fill, edge);
      break;
    case 6:
      p.Poly({{3, 1}, {9, 1}, {12, 6}, {9, 11}, {3, 11}, {0, 6}}, fill, edge);
      break;
    case 7:
      p.Poly({{2, 0}, {3, 0}, {3, 1}, {11, 3}, {3, 6}, {3, 12}, {2, 12}}, fill, edge);
      break;
    // Symbol 8: a rounded box carrying the '=' glyph, its mark greyed with the rest when disabled.
    default:
      p.Round(1, 2, 11, 10, fill, edge);
      p.Mark('=', 4, 4, enabled ? kWhite : kGrey);
      break;
  }
  // The crossing stroke runs from the bottom left to the top right over whichever shape was drawn.
  if (!enabled) p.Line(1, 11, 11, 1, kGrey);
}

// ---- the event kinds ----

enum class Shape {
  Mouse,
  Cursor,
  Window,
  Page,
  Folder,
  Loop,
  Diamond,
  Flag,
  Stop,
  Clock,
  Box,
  Globe
};

// How one event kind is drawn; the table below holds one entry per kind code.
struct KindPicture {
  Shape shape;
  COLORREF color;
  char mark;   // a glyph inside or beside the shape, 0 for none
  bool right;  // mouse: the right button is the pressed one
};

// Sized by kKindImageCount: more entries would not compile, and fewer would leave
// value-initialised entries drawn as a mouse with a black button and no mark.
constexpr KindPicture kKindPictures[kKindImageCount] = {
    {Shape::Cursor, kSpecial, 0, false},   // 0: coordinate variables
    {Shape::Mouse, kMouse, 0, false},      // 1 LeftClick
    {Shape::Mouse, kMouse, 0, true},       // 2 RightClick
    {Shape::Mouse, kMouse, '2', false},    // 3 LeftDoubleClick
    {Shape::Cursor, kMouse, 0, false},     // 4 CursorMove
    {Shape::Box, kSpecial, 'K', false},    // 5 KeyInput
    {Shape::Mouse, kMouse, 'v', false},    // 6 LeftDrag
    {Shape::Mouse, kMouse, '^', false},    // 7 LeftDrop
    {Shape::Loop, kFlow, 0, false},        // 8 Loop
    {Shape::Box, kSpecial, '=', false},    // 9 MenuSelect
    {Shape::Window, kWindow, '^', false},  // 10 WindowToFront
    {Shape::Window, kWindow, 'x', false},  // 11 WindowClose
    {Shape::Window, kWindow, '>', false},  // 12 WindowMove
    {Shape::Box, kFlow, 'G', false},       // 13 GroupCall
    {Shape::Diamond, kFlow, 0, false},     // 14 Branch
    {Shape::Diamond, kGrey, 0, false},     // 15 BranchEnd
    {Shape::Flag, kFlow, 0, false},        // 16 Label
    {Shape::Window, kWindow, 'o', false},  // 17 WindowMaximize
    {Shape::Window, kWindow, '_', false},  // 18 WindowMinimize
    {Shape::Box, kRed, 'r', false},        // 19 ColorSearch
    {Shape::Stop, kRed, 0, false},         // 20 EndOperation
    {Shape::Window, kWindow, 'v', false},  // 21 WindowToBack
    {Shape::Mouse, kMouse, '2', true},     // 22 RightDoubleClick
    {Shape::Mouse, kMouse, 'v', true},     // 23 RightDrag
    {Shape::Mouse, kMouse, '^', true},     // 24 RightDrop
    {Shape::Window, kWindow, '=', false},  // 25 WindowRestore
    {Shape::Box, kFlow, '0', false},       // 26 Data
    {Shape::Box, kSpecial, '~', false},    // 27 Beep
    {Shape::Clock, kFlow, 0, false},       // 28 SpecialWait
    {Shape::Page, kFile, '>', false},      // 29 RunFile
    {Shape::Box, kSpecial, 'A', false},    // 30 TextInput
    {Shape::Window, kWindow, '/', false},  // 31 WindowResize
    {Shape::Box, kSpecial, 'T', false},    // 32 GetText
    {Shape::Box, kSpecial, '!', false},    // 33 MessageBox
    {Shape::Globe, kSpecial, 0, false},    // 34 OpenUrl
    {Shape::Folder, kFile, '+', false},    // 35 FolderCreate
    {Shape::Page, kFile, 'x', false},      // 36 FileDelete
    {Shape::Page, kFile, '+', false},      // 37 FileCopy
    {Shape::Page, kFile, '^', false},      // 38 FileMove (its arrow tells it from CursorMove)
    {Shape::Page, kFile, 'A', false},      // 39 FileRename
};

void PaintKind(Painter& p, const KindPicture& k) {
  switch (k.shape) {
    case Shape::Mouse:
      p.Round(2, 0, 10, 12, kWhite, kInk);
      // The pressed button fills one half of the mouse top: units 2..6 for the left button, 6..10
      // for the right, rows 0..5; RightDrag therefore colours 6..10 and puts 'v' below.
      p.Rect(k.right ? 6 : 2, 0, k.right ? 10 : 6, 5, k.color, kInk);
      if (k.mark) p.Mark(k.mark, 4, 6, kInk);
      break;
    case Shape::Cursor:
      p.Poly({{1, 0}, {1, 10}, {4, 7}, {6, 12}, {8, 11}, {6, 6}, {10, 6}}, k.color, kInk);
      break;
    case Shape::Window:
      p.Rect(0, 1, 12, 11, kWhite, kInk);
      p.Rect(0, 1, 12, 4, k.color, kInk);
      // Window, Page and Folder always ask for their mark; an entry with mark 0 would just show
      // the bare shape.
      p.Mark(k.mark, 4, 5, kInk);
      break;
    case Shape::Page:
      p.Poly({{1, 0}, {8, 0}, {11, 3}, {11, 12}, {1, 12}}, kWhite, kInk);
      p.Line(8, 0, 8, 3, kInk);
      p.Mark(k.mark, 3, 5, k.color);
      break;
    case Shape::Folder:
      PaintFolder(p);
      p.Mark(k.mark, 4, 5, kInk);
      break;
    case Shape::Loop:
      // Two hollow rings, so the mask colour between them stays transparent, plus a filled
      // arrowhead in the flow colour.
      p.Ellipse(1, 1, 11, 11, kMaskColor, k.color);
      p.Ellipse(2, 2, 10, 10, kMaskColor, k.color);
      p.Poly({{8, 0}, {12, 3}, {8, 5}}, k.color, k.color);
      break;
    case Shape::Diamond:
      p.Poly({{6, 0}, {12, 6}, {6, 12}, {0, 6}}, k.color, kInk);
      break;
    case Shape::Flag:
      // The pole is a one-unit rectangle, filled and edged in ink so it reads as a solid bar.
      p.Rect(2, 0, 3, 12, kInk, kInk);
      p.Poly({{3, 1}, {11, 3}, {3, 6}}, k.color, kInk);
      break;
    case Shape::Stop:
      p.Poly({{4, 0}, {8, 0}, {12, 4}, {12, 8}, {8, 12}, {4, 12}, {0, 8}, {0, 4}}, k.color, kInk);
      p.Mark('_', 4, 3, kWhite);
      break;
    case Shape::Clock:
      p.Ellipse(0, 0, 12, 12, kWhite, kInk);
      // The hands take the kind's colour, which sets them apart from the ink face.
      p.Line(6, 6, 6, 2, k.color);
      p.Line(6, 6, 9, 7, k.color);
      break;
    case Shape::Box:
      p.Round(0, 1, 12, 11, k.color, kInk);
      p.Mark(k.mark, 4, 4, kWhite);
      break;
    case Shape::Globe:
      p.Ellipse(0, 0, 12, 12, RGB(180, 220, 250), kInk);
      p.Ellipse(3, 0, 9, 12, kMaskColor, kInk);
      p.Line(0, 6, 12, 6, kInk);
      break;
  }
}

// The three program pictures; the Document page reuses the dog-eared outline of the Page kind
// shape.
void PaintProgramIcon(Painter& p, ProgramIcon which) {
  switch (which) {
    case ProgramIcon::NotRun:
      p.Round(0, 0, 12, 12, RGB(60, 110, 210), kInk);
      p.Poly({{3, 2}, {3, 10}, {5, 8}, {7, 11}, {8, 10}, {6, 7}, {9, 7}}, kWhite, kInk);
      break;
    case ProgramIcon::Run:
      p.Round(0, 0, 12, 12, kGreen, kInk);
      p.Poly({{4, 2}, {10, 6}, {4, 10}}, kWhite, kInk);
      break;
    case ProgramIcon::Document:
      p.Poly({{1, 0}, {8, 0}, {11, 3}, {11, 12}, {1, 12}}, kWhite, kInk);
      p.Rect(3, 5, 9, 10, RGB(60, 110, 210), kInk);
      break;
  }
}

// Draws `count` pictures of `size` pixels and adds them to a masked image list.
template <class F>
HIMAGELIST MakeList(int size, int count, F paint) {
  // A 24-bit list with a mask, sized for `count` images and never grown; the caller owns and
  // destroys it.
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, count, 0);
  // Bitmaps compatible with the screen DC carry the display's colour format; one compatible with
  // the fresh memory DC would be monochrome.
  const WindowDc screen(nullptr);
  const OwnedMemoryDc dc(CreateCompatibleDC(screen.get()));
  const OwnedBrush mask(CreateSolidBrush(kMaskColor));
  // A fresh bitmap each picture, freed at the end of the iteration once the list has taken its
  // copy.
  for (int i = 0; i < count; ++i) {
    const OwnedBitmap bmp(CreateCompatibleBitmap(screen.get(), size, size));
    {
      const Selected into(dc.get(), bmp.get());
      RECT all{0, 0, size, size};
      // Every pixel a shape does not cover keeps the mask colour and becomes transparent in the
      // list.
      FillRect(dc.get(), &all, mask.get());
      Painter p(dc.get(), 0, 0, size - 1);
      // `i` is the picture's index in the list, 0..count-1, and the lambda chooses what to paint
      // for it.
      paint(p, i);
    }
    // Called after the inner block has ended `into`, and ImageList_AddMasked copies the pixels,
    // which is why the bitmap can be freed next.
    ImageList_AddMasked(list, bmp.get(), kMaskColor);
  }
  return list;
}

}  // namespace

HIMAGELIST CreateTreeImages(int size) {
  // Image 0 is the folder, 1..9 the enabled symbols 0..8, 10..18 the same symbols disabled; i = 12
  // gives PaintSymbol(p, 2, false), a grey crossed-out triangle.
  return MakeList(size, kTreeImageCount, [](Painter& p, int i) {
    if (i == 0)
      PaintFolder(p);
    else if (i <= 9)
      PaintSymbol(p, i - 1, true);
    else
      PaintSymbol(p, i - 10, false);
  });
}

HIMAGELIST CreateKindImages(int size) {
  return MakeList(size, kKindImageCount, [](Painter& p, int i) {
    // The list index is the event kind code, and kKindPictures is read at that same index.
    PaintKind(p, kKindPictures[static_cast<std::size_t>(i)]);
  });
}

// Picture i occupies x = i * size in both strips, so 40 kind images at 16 pixels make strips 640
// by 16.
PictureStrip::PictureStrip(HIMAGELIST list, int count, int size) : count_(count), size_(size) {
  const WindowDc screen(nullptr);
  image_.reset(CreateCompatibleBitmap(screen.get(), count * size, size));
  // One plane of one bit: the monochrome mask strip.
  mask_.reset(CreateBitmap(count * size, size, 1, 1, nullptr));
  imageDc_.reset(CreateCompatibleDC(screen.get()));
  maskDc_.reset(CreateCompatibleDC(screen.get()));
  // Selected for the strip's life: the DCs are deleted first, then the bitmaps.
  SelectObject(imageDc_.get(), image_.get());
  SelectObject(maskDc_.get(), mask_.get());
  RECT all{0, 0, count * size, size};
  // The picture strip starts black and the mask white; ILD_TRANSPARENT lays in only opaque pixels,
  // and ILD_MASK paints them black on the mask, so each place outside a picture stays black in one
  // strip and white in the other.
  FillRect(imageDc_.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(maskDc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int i = 0; i < count; ++i) {
    ImageList_Draw(list, i, imageDc_.get(), i * size, 0, ILD_TRANSPARENT);
    ImageList_Draw(list, i, maskDc_.get(), i * size, 0, ILD_MASK);
  }
}

void PictureStrip::Draw(HDC dc, int index, int x, int y) const {
  // An index outside 0..count-1 draws nothing.
  if (index < 0 || index >= count_) return;
  // The mask's white keeps what is under the picture, its black clears the picture's place;
  // the picture, black around it, is then laid in.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  // SRCAND leaves the destination under white and clears it to black under the picture's pixels.
  BitBlt(dc, x, y, size_, size_, maskDc_.get(), index * size_, 0, SRCAND);
  // SRCPAINT ORs the picture in: its black surround changes nothing, and its pixels land on the
  // cleared black.
  BitBlt(dc, x, y, size_, size_, imageDc_.get(), index * size_, 0, SRCPAINT);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

void PaintButtonFace(HDC dc, ButtonFace face, int x, int y, int size, bool enabled) {
  // Same size - 1 mapping as MakeList, so a face painted at 16 pixels matches a 16-pixel list
  // image.
  Painter p(dc, x, y, size - 1);
  const COLORREF c = enabled ? kInk : kGrey;
  // Disabled faces draw every tinted fill in light grey; white fills stay white and outlines turn
  // grey.
  auto tint = [&](COLORREF col) { return enabled ? col : RGB(200, 200, 200); };
  switch (face) {
    case ButtonFace::New:
      p.Poly({{2, 0}, {8, 0}, {11, 3}, {11, 12}, {2, 12}}, kWhite, c);
      p.Mark('+', 4, 5, tint(kGreen));
      break;
    case ButtonFace::Open:
      p.Poly({{0, 2}, {5, 2}, {6, 4}, {12, 4}, {12, 11}, {0, 11}}, tint(RGB(240, 200, 90)), c);
      break;
    case ButtonFace::Save:
    case ButtonFace::SaveAs:
    case ButtonFace::SaveGroup:
      p.Rect(0, 0, 12, 12, tint(kMouse), c);
      p.Rect(3, 0, 9, 4, kWhite, c);
      p.Rect(2, 7, 10, 12, kWhite, c);
      // Save, SaveAs and SaveGroup share the disk drawing and differ only in the letter on its
      // label.
      if (face == ButtonFace::SaveAs) p.Mark('A', 4, 7, c);
      if (face == ButtonFace::SaveGroup) p.Mark('G', 4, 7, c);
      break;
    case ButtonFace::AddGroup:
      // AddGroup reuses symbol 0, the circle, which is already greyed and crossed out when
      // disabled.
      PaintSymbol(p, 0, enabled);
      p.Mark('+', 3, 3, kWhite);
      break;
    case ButtonFace::AddEvent:
      p.Round(2, 0, 10, 12, kWhite, c);
      p.Mark('+', 4, 5, tint(kGreen));
      break;
    case ButtonFace::Up:
      p.Poly({{6, 1}, {11, 7}, {8, 7}, {8, 11}, {4, 11}, {4, 7}, {1, 7}}, tint(kMouse), c);
      break;
    case ButtonFace::Down:
      p.Poly({{6, 11}, {11, 5}, {8, 5}, {8, 1}, {4, 1}, {4, 5}, {1, 5}}, tint(kMouse), c);
      break;
    case ButtonFace::TestRun:
      p.Poly({{2, 1}, {11, 6}, {2, 11}}, tint(kGreen), c);
      break;
    case ButtonFace::DryRun:  // the test run's triangle played on a picture of the screen
      p.Rect(0, 1, 12, 10, kWhite, c);
      p.Poly({{4, 3}, {9, 5}, {4, 8}}, tint(kGreen), c);
      p.Line(3, 11, 9, 11, c);
      break;
    case ButtonFace::Record:
      p.Ellipse(1, 1, 11, 11, tint(kRed), c);
      break;
    case ButtonFace::Watch:
      p.Ellipse(0, 3, 12, 10, kWhite, c);
      p.Ellipse(4, 4, 9, 9, tint(kWindow), c);
      break;
    case ButtonFace::ResetVariables:
      p.Round(0, 1, 12, 11, tint(kFlow), c);
      p.Mark('0', 4, 4, kWhite);
      break;
    case ButtonFace::Hide:
      p.Rect(0, 1, 12, 11, kWhite, c);
      p.Rect(0, 1, 12, 4, tint(kWindow), c);
      p.Mark('_', 4, 4, c);
      break;
    // Count is the enum's size, not a face, and draws nothing.
    case ButtonFace::Count:
      break;
  }
}

HICON CreateProgramIcon(ProgramIcon which, int size) {
  const WindowDc screen(nullptr);
  const OwnedMemoryDc dc(CreateCompatibleDC(screen.get()));
  const OwnedBitmap color(CreateCompatibleBitmap(screen.get(), size, size));
  // A new memory DC holds a one-by-one monochrome bitmap, so a bitmap compatible with it is
  // monochrome, as an icon mask needs.
  const OwnedBitmap mask(CreateCompatibleBitmap(dc.get(), size, size));  // monochrome
  RECT all{0, 0, size, size};
  {
    const Selected into(dc.get(), color.get());
    // The background is the button-face colour; with the all-black mask below, any corner a shape
    // leaves uncovered shows this colour.
    FillRect(dc.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
    Painter p(dc.get(), 0, 0, size - 1);
    PaintProgramIcon(p, which);
  }
  {
    // An all-black mask: every pixel of the square is the colour bitmap's (the shapes fill it).
    const Selected into(dc.get(), mask.get());
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = color.get();
  info.hbmMask = mask.get();
  // CreateIconIndirect copies both bitmaps, so `color` and `mask` are freed on return; the caller
  // owns the returned icon.
  return CreateIconIndirect(&info);
}

}  // namespace qv::ui
