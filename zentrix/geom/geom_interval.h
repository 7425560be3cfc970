#pragma once
// The parameter range of a straight curve; either end may be open.
#include <cstdint>

namespace zentrix {

class GeomInterval {
 public:
  static constexpr double kDefaultTolerance = 1e-12;

  // Unbounded at both ends.
  explicit constexpr GeomInterval(double tolerance = kDefaultTolerance) : tolerance_(tolerance) {}
  constexpr GeomInterval(double lower, double upper, double tolerance = kDefaultTolerance)
      : lower_(lower), upper_(upper), tolerance_(tolerance), flags_(kUpperSet | kLowerSet) {}

  constexpr bool isBoundedBelow() const { return (flags_ & kLowerSet) != 0; }
  constexpr bool isBoundedAbove() const { return (flags_ & kUpperSet) != 0; }
  constexpr double lowerBound() const { return lower_; }
  constexpr double upperBound() const { return upper_; }
  constexpr double tolerance() const { return tolerance_; }
  constexpr std::uint16_t flags() const { return flags_; }

  // The parameter brought inside whichever bounds are set.
  constexpr double clamp(double t) const {
    if (isBoundedBelow() && t < lower_) {
      t = lower_;
    }
    if (isBoundedAbove() && t > upper_) {
      t = upper_;
    }
    return t;
  }

  static constexpr std::uint16_t kUpperSet = 1u << 0;
  static constexpr std::uint16_t kLowerSet = 1u << 1;

 private:
  double lower_ = 0.0;
  double upper_ = 0.0;
  double tolerance_;
  std::uint16_t flags_ = 0;
};

}  // namespace zentrix
