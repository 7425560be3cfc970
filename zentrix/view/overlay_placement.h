#pragma once
// Where the overlay goes over the host drawing window so that it covers the
// current viewport exactly, and which part of it OpenGL draws into. The
// offsets reproduce how the host draws its viewport borders.
#include "zentrix/view/paper_window.h"

namespace zentrix {

struct OverlayPlacement {
  // The overlay in the host window's client coordinates, y from the top.
  int x;
  int y;
  int width;
  int height;
  // The OpenGL viewport inside the overlay.
  int glX;
  int glY;
  int glWidth;
  int glHeight;
};

// A tiled model-space viewport (corners 0 to 1 of the client area), or the
// whole window. screenWidth and screenHeight are SCREENSIZE in pixels.
OverlayPlacement tiledPlacement(int clientWidth, int clientHeight, int screenWidth, int screenHeight,
                                const PaperRect& corners);

// A floating viewport of a layout, the paper shown as `window`.
OverlayPlacement floatingPlacement(int clientWidth, int clientHeight, int screenWidth, int screenHeight, const PaperRect& corners,
                                   const PaperWindow& window);

// Runs the placement for the current viewport and moves the overlay there,
// without repainting. Nothing happens when the viewports cannot be listed.
void placeOverlay();

}  // namespace zentrix
