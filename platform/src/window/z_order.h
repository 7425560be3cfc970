#pragma once
// Z-order among siblings: topmost windows (WS_EX_TOPMOST) always stay in
// front of the others.
#include "window/window_records.h"

namespace pf::win {

// Puts a window that is in no list yet in front of its non-topmost (or, if it
// is topmost, of all its) siblings, as a new window goes.
void insertInZOrder(Window& w);
// Moves a window as SetWindowPos's insert-after argument says; returns whether
// its place changed.
bool moveInZOrder(Window& w, HWND insertAfter);
void removeFromZOrder(const Window& w);

}  // namespace pf::win
