// Distances and directions between points, as the command-line family
// answers them.
#include <cmath>

#include "hoxa/coordinates.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

extern "C" hds_real hds_distance(const hds_point from, const hds_point to) {
  return std::sqrt((to[0] - from[0]) * (to[0] - from[0]) + (to[1] - from[1]) * (to[1] - from[1]) +
                   (to[2] - from[2]) * (to[2] - from[2]));
}

extern "C" hds_real hds_angle(const hds_point from, const hds_point to) {
  const double dx = to[0] - from[0];
  const double dy = to[1] - from[1];
  if (dx == 0.0 && dy == 0.0) return 0.0;
  double angle = std::atan2(dy, dx);
  if (angle < 0.0) angle += kTwoPi;
  // A tiny negative angle rounds up to a full turn.
  return angle >= kTwoPi ? 0.0 : angle;
}
