/*
 * Draws the user coordinate system's axes as eleven line segments straight onto the overlay with
 * GDI. The shape is built in user coordinates, transformed to world and then display coordinates,
 * and shifted into the lower left corner. Drawing inverts pixels, so the placed points are
 * remembered and moveUcsIcon inverts the same ones again to erase the icon. drawUcsIcon erases
 * nothing itself: it expects a fresh frame or a preceding erase.
 */
#include "zentrix/window/ucs_icon.h"

#include <algorithm>
#include <array>
#include <optional>

#include "hoxa/coordinates.h"
#include "hoxa/db_database.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "zentrix/host/drawing_space.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/view/coordinate_conversions.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/overlay_window.h"

namespace zentrix {
namespace {

constexpr int kIconPointCount = 22;
// Eleven segments: X axis and letter (0-2), Y (3-6), Z (7-10); each axis
// is drawn with a pen of its own.
constexpr int kFirstYSegment = 3;
constexpr int kFirstZSegment = 7;

using IconPoints = std::array<HxGePoint3d, kIconPointCount>;

// In overlay pixels once placed; kept so that the icon can be erased.
IconPoints iconPoints;
bool iconShown = false;

// The axes have length s, and the letters are sized from it. With s = 100, a is 30 and h is 15:
// the X spans 115 to 145 along its axis, the Y's stem runs from 115 to 130 and its arms on to 145,
// and the Z lies flat at height 115.
IconPoints iconShape(double s) {
  const double a = 0.3 * s;
  const double h = 0.5 * a;
  return {
      // X axis and letter
      HxGePoint3d(0, 0, 0), HxGePoint3d(s, 0, 0),
      HxGePoint3d(s + h + a, -h, 0), HxGePoint3d(s + h, h, 0),
      HxGePoint3d(s + h + a, h, 0), HxGePoint3d(s + h, -h, 0),
      // Y axis and letter
      HxGePoint3d(0, 0, 0), HxGePoint3d(0, s, 0),
      HxGePoint3d(0, s + a, 0), HxGePoint3d(0, s + h, 0),
      HxGePoint3d(-h, s + h + a, 0), HxGePoint3d(0, s + a, 0),
      HxGePoint3d(h, s + h + a, 0), HxGePoint3d(0, s + a, 0),
      // Z axis and letter
      HxGePoint3d(0, 0, 0), HxGePoint3d(0, 0, s),
      HxGePoint3d(-h, h, s + h), HxGePoint3d(h, h, s + h),
      HxGePoint3d(-h, -h, s + h), HxGePoint3d(h, -h, s + h),
      HxGePoint3d(-h, -h, s + h), HxGePoint3d(h, h, s + h),
  };
}

int segmentPen(int segment) {
  if (segment < kFirstYSegment) return 0;
  return segment < kFirstZSegment ? 1 : 2;
}

void invertSegments(HWND overlay, const IconPoints& points) {
  HDC dc = GetDC(overlay);
  if (dc == nullptr) return;
  HPEN pens[3] = {CreatePen(PS_SOLID, 0, RGB(255, 255, 255)), CreatePen(PS_SOLID, 0, RGB(255, 255, 255)),
                  CreatePen(PS_SOLID, 0, RGB(255, 255, 255))};
  // R2_NOT inverts what is on the screen and ignores the pen colour, so a second pass over
  // unchanged pixels restores them.
  const int previousMode = SetROP2(dc, R2_NOT);
  const HGDIOBJ previousPen = SelectObject(dc, pens[0]);
  for (int segment = 0; segment < kIconPointCount / 2; ++segment) {
    SelectObject(dc, pens[segmentPen(segment)]);
    // Points are stored in pairs: segment 3 joins points 6 and 7, the Y axis.
    const HxGePoint3d& from = points[static_cast<std::size_t>(2 * segment)];
    const HxGePoint3d& to = points[static_cast<std::size_t>(2 * segment + 1)];
    MoveToEx(dc, static_cast<int>(from.x), static_cast<int>(from.y), nullptr);
    LineTo(dc, static_cast<int>(to.x), static_cast<int>(to.y));
  }
  SetROP2(dc, previousMode);
  // The old pen goes back in first, because a pen still selected into a device context must not be
  // deleted.
  SelectObject(dc, previousPen);
  for (HPEN pen : pens) DeleteObject(pen);
  ReleaseDC(overlay, dc);
}

bool iconAllowed() {
  if (viewState().overlayActive == 0 || hxdbCurDwg() == nullptr) return false;
  return modelViewportIsCurrent();
}

}  // namespace

void drawUcsIcon() {
  const HWND overlay = overlayWindow();
  if (overlay == nullptr || !iconAllowed()) return;
  RECT client{};
  GetClientRect(overlay, &client);
  // Scales with the shorter side: an 800 by 600 overlay gives s = 60 and a margin of 24. At 40
  // pixels s is 4 and the margin would be 1, so the minimum of 2 applies.
  const double s = 0.1 * std::min(client.right, client.bottom);
  const int margin = std::max(2, static_cast<int>(s * 0.4));

  HxGeMatrix3d userToWorldMatrix;
  // Without a user coordinate system matrix the icon shows the world axes.
  if (!hxdbUcsMatrix(userToWorldMatrix)) userToWorldMatrix = HxGeMatrix3d::identity();
  IconPoints points = iconShape(s);
  double minX = 1e20;
  double minY = 1e20;
  for (HxGePoint3d& point : points) {
    point.transformBy(userToWorldMatrix);
    worldToDisplay(point, false);
    // The minima are taken over all points, letters included, so no part of the icon crosses the
    // margin on the left or at the bottom.
    minX = std::min(minX, point.x);
    minY = std::min(minY, point.y);
  }
  // Lower left corner margin pixels in from the overlay's edges, y down.
  for (HxGePoint3d& point : points) {
    point.x = point.x - minX + margin;
    // Flips y for GDI: in a 600 pixel high overlay with margin 24, the lowest point lands at 576
    // and one 50 units above it at 526.
    point.y = (client.bottom - margin + minY) - point.y;
  }
  invertSegments(overlay, points);
  // Stores exactly the points just drawn; erasing with any others would leave marks.
  iconPoints = points;
  iconShown = true;
}

void moveUcsIcon() {
  const ViewState& state = viewState();
  const std::optional<int> screenMode = readIntegerVariable("SCREENMODE");
  if (state.overlayActive == 0 || state.mode != kRender || !screenMode || *screenMode == 0 ||
      !modelViewportIsCurrent()) {
    return;
  }
  if (iconShown) {
    // Uses the stored points, not newly computed ones, since the coordinate system has already
    // changed by now.
    if (const HWND overlay = overlayWindow()) invertSegments(overlay, iconPoints);
    iconShown = false;
  }
  drawUcsIcon();
}

bool ucsIconShown() { return iconShown; }

// Without this, the next moveUcsIcon would invert the old segments over repainted pixels and so
// draw a stale icon instead of erasing one.
void forgetUcsIcon() { iconShown = false; }

}  // namespace zentrix
