// Lines, rectangles and single pixels.
#include <algorithm>

#include "internal/layers.h"
#include "platform/gdi.h"
#include "screen/device_contexts.h"
#include "screen/draw_target_ops.h"
#include "screen/framebuffer.h"
#include "screen/gdi_objects.h"
#include "screen/pen_rasterizer.h"

namespace {

using pf::scr::DeviceValue;
using pf::scr::DrawTarget;

// The bands of a rectangle's outline of the given thickness, pixel-disjoint so
// that an inverting pen touches each pixel once.
std::vector<RECT> outlineBands(const RECT& r, LONG thickness) {
  std::vector<RECT> bands;
  const LONG t = std::min({thickness, (r.bottom - r.top + 1) / 2, (r.right - r.left + 1) / 2});
  bands.push_back(RECT{r.left, r.top, r.right, r.top + t});
  if (r.bottom - t > r.top + t) bands.push_back(RECT{r.left, r.bottom - t, r.right, r.bottom});
  const LONG innerTop = r.top + t;
  const LONG innerBottom = std::max(innerTop, r.bottom - t);
  if (innerBottom > innerTop) {
    // The side bands run only between the top and bottom ones, which own the corners. On a 10 by
    // 10 rectangle with thickness 2, rows 0-1 and 8-9 are full width and the sides cover rows 2-7.
    bands.push_back(RECT{r.left, innerTop, r.left + t, innerBottom});
    if (r.right - t > r.left + t) bands.push_back(RECT{r.right - t, innerTop, r.right, innerBottom});
  }
  return bands;
}

}  // namespace

// Draws from the context's current position with its pen and raster operation. Only an unknown
// context gives FALSE; a line that cannot be shown still counts as drawn.
BOOL LineTo(HDC hdc, int x, int y) {
  pf::scr::DeviceContext* dc = pf::scr::findDeviceContext(hdc);
  if (dc == nullptr) return FALSE;
  const POINT from = dc->position;
  const POINT to{x, y};
  // The position moves before the pen and target are checked, so a chain of lines stays in step
  // even while nothing can be drawn.
  dc->position = to;
  const pf::scr::GdiObject* pen = pf::scr::findObject(dc->pen);
  const DrawTarget* found = pen == nullptr ? nullptr : pf::scr::drawTargetOf(hdc);
  if (found == nullptr) return TRUE;
  const DrawTarget& target = *found;
  // The pen is not null here, because a missing pen leaves `found` null above.
  const DeviceValue value = pf::scr::toDevice(pen->color, target.bitsPerPixel);
  const int rop = dc->rop;
  // Pixels handed to the callback may lie outside the clip, since plotPixel tests each one.
  pf::scr::rasterizePenLine(*pen, from, to, target, [&](long long px, long long py) {
    pf::scr::plotPixel(target, px, py, value, rop);
  });
  return TRUE;
}

