/*
 * Evaluates watcher conditions against the variable block and the live system: numbers, texts,
 * cursor position, windows, mouse buttons, keys and time of day. TestCondition looks up the test
 * for a condition's category and detail in kTests and runs it. It then applies the sense (option3
 * of 1 inverts the result). A test that returns nothing makes the condition Skipped. In most tests
 * option4 picks where the operand comes from. TestConditions runs every used slot and combines the
 * outcomes by matchMode.
 */
#include "watcher/conditions.h"

#include <optional>
#include <string>

#include "script/key_player.h"
#include "script/variables.h"
#include "script/window_search.h"

namespace qv {
namespace {

// The test before the sense is applied; nothing when the condition is skipped.
using TestResult = std::optional<bool>;

struct Context {
  Platform& os;
  const VariableBlock& vars;
};

// Every entry index goes through this check, so out-of-range numbers read as 0 and out-of-range
// texts as empty.
bool IsVariableEntry(int n) {
  return n >= 0 && n < kVariableEntries;
}

std::int32_t NumberEntry(const VariableBlock& vars, int n) {
  return IsVariableEntry(n) ? vars.numbers[n] : 0;
}

Hwnd WindowEntry(Context& ctx, int entry) {
  return ResolveWindowEntry(ctx.os, ctx.vars, entry);
}

// A function-local static lets an out-of-range entry still be returned by reference, as an empty
// text.
const FixedText<256>& TextEntry(const VariableBlock& vars, int n) {
  static const FixedText<256> kEmpty;
  return IsVariableEntry(n) ? vars.texts[n] : kEmpty;
}

// ---- Numbers: entry z against a value ----

std::int32_t NumberOperand(const Context& ctx, const Condition& c) {
  // option4 0 takes x as a literal, and 1 reads number entry x. Any other value compares against 0
  // instead of skipping the condition.
  switch (c.option4) {
    case 0:
      return c.x;
    case 1:
      return NumberEntry(ctx.vars, c.x);
    default:
      return 0;
  }
}
// With entry z holding 5, option4 0 and x 3: Equal is false, AtLeast true, AtMost false.
TestResult NumberEqual(Context& ctx, const Condition& c) {
  return NumberEntry(ctx.vars, c.z) == NumberOperand(ctx, c);
}
TestResult NumberAtLeast(Context& ctx, const Condition& c) {
  return NumberEntry(ctx.vars, c.z) >= NumberOperand(ctx, c);
}
TestResult NumberAtMost(Context& ctx, const Condition& c) {
  return NumberEntry(ctx.vars, c.z) <= NumberOperand(ctx, c);
}

// ---- Texts: entry z against the condition's text or entry x ----

TestResult TextEqual(Context& ctx, const Condition& c) {
  const FixedText<256>& target = TextEntry(ctx.vars, c.z);
  // Unlike the number tests, an unknown option4 returns nothing, so the condition is Skipped.
  // Entry against entry compares the whole byte arrays rather than the views.
  switch (c.option4) {
    case 0:
      return c.text.view() == target.view();
    case 1:
      return TextEntry(ctx.vars, c.x).bytes == target.bytes;
    default:
      return std::nullopt;
  }
}
TestResult TextContains(Context& ctx, const Condition& c) {
  std::string_view pattern;
  switch (c.option4) {
    case 0:
      pattern = c.text.view();
      break;
    case 1:
      pattern = TextEntry(ctx.vars, c.x).view();
      break;
    default:
      return std::nullopt;
  }
  std::string_view searched = TextEntry(ctx.vars, c.z).view();
  // An empty pattern never matches, even though find would report an empty pattern as found.
  if (pattern.empty() || searched.empty()) return false;
  return searched.find(pattern) != std::string_view::npos;
}

// ---- The cursor against a point or a window ----

// Window W by option4: 0 similar title, 1 same title, 2 same class, 3 window entry z.
Hwnd FindConditionWindow(Context& ctx, const Condition& c) {
  // Option 3 reads window entry z, not x. An unknown option gives 0, which CursorOnWindow treats
  // as no match.
  switch (c.option4) {
    case 0:
      return FindSimilarTitleWindow(ctx.os, c.text.view());
    case 1: {
      const std::string title = c.text.str();
      return ctx.os.FindWindowA(nullptr, &title);
    }
    case 2: {
      const std::string className = c.text.str();
      return ctx.os.FindWindowA(&className, nullptr);
    }
    case 3:
      return WindowEntry(ctx, c.z);
    default:
      return 0;
  }
}

// The condition's point: (x, y), point entry z resolved, or (0, 0).
Point ConditionPoint(Context& ctx, const Condition& c) {
  switch (c.option4) {
    case 0:
      return {c.x, c.y};
    case 1:
      // Option 1 resolves point entry z through GetIntDat and narrows the result to 32 bits.
      return {static_cast<std::int32_t>(GetIntDat(ctx.os, ctx.vars, kSelectPointX, c.z)),
              static_cast<std::int32_t>(GetIntDat(ctx.os, ctx.vars, kSelectPointY, c.z))};
    default:
      return {0, 0};
  }
}

TestResult CursorOnWindow(Context& ctx, const Condition& c) {
  Hwnd w = FindConditionWindow(ctx, c);
  return w != 0 && w == FindWindowUnderPoint(ctx.os, ctx.os.GetCursorPos());
}
TestResult CursorUpperLeft(Context& ctx, const Condition& c) {
  Point p = ConditionPoint(ctx, c), cur = ctx.os.GetCursorPos();
  // All four quadrant tests are strict. With the point at (100,100) and the cursor at (50,100), no
  // quadrant holds.
  return cur.x < p.x && cur.y < p.y;
}
TestResult CursorLowerLeft(Context& ctx, const Condition& c) {
  Point p = ConditionPoint(ctx, c), cur = ctx.os.GetCursorPos();
  return cur.x < p.x && cur.y > p.y;
}
TestResult CursorUpperRight(Context& ctx, const Condition& c) {
  Point p = ConditionPoint(ctx, c), cur = ctx.os.GetCursorPos();
  return cur.x > p.x && cur.y < p.y;
}
TestResult CursorLowerRight(Context& ctx, const Condition& c) {
  Point p = ConditionPoint(ctx, c), cur = ctx.os.GetCursorPos();
  return cur.x > p.x && cur.y > p.y;
}
// The stored x and y of point entry z equal the condition's point (as the branch test has it).
TestResult PointEntryEqual(Context& ctx, const Condition& c) {
  Point p = ConditionPoint(ctx, c);
  Point stored;
  if (IsVariableEntry(c.z)) stored = {ctx.vars.pointX[c.z], ctx.vars.pointY[c.z]};
  return stored == p;
}

// ---- Windows: W found by option4 qualifies and is in a state ----

TestResult WindowExists(Context& ctx, const Condition& c) {
  return IsQualifyingWindow(ctx.os, FindConditionWindow(ctx, c));
}
TestResult WindowMaximized(Context& ctx, const Condition& c) {
  Hwnd w = FindConditionWindow(ctx, c);
  return IsQualifyingWindow(ctx.os, w) && ctx.os.IsZoomed(w);
}
TestResult WindowMinimized(Context& ctx, const Condition& c) {
  Hwnd w = FindConditionWindow(ctx, c);
  return IsQualifyingWindow(ctx.os, w) && ctx.os.IsIconic(w);
}
TestResult WindowNormal(Context& ctx, const Condition& c) {
  Hwnd w = FindConditionWindow(ctx, c);
  // Normal means the window qualifies and is neither maximized nor minimized.
  return IsQualifyingWindow(ctx.os, w) && !ctx.os.IsZoomed(w) && !ctx.os.IsIconic(w);
}
TestResult WindowActive(Context& ctx, const Condition& c) {
  Hwnd w = FindConditionWindow(ctx, c);
  return IsQualifyingWindow(ctx.os, w) && ctx.os.GetForegroundWindow() == w;
}
TestResult WindowIsEntryX(Context& ctx, const Condition& c) {
  Hwnd w = FindConditionWindow(ctx, c);
  // W, found by option4, must also be the window that entry x resolves to.
  return IsQualifyingWindow(ctx.os, w) && WindowEntry(ctx, c.x) == w;
}

// ---- Mouse buttons, keys, time of day ----

bool ButtonDown(Platform& os, int vk) {
  // The high bit of the async key state is set while the key or button is down.
  return (os.GetAsyncKeyState(vk) & 0x8000) != 0;
}
TestResult RightButtonDown(Context& ctx, const Condition&) {
  return ButtonDown(ctx.os, win::VK_RBUTTON);
}
TestResult LeftButtonDown(Context& ctx, const Condition&) {
  return ButtonDown(ctx.os, win::VK_LBUTTON);
}

TestResult KeysDown(Context& ctx, const Condition& c) {
  return AllKeysDown(ctx.os, c.text.view());
}

TestResult TimeInRange(Context& ctx, const Condition& c) {
  // Times become minutes since midnight, start x:y and end z:a, and the range includes its start
  // but not its end. For 22:00 to 06:00, start is 1320 and end is 360, so 23:00 (1380) and 02:00
  // (120) match but 10:00 (600) does not. Equal ends match only that one minute.
  const int start = c.x * 60 + c.y, end = c.z * 60 + c.a;
  const SystemTime t = ctx.os.GetLocalTime();
  const int now = t.hour * 60 + t.minute;
  if (start < end) return start <= now && now < end;
  if (end < start) return now >= start || now < end;
  return now == start;
}

// Every test by category and detail; kAnyDetail for categories that have no details.
constexpr int kAnyDetail = -1;
struct ConditionTest {
  ConditionCategory category;
  int detail;
  TestResult (*test)(Context&, const Condition&);
};
// The first matching entry is used. Details are unique within each category, so order inside a
// category has no effect.
constexpr ConditionTest kTests[] = {
    {ConditionCategory::Number, 0, NumberEqual},
    {ConditionCategory::Number, 1, NumberAtLeast},
    {ConditionCategory::Number, 2, NumberAtMost},
    {ConditionCategory::Text, 0, TextEqual},
    {ConditionCategory::Text, 1, TextContains},
    {ConditionCategory::Cursor, 0, CursorOnWindow},
    {ConditionCategory::Cursor, 1, CursorUpperLeft},
    {ConditionCategory::Cursor, 2, CursorLowerLeft},
    {ConditionCategory::Cursor, 3, CursorUpperRight},
    {ConditionCategory::Cursor, 4, CursorLowerRight},
    {ConditionCategory::Cursor, 5, PointEntryEqual},
    {ConditionCategory::Window, 0, WindowExists},
    {ConditionCategory::Window, 1, WindowMaximized},
    {ConditionCategory::Window, 2, WindowMinimized},
    {ConditionCategory::Window, 3, WindowNormal},
    {ConditionCategory::Window, 4, WindowActive},
    {ConditionCategory::Window, 5, WindowIsEntryX},
    {ConditionCategory::MouseButton, 0, RightButtonDown},
    {ConditionCategory::MouseButton, 1, LeftButtonDown},
    {ConditionCategory::Keys, kAnyDetail, KeysDown},
    {ConditionCategory::TimeOfDay, kAnyDetail, TimeInRange},
};

}  // namespace

ConditionOutcome TestCondition(Platform& platform, const VariableBlock& vars, const Condition& c) {
  Context ctx{platform, vars};
  for (const ConditionTest& t : kTests) {
    // A category or detail with no test falls through to Skipped.
    if (static_cast<std::uint8_t>(t.category) != c.category) continue;
    if (t.detail != kAnyDetail && t.detail != c.detail) continue;
    TestResult r = t.test(ctx, c);
    if (!r) return ConditionOutcome::Skipped;
    // Any option3 value other than 1 keeps the test's result as it is.
    const bool met = c.option3 == 1 ? !*r : *r;
    return met ? ConditionOutcome::Met : ConditionOutcome::Failed;
  }
  return ConditionOutcome::Skipped;
}

ConditionsResult TestConditions(Platform& platform, const VariableBlock& vars,
                                const std::array<Condition, kConditionSlots>& slots,
                                std::uint8_t matchMode) {
  ConditionsResult result;
  bool anyMet = false, anyFailed = false;
  for (const Condition& c : slots) {
    // Unset slots neither count as present nor affect the outcome.
    if (c.category == static_cast<std::uint8_t>(ConditionCategory::Unset)) continue;
    result.anyPresent = true;
    switch (TestCondition(platform, vars, c)) {
      case ConditionOutcome::Met:
        anyMet = true;
        break;
      case ConditionOutcome::Failed:
        anyFailed = true;
        break;
      case ConditionOutcome::Skipped:
        break;
    }
  }
  // matchMode 0 ignores skipped conditions, so slots that are present but all skipped count as
  // satisfied. Any other mode needs at least one Met, so all skipped is unsatisfied, and no
  // present condition is false in both modes.
  result.satisfied = matchMode == 0 ? (result.anyPresent && !anyFailed) : anyMet;
  return result;
}

}  // namespace qv
