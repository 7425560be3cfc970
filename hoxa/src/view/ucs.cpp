// The user coordinate system's matrices.
#include "hoxa/view.h"

HxGeMatrix3d HxUcs::toWorld() const { return HxGeMatrix3d::coordSystem(origin, xAxis, yAxis, zAxis()); }

HxGeMatrix3d HxUcs::fromWorld() const {
  // The axes are orthonormal, so the inverse is the transpose.
  const HxGeVector3d z = zAxis();
  const HxGeVector3d axes[3] = {xAxis, yAxis, z};
  HxGeMatrix3d m;
  for (int row = 0; row < 3; ++row) {
    m.m[row][0] = axes[row].x;
    m.m[row][1] = axes[row].y;
    m.m[row][2] = axes[row].z;
    m.m[row][3] = -axes[row].dotProduct(origin.asVector());
  }
  return m;
}

bool HxUcs::isWorld() const {
  return origin.x == 0.0 && origin.y == 0.0 && origin.z == 0.0 && xAxis.x == 1.0 && xAxis.y == 0.0 &&
         xAxis.z == 0.0 && yAxis.x == 0.0 && yAxis.y == 1.0 && yAxis.z == 0.0;
}
