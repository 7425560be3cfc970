#pragma once
// What the views add to the drawing window: its size, scrolling the view,
// a click that makes another viewport current, and the pointer's position.
#include "platform/types.h"

namespace hoxa::input {

// Puts the views' procedure in front of the window's own; again for the same
// window does nothing.
void attachDrawingWindow(HWND window);
// The last pointer position over the drawing window, in client pixels.
POINT lastPointerPosition();

}  // namespace hoxa::input
