#pragma once
// Timers and the clock. Timers fire through WM_TIMER on the window that set
// them, in the order they fall due. The clock is real time in interactive use
// and a virtual clock in tests and scripts (see platform/automation.h).
#include "platform/types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Starts or restarts timer id of hwnd: the first WM_TIMER is due `elapse`
// milliseconds from now and every `elapse` milliseconds after that until
// KillTimer. Returns the id, or 0 on failure (no such window).
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
// Milliseconds of the platform clock.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