// Fills the interior with the brush, then draws the outline within the rectangle's own edges, both
// with the context's raster operation. Corners may come in any order.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  const pf::scr::DeviceContext* dc = pf::scr::findDeviceContext(hdc);
  if (dc == nullptr) return FALSE;
  const DrawTarget* found = pf::scr::drawTargetOf(hdc);
  if (found == nullptr || pf::rectEmpty(found->bounds)) return TRUE;
  const DrawTarget& target = *found;
  const pf::scr::GdiObject* pen = pf::scr::findObject(dc->pen);
  const bool outlined = pen != nullptr && pen->penStyle != PS_NULL;
  // A pen of width 0 still draws one pixel. Without an outline the thickness is 0, and the fill
  // takes the whole rectangle.
  const LONG thickness = outlined ? std::max(1, pen->penWidth) : 0;
  // Edges further out than the pen's thickness cannot land; clamping them
  // there keeps the arithmetic within range for any coordinates.
  const long long margin = thickness + 1;
  const RECT& b = target.bounds;
  // With thickness 3 the margin is 4: a left edge at -1000 against bounds starting at 0 is clamped
  // to -4, and its band covers -4 to -1, still out of sight.
  auto screenX = [&](int v) {
    return static_cast<LONG>(std::clamp<long long>(target.originX + v, b.left - margin, b.right + margin));
  };
  auto screenY = [&](int v) {
    return static_cast<LONG>(std::clamp<long long>(target.originY + v, b.top - margin, b.bottom + margin));
  };
  const RECT whole{screenX(std::min(left, right)), screenY(std::min(top, bottom)), screenX(std::max(left, right)),
                   screenY(std::max(top, bottom))};
  if (pf::rectEmpty(whole)) return TRUE;
  // The interior leaves out the outline's pixels, so a raster operation such as inverting does not
  // act twice on them. Edges at 10 and 30 with thickness 3 leave 13 to 27 to the brush.
  const RECT inside{whole.left + thickness, whole.top + thickness, whole.right - thickness, whole.bottom - thickness};
  COLORREF fill = 0;
  bool hollow = true;
  // A hollow or unusable brush skips only the fill; the outline is still drawn.
  if (pf::scr::brushColor(dc->brush, &fill, &hollow) && !hollow && !pf::rectEmpty(inside))
    pf::scr::fillArea(target, inside, pf::scr::toDevice(fill, target.bitsPerPixel), dc->rop);
  if (outlined) {
    const DeviceValue value = pf::scr::toDevice(pen->color, target.bitsPerPixel);
    for (const RECT& band : outlineBands(whole, thickness)) pf::scr::fillArea(target, band, value, dc->rop);
  }
  return TRUE;
}

// Returns 0 for a null rectangle, an unknown context or an unusable brush, and 1 when there is
// merely nothing to paint, as with a hollow brush or a window that is gone. Always copies,
// whatever SetROP2 chose.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  COLORREF color = 0;
  bool hollow = false;
  if (rect == nullptr || pf::scr::findDeviceContext(hdc) == nullptr || !pf::scr::brushColor(brush, &color, &hollow))
    return 0;
  const DrawTarget* found = hollow ? nullptr : pf::scr::drawTargetOf(hdc);
  if (found == nullptr) return 1;
  const DrawTarget& target = *found;
  pf::scr::fillArea(target, pf::scr::logicalToScreen(target, rect->left, rect->top, rect->right, rect->bottom),
                    pf::scr::toDevice(color, target.bitsPerPixel), R2_COPYPEN);
  return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  const DrawTarget* found = pf::scr::drawTargetOf(hdc);
  if (found == nullptr) return CLR_INVALID;
  const DrawTarget& target = *found;
  const long long sx = target.originX + x;
  const long long sy = target.originY + y;
  // Pixels outside the clip are refused even if they are on the screen, so a context cannot read
  // what covers its window.
  if (!pf::scr::clipContains(target, sx, sy)) return CLR_INVALID;
  return pf::scr::fromDevice(pf::scr::framebuffer().at(static_cast<int>(sx), static_cast<int>(sy)),
                             target.bitsPerPixel);
}

// Ignores the context's raster operation and returns the colour as the display holds it, which may
// differ from the one given: at 16 bits RGB(200, 100, 50) comes back as RGB(206, 101, 49).
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  const DrawTarget* found = pf::scr::drawTargetOf(hdc);
  if (found == nullptr) return CLR_INVALID;
  const DrawTarget& target = *found;
  const long long sx = target.originX + x;
  const long long sy = target.originY + y;
  if (!pf::scr::clipContains(target, sx, sy)) return CLR_INVALID;
  const DeviceValue value = pf::scr::toDevice(color, target.bitsPerPixel);
  pf::scr::plotPixel(target, sx, sy, value, R2_COPYPEN);
  return pf::scr::fromDevice(value, target.bitsPerPixel);
}
