#pragma once
// The module's own axis icon over the shaded picture: the user coordinate
// system's X, Y and Z axes with their letters, in the overlay's lower left
// corner. It is drawn by inverting pixels, so drawing it again erases it.
namespace zentrix {

// Draws the icon for the present view and user coordinate system; only
// while the overlay is active over a model-space viewport of a drawing.
void drawUcsIcon();

// Moves the icon after the user coordinate system changed, without a new
// frame: the icon last drawn is erased first.
void moveUcsIcon();

// The icon is on the screen now.
bool ucsIconShown();
// The host has repainted over it.
void forgetUcsIcon();

}  // namespace zentrix
