// Recording: the hook messages of the user's mouse and keyboard and the 100 ms ticks of
// EvnRecT become entries of a RecordBuffer; when the main window is restored the entries are
// inserted into the edited group as events.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "document/model.h"
#include "platform/platform.h"
#include "recorder/record_options.h"
#include "script/key_code.h"

namespace qv {

inline constexpr int kMaxRecordEntries = 100;
inline constexpr std::uint16_t kMaxRecordTicks = 2000;  // the tick counter stops here
inline constexpr int kClickSlack = 8;          // a release this close to the press is a click
inline constexpr int kRestTicks = 20;          // a cursor resting longer is recorded
inline constexpr std::int16_t kRestWait = 20;  // the wait of a recorded cursor rest

struct RecordEntry {
  std::uint8_t kind = 0;  // EventKind code
  std::int16_t wait = 0;  // ticks of 100 ms before the event
  std::int16_t x = 0, y = 0;
  FixedText<256> text;  // the key script of a KeyInput
  bool operator==(const RecordEntry&) const = default;
};

struct RecordBuffer {
  std::uint8_t count = 0;
  std::array<RecordEntry, kMaxRecordEntries> entries{};  // entries[0] is the first entry
};

// What the main window does for the recorder.
class RecorderHost {
 public:
  virtual ~RecorderHost() = default;
  virtual void StoreEditedGroup() = 0;
  virtual void InstallHook() = 0;    // InstallHookProc with the main window
  virtual void UninstallHook() = 0;  // UnInstallHookProc
  virtual void SetApplicationTitle(const std::string& sjis) = 0;
  virtual void SetRecordTimer(bool on) = 0;  // EvnRecT, 100 ms
  virtual void SetCursorTimer(bool on) = 0;  // the real-cursor timer
  virtual void MinimizeApplication() = 0;
  // Restores the minimised application, which raises the restore notification (AppRestore).
  virtual void RestoreApplication() = 0;
};

// The rest of the program as the restore notification sees it.
class RestoreHost {
 public:
  virtual ~RestoreHost() = default;
  virtual bool EditMode() = 0;
  virtual bool TestRunActive() = 0;
  virtual bool RunTimerOn() = 0;   // RunTimer1: a test run still stepping
  virtual void StopTestRun() = 0;  // RunTimer1 and the cursor timer off, testRunActive 0
  virtual std::string ApplicationTitle() = 0;
  virtual EditBuffer& Edit() = 0;
  // Rows selected in the event list, in order.
  virtual std::vector<int> SelectedEventRows() = 0;
  // After an insertion: rebuild the event list, select `row` (the remembered first selected
  // row, or the last row when none was selected) and, with exactly one row selected, show it
  // in the edit panel and the status bar. The document is modified.
  virtual void ShowRecordedEvents(int row) = 0;
};

class Recorder {
 public:
  Recorder(Platform& os, RecorderHost& host);

  RecordOptions options;
  std::int32_t manualStopKey = 122;     // EdtSc slot 2
  std::int32_t emergencyStopKey = 123;  // EdtSc slot 3

  bool recording() const { return recording_; }
  int hookMode() const { return hookMode_; }
  bool hookInstalled() const { return hookInstalled_; }
  bool recordTimerOn() const { return recordTimer_; }
  const RecordBuffer& buffer() const { return buf_; }
  std::uint16_t tickCounter() const { return tickCounter_; }

  // EvnRecoadBClick: the caller has checked that a group is selected.
  void Start();
  // A hook message: the captured message number and its packed position or virtual key.
  void HookMessage(std::uint32_t captured, std::intptr_t lParam);
  // EvnRecTTimer.
  void EvnRecTTimer();
  // Restores the application and stops EvnRecT.
  void EndRecording();
  // The application's restore notification (also for a test run): unhooks, inserts the
  // entries, stops the timers and puts the title back. Acts only in edit mode.
  void AppRestore(RestoreHost& restore);
  // The program closes: the hook goes if it is installed.
  void Shutdown();

 private:
  void Add(std::uint8_t kind, std::int32_t wait, Point p, std::string_view text = {});
  RecordEntry* Last() { return buf_.count > 0 ? &buf_.entries[buf_.count - 1u] : nullptr; }
  void ButtonUp(bool left, Point p);
  void DoubleClick(bool left, Point p);
  void KeyDown(int virtualKey);

  Platform& os_;
  RecorderHost& host_;
  RecordBuffer buf_;
  bool recording_ = false;
  int hookMode_ = 0;
  bool hookInstalled_ = false;
  bool recordTimer_ = false;
  StopKeyReader stopKeys_;  // armed when a recording starts
  std::uint16_t tickCounter_ = 0;
  Point restPoint_;
  std::uint16_t restCounter_ = 0;
  Point pressPoint_;
  std::uint16_t pressTicks_ = 0;
  bool pressPending_ = false;
};

// Inserts the entries into the edit buffer: nothing when there are none or when they do not
// fit beside the group's events. They go before the selected event when exactly one is
// selected, else after the last, and take the depths of the slot they go to. Returns the
// index of the first inserted event, -1 when nothing was inserted.
int RecEvnPaste(EditBuffer& edit, const RecordBuffer& rec, std::span<const int> selectedRows);

}  // namespace qv
