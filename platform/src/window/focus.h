#pragma once
// Keyboard focus, activation, the foreground window and mouse capture.
#include "platform/types.h"

namespace pf::win {

// Takes focus, activation and capture away from a window that is going out of
// sight or away, with the messages the platform sends; activation moves to
// the frontmost shown top-level window left.
void releaseFocusAndActivation(HWND hwnd);
// Makes a top-level window the foreground and active window.
void activateTopLevel(HWND hwnd);
void resetFocusState();

}  // namespace pf::win
