/*
 * Turns window and point entries of a VariableBlock into screen values. Window entries go through
 * ResolveWindowEntry, and so do points whose window comes from an entry. ResolveWindowEntry checks
 * the entry's range and hands its mode and text to FindWindowByMode. GetIntDat picks between that
 * and ResolvePoint by selector.
 */
#include "script/variables.h"

#include "platform/cp932.h"
#include "script/window_search.h"

namespace qv {

Hwnd ResolveWindowEntry(Platform& platform, const VariableBlock& vars, int entry) {
  if (!IsVariableEntry(entry)) return 0;
  const auto n = static_cast<std::size_t>(entry);
  return FindWindowByMode(platform, vars.windowMode[n], vars.windowText[n].view());
}

Hwnd LookUpWindow(Platform& platform, const VariableBlock& vars, int mode, std::string_view text,
                  int entry) {
  return mode == kFindModeDataEntry ? ResolveWindowEntry(platform, vars, entry)
                                    : FindWindowByMode(platform, mode, text);
}

namespace {

// The window a relative point entry is measured from, 0 when there is none.
Hwnd PointWindow(Platform& platform, const VariableBlock& vars, std::size_t n) {
  // Mode 3 follows the window entry whose number is stored in pointWindow, so the point is
  // measured from whatever window that entry finds.
  if (vars.pointWindowMode[n] == static_cast<std::uint8_t>(PointFindMode::WindowEntry))
    return ResolveWindowEntry(platform, vars, vars.pointWindow[n]);
  return FindWindowByMode(platform, vars.pointWindowMode[n], vars.pointWindowText[n].view());
}

std::int64_t ResolvePoint(Platform& platform, const VariableBlock& vars, int selector,
                          std::size_t n) {
  const bool wantX = selector == kSelectPointX;
  // An absolute point returns its stored coordinate unchanged.
  if (vars.pointRelative[n] == 0) return wantX ? vars.pointX[n] : vars.pointY[n];
  const Hwnd h = PointWindow(platform, vars, n);
  Rect r;
  if (h == 0 || !platform.IsWindow(h) || !platform.GetWindowRect(h, &r)) return 0;
  // The sum is taken in 64 bits: a window at left 100 with x 50 gives 150.
  const std::int64_t v =
      wantX ? std::int64_t{r.left} + vars.pointX[n] : std::int64_t{r.top} + vars.pointY[n];
  const std::int64_t last =
      platform.GetSystemMetrics(wantX ? win::SM_CXSCREEN : win::SM_CYSCREEN) - std::int64_t{1};
  // The result is clamped to the screen: with a 1024-wide screen, 1100 becomes 1023 and -20
  // becomes 0.
  if (v < 0) return 0;
  if (v > last) return last;
  return v;
}

}  // namespace

std::int64_t GetIntDat(Platform& platform, const VariableBlock& vars, int selector, int entry) {
  if (!IsVariableEntry(entry)) return 0;
  const auto n = static_cast<std::size_t>(entry);
  switch (selector) {
    case kSelectPointX:
    case kSelectPointY:
      return ResolvePoint(platform, vars, selector, n);
    case kSelectWindow:
      return static_cast<std::int64_t>(ResolveWindowEntry(platform, vars, entry));
    default:
      return 0;
  }
}

void ResetVariables(VariableBlock& vars) {
  // Assigning a value-initialised block clears every array at once.
  vars = VariableBlock{};
}

const std::string& ResetVariablesQuestion() {
  return Sjis("記録している変数ﾃﾞｰﾀを初期化しますか？");
}

}  // namespace qv
