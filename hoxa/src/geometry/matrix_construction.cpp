/*
 * Builds matrices for rotation, mirroring and plane coordinates. The first two fill the upper 3x3
 * part and then add the translation that keeps the centre or the mirror plane in place.
 */
#include <cmath>

#include "hoxa/geometry.h"

// Rodrigues' formula for a unit axis. With axis (0,0,1) and a quarter turn, c is 0 and s is 1, so
// m[1][0] is 1 and the x axis turns onto the y axis.
HxGeMatrix3d HxGeMatrix3d::rotation(double angle, const HxGeVector3d& axis, const HxGePoint3d& center) {
  const HxGeVector3d k = axis.normal();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1.0 - c;
  HxGeMatrix3d r;
  r.m[0][0] = t * k.x * k.x + c;
  r.m[0][1] = t * k.x * k.y - s * k.z;
  r.m[0][2] = t * k.x * k.z + s * k.y;
  r.m[1][0] = t * k.x * k.y + s * k.z;
  r.m[1][1] = t * k.y * k.y + c;
  r.m[1][2] = t * k.y * k.z - s * k.x;
  r.m[2][0] = t * k.x * k.z - s * k.y;
  r.m[2][1] = t * k.y * k.z + s * k.x;
  r.m[2][2] = t * k.z * k.z + c;
  // The centre must stay where it is.
  return r.setTranslationColumn(center.asVector() - r.applyToVector(center.asVector()));
}

HxGeMatrix3d HxGeMatrix3d::mirroring(const HxGePoint3d& point, const HxGeVector3d& normal) {
  const HxGeVector3d n = normal.normal();
  HxGeMatrix3d r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * n[i] * n[j];
    }
  }
  // Twice the plane's distance from the origin: with normal (1,0,0) through (3,0,0) the shift is
  // 6, and x = 1 goes to 5.
  return r.setTranslationColumn(n * (2.0 * n.dotProduct(point.asVector())));
}

HxGeMatrix3d HxGeMatrix3d::planeToWorld(const HxGeVector3d& normal) {
  const HxGeVector3d zAxis = normal.normal();
  const HxGeVector3d xAxis = hxgeArbitraryXAxis(zAxis);
  // z cross x, in this order, makes the system right-handed.
  const HxGeVector3d yAxis = zAxis.crossProduct(xAxis).normal();
  return coordSystem(HxGePoint3d(), xAxis, yAxis, zAxis);
}
