#pragma once
// Where windows are: window and client rectangles in screen coordinates.
#include "window/window_records.h"

namespace pf::win {

RECT windowRectOnScreen(const Window& w);
RECT clientRectOnScreen(const Window& w);
int clientWidth(const Window& w);
int clientHeight(const Window& w);
// The screen size, or an empty rectangle before the screen exists.
RECT screenRect();
// The client area's origin in the parent's client coordinates (screen
// coordinates for top-level windows), as WM_MOVE reports it.
POINT clientOriginInParent(const Window& w);
// Coordinates far beyond any screen are clamped so that sums cannot overflow.
LONG clampCoordinate(long long v);
// Signed 16-bit pair, as mouse, size and move messages carry it.
LPARAM packPoint(int x, int y);

}  // namespace pf::win
