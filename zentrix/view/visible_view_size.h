#pragma once
// How much of the view's height the overlay actually shows. In a layout whose
// paper is zoomed in so far that the current floating viewport overflows the
// drawing window both ways, only a band of the viewport is in sight, and the
// view seen is that much lower than VIEWSIZE says.
namespace zentrix {

// The given view height scaled by the visible fraction of the viewport's
// height; unchanged in model space, for a viewport the window holds in at
// least one direction, and when the paper or the viewports cannot be read.
double visibleViewSize(double size);

}  // namespace zentrix
