#include "zentrix/geom/geom_tolerance.h"

namespace zentrix {

GeomTolerance::GeomTolerance(double equalPoint, double equalVector) : values_(2, 2) {
  values_.append(equalPoint);
  values_.append(equalVector);
}

const GeomTolerance& defaultTolerance() {
  // A function-local object so that start-up code in other files may compare
  // points before this file's own initialisation has run.
  static const GeomTolerance tolerance;
  return tolerance;
}

namespace {
// Builds the tolerance at load time rather than at the first comparison.
[[maybe_unused]] const GeomTolerance& builtAtLoad = defaultTolerance();
}  // namespace

}  // namespace zentrix
