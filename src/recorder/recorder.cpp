/*
 * Records the user input the hook captures into a record buffer and later pastes it into the
 * edited group. Start resets the buffer, installs the hook once and starts the record timer.
 * HookMessage turns presses, releases, double clicks and keys into entries, while EvnRecTTimer
 * counts ticks for waits, records cursor rests and polls the stop keys. EndRecording stops only
 * the timer and restores the application; AppRestore then pastes the entries through RecEvnPaste,
 * removes the hook and clears the recording state. Every wait is a count of record-timer ticks
 * since the previous entry.
 */
#include "recorder/recorder.h"

#include <algorithm>
#include <cstdlib>

#include "document/event_kind.h"
#include "platform/cp932.h"
#include "recorder/hook_messages.h"
#include "script/key_tokens.h"
#include "watcher/modes.h"

namespace qv {
namespace {

constexpr auto Code(EventKind k) {
  return static_cast<std::uint8_t>(k);
}

// lParam holds x in the low 16 bits and y in the high 16, each sign-extended, so 0xFFFF0005 gives
// (5, -1).
Point Unpack(std::intptr_t lParam) {
  const auto bits = static_cast<std::uint32_t>(lParam);
  return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
}

// Two points are near when both axes differ by at most kClickSlack, which is the test both for
// telling a click from a drag and for a resting cursor.
bool Near(Point a, Point b) {
  return std::abs(a.x - b.x) <= kClickSlack && std::abs(a.y - b.y) <= kClickSlack;
}

// Which captured message means what; client and non-client messages of a button alike.
enum class Input {
  Ignored,
  LeftDown,
  RightDown,
  LeftUp,
  RightUp,
  LeftDouble,
  RightDouble,
  KeyDown
};
struct InputRow {
  std::uint32_t message;
  Input input;
};
// Middle-button and wheel messages have no row, so they classify as Ignored.
constexpr InputRow kInputs[] = {
    {hookmsg::LButtonDown, Input::LeftDown},      {hookmsg::NcLButtonDown, Input::LeftDown},
    {hookmsg::RButtonDown, Input::RightDown},     {hookmsg::NcRButtonDown, Input::RightDown},
    {hookmsg::LButtonUp, Input::LeftUp},          {hookmsg::NcLButtonUp, Input::LeftUp},
    {hookmsg::RButtonUp, Input::RightUp},         {hookmsg::NcRButtonUp, Input::RightUp},
    {hookmsg::LButtonDblClk, Input::LeftDouble},  {hookmsg::NcLButtonDblClk, Input::LeftDouble},
    {hookmsg::RButtonDblClk, Input::RightDouble}, {hookmsg::NcRButtonDblClk, Input::RightDouble},
    {hookmsg::KeyDown, Input::KeyDown},
};

Input Classify(std::uint32_t message) {
  for (const InputRow& r : kInputs)
    if (r.message == message) return r.input;
  return Input::Ignored;
}

// Clamps a tick count into 0..kMaxRecordTicks before it is narrowed to 16 bits.
std::int16_t Wait(std::int32_t ticks) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(ticks, 0, kMaxRecordTicks));
}

}  // namespace

Recorder::Recorder(Platform& os, RecorderHost& host) : os_(os), host_(host) {}

void Recorder::Start() {
  host_.StoreEditedGroup();
  buf_ = RecordBuffer{};
  recording_ = true;
  // HookMessage records only in mode 3, and Shutdown and AppRestore reset the mode to 0.
  hookMode_ = 3;
  tickCounter_ = 0;
  pressPending_ = false;  // a press left over from an earlier recording has no release here
  // The hook is installed once and stays installed across recordings until AppRestore or Shutdown
  // removes it.
  if (!hookInstalled_) {
    hookInstalled_ = true;
    host_.InstallHook();
  }
  host_.SetApplicationTitle(Sjis(kRecordingTitleUtf8));
  recordTimer_ = true;
  // The stop-key watcher is armed before the record timer starts, because every timer tick polls
  // it.
  stopKeys_.Arm(os_);
  host_.SetRecordTimer(true);
  host_.MinimizeApplication();
}

void Recorder::Add(std::uint8_t kind, std::int32_t wait, Point p, std::string_view text) {
  // There is no bound check here, and every caller checks buf_.count against kMaxRecordEntries
  // first.
  RecordEntry& e = buf_.entries[buf_.count++];
  e = RecordEntry{};
  e.kind = kind;
  e.wait = Wait(wait);
  e.x = static_cast<std::int16_t>(p.x);
  e.y = static_cast<std::int16_t>(p.y);
  e.text.set(text);
  // Each entry restarts both counters, so the next wait counts from this entry.
  tickCounter_ = 0;
  restCounter_ = 0;
}

