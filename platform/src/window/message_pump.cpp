// Running the queue until nothing is left to do now, and moving the virtual
// clock with every timer on the way firing at its own due time.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/automation.h"
#include "platform/messages.h"
#include "window/clock.h"
#include "window/timers.h"

namespace {
// A procedure that posts or invalidates on every message could keep the pump
// busy for ever; past this many dispatches the pump returns.
constexpr int kDispatchLimit = 100000;
}  // namespace

int pfPumpMessages() {
  int dispatched = 0;
  MSG msg{};
  while (dispatched < kDispatchLimit && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit request belongs to whoever runs the program's own loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++dispatched;
  }
  return dispatched;
}

void pfAdvanceClock(std::uint32_t milliseconds) {
  using namespace pf::win;
  const std::uint64_t target = clockNow() + milliseconds;
  pfPumpMessages();
  for (;;) {
    const auto due = earliestTimerDue(nullptr);
    const std::uint64_t now = clockNow();
    if (!due || *due > target) break;
    if (*due > now) {
      if (virtualClockInUse())
        setVirtualTime(*due);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(*due - now));
    }
    // Everything due now fires, and what it posts is handled, before time
    // moves on to the next due timer.
    if (pfPumpMessages() == 0 && *due <= now) break;
  }
  if (virtualClockInUse()) {
    setVirtualTime(target);
  } else {
    const std::uint64_t now = clockNow();
    if (target > now) std::this_thread::sleep_for(std::chrono::milliseconds(target - now));
  }
  pfPumpMessages();
}
