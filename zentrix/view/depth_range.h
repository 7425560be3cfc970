#pragma once
// How deep the orthographic box around the drawing's extents must be so that
// nothing is clipped, whatever the interactive rotation about its centre.
#include "hoxa/geometry.h"

namespace zentrix {

// Never less than this, so that a view zoomed far into the drawing keeps
// room for the rotation.
inline constexpr double kMinimumDepthScale = 2.5;

// How many times the window (a·H wide, H high) exceeds the extents. An axis
// whose extent is too small to divide by gives no scale of its own.
double depthScaleFor(double windowWidth, double windowHeight, const HxGePoint3d& extMin,
                     const HxGePoint3d& extMax);

struct DepthRange {
  double scale;
  double nearPlane;
  double farPlane;
};

// extMin and extMax in world coordinates (for the scale and the half
// diagonal); the rest in display coordinates: the extents' corners, the
// rotation centre and the eye point.
DepthRange depthRangeFor(double windowWidth, double windowHeight, const HxGePoint3d& extMinWorld,
                         const HxGePoint3d& extMaxWorld, const HxGePoint3d& extMaxDisplay,
                         const HxGePoint3d& extMinDisplay, const HxGePoint3d& rotationCentreDisplay,
                         const HxGePoint3d& eyeDisplay);

}  // namespace zentrix