void Recorder::HookMessage(std::uint32_t captured, std::intptr_t lParam) {
  if (hookMode_ != 3) return;
  const Point p = Unpack(lParam);
  switch (Classify(captured)) {
    case Input::LeftDown:
    case Input::RightDown:
      pressPoint_ = p;
      // The press adds no entry yet; its wait, the ticks since the last entry, is kept until the
      // release.
      pressTicks_ = tickCounter_;
      pressPending_ = true;
      restCounter_ = 0;
      break;
    case Input::LeftUp:
      ButtonUp(true, p);
      break;
    case Input::RightUp:
      ButtonUp(false, p);
      break;
    case Input::LeftDouble:
      DoubleClick(true, p);
      break;
    case Input::RightDouble:
      DoubleClick(false, p);
      break;
    case Input::KeyDown:
      KeyDown(static_cast<int>(lParam));
      break;
    case Input::Ignored:
      break;
  }
}

void Recorder::ButtonUp(bool left, Point p) {
  // A release with no recorded press, such as one whose press came before Start, is dropped.
  if (!pressPending_) return;
  pressPending_ = false;
  if (buf_.count >= kMaxRecordEntries) return;
  const bool clicks = left ? options.leftClicks : options.rightClicks;
  const bool drags = left ? options.leftDragDrop : options.rightDragDrop;
  // When clicks are not recorded, a near release falls through to the drag branch, which writes a
  // drag at the press point and a drop at the release point.
  if (clicks && Near(p, pressPoint_)) {
    Add(Code(left ? EventKind::LeftClick : EventKind::RightClick), pressTicks_, p);
  } else if (drags && buf_.count + 2 <= kMaxRecordEntries) {
    // Both waits are measured before the drag's entry restarts the tick counter.
    const std::int32_t held = tickCounter_ - pressTicks_;
    Add(Code(left ? EventKind::LeftDrag : EventKind::RightDrag), pressTicks_, pressPoint_);
    // For example, a press at tick 10 and a release at tick 25 give the drag wait 10 and the drop
    // wait 15.
    Add(Code(left ? EventKind::LeftDrop : EventKind::RightDrop), held, p);
  }
}

void Recorder::DoubleClick(bool left, Point p) {
  const bool wanted = left ? options.leftDoubleClicks : options.rightDoubleClicks;
  if (wanted && buf_.count < kMaxRecordEntries) {
    const std::uint8_t click = Code(left ? EventKind::LeftClick : EventKind::RightClick);
    const std::uint8_t twice =
        Code(left ? EventKind::LeftDoubleClick : EventKind::RightDoubleClick);
    RecordEntry* last = Last();
    // The preceding entry becomes the double click only when at least two entries exist and it is
    // a single click of the same button.
    if (buf_.count > 1 && last->kind == click) {
      last->kind = twice;
      // For example, a click with wait 12 followed 3 ticks later by the double click gives wait
      // 15, clamped by Wait.
      last->wait = Wait(last->wait + tickCounter_);
      last->x = static_cast<std::int16_t>(p.x);
      last->y = static_cast<std::int16_t>(p.y);
    } else {
      Add(twice, tickCounter_, p);
    }
  }
  // A full buffer ends the recording here, even when the double click was not recorded.
  if (buf_.count >= kMaxRecordEntries) EndRecording();
}

void Recorder::KeyDown(int virtualKey) {
  if (!options.keys || buf_.count >= kMaxRecordEntries) return;
  // The key is turned into its script text, and consecutive key entries share one entry while the
  // joined text fits.
  const std::string t = KeyXecScan(virtualKey);
  RecordEntry* last = Last();
  if (last && last->kind == Code(EventKind::KeyInput)) {
    const std::string joined = last->text.str() + t;
    // The joined text must take strictly fewer bytes than the text field holds; otherwise a new
    // key entry starts.
    if (joined.size() < last->text.bytes.size()) {
      last->text.set(joined);
      return;
    }
  }
  Add(Code(EventKind::KeyInput), tickCounter_, {0, 0}, t);
}

