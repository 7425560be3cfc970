#include "display/dash_pattern.h"

#include <cmath>

namespace hoxa::display {

namespace {

// A repeat shorter than this many pixels reads as a solid line.
constexpr double kMinPatternPixels = 3.0;
// Repeats of one curve beyond this are not told apart on any screen.
constexpr double kMaxRepeats = 100000.0;

}  // namespace

void DashWalker::start(const HxGePoint3d& point) {
  at_ = point;
  element_ = 0;
  left_ = std::fabs(pattern_.elements[0]);
  if (pattern_.elements[0] == 0.0) {
    edge_(at_, at_);
    nextElement();
  }
}

void DashWalker::nextElement() {
  // A pattern of dots only still has a length (checked by dashesShow), so
  // this loop ends within one repeat.
  for (size_t guard = 0; guard <= pattern_.elements.size(); ++guard) {
    element_ = (element_ + 1) % pattern_.elements.size();
    const double element = pattern_.elements[element_];
    left_ = std::fabs(element);
    if (element != 0.0) return;
    edge_(at_, at_);
  }
}

void DashWalker::lineTo(const HxGePoint3d& point) {
  HxGeVector3d rest = point - at_;
  double remaining = rest.length();
  if (!(remaining > 0.0) || !std::isfinite(remaining)) return;
  const HxGeVector3d unit = rest / remaining;
  while (remaining > 0.0) {
    const double step = std::fmin(left_, remaining);
    const HxGePoint3d next = at_ + unit * step;
    if (pattern_.elements[element_] > 0.0) edge_(at_, next);
    at_ = next;
    remaining -= step;
    left_ -= step;
    if (left_ <= 0.0) nextElement();
  }
  at_ = point;
}

bool dashesShow(const DashPattern& pattern, double deviation, double curveLength) {
  if (pattern.continuous() || !std::isfinite(pattern.length)) return false;
  if (!(deviation > 0.0) || pattern.length < kMinPatternPixels * 2.0 * deviation) return false;
  return std::isfinite(curveLength) && curveLength / pattern.length <= kMaxRepeats;
}

}  // namespace hoxa::display
