/*
 * Works out directions and angles from dot and cross products; angleInPlane() measures against a
 * plane's orthonormal frame, and planes in turn take their u axis from arbitraryAxis().
 */
#include "zentrix/geom/vector_angles.h"

#include <cmath>

#include "zentrix/geom/geom_constants.h"
#include "zentrix/geom/geom_plane.h"

namespace zentrix {

bool isParallel(const HxGeVector3d& a, const HxGeVector3d& b, const GeomTolerance& tolerance) {
  const HxGeVector3d u = a.normal();
  HxGeVector3d w = b.normal();
  if (u.dotProduct(w) < 0.0) {
    w = -w;
  }
  return (u - w).length() <= tolerance.equalVector();
}

double angleBetween(const HxGeVector3d& a, const HxGeVector3d& b) {
  const double r = a.dotProduct(b) / (a.length() * b.length());
  if (r > 1.0) {
    return 0.0;
  }
  // A zero vector makes the quotient 0/0, a NaN that passes neither range comparison and so needs
  // its own test.
  if (r < -1.0 || std::isnan(r)) {
    return kPi;
  }
  return std::acos(r);
}

double angleAround(const HxGeVector3d& a, const HxGeVector3d& b, const HxGeVector3d& reference) {
  const double theta = angleBetween(a, b);
  return a.crossProduct(b).dotProduct(reference) >= 0.0 ? theta : kTwoPi - theta;
}

HxGeVector3d arbitraryAxis(const HxGeVector3d& normal) {
  constexpr double nearZ = 0.015625;
  // For (0, 0, 1) both comparisons fail and Y x normal gives (1, 0, 0); Z x normal would be zero
  // there.
  const HxGeVector3d raw = (std::fabs(normal.x) >= nearZ || std::fabs(normal.y) >= nearZ)
                               ? kZAxis.crossProduct(normal)
                               : kYAxis.crossProduct(normal);
  return raw.normal();
}

double angleInPlane(const HxGeVector3d& w, const GeomPlane& plane) {
  HxGePoint3d origin;
  HxGeVector3d u;
  HxGeVector3d v;
  plane.coordinateFrame(origin, u, v);
  const double a = u.dotProduct(w);
  const double b = v.dotProduct(w);
  if (std::fabs(a) <= 1e-10) {
    return b <= 0.0 ? 4.71238898038469 : 1.5707963267948966;
  }
  // atan() covers only -pi/2 to pi/2, so a = -1, b = -1 first gives pi/4 and then gains pi to
  // become 5pi/4.
  double theta = std::atan(b / a);
  if (a < 0.0) {
    theta += kPi;
  }
  if (theta < 0.0) {
    theta += kTwoPi;
  }
  return theta;
}

}  // namespace zentrix
