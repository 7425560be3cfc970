#pragma once
// The non-client area of top-level windows: the caption bar with the window
// text and the menu bar with the texts of its items.
#include "window/window_records.h"

namespace pf::win {

// Paints the caption and menu bar of a shown top-level window now, clipped to
// what of the window is visible; child windows and windows without a
// non-client area are left alone.
void paintNonClient(HWND hwnd);
// Repaints the frame of every shown top-level window but `except` that lies
// over the screen area.
void paintNonClientWithin(const RECT& screenArea, HWND except);
// Repaints the frame of every top-level window, as after the screen was
// cleared or the colour scheme changed.
void paintEveryNonClient();

}  // namespace pf::win
