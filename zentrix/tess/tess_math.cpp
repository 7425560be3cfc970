/*
 * Vector helpers built on one normalisation routine: face normals and object coordinate frames
 * fail when it does, and extrusion builds on those frames. Outputs are written only on success, so
 * a caller can preload a fallback.
 */
#include "zentrix/tess/tess_math.h"

#include <cmath>

namespace zentrix {

// Two equal infinities compare unequal, because their difference is NaN.
bool nearlyEqual(double a, double b) { return std::fabs(a - b) < kZeroTolerance; }

bool unitVector(const HxGeVector3d& v, HxGeVector3d& output) {
  const double length = v.length();
  // Negated so that a NaN length fails as well.
  if (!(length >= kShortestNormalisableLength)) {
    return false;
  }
  output = v / length;
  return true;
}

bool faceNormal(const HxGePoint3d& p, const HxGePoint3d& q, const HxGePoint3d& r, HxGeVector3d& output) {
  return unitVector((p - q).crossProduct(r - q), output);
}

bool distinctPoints(const HxGePoint3d& p, const HxGePoint3d& q, const HxGePoint3d& r) {
  return (p - q).lengthSqrd() >= kDistinctPointLimit && (q - r).lengthSqrd() >= kDistinctPointLimit &&
         (r - p).lengthSqrd() >= kDistinctPointLimit;
}

bool ocsMatrix(const HxGeVector3d& n, OcsMatrix& output) {
  HxGeVector3d zAxis;
  if (!unitVector(n, zAxis)) {
    return false;
  }
  // Both components must be under 1/64 for world Y to be the helper axis. A normal of (0, 0, 1)
  // then gives X = (1, 0, 0), whereas crossing it with world Z would give a zero vector.
  const bool nearWorldZ = std::fabs(zAxis.x) < kArbitraryAxisThreshold && std::fabs(zAxis.y) < kArbitraryAxisThreshold;
  const HxGeVector3d xAxis = (nearWorldZ ? HxGeVector3d(0, 1, 0) : HxGeVector3d(0, 0, 1)).crossProduct(zAxis).normal();
  const HxGeVector3d yAxis = zAxis.crossProduct(xAxis).normal();
  const HxGeVector3d rows[3] = {xAxis, yAxis, zAxis};
  for (int i = 0; i < 3; ++i) {
    output.m[i][0] = rows[i].x;
    output.m[i][1] = rows[i].y;
    output.m[i][2] = rows[i].z;
    output.m[i][3] = 0.0;
  }
  output.m[3][0] = 0.0;
  output.m[3][1] = 0.0;
  output.m[3][2] = 0.0;
  output.m[3][3] = 1.0;
  return true;
}

HxGePoint3d transformPoint(const HxGePoint3d& p, const OcsMatrix& m) {
  const auto& r = m.m;
  return {p.x * r[0][0] + p.y * r[1][0] + p.z * r[2][0] + r[3][0],
          p.x * r[0][1] + p.y * r[1][1] + p.z * r[2][1] + r[3][1],
          p.x * r[0][2] + p.y * r[1][2] + p.z * r[2][2] + r[3][2]};
}

HxGeVector3d extrusionOffset(double thickness, const HxGeVector3d& normal) {
  // The identity stays in place when the normal is too short to normalise, so a thickness of 5
  // then gives (0, 0, 5).
  OcsMatrix ocs{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  ocsMatrix(normal, ocs);
  return transformPoint(HxGePoint3d(0.0, 0.0, thickness), ocs).asVector();
}

}  // namespace zentrix
