/*
 * Works out, in whole pixels, where the overlay window sits over the host's drawing window and
 * which rectangle inside it OpenGL draws into, then applies both. placeOverlay gathers the client
 * size, the screen size and the viewport's corners, and picks one of two calculations that depend
 * on their arguments alone: one for tiled viewports, one for floating viewports on the paper.
 * Corners are measured from the bottom and window positions from the top, so each calculation
 * flips y at its end. The last step sets the viewport of the current OpenGL context, so the
 * overlay's context has to be current by then.
 */
#include "zentrix/view/overlay_placement.h"

#include <GL/gl.h>

#include <optional>

#include "platform/window.h"
#include "zentrix/host/drawing_space.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/host/module_state.h"
#include "zentrix/view/current_viewport.h"
#include "zentrix/view/paper_view.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/overlay_window.h"

namespace zentrix {
namespace {

// The host's screen menu takes this much of the window's right side.
constexpr int kScreenMenuWidth = 63;

// Drops the fraction towards zero on both sides: 12.9 gives 12 and -12.9 gives -12.
int truncated(double value) { return static_cast<int>(value); }

// The exact comparison is deliberate: 0 and 1 have exact doubles, and corners that are merely
// close take the bordered path.
bool coversWholeWindow(const PaperRect& corners) {
  return corners.left == 0.0 && corners.bottom == 0.0 && corners.right == 1.0 && corners.top == 1.0;
}

OverlayPlacement fullViewport(int x, int y, int width, int height) {
  return OverlayPlacement{x, y, width, height, 0, 0, width, height};
}

}  // namespace

OverlayPlacement tiledPlacement(int clientWidth, int clientHeight, int screenWidth, int screenHeight,
                                const PaperRect& corners) {
  if (coversWholeWindow(corners)) {
    const int x = truncated(screenWidth * corners.left);
    const int fromBottom = truncated(screenHeight * corners.bottom);
    // The overlay's top is what remains above it: a client 600 high with a picture 580 high and
    // nothing below gives y = 20.
    return fullViewport(x, clientHeight - screenHeight - fromBottom, screenWidth, screenHeight);
  }
  // Inside the border the host draws around each tiled viewport.
  const int x = truncated((clientWidth - 1) * corners.left + 2);
  // With a client 601 high and a bottom corner at 0.5 this is 600 * 0.5 + 2 = 302; a picture 297
  // high then starts at y = 601 - 297 - 302 = 2.
  const int fromBottom = truncated((clientHeight - 1) * corners.bottom + 2);
  return fullViewport(x, clientHeight - screenHeight - fromBottom, screenWidth, screenHeight);
}

OverlayPlacement floatingPlacement(int clientWidth, int clientHeight, int screenWidth, int screenHeight,
                                   const PaperRect& corners, const PaperWindow& window) {
  const PaperRect& paper = window.area;
  const double k = window.pixelsPerUnit;

  if (zoomedInto(window, corners)) {
    // Exactly the part of the host's picture inside the window, rounded as
    // the host rounds it; the projection covers just that part.
    const PixelRect visible = clippedToClient(viewportPixels(window, corners, clientHeight), clientWidth, clientHeight);
    // The OpenGL viewport fills the overlay from its own corner because fitToPaperWindow in
    // projection.cpp narrows the projection to this same rectangle. Both must go through
    // viewportPixels and clippedToClient, or the picture shifts against the host's.
    return OverlayPlacement{visible.left,    visible.top, visible.width(), visible.height(), 0, 0,
                            visible.width(), visible.height()};
  }

  // Negative when the viewport starts left of the window: 5 units outside at 10 pixels per unit
  // gives -50, which becomes the OpenGL offset while the overlay itself starts at 0.
  const int dx = truncated((corners.left - paper.left) * k);
  const int dy = truncated((corners.bottom - paper.bottom) * k);
  const bool insideLeft = corners.left > paper.left;
  const bool insideBottom = corners.bottom > paper.bottom;
  // The extra pixel steps over the border: a corner 2.55 units inside at 10 pixels per unit gives
  // dx = 25 and x = 26.
  const int x = insideLeft ? dx + 1 : 0;
  const int fromBottom = insideBottom ? dy + 1 : 0;
  // A viewport reaching past the window's left or bottom edge keeps its
  // picture where it would be, with the hidden part cut off.
  const int offsetX = insideLeft ? 0 : dx;
  const int offsetY = insideBottom ? 0 : dy;
  OverlayPlacement placement = fullViewport(x, clientHeight - screenHeight - fromBottom, screenWidth, screenHeight);
  // Once a part is cut off, the OpenGL size comes from the viewport's paper size instead of the
  // screen size, so the scale holds for the hidden part too. Less the border, 30 units at 10
  // pixels per unit give 299. An overhang of under a pixel at the left or bottom truncates to 0
  // and does not count.
  if (offsetX < 0 || offsetY < 0 || corners.right > paper.right || corners.top > paper.top) {
    placement.glX = offsetX;
    placement.glY = offsetY;
    placement.glWidth = truncated(corners.width() * k) - 1;
    placement.glHeight = truncated(corners.height() * k) - 1;
  }
  return placement;
}

void placeOverlay() {
  const HWND host = hostDrawingWindow();
  const HWND overlay = overlayWindow();
  if (host == nullptr || overlay == nullptr) return;
  RECT client{};
  GetClientRect(host, &client);
  int clientWidth = client.right;
  const int clientHeight = client.bottom;
  if (const std::optional<int> screenBoxes = readIntegerVariable("SCREENBOXES"); screenBoxes && *screenBoxes != 0) {
    clientWidth -= kScreenMenuWidth;
  }
  // The view record's size stands in when the variable cannot be read.
  HxGePoint3d screenSize = viewState().screenSize;
  if (const std::optional<HxGePoint3d> size = readPointVariable("SCREENSIZE")) screenSize = *size;
  const int screenWidth = truncated(screenSize.x);
  const int screenHeight = truncated(screenSize.y);
  const std::optional<PaperRect> corners = currentViewportCorners();
  if (!corners) return;

  std::optional<OverlayPlacement> placement;
  // Full-window corners are handled as tiled even in a layout, so the paper viewport is not looked
  // up for them.
  if (coversWholeWindow(*corners) || !inPaperLayout()) {
    placement = tiledPlacement(clientWidth, clientHeight, screenWidth, screenHeight, *corners);
  } else if (const std::optional<PaperWindow> paper = currentPaperWindow(clientWidth, clientHeight)) {
    placement = floatingPlacement(clientWidth, clientHeight, screenWidth, screenHeight, *corners, *paper);
  }
  // Empty when the layout's paper window could not be found; the overlay and the OpenGL viewport
  // then stay as they were.
  if (!placement) return;
  MoveWindow(overlay, placement->x, placement->y, placement->width, placement->height, FALSE);
  glViewport(placement->glX, placement->glY, placement->glWidth, placement->glHeight);
}

}  // namespace zentrix
