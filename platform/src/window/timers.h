#pragma once
// Window timers. A timer never queues anything: the queue reports WM_TIMER
// for a timer whose due time has come when nothing ranks before it.
#include <cstdint>
#include <optional>

#include "platform/timer.h"

namespace pf::win {

struct DueTimer {
  HWND hwnd;
  UINT_PTR id;
  TIMERPROC proc;
};

// The timer due longest ago (ties: the one set first), for hwnd or for every
// window when the filter is null.
std::optional<DueTimer> dueTimer(HWND filter, std::uint64_t now);
// A retrieved WM_TIMER restarts the timer's period from now.
void timerDelivered(HWND hwnd, UINT_PTR id, std::uint64_t now);
std::optional<std::uint64_t> earliestTimerDue(HWND filter);
bool timerHasProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void killTimersOf(HWND hwnd);
void shiftTimers(std::int64_t delta);
void clearTimers();

}  // namespace pf::win
