#pragma once
// The platform clock in milliseconds: steady real time, or the virtual clock
// that moves only when told to.
#include <cstdint>

namespace pf::win {

std::uint64_t clockNow();
bool virtualClockInUse();
// Moves the virtual clock forward to `when` (never backwards).
void setVirtualTime(std::uint64_t when);
void resetClock();

}  // namespace pf::win
