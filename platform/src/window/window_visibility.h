#pragma once
#include "window/window_records.h"

namespace pf::win {

// ShowWindow with the redraw and activation choices SetWindowPos also needs.
// Returns whether the window was visible before.
bool showWindow(HWND hwnd, bool show, bool redraw, bool activate);

}  // namespace pf::win