void Recorder::EvnRecTTimer() {
  // The tick counter stops at kMaxRecordTicks instead of wrapping.
  if (tickCounter_ < kMaxRecordTicks) ++tickCounter_;
  // Rests are tracked only while no press is pending, so a drag in progress records no cursor
  // moves.
  if (options.cursorMoves && !pressPending_) {
    const Point c = os_.GetCursorPos();
    if (!Near(c, restPoint_)) {
      restPoint_ = c;
      restCounter_ = 0;
    } else if (++restCounter_ > kRestTicks && buf_.count <= kMaxRecordEntries - 1) {
      Add(Code(EventKind::CursorMove), kRestWait, c);
    }
  }
  // A full buffer ends the recording before the stop keys are polled.
  if (buf_.count > kMaxRecordEntries - 1) {
    EndRecording();
    return;
  }
  stopKeys_.Take(os_);
  // Either stop key ends the recording, and the entries stay in the buffer for AppRestore to
  // paste.
  if (stopKeys_.Down(os_, manualStopKey) || stopKeys_.Down(os_, emergencyStopKey)) EndRecording();
}

void Recorder::EndRecording() {
  host_.RestoreApplication();
  recordTimer_ = false;
  host_.SetRecordTimer(false);
}

void Recorder::AppRestore(RestoreHost& restore) {
  // Outside edit mode nothing is done, not even to the timers or the title.
  if (!restore.EditMode()) return;
  // The hook is removed after a recording or a test run.
  if ((recording_ || restore.TestRunActive()) && hookInstalled_) {
    host_.UninstallHook();
    hookInstalled_ = false;
    hookMode_ = 0;
  }
  if (recording_) {
    const std::vector<int> selected = restore.SelectedEventRows();
    // The first selected row is taken before the paste shifts the rows and is shown afterwards;
    // with no selection, the last event is shown.
    const int remembered = selected.empty() ? -1 : selected.front();
    RecEvnPaste(restore.Edit(), buf_, selected);
    const int count = restore.Edit().count == kNoGroupLoaded ? 0 : restore.Edit().count;
    restore.ShowRecordedEvents(remembered >= 0 ? remembered : count - 1);
  }
  if (restore.RunTimerOn()) restore.StopTestRun();
  // The flag goes with the timer; also when the timer was already off (the recording was
  // ended before this notification came), so the entries are never inserted twice.
  if (recordTimer_ || recording_) {
    recordTimer_ = false;
    host_.SetRecordTimer(false);
    host_.SetCursorTimer(false);
    recording_ = false;
  }
  // The title is set only when it differs from the application title.
  if (restore.ApplicationTitle() != kApplicationTitle) host_.SetApplicationTitle(kApplicationTitle);
}

void Recorder::Shutdown() {
  if (!hookInstalled_) return;
  host_.UninstallHook();
  hookInstalled_ = false;
  hookMode_ = 0;
}

// Inserts the recorded entries as events before the one selected row, or at the end when there is
// no single valid selection, and returns the insert row or -1.
int RecEvnPaste(EditBuffer& edit, const RecordBuffer& rec, std::span<const int> selectedRows) {
  const int n = rec.count;
  if (edit.count == kNoGroupLoaded) return -1;
  const int c = edit.count;
  // Nothing is pasted when the buffer is empty or when the group would exceed kMaxEvents.
  if (n == 0 || c + n > kMaxEvents) return -1;
  int j = c;
  if (c == 0)
    j = 0;
  else if (selectedRows.size() == 1 && selectedRows[0] >= 0 && selectedRows[0] < c)
    j = selectedRows[0];
  // New events take the loop and branch depths of the slot at the insert row, which at the end is
  // slot c, one past the last event.
  const std::uint8_t loopDepth = edit.slots[j].loopDepth, branchDepth = edit.slots[j].branchDepth;
  // Rows from j on move n slots down, copied from the end backwards so none is overwritten: with c
  // = 5, j = 2 and n = 3, rows 4, 3 and 2 move to 7, 6 and 5.
  for (int i = c - 1; i >= j; --i) edit.slots[i + n] = edit.slots[i];
  for (int k = 0; k < n; ++k) {
    const RecordEntry& e = rec.entries[k];
    Event& ev = edit.slots[j + k];
    ev = Event{};
    ev.kind = e.kind;
    ev.wait = e.wait;
    ev.loopDepth = loopDepth;
    ev.branchDepth = branchDepth;
    ev.params[0].x = e.x;
    ev.params[0].y = e.y;
    ev.params[0].text = e.text;
  }
  edit.count = static_cast<std::uint8_t>(c + n);
  return j;
}

}  // namespace qv
