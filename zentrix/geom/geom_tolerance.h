#pragma once
// The distances under which two points, or two unit vectors, count as equal.
#include "zentrix/geom/geom_array.h"

namespace zentrix {

class GeomTolerance {
 public:
  static constexpr double kDefaultValue = 1e-10;

  GeomTolerance() : GeomTolerance(kDefaultValue, kDefaultValue) {}
  GeomTolerance(double equalPoint, double equalVector);

  double equalPoint() const { return entry(0); }
  double equalVector() const { return entry(1); }

 private:
  // Falls back to the default value for an entry whose storage was refused,
  // so that a starved tolerance still compares sensibly.
  double entry(std::int32_t index) const { return index < values_.count() ? values_[index] : kDefaultValue; }

  // Entry 0: equal points; entry 1: equal vectors.
  GeomRealArray values_;
};

// The module-wide tolerance used by every comparison that is not handed one.
// Built while the module is loaded and released when it is unloaded.
const GeomTolerance& defaultTolerance();

}  // namespace zentrix
