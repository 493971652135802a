// A window timer whose ticks keep to absolute deadlines: tick n is due at start + n x period
// on the high-resolution clock, and every WM_TIMER re-arms the window timer for the time left
// to the next deadline. A plain SetTimer period drifts (each tick comes a little late and the
// lateness adds up); here the lateness of one tick is taken off the wait for the next one,
// so 600 ticks of 100 ms take 60 s. A tick that comes late is still run, and the ones after
// it follow at the shortest interval the system allows until the schedule is met again.
#pragma once

#include "platform/win32_windows.h"

namespace qv {

class DeadlineTimer {
 public:
  DeadlineTimer(HWND window, UINT_PTR id, unsigned periodMs)
      : window_(window), id_(id), periodMs_(periodMs) {}
  ~DeadlineTimer() { Stop(); }
  DeadlineTimer(const DeadlineTimer&) = delete;
  DeadlineTimer& operator=(const DeadlineTimer&) = delete;

  // The first tick is due one period from now.
  void Start();
  void Stop();
  bool running() const { return running_; }
  UINT_PTR id() const { return id_; }
  unsigned long long ticks() const { return ticks_; }

  // Call on WM_TIMER with this timer's id: true when a tick is due now (the caller runs it).
  bool OnTimer();

 private:
  void Arm(long long nowCounts);
  long long Now() const;

  HWND window_;
  UINT_PTR id_;
  unsigned periodMs_;
  bool running_ = false;
  long long frequency_ = 0;  // counts per second
  long long start_ = 0;      // counter value at Start
  unsigned long long ticks_ = 0;
};

}  // namespace qv
