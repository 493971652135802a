/*
 * Computes the rectangle of every piece of the event editor panel for a given width, height, DPI
 * and font. Metrics turns pixel constants into lengths at the window's scale. ToolsColumn is
 * placed first, at the right edge, and returns its bottom. Rows then flows the elements left to
 * right and wraps them, keeping clear of the tools column until its rows pass that bottom.
 * PlacePanel runs Flow once and, when the content is taller than the body, again with the scroll
 * bar's width removed. PlacementKey and TabOrder work on the description and on the finished
 * placement.
 */
#include "editor/panel_placement.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "platform/cp932.h"

namespace qv {
namespace {

constexpr int kTokenColumns = 4;
constexpr int kToolsWidth = 156;
constexpr int kComboRowsShown = 12;

// Lengths at the window's DPI and font.
struct Metrics {
  const PanelMeasure& m;
  int dpi, margin, gap, ctlH, rowH, charW, sb;
  // Control height is at least S(20) even with a small font, and each row adds S(3) below the
  // control.
  explicit Metrics(const PanelMeasure& measure)
      : m(measure),
        dpi(measure.Dpi()),
        margin(S(4)),
        gap(S(4)),
        ctlH(std::max(measure.TextHeight() + S(8), S(20))),
        rowH(ctlH + S(3)),
        charW(measure.AverageCharWidth()),
        sb(measure.ScrollBarWidth()) {}
  int S(int px) const { return ScaleTo(px, dpi); }
  int Text(std::string_view sjis) const { return m.TextWidth(sjis); }
  // A drop-down list as wide as its widest item.
  int ComboWidth(const PanelElement& e) const {
    int itemW = S(40);
    for (const std::string& it : e.items) itemW = std::max(itemW, Text(it));
    // Width is the widest item, with S(40) as the minimum, plus the scroll bar and padding. SinCB1
    // gets S(20) more. Example at scale 1 with items 30 wide: 40 + sb + 10.
    return itemW + sb + S(10) + (e.name == ControlName(Control::SinCB1) ? S(20) : 0);
  }
  int SignWidth(const PanelElement& e) const { return std::max(S(18), Text(e.button) + S(10)); }
};

bool Shows(const std::vector<std::string>& tools, std::string_view name) {
  return std::find(tools.begin(), tools.end(), name) != tools.end();
}

// The tools column at the right edge of a content `w` wide; returns its bottom.
class ToolsColumn {
 public:
  // The column is S(kToolsWidth) wide and ends one margin from the right, so left_ = w - margin -
  // S(156).
  ToolsColumn(const Metrics& m, std::vector<Placed>& out, int w)
      : m_(m),
        out_(out),
        left_(w - m.margin - m.S(kToolsWidth)),
        tx_(left_),
        ty_(m.margin),
        bottom_(ty_) {}

  // Placement order is image tools, then previews, then buttons, then token buttons, each group in
  // palette table order.
  int Place(const PanelDescription& v) {
    const std::vector<std::string> tools = ToolNames(v);
    for (const PaletteTool& t : PaletteTools())
      if (t.kind == ToolKind::Image && Shows(tools, t.name)) Put(t.name, m_.ctlH + m_.S(2), 0);
    for (const PaletteTool& t : PaletteTools())
      if (t.kind == ToolKind::Preview && Shows(tools, t.name)) Preview(t.name);
    for (const PaletteTool& t : PaletteTools())
      if (t.kind == ToolKind::Button && Shows(tools, t.name))
        Put(t.name, m_.Text(Sjis(t.caption)) + m_.S(14), m_.ctlH);
    if (!v.tokens.empty()) Tokens(v.tokens);
    return bottom_;
  }

