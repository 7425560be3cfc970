#include "zentrix/tess/segment_count.h"

#include <cmath>

#include "zentrix/tess/tess_math.h"

namespace zentrix {

double circleSegmentCountForScale(double q) {
  // Upper bounds of the rows, inclusive; each passed bound adds 4 segments.
  constexpr double bounds[] = {0.25, 0.45, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25, 3.75, 4.25, 4.75};
  double segments = 8.0;
  for (double bound : bounds) {
    if (q > bound) {
      segments += 4.0;
    }
  }
  return segments;
}

double circleSegmentCount(double radius, double viewHeight, const double modelView[16]) {
  const double xScale = std::fabs(modelView[0]);
  const double yScale = std::fabs(modelView[5]);
  const double scale = xScale > yScale ? xScale : yScale;
  return circleSegmentCountForScale((scale * radius) / (viewHeight * kScaleDivisor));
}

double arcSegmentCount(double fullCircleCount, double sweep) {
  const double a = std::fabs(sweep);
  if (a >= kFullTurn) {
    return fullCircleCount;
  }
  const double v = fullCircleCount * a / kFullTurn;
  // Negated so that a sweep that does not compare still gives one segment.
  if (!(v >= 1.0)) {
    return 1.0;
  }
  const double whole = std::trunc(v);
  return v - whole > kRoundingThreshold ? whole + 1.0 : whole;
}

std::optional<double> deviationBaseFor(double extentsDiagonal, double viewSize) {
  const double length = extentsDiagonal;
  if (length == 0.0) {
    return std::nullopt;
  }
  // Deliberately not simplified to viewSize * factor: the two differ in the
  // last bits, and the base must come out the same wherever it is computed.
  double base = length / (length / viewSize) * kDeviationViewFactor;
  if (base < length * kDeviationSizeFactor) {
    base = length * kDeviationSizeFactor;
  }
  return base;
}

}  // namespace zentrix
