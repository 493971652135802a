#include "platform/win32_deadline_timer.h"

#include <algorithm>

namespace qv {

namespace {
// A WM_TIMER may come a hair before its deadline; so close counts as due.
constexpr long long kEarlyToleranceUs = 1500;
}  // namespace

long long DeadlineTimer::Now() const {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

void DeadlineTimer::Start() {
  if (running_) Stop();
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  frequency_ = f.QuadPart;
  timeBeginPeriod(1);
  running_ = true;
  ticks_ = 0;
  start_ = Now();
  Arm(start_);
}

void DeadlineTimer::Stop() {
  if (!running_) return;
  KillTimer(window_, id_);
  timeEndPeriod(1);
  running_ = false;
}

void DeadlineTimer::Arm(long long nowCounts) {
  long long deadline =
      start_ + static_cast<long long>((ticks_ + 1) * periodMs_) * frequency_ / 1000;
  long long leftUs = (deadline - nowCounts) * 1000000 / frequency_;
  long long ms = std::max<long long>((leftUs + 999) / 1000, USER_TIMER_MINIMUM);
  SetTimer(window_, id_, static_cast<UINT>(ms), nullptr);
}

bool DeadlineTimer::OnTimer() {
  if (!running_) {
    KillTimer(window_, id_);  // a WM_TIMER already queued when the timer was stopped
    return false;
  }
  long long now = Now();
  long long deadline =
      start_ + static_cast<long long>((ticks_ + 1) * periodMs_) * frequency_ / 1000;
  if ((deadline - now) * 1000000 / frequency_ > kEarlyToleranceUs) {
    Arm(now);
    return false;
  }
  ++ticks_;
  Arm(now);
  return true;
}

}  // namespace qv
