#pragma once
// The OpenGL rendering context of the overlay, current on the user-interface
// thread from initialisation to unload.
#include "platform/types.h"

namespace zentrix {

// Creates the overlay, then its context: the background colour, the pixel
// format (and on a palette display the palette), the fixed OpenGL state of
// the display mode. A context that cannot be made current is reported once;
// the module runs on without pictures.
void createRenderingContext();
// Releases every display list and the context.
void destroyRenderingContext();

// The overlay's device context while the context exists, else null.
HDC overlayDeviceContext();
// The context draws through a logical palette (an 8-bit display).
bool contextHasPalette();

}  // namespace zentrix
