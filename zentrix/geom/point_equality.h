#pragma once
// Equality of points under a tolerance.
//
// HxGePoint3d belongs to the host's interface and carries no notion of
// tolerance, so == cannot be one of its members. The module's == is declared
// here instead, at global scope beside the type so that argument-dependent
// lookup finds it from any namespace: two points are equal when their
// distance is at most the default equal-point tolerance. The host itself
// never compares points with ==.
#include "hoxa/geometry.h"
#include "zentrix/geom/geom_tolerance.h"

namespace zentrix {

// Inclusive, on squared distances, so that no square root is taken.
inline bool isEqualPoint(const HxGePoint3d& a, const HxGePoint3d& b, const GeomTolerance& tolerance) {
  const double t = tolerance.equalPoint();
  return (a - b).lengthSqrd() <= t * t;
}

}  // namespace zentrix

inline bool operator==(const HxGePoint3d& a, const HxGePoint3d& b) {
  return zentrix::isEqualPoint(a, b, zentrix::defaultTolerance());
}

inline bool operator!=(const HxGePoint3d& a, const HxGePoint3d& b) { return !(a == b); }
