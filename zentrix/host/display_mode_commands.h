#pragma once
// The commands that switch the display mode or refresh the overlay, and the
// checks every display command makes before it goes on.
namespace zentrix {

void zxRedraw();
void zxWireframe();
void zxRender();
void zxHide();

// Each answers whether the command may go on, printing the refusal if not.
// The current viewport must not be paper space itself (a CVPORT that cannot
// be read refuses silently).
bool checkModelViewport();
// The view must not be a perspective view.
bool checkNotPerspective();
// No other manipulation of the view, the module's or the host's own zoom or
// pan, is running underneath (the command itself is already counted).
bool checkNoOtherManipulation();
// Brings the display lists up to date and, when nothing would show, lets the
// user select what to show; true when something now shows.
bool ensureScene();

}  // namespace zentrix