 private:
  int Width() const { return m_.S(kToolsWidth); }
  void At(const char* name, int x, int y, int w, int h) {
    out_.push_back({Piece::Field, name, 0, {x, y, w, h}, 0});
  }
  // Left to right, a new row when the next one does not fit.
  void Put(const std::string& name, int w, int h) {
    // A height of 0 makes the piece square.
    if (h == 0) h = w;
    // A row wraps only when it already holds a piece, so a piece wider than the column still gets
    // a row of its own.
    if (tx_ > left_ && tx_ + w > left_ + Width()) {
      tx_ = left_;
      ty_ = bottom_ + m_.S(3);
    }
    out_.push_back({Piece::Field, name, 0, {tx_, ty_, w, h}, 0});
    tx_ += w + m_.S(3);
    bottom_ = std::max(bottom_, ty_ + h);
  }
  // The colour preview with its arrows around it (up, left, right, down in palette order);
  // what follows starts a new row.
  void Preview(const char* preview) {
    // Up to four Arrow tools, in palette order, take the top, left, right and bottom places around
    // the S(64) picture.
    const int a = m_.S(18), pic = m_.S(64), y = bottom_ + m_.S(3);
    const PanelRect arrows[] = {{left_ + a, y, pic, a},
                                {left_, y + a, a, pic},
                                {left_ + a + pic, y + a, a, pic},
                                {left_ + a, y + a + pic, pic, a}};
    std::size_t k = 0;
    for (const PaletteTool& t : PaletteTools())
      if (t.kind == ToolKind::Arrow && k < std::size(arrows)) {
        const PanelRect& r = arrows[k++];
        At(t.name, r.x, r.y, r.w, r.h);
      }
    At(preview, left_ + a, y + a, pic, pic);
    bottom_ = y + 2 * a + pic;
    // Moving to the right edge forces the next Put onto a new row.
    tx_ = left_ + Width();
  }
  // As many columns (at most four) as the widest caption allows, on a row of their own.
  void Tokens(const std::vector<std::string>& tokens) {
    int widest = 0;
    for (const std::string& t : tokens) widest = std::max(widest, m_.Text(t) + m_.S(8));
    int columns = kTokenColumns;
    while (columns > 1 && columns * widest + (columns - 1) * m_.S(3) > Width()) --columns;
    const int tw = (Width() - (columns - 1) * m_.S(3)) / columns;
    // Starts the tokens on a fresh row.
    tx_ = left_ + Width();
    for (std::size_t i = 0; i < tokens.size(); ++i)
      Put(std::string(TokenButtonName(static_cast<int>(i) + 1)), tw, m_.ctlH);
  }

  const Metrics& m_;
  std::vector<Placed>& out_;
  int left_, tx_, ty_, bottom_;
};

// The elements in rows: beside the tools they end before them, below they take the width.
class Rows {
 public:
  Rows(const Metrics& m, std::vector<Placed>& out, int w, int toolsWidth, int toolsBottom)
      : m_(m),
        out_(out),
        w_(w),
        toolsW_(toolsWidth),
        toolsBottom_(toolsBottom),
        x_(m.margin),
        y_(m.margin),
        indent_(m.margin) {}

  // Returns the bottom of the last row.
  int Place(const std::vector<PanelElement>& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i)
      Element(elements[i], i + 1 < elements.size() ? &elements[i + 1] : nullptr);
    // An empty element list returns 0, so the height in Flow then comes from the tools column
    // alone.
    return elements.empty() ? 0 : y_ + m_.rowH + m_.margin;
  }

 private:
  int Right() const {
    // Rows that start above the tools column's bottom end before the column and a gap. Lower rows
    // reach the full width.
    return w_ - m_.margin - (toolsW_ && y_ < toolsBottom_ ? toolsW_ + m_.gap : 0);
  }
  int Width(const PanelElement& e) const {
    switch (e.kind) {
      case ElementKind::Label:
        return m_.Text(e.text) + m_.S(2);
      case ElementKind::Spin: {
        // Width follows the digits of the maximum: a max of 9999 gives 4 * charW + S(28), plus the
        // sign button when the element has one.
        const int digits = static_cast<int>(std::to_string(e.max).size());
        const int cw = m_.charW * digits + m_.S(12) + m_.S(16);
        return cw + (e.button.empty() ? 0 : m_.SignWidth(e));
      }
      case ElementKind::Combo:
        return m_.ComboWidth(e);
      case ElementKind::Edit:
        return std::max(m_.S(90), Right() - x_);
      case ElementKind::Radio:
        return m_.Text(e.text) + m_.S(24);
    }
    return 0;
  }
  void Element(const PanelElement& e, const PanelElement* next) {
    // A line break in the description starts a row and resets the indent. The first element never
    // breaks, so the panel does not open with an empty row.
    if (e.newLine && !first_) {
      y_ += m_.rowH;
      x_ = indent_ = m_.margin;
    }
    int cw = Width(e);
    // A selector at the top right moves on with its label: the two stay together.
    const bool topLabel = e.topRight && e.kind == ElementKind::Label;
    // A top-right label wraps together with the drop-down that follows it, so the two never end up
    // on separate rows.
    const int together = cw + (topLabel && next ? m_.S(2) + m_.ComboWidth(*next) : 0);
    if (topLabel) x_ += m_.S(10);
    // Too wide for the rest of the row: continue on a new row under the first control.
    if (!first_ && !e.newLine && x_ + together > Right() && x_ > indent_) {
      y_ += m_.rowH;
      x_ = indent_;
    }
    if (e.kind == ElementKind::Edit) cw = std::max(m_.S(60), Right() - x_);
    // Clamped to the room left on the row, but never below S(40), so a piece can reach past the
    // right edge of a narrow panel.
    cw = std::min(cw, std::max(m_.S(40), Right() - x_));
    first_ = false;
    Put(e, cw);
    x_ += cw + (e.kind == ElementKind::Label ? m_.S(2) : m_.gap);
  }
  void Put(const PanelElement& e, int cw) {
    switch (e.kind) {
      case ElementKind::Label:
        out_.push_back({Piece::Label, {}, label_++, {x_, y_, cw, m_.ctlH}, 0});
        // Later wrapped pieces of this row line up after the label instead of under it.
        if (e.newLine) indent_ = x_ + cw + m_.S(2);
        return;
      case ElementKind::Spin: {
        int sx = x_;
        if (!e.button.empty()) {
          out_.push_back({Piece::Sign, e.name, 0, {sx, y_, m_.SignWidth(e), m_.ctlH}, 0});
          sx += m_.SignWidth(e);
        }
        // The field fills what is left between the sign button and the S(16) up-down arrows on the
        // right.
        const int ud = m_.S(16), ew = x_ + cw - sx - ud;
        out_.push_back({Piece::Field, e.name, 0, {sx, y_, ew, m_.ctlH}, 0});
        out_.push_back({Piece::UpDown, e.name, 0, {sx + ew, y_, ud, m_.ctlH}, 0});
        return;
      }
      case ElementKind::Combo: {
        const int shown = std::min<int>(static_cast<int>(e.items.size()), kComboRowsShown);
        // The last value is the dropped height: one row for the edit part plus up to twelve item
        // rows.
        out_.push_back({Piece::Field, e.name, 0, {x_, y_, cw, m_.ctlH}, (shown + 1) * m_.ctlH});
        return;
      }
      case ElementKind::Edit:
      case ElementKind::Radio:
        out_.push_back({Piece::Field, e.name, 0, {x_, y_, cw, m_.ctlH}, 0});
        return;
    }
  }

