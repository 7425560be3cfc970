#pragma once
// Keeps the host's picture in step with the drawing: a change to an entity
// repaints the drawing window, and REGEN gives up HIDE's picture.

namespace hoxa::display {

// Watches the editor and the current drawing; again does nothing more.
void watchDrawing();

}  // namespace hoxa::display
