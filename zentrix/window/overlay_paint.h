#pragma once
// Drawing one frame of the overlay now, when nothing forbids it: paper space
// itself is current, the view is in perspective, a frame is already being
// drawn, or the view is suspended.
namespace zentrix {

void drawOverlayPicture();

}  // namespace zentrix