  const Metrics& m_;
  std::vector<Placed>& out_;
  int w_, toolsW_, toolsBottom_;
  int x_, y_, indent_, label_ = 0;
  bool first_ = true;
};

// The content `w` wide: its height.
int Flow(const PanelDescription& v, const Metrics& m, int w, std::vector<Placed>& out) {
  out.clear();
  const bool tools = !ToolNames(v).empty();
  const int toolsBottom = tools ? ToolsColumn(m, out, w).Place(v) : 0;
  Rows rows(m, out, w, tools ? m.S(kToolsWidth) : 0, toolsBottom);
  // Taking the larger value keeps a tall tools column inside the content height even when the rows
  // end above it.
  return std::max(rows.Place(v.elements), toolsBottom + m.margin);
}

}  // namespace

// Holds what changes the placement apart from measurements: tabs, each element's kind, line break,
// name and button, label texts, combo items, the tools value and the token count.
std::string PlacementKey(const PanelDescription& v) {
  std::string key = v.tabs.empty() ? "-" : "T";
  for (const PanelElement& e : v.elements) {
    key += static_cast<char>('0' + static_cast<int>(e.kind));
    key += e.newLine ? '\n' : ' ';
    key += e.name + "|" + e.button + "|";
    if (e.kind == ElementKind::Label) key += e.text;
    if (e.kind == ElementKind::Combo)
      for (const std::string& item : e.items) key += item + "|";
  }
  return key + "#" + std::to_string(v.tools) + "#" + std::to_string(v.tokens.size());
}

std::vector<Placed> TabOrder(const PanelPlacement& p) {
  std::vector<Placed> order;
  for (const Placed& at : p.places) {
    // Only fields and sign buttons take focus, and previews are left out.
    const bool focusable = at.piece == Piece::Field || at.piece == Piece::Sign;
    if (focusable && !IsPreview(at.name)) order.push_back(at);
  }
  const auto key = [](const Placed& a) {
    // Panel controls come before tools because false sorts first, then pieces are ordered top to
    // bottom and left to right. The stable sort keeps table order for equal positions.
    return std::make_tuple(FindTool(a.name) != nullptr, a.rect.y, a.rect.x);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](const Placed& a, const Placed& b) { return key(a) < key(b); });
  return order;
}

PanelPlacement PlacePanel(const PanelDescription& v, const PanelMeasure& measure, int width,
                          int height) {
  const Metrics m(measure);
  PanelPlacement p;
  if (!v.tabs.empty()) {
    // With tabs, the body starts below the tab items and below at least one control height.
    p.top = std::max(measure.TabItemBottom() + m.S(2), m.ctlH + m.S(4));
    p.tabStrip = p.top + m.S(2);
  }
  const int bodyH = std::max(0, height - p.top);
  p.contentHeight = Flow(v, m, width, p.places);
  p.scrolls = p.contentHeight > bodyH;
  // The second pass makes room for the scroll bar. Its height is kept even if it would now fit
  // without scrolling.
  if (p.scrolls) p.contentHeight = Flow(v, m, width - m.sb, p.places);
  return p;
}

}  // namespace qv
