// Flow control: the instant pass (loops, branches, loop ends, Data), branch conditions,
// labels and special waits.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/cp932.h"
#include "player/player.h"
#include "player/script_bridge.h"
#include "player/window_lookup.h"
#include "script/data_operation.h"
#include "script/key_player.h"
#include "script/variables.h"

namespace qv {
namespace {

bool IsKind(const Event& e, EventKind k) {
  return e.kind == static_cast<std::uint8_t>(k);
}

// The clock rule shared by the time-range loop and the time branch condition.
bool InTimeRange(int now, int start, int end) {
  // Times are minutes of the day. start < end is a half-open range; end < start wraps past
  // midnight, so 1320 to 120 holds at 1380 and 60 but not at 600; equal ends match only that one
  // minute.
  if (start < end) return start <= now && now < end;
  if (end < start) return now >= start || now < end;
  return now == start;
}

bool ValidEntry(int entry) {
  return entry >= 0 && entry < kVariableEntries;
}
std::size_t Entry(int entry) {
  return static_cast<std::size_t>(entry);
}

}  // namespace

// ---- The instant pass ----

bool Player::LoopEndDue(int level) const {
  // Slot 100 is "past the last event" of a full group: a body ending at slot 99 repeats too.
  if (st_.currentEvent == 0 || st_.currentEvent > kMaxEvents) return false;
  // A Loop event sits at depth `level` and its body is deeper, so the first later event at that
  // depth or shallower, or the group's end, lies past the body. Example: Loop at slot 2 with depth
  // 0, slots 3 and 4 at depth 1, slot 5 at depth 0: the end of level 0 is due at slot 5.
  if (st_.loopKinds[static_cast<std::size_t>(level)] == kLoopNone) return false;
  return AtEndOfGroup() || Current().loopDepth <= level;
}

bool Player::AnyLoopEndDue() const {
  for (int level = 0; level < kLoopLevels; ++level)
    if (LoopEndDue(level)) return true;
  return false;
}

// Each step looks at the event the step before left current, so one pass can set up a Loop, decide
// a Branch or end a loop at the event after it, then run a Data event.
bool Player::InstantPass() {
  bool handled = false;
  // A loop whose body has just ended is dealt with before the event after the body is
  // looked at: a Loop or a Branch right after a loop body must not be set up or decided
  // before the loop has gone back to its first event.
  const bool endDue = AnyLoopEndDue();
  // 1. A Loop is set up and passed; by itself it does not make the pass repeat.
  if (!endDue && st_.currentEvent < kMaxEvents && IsKind(Current(), EventKind::Loop)) {
    const Event& e = Current();
    // A Loop nested deeper than kLoopLevels is passed without being set up.
    if (e.loopDepth < kLoopLevels) SetUpLoop(e.loopDepth, e);
    Advance();
  }
  // 2. Branch clauses.
  if (!endDue && st_.currentEvent < kMaxEvents &&
      (IsKind(Current(), EventKind::Branch) || IsKind(Current(), EventKind::BranchEnd))) {
    // The condition checks that follow are traced to this branch event.
    MarkEvent();
    HandleBranch();
    handled = true;
  }
  // 3. Loop ends, innermost level first; a level that jumped back stops the shallower ones.
  bool jumped = false;
  // When nested loops end at the same event, level 1 is tried before level 0; if level 1 repeats,
  // level 0 waits until it is finished, otherwise both finish in this pass.
  for (int level = kLoopLevels - 1; level >= 0 && !jumped; --level) {
    if (!LoopEndDue(level)) continue;
    EndLoopIteration(level, &jumped);
    handled = true;
  }
  // 4. Data.
  if (st_.currentEvent < kMaxEvents && IsKind(Current(), EventKind::Data)) {
    // A Data event reached by the steps above is performed in the same pass and counts as handled,
    // so consecutive Data events are worked through one per pass.
    MarkEvent();
    PerformData(Current());
    Advance();
    handled = true;
  }
  // The Loop step alone returns false, so a Loop followed by a timed event ends this tick's
  // passes.
  return handled;
}

void Player::PerformData(const Event& e) {
  // When the operation changed a variable, the host is told its type and entry.
  std::optional<VariableRef> changed = RunDataOperation(os_, vars_, e.params[0]);
  if (changed) host_.VariableChanged(static_cast<int>(changed->type), changed->entry);
}

// ---- Loops ----

void Player::CollectLoopWindow(int index) {
  // loopLimitA holds the variable entry taken from the loop's p.z; each visited window's class
  // name is written there with mode 2 so the body can address the window by class.
  int entry = st_.loopLimitA;
  if (!ValidEntry(entry) || index < 0 || index >= kLoopWindowSlots) return;
  vars_.windowMode[Entry(entry)] = 2;  // same class
  vars_.windowText[Entry(entry)].set(
      os_.GetClassNameA(st_.loopWindows[static_cast<std::size_t>(index)]), 63);
  host_.VariableChanged(3, entry);
}

void Player::SetUpLoop(int level, const Event& e) {
  const EventParam& p = e.params[0];
  auto L = static_cast<std::size_t>(level);
  // Only option1 0 to 4 are loop kinds; the stored kind is option1 + 1.
  if (p.option1 < 0 || p.option1 > 4) {  // not a loop kind: nothing to repeat
    st_.loopKinds[L] = kLoopNone;
    return;
  }
  st_.loopKinds[L] = static_cast<std::uint8_t>(p.option1 + 1);
  switch (st_.loopKinds[L]) {
    case kLoopCount:
      // With x = 3 the body runs three times, since each end decrements and repeats while the
      // counter is at least 1; x of 0 or 1 runs it once.
      st_.loopCounters[L] = p.x;
      break;
    case kLoopElapsed:
      // Hours and minutes become a limit in minutes: 1 and 30 give 90, compared with runMinutes at
      // each loop end.
      st_.loopLimitA = static_cast<std::int16_t>(p.x * 60 + p.y);
      st_.loopCounters[L] = 1;
      break;
    case kLoopTimeRange:
      // Start and end as minutes of the day, as InTimeRange takes them.
      st_.loopLimitA = static_cast<std::int16_t>(p.x * 60 + p.y);
      st_.loopLimitB = static_cast<std::int16_t>(p.z * 60 + p.a);
      st_.loopCounters[L] = 2;
      break;
    case kLoopEndless:
      st_.loopCounters[L] = 1;
      break;
    case kLoopWindows:
      st_.loopCounters[L] = 1;
      st_.loopLimitA = p.z;
      st_.foundWindow = 0;
      st_.loopLimitB = 0;
      // The windows are collected once, at set-up, and the first one's class is written before the
      // body runs.
      CollectQualifyingWindows(os_, st_.loopWindows);
      CollectLoopWindow(0);
      break;
    default:
      break;
  }
}

// Searching back from the event before the loop end finds the Loop event, the nearest at depth
// `level` or shallower, and continues after it so the loop is not set up again; with none found it
// continues at event 0. LoopEndDue keeps currentEvent at most kMaxEvents, so every Slot here is
// valid.
void Player::RepeatLoop(int level) {
  int i = static_cast<int>(st_.currentEvent) - 1;
  for (; i >= 0; --i)
    if (Slot(i)->loopDepth <= level) break;
  st_.currentEvent = static_cast<std::uint16_t>(i + 1);
  st_.waitedTicks = 0;
}

bool Player::EndLoopIteration(int level, bool* jumped) {
  auto L = static_cast<std::size_t>(level);
  bool repeat = false;
  switch (st_.loopKinds[L]) {
    case kLoopCount:
      --st_.loopCounters[L];
      repeat = st_.loopCounters[L] >= 1;
      break;
    case kLoopElapsed:
      // The loop repeats while the run's whole minutes stay below the limit.
      repeat = st_.runMinutes < st_.loopLimitA;
      if (!repeat) st_.loopLimitA = 0;
      break;
    case kLoopTimeRange: {
      SystemTime now = os_.GetLocalTime();
      repeat = InTimeRange(now.hour * 60 + now.minute, st_.loopLimitA, st_.loopLimitB);
      if (!repeat) st_.loopLimitA = st_.loopLimitB = 0;
      break;
    }
    case kLoopEndless:
      repeat = true;
      break;
    case kLoopWindows: {
      int index = st_.loopLimitB;
      // The loop moves to the next collected window while one is stored; a zero handle or the last
      // slot ends it.
      if (index >= 0 && index < kLoopWindowSlots - 1 &&
          st_.loopWindows[static_cast<std::size_t>(index + 1)] != 0) {
        st_.loopLimitB = static_cast<std::int16_t>(index + 1);
        CollectLoopWindow(index + 1);
        repeat = true;
      } else {
        st_.loopCounters[L] = 0;
        st_.loopLimitA = st_.loopLimitB = 0;
      }
      break;
    }
    default:
      break;
  }
  if (repeat) {
    RepeatLoop(level);
    *jumped = true;
  } else {
    // A finished level returns to kLoopNone so LoopEndDue stops reporting it.
    st_.loopKinds[L] = kLoopNone;
  }
  return repeat;
}

// ---- Branches ----

void Player::HandleBranch() {
  // A Branch opens level `depth`; its later clauses are BranchEnd events at depth level + 1, and
  // branchTaken[level] records whether one of its clauses ran. Example: slot 5 Branch at depth 0,
  // slot 6 at depth 1, slot 7 BranchEnd at depth 1, slot 8 at depth 1, slot 9 at depth 0.
  const Event& e = Current();
  const bool isBranch = IsKind(e, EventKind::Branch);
  const int depth = e.branchDepth;                 // D of a BranchEnd
  const int level = isBranch ? depth : depth - 1;  // the clause's branch level
  const bool levelValid = level >= 0 && level < kBranchLevels;
  auto taken = [&]() -> std::uint8_t& { return st_.branchTaken[static_cast<std::size_t>(level)]; };
  auto continueAt = [&](int index) {
    st_.currentEvent = static_cast<std::uint16_t>(index);
    st_.waitedTicks = 0;
  };

  // Each arrival at the Branch starts its clauses afresh, as when a loop brings the run back to
  // it.
  if (isBranch && levelValid) taken() = 0;
  // In the example, a taken clause at slot 5 runs slot 6; at slot 7 the flag skips slot 8 and the
  // run continues at slot 9.
  if (!isBranch && levelValid && taken()) {
    // A clause already ran: leave the branch.
    int i = st_.currentEvent + 1;
    while (i < kMaxEvents && Slot(i)->branchDepth >= depth) ++i;
    taken() = 0;
    continueAt(i);
    return;
  }
  // A clause whose conditions hold is entered at the next event.
  if (BranchClauseTaken(e)) {
    if (levelValid) taken() = 1;
    Advance();
    return;
  }
  // At the last slot there is nothing further to search.
  if (st_.currentEvent >= kMaxEvents - 1) {
    Advance();
    return;
  }
  // Not taken: on to the next clause of this branch, or out of it.
  for (int i = st_.currentEvent + 1; i < kMaxEvents; ++i) {
    const Event& next = *Slot(i);
    int nextDepth = next.branchDepth;
    bool nextClause =
        IsKind(next, EventKind::BranchEnd) && nextDepth == (isBranch ? level + 1 : depth);
    if (nextClause) {
      continueAt(i);
      return;
    }
    bool outside = isBranch ? nextDepth <= level : nextDepth < depth;
    if (outside) {
      if (levelValid) taken() = 0;
      continueAt(i);
      return;
    }
  }
  // No event follows the branch, so the run moves past the last slot.
  continueAt(kMaxEvents);
}

bool Player::BranchClauseTaken(const Event& e) {
  // params[0] holds the any-or-all choice and params 1 onward hold conditions, with option1 0
  // marking an unused one.
  bool anyCondition = false;
  for (int k = 1; k < kParamSets; ++k)
    anyCondition |= e.params[static_cast<std::size_t>(k)].option1 != 0;
  // A clause without conditions is always taken.
  if (!anyCondition) return true;
  // The first message-box condition decides alone; the others are not evaluated.
  for (int k = 1; k < kParamSets; ++k)
    if (e.params[static_cast<std::size_t>(k)].option1 == 5)
      return MessageBoxCondition(e.params[static_cast<std::size_t>(k)]);
  // Conditions of a kind outside 1 to 9 are not counted, and with none left the clause fails. With
  // two conditions of which one holds, params[0].option1 1 takes the clause and any other value
  // does not.
  int evaluated = 0, matched = 0;
  for (int k = 1; k < kParamSets; ++k) {
    const EventParam& p = e.params[static_cast<std::size_t>(k)];
    if (p.option1 < 1 || p.option1 > 9) continue;
    ++evaluated;
    matched += EvaluateCondition(p);
  }
  if (evaluated == 0) return false;
  return e.params[0].option1 == 1 ? matched > 0 : matched == evaluated;
}

bool Player::MessageBoxCondition(const EventParam& p) {
  constexpr std::uint32_t kForeground = 0x10000;  // MB_SETFOREGROUND
  // The run timer stops while the modal box is open so no ticks pile up behind it.
  host_.SetRunTimer(false);
  // option2 1 asks yes or no, any other value OK or Cancel; option4 1 makes the negative answer
  // the match.
  std::uint32_t buttons = p.option2 == 1 ? win::MB_YESNO : win::MB_OKCANCEL;
  int answer = os_.MessageBox(host_.MainWindow(), p.text.str(), Sjis("Quorvandelixﾒｯｾｰｼﾞ"),
                              kForeground | buttons);
  if (running()) host_.SetRunTimer(true);  // a run ended while the box was open stays ended
  bool positive = answer == win::IDOK || answer == win::IDYES;
  return p.option4 == 1 ? !positive : positive;
}

Hwnd Player::LookUpWindow(int mode, const std::string& text, int entry) {
  return qv::LookUpWindow(os_, vars_, mode, text, entry);
}

int Player::EvaluateCondition(const EventParam& p) {
  // For kinds 1 to 8, option3 1 inverts the result; the chance kind returns before that.
  bool test = false;
  switch (p.option1) {
    case 1: {  // number
      // option4 0 compares with the literal p.x, 1 with number entry p.x; option2 0, 1 and 2 test
      // equal, at least and at most.
      if (!ValidEntry(p.z) || (p.option4 == 1 && !ValidEntry(p.x)) || p.option4 < 0 ||
          p.option4 > 1)
        break;
      std::int32_t value = p.option4 == 0 ? p.x : vars_.numbers[Entry(p.x)];
      std::int32_t n = vars_.numbers[Entry(p.z)];
      test = p.option2 == 0   ? n == value
             : p.option2 == 1 ? n >= value
             : p.option2 == 2 ? n <= value
                              : false;
      break;
    }
    case 2: {  // text
      if (!ValidEntry(p.z) || (p.option4 == 1 && !ValidEntry(p.x))) break;
      const FixedText<256>& entry = vars_.texts[Entry(p.z)];
      if (p.option2 == 0) {
        // A literal compares by its view; two entries compare by their whole byte arrays.
        if (p.option4 == 0) test = p.text.view() == entry.view();
        if (p.option4 == 1) test = vars_.texts[Entry(p.x)].bytes == entry.bytes;
      } else if (p.option2 == 1 && (p.option4 == 0 || p.option4 == 1)) {
        std::string_view hay = entry.view();
        std::string_view needle = p.option4 == 0 ? p.text.view() : vars_.texts[Entry(p.x)].view();
        // Containment fails when either text is empty.
        test = !hay.empty() && !needle.empty() && hay.find(needle) != std::string_view::npos;
      }
      break;
    }
    case 3: {  // cursor against a point or a window
      Point cursor = os_.GetCursorPos();
      // option2 0 asks whether the cursor is over the looked-up window; 1 to 4 test the quadrant
      // around the point, 5 whether point entry p.z holds exactly that point.
      if (p.option2 == 0) {
        Hwnd h = LookUpWindow(p.option4, p.text.str(), p.z);
        test = h != 0 && FindWindowUnderPoint(os_, cursor) == h;
        break;
      }
      Point pt;
      if (p.option4 == 0)
        pt = Point{p.x, p.y};
      else if (p.option4 == 1)
        pt = Point{static_cast<std::int32_t>(GetIntDat(os_, vars_, 0, p.x)),
                   static_cast<std::int32_t>(GetIntDat(os_, vars_, 1, p.x))};
      else
        break;
      switch (p.option2) {
        case 1:
          test = cursor.x < pt.x && cursor.y < pt.y;
          break;
        case 2:
          test = cursor.x < pt.x && cursor.y > pt.y;
          break;
        case 3:
          test = cursor.x > pt.x && cursor.y < pt.y;
          break;
        case 4:
          test = cursor.x > pt.x && cursor.y > pt.y;
          break;
        case 5:
          test = ValidEntry(p.z) && vars_.pointX[Entry(p.z)] == pt.x &&
                 vars_.pointY[Entry(p.z)] == pt.y;
          break;
        default:
          break;
      }
      break;
    }
    case 4: {  // window state
      Hwnd h = LookUpWindow(p.option4, p.text.str(), p.x);
      // A window that is missing or fails IsQualifyingWindow fails every window-state test.
      if (h == 0 || !IsQualifyingWindow(os_, h)) break;
      switch (p.option2) {
        case 0:
          test = true;
          break;
        case 1:
          test = os_.IsZoomed(h);
          break;
        case 2:
          test = os_.IsIconic(h);
          break;
        case 3:
          test = !os_.IsZoomed(h) && !os_.IsIconic(h);
          break;
        case 4:
          test = os_.GetForegroundWindow() == h;
          break;
        case 5:
          test = ResolveWindowEntry(os_, vars_, p.z) == h;
          break;
        default:
          break;
      }
      break;
    }
    case 6:  // keys held down
      test = KeysDown(p.text.view());
      break;
    case 7:  // time since the run started
      // Both sides are packed as minutes * 100 + seconds, with p.x hours, p.y minutes and p.z
      // seconds: 1, 2 and 3 give 6203, reached after 62 minutes and 3 seconds.
      test = st_.runMinutes * 100 + st_.tickCount / 10 >= p.y * 100 + p.x * 6000 + p.z;
      break;
    case 8: {  // time of day
      SystemTime now = os_.GetLocalTime();
      test = InTimeRange(now.hour * 60 + now.minute, p.x * 60 + p.y, p.z * 60 + p.a);
      break;
    }
    case 9:  // chance: no sense applies
      if (p.option2 < 0 || p.option2 > 8) return 0;
      // option2 0 sets the threshold to 9000 of Random(10000), option2 8 to 1000.
      return os_.Random(10000) < (9 - p.option2) * 1000 ? 1 : 0;
    default:
      break;
  }
  if (p.option3 == 1) test = !test;
  return test ? 1 : 0;
}

// The branch key condition: the whole script, or in the standalone player only its first
// element, which fails when its key code is 0.
bool Player::KeysDown(std::string_view script) {
  return EngineAllKeysDown(os_, script, options.standalone);
}

// ---- Labels ----

void Player::DoLabel() {
  // option1 0 jumps to slot p.x; option1 1 looks for a Label with option1 2 and the same number
  // and continues after it; any other value, or no such label, passes the event.
  const EventParam& p = Current().params[0];
  constexpr int kNoTarget = 250;
  int target = kNoTarget;
  if (p.option1 == 0) {
    target = p.x;
  } else if (p.option1 == 1) {
    for (int i = 0; i < buf_.eventCount && i < kMaxEvents; ++i) {
      const Event& e = *Slot(i);
      if (IsKind(e, EventKind::Label) && e.params[0].option1 == 2 && e.params[0].x == p.x) {
        target = i + 1;
        break;
      }
    }
  }
  if (target == kNoTarget || target < 0) {
    Advance();
    return;
  }
  // Loops and branches that the jump leaves behind are cleared.
  const int here = st_.currentEvent;
  const int loopDepth = Current().loopDepth, branchDepth = Current().branchDepth;
  // Each crossed event shallower than the start clears the loop and branch levels from its depth
  // down, so LoopEndDue and the clause flags do not act on structures the jump has left.
  auto leave = [&](int h) {
    const Event* e = Slot(h);
    if (!e) return;
    if (e->loopDepth < loopDepth)
      for (int l = e->loopDepth; l < kLoopLevels; ++l) {
        st_.loopCounters[static_cast<std::size_t>(l)] = 0;
        st_.loopKinds[static_cast<std::size_t>(l)] = kLoopNone;
      }
    if (e->branchDepth < branchDepth)
      for (int b = e->branchDepth; b < kBranchLevels; ++b)
        st_.branchTaken[static_cast<std::size_t>(b)] = 0;
  };
  // Forward the target itself is checked; backward the scan also stops at the target.
  if (target > here)
    for (int h = here + 1; h <= target && h < kMaxEvents; ++h) leave(h);
  else
    for (int h = here - 1; h >= target; --h) leave(h);
  // No advance follows, since the dispatch table does not advance labels.
  st_.currentEvent = static_cast<std::uint16_t>(target);
  st_.waitedTicks = 0;
}

// ---- Special waits ----

void Player::DoSpecialWait() {
  const EventParam& p = Current().params[0];
  // p.x seconds and p.y tenths make ticks of kRunTickMs: 2 and 5 wait 25 ticks. A zero wait passes
  // the event at once.
  auto countDown = [&](int ticks) {
    st_.specialWaitMode = kWaitCountDown;
    st_.specialWaitTicks = static_cast<std::uint16_t>(std::clamp(ticks, 0, 65535));
    if (st_.specialWaitTicks == 0) Advance();
  };
  switch (p.option1) {
    case 0:
      countDown(p.x * 10 + p.y);
      return;
    case 1: {
      int lo = p.x * 10 + p.y, hi = p.z * 10 + p.a;
      // A reversed or empty range waits the lower bound.
      countDown(hi > lo ? lo + os_.Random(hi - lo) : lo);
      return;
    }
    case 2:
      st_.specialWaitMode = kWaitForegroundChange;
      st_.specialWaitWindow = os_.GetForegroundWindow();
      // For modes 2 to 4 the count of 5 only marks a wait in progress so RunTick calls
      // SpecialWaitStep; these waits end through done(), never by counting down.
      st_.specialWaitTicks = 5;
      return;
    case 3:
      st_.specialWaitMode = kWaitCursorMoved;
      st_.specialWaitCursor = os_.GetCursorPos();
      st_.specialWaitTicks = 5;
      return;
    case 4:
      st_.specialWaitMode = kWaitAnyKey;
      st_.specialWaitTicks = 5;
      return;
    default:
      Advance();
      return;
  }
}

void Player::SpecialWaitStep() {
  auto done = [&] {
    st_.specialWaitTicks = 0;
    st_.specialWaitMode = kWaitCountDown;
  };
  switch (st_.specialWaitMode) {
    case kWaitCountDown:
      --st_.specialWaitTicks;
      break;
    case kWaitForegroundChange:
      if (os_.GetForegroundWindow() != st_.specialWaitWindow) done();
      break;
    case kWaitCursorMoved: {
      Point c = os_.GetCursorPos();
      // A move of more than 16 pixels along either axis ends the wait.
      if (std::abs(c.x - st_.specialWaitCursor.x) > 16 ||
          std::abs(c.y - st_.specialWaitCursor.y) > 16)
        done();
      break;
    }
    case kWaitAnyKey:
      // Any key code below 240 held down, except the three mouse buttons, ends the wait; bit
      // 0x8000 of GetAsyncKeyState is the down state.
      for (int vk = 0; vk < 240; ++vk) {
        if (vk == win::VK_LBUTTON || vk == win::VK_RBUTTON || vk == win::VK_MBUTTON) continue;
        if (os_.GetAsyncKeyState(vk) & 0x8000) {
          done();
          break;
        }
      }
      break;
    default:
      done();
      break;
  }
  // The event is passed in the tick its wait ends.
  if (st_.specialWaitTicks == 0) Advance();
}

}  // namespace qv
