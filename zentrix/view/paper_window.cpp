/*
 * Converts between paper units and client pixels by arithmetic alone, with no state and no calls
 * to the host. paperWindowFor fixes the visible paper and its scale; the other functions place a
 * viewport against it, first as a rectangle in pixels and then cut to the client area.
 */
#include "zentrix/view/paper_window.h"

#include <algorithm>

namespace zentrix {
namespace {

// Pixel positions far outside any window are held at a distance that still
// fits the arithmetic on them; within it they are truncated, as the host does.
constexpr double kFarthestPixel = 1 << 24;

// Converting a double outside int's range is undefined, hence the limits. The negated tests also
// catch NaN, which ends at the negative limit.
int pixel(double value) {
  if (!(value > -kFarthestPixel)) return -static_cast<int>(kFarthestPixel);
  if (!(value < kFarthestPixel)) return static_cast<int>(kFarthestPixel);
  return static_cast<int>(value);
}

}  // namespace

// Both heights must be above zero. A client of 800 by 400 showing 10 units of height about (10, 5)
// gives the area (0, 0) to (20, 10) at 40 pixels per unit.
PaperWindow paperWindowFor(int clientWidth, int clientHeight, double centreX, double centreY,
                           double paperHeight) {
  const double paperWidth = static_cast<double>(clientWidth) / clientHeight * paperHeight;
  PaperWindow window;
  window.area = PaperRect{centreX - paperWidth / 2.0, centreY - paperHeight / 2.0, centreX + paperWidth / 2.0,
                          centreY + paperHeight / 2.0};
  window.pixelsPerUnit = clientHeight / paperHeight;
  return window;
}

bool zoomedInto(const PaperWindow& window, const PaperRect& viewport) {
  return window.area.width() < viewport.width() && window.area.height() < viewport.height();
}

// Without an overlap the result has a negative width or height; it is not collapsed as in
// clippedToClient.
PaperRect visiblePart(const PaperWindow& window, const PaperRect& viewport) {
  return PaperRect{std::max(viewport.left, window.area.left), std::max(viewport.bottom, window.area.bottom),
                   std::min(viewport.right, window.area.right), std::min(viewport.top, window.area.top)};
}

// At 40 pixels per unit, with the window's corner at (0, 0) and a client 400 high, a viewport from
// (2, 1) to (7, 6) gives left 81, right 280, top 160 and bottom 359.
PixelRect viewportPixels(const PaperWindow& window, const PaperRect& viewport, int clientHeight) {
  const double k = window.pixelsPerUnit;
  const int dx = pixel((viewport.left - window.area.left) * k);
  const int dy = pixel((viewport.bottom - window.area.bottom) * k);
  const int left = viewport.left > window.area.left ? dx + 1 : dx;
  const int bottomUp = viewport.bottom > window.area.bottom ? dy + 1 : dy;
  const int width = std::max(0, pixel(viewport.width() * k) - 1);
  const int height = std::max(0, pixel(viewport.height() * k) - 1);
  return PixelRect{left, clientHeight - bottomUp - height, left + width, clientHeight - bottomUp};
}

PixelRect clippedToClient(const PixelRect& rect, int clientWidth, int clientHeight) {
  PixelRect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, clientWidth),
                    std::min(rect.bottom, clientHeight)};
  // A rectangle wholly outside becomes empty instead of inverted: 900 to 950 in a client 800 wide
  // ends as 900 to 900.
  clipped.right = std::max(clipped.right, clipped.left);
  clipped.bottom = std::max(clipped.bottom, clipped.top);
  return clipped;
}

}  // namespace zentrix
