/*
 * Sizes the near and far planes from the drawing's extents. The window-to-extents ratio gives a
 * scale, the display box's corners give the nearest and farthest distance from the eye, and the
 * room a rotation needs is added on both sides before everything is scaled.
 */
#include "zentrix/view/depth_range.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zentrix {
namespace {

constexpr double kSmallestExtent = 1e-10;

// Zero for a flat axis leaves the choice to the other one; if both are flat, the minimum scale
// decides.
double scaleAlong(double windowExtent, double low, double high) {
  const double extent = std::fabs(high - low);
  return extent > kSmallestExtent ? windowExtent / extent : 0.0;
}

// The box's corners in the order the nearest, farthest and outer corner are
// searched: ties go to the first.
std::array<HxGePoint3d, 8> cornersOf(const HxGePoint3d& p, const HxGePoint3d& q) {
  return {HxGePoint3d(p.x, p.y, p.z), HxGePoint3d(p.x, q.y, p.z), HxGePoint3d(q.x, q.y, p.z),
          HxGePoint3d(q.x, p.y, p.z), HxGePoint3d(q.x, p.y, q.z), HxGePoint3d(q.x, q.y, q.z),
          HxGePoint3d(p.x, q.y, q.z), HxGePoint3d(p.x, p.y, q.z)};
}

}  // namespace

double depthScaleFor(double windowWidth, double windowHeight, const HxGePoint3d& extMin,
                     const HxGePoint3d& extMax) {
  // The larger ratio wins: a 100 by 50 window over extents of 20 by 25 gives 5 and 2, hence 5.
  // Extents of 200 by 100 give 0.5, raised to 2.5.
  const double scale =
      std::max(scaleAlong(windowWidth, extMin.x, extMax.x), scaleAlong(windowHeight, extMin.y, extMax.y));
  return std::max(scale, kMinimumDepthScale);
}

DepthRange depthRangeFor(double windowWidth, double windowHeight, const HxGePoint3d& extMinWorld,
                         const HxGePoint3d& extMaxWorld, const HxGePoint3d& extMaxDisplay,
                         const HxGePoint3d& extMinDisplay, const HxGePoint3d& rotationCentreDisplay,
                         const HxGePoint3d& eyeDisplay) {
  const double scale = depthScaleFor(windowWidth, windowHeight, extMinWorld, extMaxWorld);
  const double halfDiagonal = extMaxWorld.distanceTo(extMinWorld) / 2.0;

  const std::array<HxGePoint3d, 8> corners = cornersOf(extMaxDisplay, extMinDisplay);
  double nearest = corners[0].distanceTo(eyeDisplay);
  double farthest = nearest;
  double outer = corners[0].distanceTo(rotationCentreDisplay);
  for (const HxGePoint3d& corner : corners) {
    const double fromEye = corner.distanceTo(eyeDisplay);
    nearest = std::min(nearest, fromEye);
    farthest = std::max(farthest, fromEye);
    outer = std::max(outer, corner.distanceTo(rotationCentreDisplay));
  }

  const double reach = std::max(scale * outer, halfDiagonal);
  // With scale 2.5, nearest 40, farthest 60 and reach 25, the planes are -162.5 and 212.5. The
  // near plane is never positive, so the box also extends behind the eye.
  return DepthRange{scale, -(nearest + reach) * scale, (farthest + reach) * scale};
}

}  // namespace zentrix
