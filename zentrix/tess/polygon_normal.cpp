/*
 * Sums one term per edge, the closing one included, and scales the total to unit length, so that
 * no single corner triple decides the normal.
 */
#include "zentrix/tess/polygon_normal.h"

#include "zentrix/tess/tess_math.h"

namespace zentrix {

HxGeVector3d polygonNormal(const HxGePoint3d* vertices, int count) {
  HxGeVector3d sum(0.0, 0.0, 0.0);
  for (int i = 0; i < count; ++i) {
    const HxGePoint3d& a = vertices[i];
    const HxGePoint3d& b = vertices[(i + 1) % count];
    sum.x += (a.y - b.y) * (a.z + b.z);
    sum.y += (a.z - b.z) * (a.x + b.x);
    sum.z += (a.x - b.x) * (a.y + b.y);
  }
  HxGeVector3d normal(0.0, 0.0, 1.0);
  unitVector(sum, normal);
  return normal;
}

}  // namespace zentrix
