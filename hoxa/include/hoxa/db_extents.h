/*
 * Grows a box from points and other boxes, starting inverted so that the first point sets both
 * corners.
 */
#pragma once
// An axis-aligned box in world coordinates; a new box is empty.
#include "hoxa/geometry.h"

class HxDbExtents {
 public:
  HxDbExtents() { clear(); }
  HxDbExtents(const HxGePoint3d& minimum, const HxGePoint3d& maximum) : min_(minimum), max_(maximum) {}

  const HxGePoint3d& minPoint() const { return min_; }
  const HxGePoint3d& maxPoint() const { return max_; }
  // Corners are not reordered: a minimum x of 5 with a maximum x of 2 reads as empty.
  void set(const HxGePoint3d& minimum, const HxGePoint3d& maximum) {
    min_ = minimum;
    max_ = maximum;
  }
  // A single point, with equal corners, is not empty.
  bool isEmpty() const { return min_.x > max_.x || min_.y > max_.y || min_.z > max_.z; }
  void clear() {
    min_ = HxGePoint3d(1e300, 1e300, 1e300);
    max_ = HxGePoint3d(-1e300, -1e300, -1e300);
  }
  void addPoint(const HxGePoint3d& p) {
    // Both bounds are tested independently because a first point must replace both.
    if (p.x < min_.x) min_.x = p.x;
    if (p.y < min_.y) min_.y = p.y;
    if (p.z < min_.z) min_.z = p.z;
    if (p.x > max_.x) max_.x = p.x;
    if (p.y > max_.y) max_.y = p.y;
    if (p.z > max_.z) max_.z = p.z;
  }
  void addExt(const HxDbExtents& other) {
    // A cleared box's corners would stretch this one to 1e300 both ways.
    if (other.isEmpty()) return;
    addPoint(other.min_);
    addPoint(other.max_);
  }

 private:
  HxGePoint3d min_;
  HxGePoint3d max_;
};
