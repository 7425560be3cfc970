#pragma once
// The host's own picture of the current layout in the drawing window: the
// background, every viewport's entities drawn through their world draw, and
// the viewport borders.
#include "platform/types.h"

namespace hoxa::display {

// The drawing window's WM_PAINT.
void paintDrawing(HWND window, HDC dc);

}  // namespace hoxa::display
