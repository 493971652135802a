// Mouse events, colour search and the visible cursor glide.
#include <algorithm>
#include <array>
#include <vector>

#include "player/player.h"
#include "script/variables.h"

namespace qv {
namespace {

// What each mouse kind does after placing the cursor.
struct MouseAction {
  EventKind kind;
  std::array<std::uint32_t, 4> flags;  // mouse_event flags in order, 0 ends the list
  bool nudge;                          // a drag moves the cursor by (+6, +6) after pressing
  bool isDrop;                         // a drop glides in half its wait
};

constexpr std::uint32_t kLD = win::MOUSEEVENTF_LEFTDOWN, kLU = win::MOUSEEVENTF_LEFTUP;
constexpr std::uint32_t kRD = win::MOUSEEVENTF_RIGHTDOWN, kRU = win::MOUSEEVENTF_RIGHTUP;

constexpr std::array<MouseAction, 9> kMouseActions{{
    {EventKind::LeftClick, {kLD, kLU, 0, 0}, false, false},
    {EventKind::RightClick, {kRD, kRU, 0, 0}, false, false},
    {EventKind::LeftDoubleClick, {kLD, kLU, kLD, kLU}, false, false},
    {EventKind::CursorMove, {0, 0, 0, 0}, false, false},
    {EventKind::LeftDrag, {kLD, 0, 0, 0}, true, false},
    {EventKind::LeftDrop, {kLU, 0, 0, 0}, false, true},
    {EventKind::RightDoubleClick, {kRD, kRU, kRD, kRU}, false, false},
    {EventKind::RightDrag, {kRD, 0, 0, 0}, true, false},
    {EventKind::RightDrop, {kRU, 0, 0, 0}, false, true},
}};

const MouseAction* FindMouseAction(int kind) {
  for (const MouseAction& a : kMouseActions)
    if (static_cast<int>(a.kind) == kind) return &a;
  return nullptr;
}

constexpr int kSearchSide = 120;  // the colour search reads a 120 x 120 square
constexpr int kBlock = 4;         // around a 4 x 4 block of pixels

}  // namespace

// The point of a mouse event or a colour search by its position mode: 0 the given point,
// 1 the cursor (moved by the offset only when `relativeToCursor`), 2 a point entry.
bool Player::ResolvePoint(int mode, const EventParam& p, Point* out, bool relativeToCursor) {
  switch (mode) {
    case 0:
      *out = Point{p.x, p.y};
      return true;
    case 1: {
      Point c = os_.GetCursorPos();
      *out = relativeToCursor ? Point{c.x + p.x, c.y + p.y} : c;
      return true;
    }
    case 2:
      *out = Point{static_cast<std::int32_t>(GetIntDat(os_, vars_, 0, p.x)),
                   static_cast<std::int32_t>(GetIntDat(os_, vars_, 1, p.x))};
      return true;
    default:
      return false;
  }
}

void Player::DoMouse() {
  const Event& e = Current();
  const EventParam& p = e.params[0];
  const MouseAction* action = FindMouseAction(e.kind);
  if (!action) return;
  // Mode 1 moves the cursor only for CursorMove; the other kinds act where the cursor is.
  if (p.option1 != 1 || e.kind == static_cast<int>(EventKind::CursorMove)) {
    Point at;
    if (ResolvePoint(p.option1, p, &at, true)) os_.SetCursorPos(at.x, at.y);
  }
  for (std::uint32_t flag : action->flags) {
    if (flag == 0) break;
    os_.mouse_event(flag, 0, 0, 0, 0);
  }
  if (action->nudge) {
    Point c = os_.GetCursorPos();
    os_.SetCursorPos(c.x + 6, c.y + 6);
  }
}

void Player::DoColorSearch() {
  const Event& e = Current();
  const EventParam& p = e.params[0];
  Point centre;
  if (!ResolvePoint(p.option1, p, &centre, false)) centre = Point{0, 0};
  const int half = kSearchSide / 2;
  centre.x = std::min(std::max(centre.x, half), ScreenWidth() - half);
  centre.y = std::min(std::max(centre.y, half), ScreenHeight() - half);
  const int left = centre.x - half, top = centre.y - half;
  // One copy of the whole square; pixels row-major.
  std::vector<std::uint32_t> square = os_.CopyScreenRect(left, top, kSearchSide, kSearchSide);
  if (square.size() < static_cast<std::size_t>(kSearchSide * kSearchSide)) return;
  auto pixel = [&square](int col, int row) {
    return square[static_cast<std::size_t>(row * kSearchSide + col)];
  };
  auto matches = [&](int col, int row) {
    for (int r = 0; r < kBlock; ++r)
      for (int c = 0; c < kBlock; ++c)
        if (static_cast<std::uint32_t>(e.colorPattern[static_cast<std::size_t>(kBlock * r + c)]) !=
            pixel(col + c, row + r))
          return false;
    return true;
  };
  // Column by column, each from the top: the first match is the one with the smallest column.
  for (int col = 0; col <= kSearchSide - kBlock; ++col)
    for (int row = 0; row <= kSearchSide - kBlock; ++row)
      if (matches(col, row)) {
        os_.SetCursorPos(left + col + 2, top + row + 2);  // third row and column of the block
        return;
      }
}

int Player::ScreenWidth() {
  return os_.GetSystemMetrics(win::SM_CXSCREEN);
}
int Player::ScreenHeight() {
  return os_.GetSystemMetrics(win::SM_CYSCREEN);
}

void Player::SetUpGlide() {
  if (!options.realCursor || st_.waitedTicks != 0 || st_.glide.steps != 0) return;
  const Event& e = Current();
  const MouseAction* action = FindMouseAction(e.kind);
  if (!action || e.wait < 1) return;
  const EventParam& p = e.params[0];
  if (p.option1 == 1 && e.kind != static_cast<int>(EventKind::CursorMove)) return;
  Point from = os_.GetCursorPos();
  Point target;
  if (!ResolvePoint(p.option1, p, &target, true)) return;
  int steps = action->isDrop ? e.wait / 2 : e.wait;
  steps = std::clamp(steps, 1, 10);
  GlideState& g = st_.glide;
  g.targetX = static_cast<std::int16_t>(target.x);
  g.targetY = static_cast<std::int16_t>(target.y);
  g.stepX = static_cast<std::int16_t>((target.x - from.x) / steps);
  g.stepY = static_cast<std::int16_t>((target.y - from.y) / steps);
  g.currentX = static_cast<std::int16_t>(from.x);
  g.currentY = static_cast<std::int16_t>(from.y);
  g.steps = static_cast<std::uint8_t>(steps);
  host_.SetCursorTimer(true);
}

void Player::CursorTick() {
  GlideState& g = st_.glide;
  if (running() || options.standalone) {
    MarkEvent();
    if (g.steps > 0) {
      --g.steps;
      g.currentX = static_cast<std::int16_t>(g.currentX + g.stepX);
      g.currentY = static_cast<std::int16_t>(g.currentY + g.stepY);
      os_.SetCursorPos(g.currentX, g.currentY);
    }
    if (g.steps == 0) host_.SetCursorTimer(false);
    return;
  }
  if (!previewActive_) {
    host_.SetCursorTimer(false);
    return;
  }
  // The editor's preview: nine intermediate positions, then the exact target.
  if (g.steps != 9) {
    ++g.steps;
    os_.SetCursorPos(previewStart_.x + g.steps * g.stepX, previewStart_.y + g.steps * g.stepY);
  } else {
    os_.SetCursorPos(previewTarget_.x, previewTarget_.y);
    g.steps = 0;
    previewActive_ = false;
    host_.SetCursorTimer(false);
  }
}

void Player::StartCursorPreview(Point target) {
  if (running()) return;
  previewStart_ = os_.GetCursorPos();
  previewTarget_ = target;
  GlideState& g = st_.glide;
  g.targetX = static_cast<std::int16_t>(target.x);
  g.targetY = static_cast<std::int16_t>(target.y);
  g.stepX = static_cast<std::int16_t>((target.x - previewStart_.x) / 10);
  g.stepY = static_cast<std::int16_t>((target.y - previewStart_.y) / 10);
  g.steps = 0;
  previewActive_ = true;
  host_.SetCursorTimer(true);
}

}  // namespace qv
