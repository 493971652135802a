#include "script/data_operation.h"

#include <string>

#include "script/window_search.h"

namespace qv {
namespace {

// The operands of one Data event, with the target entry already checked.
struct DataCall {
  Platform& platform;
  VariableBlock& vars;
  const EventParam& param;
  std::size_t z;

  // The source entry named by x, or nothing when x is no entry.
  std::optional<std::size_t> Source() const {
    if (!IsVariableEntry(param.x)) return std::nullopt;
    return static_cast<std::size_t>(param.x);
  }
};

bool NumberOperation(const DataCall& c, int op) {
  std::int32_t& target = c.vars.numbers[c.z];
  switch (op) {
    case 0:
      target = c.param.x;
      return true;
    case 1: {
      const std::int64_t sum = std::int64_t{target} + c.param.x;
      target = sum > kNumberAddMax ? kNumberAddMax : sum < 0 ? 0 : static_cast<std::int32_t>(sum);
      return true;
    }
    case 2:
      if (auto x = c.Source()) target = c.vars.numbers[*x];
      return c.Source().has_value();
    default:
      return false;
  }
}

bool TextOperation(const DataCall& c, int op) {
  FixedText<256>& target = c.vars.texts[c.z];
  const std::string_view text = c.param.text.view();
  switch (op) {
    case 0:
      target = c.param.text;
      return true;
    case 1:
    case 2: {
      const std::string old = target.str();
      if (text.size() + old.size() < kTextJoinLimit)
        target.set(op == 1 ? std::string(text) + old : old + std::string(text));
      return true;
    }
    case 3:
      if (auto x = c.Source()) target = c.vars.texts[*x];
      return c.Source().has_value();
    default:
      return false;
  }
}

// Point operation 2: the sum of an offset and a delta, 9999 past the screen's extent.
std::int16_t AddToCoordinate(std::int16_t stored, std::int16_t delta, int extent) {
  const int s = int{stored} + delta;
  if (s > extent) return 9999;
  if (s < 0) return 0;
  return static_cast<std::int16_t>(s);
}

bool PointOperation(const DataCall& c, int op) {
  VariableBlock& v = c.vars;
  const std::size_t z = c.z;
  switch (op) {
    case 0:
      v.pointRelative[z] = 0;
      v.pointX[z] = c.param.x;
      v.pointY[z] = c.param.y;
      return true;
    case 1: {
      const Point cursor = c.platform.GetCursorPos();
      v.pointRelative[z] = 0;
      v.pointX[z] = static_cast<std::int16_t>(cursor.x);
      v.pointY[z] = static_cast<std::int16_t>(cursor.y);
      return true;
    }
    case 2:
      v.pointRelative[z] = 0;
      v.pointX[z] =
          AddToCoordinate(v.pointX[z], c.param.x, c.platform.GetSystemMetrics(win::SM_CXSCREEN));
      v.pointY[z] =
          AddToCoordinate(v.pointY[z], c.param.y, c.platform.GetSystemMetrics(win::SM_CYSCREEN));
      return true;
    case 3:
      v.pointRelative[z] = 1;
      v.pointWindowMode[z] = static_cast<std::uint8_t>(c.param.option4);
      if (c.param.option4 != static_cast<int>(PointFindMode::WindowEntry))
        v.pointWindowText[z].set(c.param.text.view(), kWindowNameBytes);
      else
        v.pointWindow[z] = static_cast<std::uint8_t>(c.param.a);
      v.pointX[z] = c.param.x;
      v.pointY[z] = c.param.y;
      return true;
    case 4: {
      const auto x = c.Source();
      if (!x) return false;
      v.pointRelative[z] = v.pointRelative[*x];
      v.pointWindowMode[z] = v.pointWindowMode[*x];
      v.pointWindow[z] = v.pointWindow[*x];
      v.pointX[z] = v.pointX[*x];
      v.pointY[z] = v.pointY[*x];
      v.pointWindowText[z] = v.pointWindowText[*x];
      return true;
    }
    default:
      return false;
  }
}

// Window operations 3 to 6 record the found window by its class name; nothing found gives
// the similar-title mode with an empty name.
void CaptureWindow(const DataCall& c, Hwnd h) {
  if (h == 0) {
    c.vars.windowMode[c.z] = static_cast<std::uint8_t>(WindowFindMode::SimilarTitle);
    c.vars.windowText[c.z].clear();
    return;
  }
  c.vars.windowMode[c.z] = static_cast<std::uint8_t>(WindowFindMode::SameClass);
  c.vars.windowText[c.z].set(c.platform.GetClassNameA(h), kCapturedClassBytes);
}

bool WindowOperation(const DataCall& c, int op) {
  VariableBlock& v = c.vars;
  switch (op) {
    case 0:
    case 1:
    case 2:
      v.windowMode[c.z] = static_cast<std::uint8_t>(op);
      v.windowText[c.z].set(c.param.text.view(), kWindowNameBytes);
      return true;
    case 3:
      CaptureWindow(c, c.platform.GetForegroundWindow());
      return true;
    case 4:
      CaptureWindow(c, FindRearmostWindow(c.platform));
      return true;
    case 5:
      CaptureWindow(c, FindWindowUnderPoint(c.platform, c.platform.GetCursorPos()));
      return true;
    case 6: {
      const auto x = c.Source();
      if (!x) return false;
      CaptureWindow(c, FindWindowUnderPoint(c.platform, Point{v.pointX[*x], v.pointY[*x]}));
      return true;
    }
    case 7: {
      const auto x = c.Source();
      if (!x) return false;
      v.windowMode[c.z] = v.windowMode[*x];
      v.windowText[c.z] = v.windowText[*x];
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::optional<VariableRef> RunDataOperation(Platform& platform, VariableBlock& vars,
                                            const EventParam& param) {
  if (!IsVariableEntry(param.z)) return std::nullopt;
  const DataCall call{platform, vars, param, static_cast<std::size_t>(param.z)};
  const int op = param.option2;
  bool done = false;
  switch (param.option1) {
    case 0:
      done = NumberOperation(call, op);
      break;
    case 1:
      done = TextOperation(call, op);
      break;
    case 2:
      done = PointOperation(call, op);
      break;
    case 3:
      done = WindowOperation(call, op);
      break;
    default:
      return std::nullopt;
  }
  if (!done) return std::nullopt;
  return VariableRef{static_cast<VariableType>(param.option1), param.z};
}

}  // namespace qv
