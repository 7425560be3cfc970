#pragma once
// The OpenGL rendering context of the overlay.
namespace zentrix {

// Creates the overlay, then its context.
void createRenderingContext();
// Releases every display list and the context.
void destroyRenderingContext();

}  // namespace zentrix
