#pragma once
// The commands that switch the display mode or refresh the overlay.
namespace zentrix {

void zxRedraw();
void zxWireframe();
void zxRender();
void zxHide();

}  // namespace zentrix
