// Painting of the main window's owner-drawn parts: the event list's lines (connectors as
// lines, the kind icon, the text) and the speed buttons.
#include "main_app/win32_main_window.h"
// windows.h first.
#include <algorithm>
#include <optional>

#include "main_app/main_window_ids.h"
#include "main_app/win32_drawn_icons.h"
#include "main_app/win32_ui_metrics.h"
#include "watcher/modes.h"

namespace qv::ui {
namespace {

// Maps each speed-button command to the picture PaintButtonFace draws for it. A command with no
// case here falls through to ButtonFace::Hide.
ButtonFace FaceOf(Command c) {
  switch (c) {
    case Command::New:
      return ButtonFace::New;
    case Command::Open:
      return ButtonFace::Open;
    case Command::Save:
      return ButtonFace::Save;
    case Command::SaveAs:
      return ButtonFace::SaveAs;
    case Command::SaveGroup:
      return ButtonFace::SaveGroup;
    case Command::AddGroup:
      return ButtonFace::AddGroup;
    case Command::AddEventButton:
      return ButtonFace::AddEvent;
    case Command::MoveUp:
      return ButtonFace::Up;
    case Command::MoveDown:
      return ButtonFace::Down;
    case Command::TestRun:
      return ButtonFace::TestRun;
    case Command::DryRun:
      return ButtonFace::DryRun;
    case Command::Record:
      return ButtonFace::Record;
    case Command::WatchSwitch:
      return ButtonFace::Watch;
    case Command::ResetVariables:
      return ButtonFace::ResetVariables;
    default:
      return ButtonFace::Hide;
  }
}

}  // namespace

// ---- drawing ----

void MainWindow::OnDrawItem(DRAWITEMSTRUCT* di) {
  // A list-box item is painted as an event line and a button as a speed button. Any other
  // owner-drawn control type gets nothing painted here.
  if (di->CtlType == ODT_LISTBOX)
    DrawListLine(di);
  else if (di->CtlType == ODT_BUTTON)
    DrawButton(di);
}

// Paints one event line in four layers: the background, the connector strokes with a pen, the kind
// icon, and the text. It ends with the focus rectangle when the item has the focus.
void MainWindow::DrawListLine(const DRAWITEMSTRUCT* di) {
  HDC dc = di->hDC;
  const RECT& r = di->rcItem;
  // The selection is lit only while the list has the focus; elsewhere it stays grey, as the
  // tree's does, so the focused view shows which it is.
  const bool marked = (di->itemState & ODS_SELECTED) != 0;
  const bool selected = marked && GetFocus() == list_;
  // Three backgrounds: the highlight colour when the line is marked and the list is focused, the
  // button-face colour when it is marked but unfocused, and the window colour otherwise.
  FillRect(dc, &r,
           GetSysColorBrush(selected ? COLOR_HIGHLIGHT
                            : marked ? COLOR_BTNFACE
                                     : COLOR_WINDOW));
  // The background is filled before this check, so an item ID of -1 (an empty list box drawing its
  // focus) or a line past lines_ still gets cleared. lines_ must match the list box's items index
  // for index.
  if (di->itemID == static_cast<UINT>(-1) || di->itemID >= lines_.size()) return;
  const ListLine& line = lines_[di->itemID];
  const LineLayout& lay = line.layout;
  const int h = r.bottom - r.top, mid = r.top + h / 2, step = Scale(kIndentStep, dpi_);

  // The pen width is dpi_/96 in integer steps and never below 1: 96 dpi gives 1, 144 dpi also
  // gives 1, 192 dpi gives 2.
  const OwnedPen pen(CreatePen(PS_SOLID, std::max(1, dpi_ / 96),
                               selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(128, 128, 128)));
  // Held in an optional so that reset() can end the pen's selection before the icon and the text
  // are drawn, while the OwnedPen itself still lives.
  std::optional<Selected> usePen(std::in_place, dc, pen.get());
  auto vline = [&](int x, int y0, int y1) {
    MoveToEx(dc, x, y0, nullptr);
    LineTo(dc, x, y1);
  };
  // Each glyph's x is its scaled column offset plus half a step, less 2 scaled pixels.
  // kGlyphVertical draws only a full-height bar and returns. kGlyphMoreFollow draws a full bar,
  // kGlyphLastAtLevel draws from the top to one past the middle, and kGlyphFirst draws from the
  // middle down. Each of these three, and any other image value, then draws the horizontal stub.
  auto glyph = [&](const GlyphAt& g) {
    const int x = r.left + Scale(g.x, dpi_) + step / 2 - Scale(2, dpi_);
    switch (g.image) {
      case kGlyphVertical:
        vline(x, r.top, r.bottom);
        return;
      case kGlyphMoreFollow:
        vline(x, r.top, r.bottom);
        break;
      case kGlyphLastAtLevel:
        vline(x, r.top, mid + 1);
        break;
      case kGlyphFirst:
        vline(x, mid, r.bottom);
        break;
      default:
        break;
    }
    MoveToEx(dc, x, mid, nullptr);
    // The stub runs right from the bar for half a step plus one scaled pixel, along the line's
    // vertical middle.
    LineTo(dc, x + step / 2 + Scale(1, dpi_), mid);
  };
  // Every column glyph is drawn first, then the line's own connector, all with the same pen.
  for (const GlyphAt& g : lay.columns) glyph(g);
  glyph(lay.connector);
  usePen.reset();

  // Without kindPictures_ the line has no icon, but its text is still drawn.
  if (kindPictures_)
    kindPictures_->Draw(dc, lay.icon.image, r.left + Scale(lay.icon.x, dpi_),
                        r.top + Scale(kGlyphTop, dpi_));
  const std::wstring text = WideFromSjis(line.text);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const Selected useFont(dc, font_.get());
  // The text starts at the layout's scaled textX and is cut with an ellipsis at the item's right
  // edge. It is centred vertically in a single line, and '&' is shown as is.
  RECT tr{r.left + Scale(lay.textX, dpi_), r.top, r.right, r.bottom};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &tr,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (di->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

void MainWindow::DrawButton(const DRAWITEMSTRUCT* di) {
  const Command c = CommandOfId(static_cast<int>(di->CtlID));
  bool down = (di->itemState & ODS_SELECTED) != 0;
  if (c == Command::WatchSwitch) down = down || mode_.editMode();  // AllWCls: down = edit mode
  RECT r = di->rcItem;
  FillRect(di->hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(di->hDC, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  // The icon is centred in the button and moved one pixel right and down while pressed. For a
  // 24-pixel-wide button and a 16-pixel icon, it sits at left + 4, or left + 5 when down.
  const int w = r.right - r.left, icon = Scale(16, dpi_);
  const int off = down ? 1 : 0;
  PaintButtonFace(di->hDC, FaceOf(c), r.left + (w - icon) / 2 + off,
                  r.top + (r.bottom - r.top - icon) / 2 + off, icon,
                  (di->itemState & ODS_DISABLED) == 0);
}

}  // namespace qv::ui
