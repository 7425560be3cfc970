/*
 * Writes device values to the framebuffer within a target's clip, by pixel or by rectangle.
 * Callers convert the colour with toDevice first, and coordinates reaching plotPixel and fillArea
 * are already on the screen.
 */
#include "screen/draw_target_ops.h"

#include <algorithm>

#include "internal/layers.h"
#include "screen/framebuffer.h"
#include "screen/raster_ops.h"

namespace pf::scr {

RECT logicalToScreen(const DrawTarget& target, long long left, long long top, long long right, long long bottom) {
  const RECT& b = target.bounds;
  // With origin 100 and bounds 100 to 200, logical -50 to 30 becomes 100 to 130; a span wholly to
  // the left collapses to 100 to 100.
  auto clampX = [&](long long v) { return static_cast<LONG>(std::clamp<long long>(v + target.originX, b.left, b.right)); };
  auto clampY = [&](long long v) { return static_cast<LONG>(std::clamp<long long>(v + target.originY, b.top, b.bottom)); };
  RECT r{clampX(left), clampY(top), clampX(right), clampY(bottom)};
  if (rectEmpty(r)) return RECT{0, 0, 0, 0};
  return r;
}

void plotPixel(const DrawTarget& target, long long screenX, long long screenY, DeviceValue value, int rop) {
  if (!clipContains(target, screenX, screenY)) return;
  Framebuffer& fb = framebuffer();
  DeviceValue& cell = fb.at(static_cast<int>(screenX), static_cast<int>(screenY));
  cell = applyRop2(rop, value, cell, fb.mask());
}

void fillArea(const DrawTarget& target, const RECT& screenArea, DeviceValue value, int rop) {
  if (rectEmpty(screenArea)) return;
  // Clip rectangles are disjoint, so an inverting operation hits each pixel once.
  for (const RECT& c : target.clip) fillScreenArea(intersectRects(c, screenArea), value, rop);
}

}  // namespace pf::scr
