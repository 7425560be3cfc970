#include "zentrix/tess/display_origin.h"

#include <algorithm>
#include <cmath>

#include "zentrix/tess/gl_emit.h"

namespace zentrix {
namespace {

HxGePoint3d origin{0.0, 0.0, 0.0};

// Boxes beyond this are the host's "no extents" markers (1e20) or garbage.
constexpr double kLargestCoordinate = 1e15;

bool usable(double low, double high) {
  return std::isfinite(low) && std::isfinite(high) && low <= high && std::fabs(low) < kLargestCoordinate &&
         std::fabs(high) < kLargestCoordinate;
}

}  // namespace

const HxGePoint3d& displayOrigin() { return origin; }

void setDisplayOrigin(const HxGePoint3d& newOrigin) {
  origin = newOrigin;
  setEmitOffset(newOrigin);
}

std::optional<HxGePoint3d> displayOriginFor(const HxGePoint3d& minPoint, const HxGePoint3d& maxPoint) {
  const double low[3] = {minPoint.x, minPoint.y, minPoint.z};
  const double high[3] = {maxPoint.x, maxPoint.y, maxPoint.z};
  double size = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    if (!usable(low[axis], high[axis])) return std::nullopt;
    size = std::max(size, high[axis] - low[axis]);
  }
  // A grid of at least 1 unit, so that a point-sized box still rounds.
  const double grid = std::exp2(std::ceil(std::log2(std::max(size, 0.5))) + 1.0);
  double centre[3];
  for (int axis = 0; axis < 3; ++axis) {
    centre[axis] = std::round((low[axis] + high[axis]) / 2.0 / grid) * grid;
  }
  return HxGePoint3d(centre[0], centre[1], centre[2]);
}

}  // namespace zentrix
