#pragma once
#include <cstddef>
// The host allocator's fault injector, for allocation that does not go
// through it: the program's operator new asks here first, so that one
// switch (hoxa --fail-allocation) refuses host memory and ordinary C++
// allocation alike, counted in one sequence of attempts.

// One allocation attempt as the injector counts it: false when it is to be
// refused (it is then counted as refused in hoxa_memoryStats).
bool hxmemAllocationAttempt();

// Attempts counted so far (refused ones too), since refusals were last armed.
std::size_t hxmemAllocationAttempts();

// Whether refusals are switched on; callers that must first find out whether
// an allocation is theirs to count ask this before hxmemAllocationAttempt.
bool hxmemAllocationFaultsArmed();
