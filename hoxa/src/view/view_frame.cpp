// Display axes of a view and the conversions between world and display
// coordinates.
#include <cmath>

#include "hoxa/view.h"

namespace {

constexpr double kVerticalLimit = 1e-10;

}  // namespace

HxViewFrame hxviewFrame(const HxGeVector3d& direction, double twist) {
  HxGeVector3d n = direction;
  const double length = n.length();
  // A zero or infinite direction falls back to looking straight down.
  n = length > 0.0 && std::isfinite(length) ? n / length : HxGeVector3d(0.0, 0.0, 1.0);
  const double r = std::sqrt(n.x * n.x + n.y * n.y);
  double u = 0.0;
  double v = 0.0;
  if (r <= kVerticalLimit) {
    // Looking straight down keeps world X to the right; straight up mirrors it.
    v = n.z >= 0.0 ? -1.0 : 1.0;
  } else {
    // u and v are the unit direction of the view in the XY plane. Near the vertical, r is too
    // small to divide by, which is why that case is set by hand.
    u = n.x / r;
    v = n.y / r;
  }
  const double co = std::cos(twist);
  const double si = std::sin(twist);
  HxViewFrame frame;
  // Direction 0,-1,0 without twist gives u 0, v -1 and r 1, hence X axis 1,0,0 and Y axis 0,0,1.
  frame.xAxis = HxGeVector3d(n.z * u * si - v * co, u * co + n.z * v * si, -si * r);
  frame.yAxis = HxGeVector3d(-(n.z * u * co + v * si), u * si - n.z * v * co, co * r);
  frame.zAxis = HxGeVector3d(u * r, v * r, n.z);
  if (r <= kVerticalLimit) frame.zAxis = HxGeVector3d(0.0, 0.0, n.z >= 0.0 ? 1.0 : -1.0);
  return frame;
}

HxViewFrame hxviewFrame(const HxViewRecord& view) {
  HxViewFrame frame = hxviewFrame(view.direction, view.twist);
  frame.origin = view.target;
  return frame;
}

HxGePoint3d hxviewWorldToDisplay(const HxViewFrame& frame, const HxGePoint3d& world) {
  const HxGeVector3d d = world - frame.origin;
  // The axes are orthonormal, so dot products undo the sum in hxviewDisplayToWorld.
  return {d.dotProduct(frame.xAxis), d.dotProduct(frame.yAxis), d.dotProduct(frame.zAxis)};
}

HxGePoint3d hxviewDisplayToWorld(const HxViewFrame& frame, const HxGePoint3d& display) {
  return frame.origin + frame.xAxis * display.x + frame.yAxis * display.y + frame.zAxis * display.z;
}

double hxviewTwistFor(const HxGeVector3d& direction, const HxGeVector3d& xAxis) {
  const HxViewFrame base = hxviewFrame(direction, 0.0);
  // The frame turns as x(t) = cos t * x0 - sin t * y0.
  const double along = xAxis.dotProduct(base.xAxis);
  const double across = xAxis.dotProduct(base.yAxis);
  // An X axis along the line of sight has no direction on the screen to align.
  if (along == 0.0 && across == 0.0) return 0.0;
  // Looking down with X axis 0,1,0, along is 0 and across 1, so the twist is minus a quarter turn.
  return std::atan2(-across, along);
}

HxGePoint3d hxviewCentreWorld(const HxViewRecord& view) {
  return hxviewDisplayToWorld(hxviewFrame(view), HxGePoint3d(view.centre.x, view.centre.y, 0.0));
}
