#include "window/clock.h"

#include <chrono>
#include <thread>

#include "platform/automation.h"
#include "platform/timer.h"
#include "window/timers.h"

namespace pf::win {

namespace {
struct ClockState {
  bool useVirtual = false;
  std::uint64_t virtualNow = 0;
  std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
};

ClockState& clockState() {
  static ClockState* state = new ClockState;
  return *state;
}

std::uint64_t realNow() {
  const auto elapsed = std::chrono::steady_clock::now() - clockState().epoch;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
}  // namespace

std::uint64_t clockNow() { return clockState().useVirtual ? clockState().virtualNow : realNow(); }

bool virtualClockInUse() { return clockState().useVirtual; }

void setVirtualTime(std::uint64_t when) {
  if (when > clockState().virtualNow) clockState().virtualNow = when;
}

void resetClock() {
  ClockState& s = clockState();
  s.useVirtual = false;
  s.virtualNow = 0;
}

}  // namespace pf::win

void pfUseVirtualClock(bool useVirtual) {
  auto& s = pf::win::clockState();
  if (s.useVirtual == useVirtual) return;
  const std::uint64_t before = pf::win::clockNow();
  // The virtual clock takes over from the current time, so ticks never jump
  // back; pending timers keep their remaining delays across the switch.
  if (useVirtual) s.virtualNow = before;
  s.useVirtual = useVirtual;
  pf::win::shiftTimers(static_cast<std::int64_t>(pf::win::clockNow()) - static_cast<std::int64_t>(before));
}

bool pfVirtualClockInUse() { return pf::win::virtualClockInUse(); }

DWORD GetTickCount() { return static_cast<DWORD>(pf::win::clockNow()); }

void Sleep(DWORD milliseconds) {
  // Time passes, nothing is dispatched, as with a real sleep.
  if (pf::win::virtualClockInUse())
    pf::win::setVirtualTime(pf::win::clockNow() + milliseconds);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
