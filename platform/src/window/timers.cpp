/*
 * Keeps a table of timers, each identified by window and id and holding an absolute due time on
 * the clock. Nothing here fires by itself: PeekMessage asks for the due timer, makes a WM_TIMER
 * from it and, when removing that message, reports the delivery so that the next due time is set.
 * DispatchMessage then checks a timer's procedure against the table before calling it.
 */
#include "window/timers.h"

#include <algorithm>
#include <vector>

#include "internal/layers.h"
#include "platform/automation.h"
#include "window/clock.h"
#include "window/window_records.h"

namespace pf::win {

namespace {
// The platform raises shorter delays to this minimum; it also keeps a zero
// delay from firing for ever at one virtual instant.
constexpr UINT kMinimumElapse = 10;
constexpr UINT kMaximumElapse = 0x7FFFFFFF;
constexpr std::size_t kTimerLimit = 10000;

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  std::uint64_t due;
  // Breaks ties between equal due times. It is renewed at each delivery, so timers due together
  // take turns.
  std::uint64_t order;
};

struct TimerTable {
  std::vector<Timer> timers;
  std::uint64_t nextOrder = 0;
  UINT_PTR nextThreadTimerId = 0x7F00;
};

TimerTable& table() {
  static TimerTable* t = new TimerTable;
  return *t;
}

// The pointer is good only until a timer is added or removed, as the vector may move its elements.
Timer* findTimer(HWND hwnd, UINT_PTR id) {
  for (Timer& t : table().timers)
    if (t.hwnd == hwnd && t.id == id) return &t;
  return nullptr;
}

bool earlier(const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; }
}  // namespace

std::optional<DueTimer> dueTimer(HWND filter, std::uint64_t now) {
  const Timer* best = nullptr;
  for (const Timer& t : table().timers) {
    if ((filter != nullptr && t.hwnd != filter) || t.due > now) continue;
    if (best == nullptr || earlier(t, *best)) best = &t;
  }
  if (best == nullptr) return std::nullopt;
  return DueTimer{best->hwnd, best->id, best->proc};
}

void timerDelivered(HWND hwnd, UINT_PTR id, std::uint64_t now) {
  if (Timer* t = findTimer(hwnd, id)) {
    // Counted from the delivery, not the old due time: a 50 ms timer due at 100 but delivered at
    // 180 is next due at 230, and the missed ticks are not made up.
    t->due = now + t->elapse;
    t->order = table().nextOrder++;
  }
}

std::optional<std::uint64_t> earliestTimerDue(HWND filter) {
  std::optional<std::uint64_t> best;
  for (const Timer& t : table().timers) {
    if (filter != nullptr && t.hwnd != filter) continue;
    if (!best || t.due < *best) best = t.due;
  }
  return best;
}

bool timerHasProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  const Timer* t = findTimer(hwnd, id);
  return t != nullptr && t->proc == proc;
}

void killTimersOf(HWND hwnd) {
  auto& timers = table().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

void shiftTimers(std::int64_t delta) {
  for (Timer& t : table().timers) {
    const std::int64_t moved = static_cast<std::int64_t>(t.due) + delta;
    // Stops at zero because the due time is unsigned: 30 shifted by -50 would otherwise wrap to a
    // huge value and never come due.
    t.due = moved < 0 ? 0 : static_cast<std::uint64_t>(moved);
  }
}

void clearTimers() { table() = TimerTable{}; }

}  // namespace pf::win

namespace pf {

long long millisecondsToNextTimer() {
  const auto due = win::earliestTimerDue(nullptr);
  if (!due) return -1;
  const std::uint64_t now = win::clockNow();
  // Compared before subtracting, since an overdue timer would wrap the unsigned difference.
  return *due <= now ? 0 : static_cast<long long>(*due - now);
}

}  // namespace pf

long long pfMillisecondsToNextTimer() { return pf::millisecondsToNextTimer(); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  using namespace pf::win;
  if (hwnd != nullptr && findWindow(hwnd) == nullptr) return 0;
  TimerTable& tt = table();
  // A windowless timer that already has this id is restarted under it instead.
  if (hwnd == nullptr && findTimer(nullptr, id) == nullptr) {
    // Timers without a window get an id of their own, as the platform gives.
    do {
      id = tt.nextThreadTimerId++;
    } while (id == 0 || findTimer(nullptr, id) != nullptr);
  }
  elapse = std::clamp(elapse, kMinimumElapse, kMaximumElapse);
  const std::uint64_t due = clockNow() + elapse;
  // Setting an existing timer replaces it in place, so this works even when the table is full.
  if (Timer* t = findTimer(hwnd, id)) {
    *t = Timer{hwnd, id, elapse, proc, due, tt.nextOrder++};
  } else {
    if (tt.timers.size() >= kTimerLimit) return 0;
    tt.timers.push_back(Timer{hwnd, id, elapse, proc, due, tt.nextOrder++});
  }
  // A window's timer may have id 0, but returning 0 means failure, so 1 is returned.
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = pf::win::table().timers;
  const auto it = std::find_if(timers.begin(), timers.end(),
                               [&](const pf::win::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  // Ticks are not queued, so one that is due but not yet retrieved disappears with the timer.
  timers.erase(it);
  return TRUE;
}
