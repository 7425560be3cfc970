/*
 * Handles straight curves stored as a base point and a direction whose length counts: parameter 1
 * is the base plus the whole direction, which for a segment is its end. Lines and segments share
 * the same projection and intersection code and differ in the parameter interval that limits it.
 * Membership tests are built on the closest point, and intersection confirms its result through
 * those membership tests.
 */
#include "zentrix/geom/geom_linear.h"

#include <cmath>

#include "zentrix/geom/point_equality.h"
#include "zentrix/geom/vector_angles.h"

namespace zentrix {

namespace {

const HxGePoint3d defaultBase{0.0, 0.0, 0.0};
const HxGeVector3d defaultDirection{1.0, 0.0, 0.0};

// Index of the component of largest magnitude; a later axis wins only when
// strictly larger, so ties go to the earlier axis.
int dominantAxis(const HxGeVector3d& w) {
  // For (1, -3, 3) y beats x, and z only equals y, so the result is 1.
  int k = std::fabs(w.y) > std::fabs(w.x) ? 1 : 0;
  if (std::fabs(w.z) > std::fabs(w[k])) {
    k = 2;
  }
  return k;
}

HxGePoint3d closestOnLine(const HxGePoint3d& base, const HxGeVector3d& direction, const GeomInterval& range,
                          const HxGePoint3d& q) {
  // Dividing by the squared length gives the parameter in units of the direction, which must not
  // be zero. With base at the origin, direction (4,0,0) and q (2,3,0), t is 8/16 = 0.5 and the
  // result is (2,0,0); for q (10,0,0) t is 2.5, which the range 0 to 1 cuts to 1.
  const double t = range.clamp((q - base).dotProduct(direction) / direction.dotProduct(direction));
  return base + direction * t;
}

}  // namespace

bool GeomLinearImpl::isEqualTo(const GeomEntityImpl& other, const GeomTolerance& tolerance) const {
  if (other.type() != type()) {
    return false;
  }
  const auto& linear = static_cast<const GeomLinearImpl&>(other);
  // Comparing the points at parameters 0 and 1 covers direction and length together, so the same
  // infinite line described from another base point is unequal.
  return isEqualPoint(basePoint_, linear.basePoint_, tolerance) &&
         isEqualPoint(pointAt(1.0), linear.pointAt(1.0), tolerance);
}

void GeomLinearImpl::transformBy(const HxGeMatrix3d& m) {
  // Mapping both parameter-0 and parameter-1 points keeps a segment's ends
  // exact even under a projective matrix.
  const HxGePoint3d start = m * basePoint_;
  // Both points must be computed before set replaces the base and direction they are read from.
  const HxGePoint3d end = m * pointAt(1.0);
  set(start, end - start);
}

bool GeomLinearImpl::isOn(const HxGePoint3d& point, const GeomTolerance& tolerance) const {
  // The closest point is held within the interval, so a point beyond a segment's end is measured
  // against that end.
  return isEqualPoint(closestPoint(point), point, tolerance);
}

HxGePoint3d GeomLinearImpl::closestPoint(const HxGePoint3d& q) const {
  return closestOnLine(basePoint_, direction_, interval(), q);
}

bool GeomLinearImpl::intersect(const GeomLinearImpl& other, HxGePoint3d& where,
                               const GeomTolerance& tolerance) const {
  const HxGePoint3d& p1 = basePoint_;
  const HxGeVector3d& d1 = direction_;
  const HxGePoint3d& p2 = other.basePoint_;
  const HxGeVector3d& d2 = other.direction_;
  const GeomInterval rangeA = interval();
  const GeomInterval rangeB = other.interval();

  // Parallel directions are handled apart because the divisor used further down would vanish for
  // them.
  if (isParallel(d1, d2, tolerance)) {
    // The default interval is unbounded, so this asks whether p1 lies on the other curve's whole
    // carrier line, whatever its ends.
    if (!isEqualPoint(closestOnLine(p2, d2, GeomInterval(), p1), p1, tolerance)) {
      return false;
    }
    // Collinear: they meet only where an end of one is an end of the other.
    const bool same = d1.dotProduct(d2) > 0.0;
    // These are computed for open ends too, but each test below checks the bounded flags before
    // relying on them.
    const HxGePoint3d startA = pointAt(rangeA.lowerBound());
    const HxGePoint3d endA = pointAt(rangeA.upperBound());
    const HxGePoint3d startB = other.pointAt(rangeB.lowerBound());
    const HxGePoint3d endB = other.pointAt(rangeB.upperBound());
    if (rangeA.isBoundedBelow() && rangeB.isBoundedAbove() && same && isEqualPoint(startA, endB, tolerance)) {
      where = startA;
      return true;
    }
    // With A from (0,0,0) to (1,0,0) and B from (1,0,0) to (3,0,0), this test reports (1,0,0).
    if (rangeA.isBoundedAbove() && rangeB.isBoundedBelow() && same && isEqualPoint(endA, startB, tolerance)) {
      where = startB;
      return true;
    }
    // With opposite directions, two starts or two ends can touch without the curves overlapping.
    // The same-direction tests pair a start with an end for the same reason.
    if (rangeA.isBoundedBelow() && rangeB.isBoundedBelow() && !same && isEqualPoint(startA, startB, tolerance)) {
      where = startA;
      return true;
    }
    if (rangeA.isBoundedAbove() && rangeB.isBoundedAbove() && !same && isEqualPoint(endA, endB, tolerance)) {
      where = endA;
      return true;
    }
    // Collinear curves that overlap along a stretch, such as 0 to 2 and 1 to 3 on one axis, end
    // here, as they share no single point.
    return false;
  }

  // Solve in the coordinate plane on which the two directions project best.
  const int k = dominantAxis(d1.crossProduct(d2));
  const int i = (k + 1) % 3;
  const int j = (i + 1) % 3;
  // The divisor is minus component k of the cross product, so choosing the largest keeps it away
  // from zero. For p1 (0,0,0), d1 (2,0,0), p2 (1,-1,0), d2 (0,2,0), k is 2 and s is -2/-4 = 0.5,
  // giving (1,0,0).
  const double s = (d1[j] * (p1[i] - p2[i]) - d1[i] * (p1[j] - p2[j])) / (d2[i] * d1[j] - d2[j] * d1[i]);
  where = p2 + d2 * s;
  // Skew lines cross in the projection but not in space, and the crossing may lie outside either
  // range; both cases fail here. The output point has been written even when the answer is false.
  return isOn(where, tolerance) && other.isOn(where, tolerance);
}

GeomEntityImpl* GeomLineImpl::copy(GeomEntity* owner) const {
  return new (std::nothrow) GeomLineImpl(owner, basePoint(), direction());
}

GeomEntityImpl* GeomSegmentImpl::copy(GeomEntity* owner) const {
  return new (std::nothrow) GeomSegmentImpl(owner, basePoint(), direction());
}

const GeomLinearImpl& GeomLinear::data() const {
  static const GeomLineImpl fallback(nullptr, defaultBase, defaultDirection);
  return linearImpl() != nullptr ? *linearImpl() : fallback;
}

bool GeomLinear::intersect(const GeomLinear& other, HxGePoint3d& where, const GeomTolerance& tolerance) const {
  // If either handle is invalid the answer is false and the output point is untouched.
  return linearImpl() != nullptr && other.linearImpl() != nullptr &&
         linearImpl()->intersect(*other.linearImpl(), where, tolerance);
}

GeomLine::GeomLine() : GeomLine(defaultBase, defaultDirection) {}

GeomLine::GeomLine(const HxGePoint3d& basePoint, const HxGeVector3d& direction)
    : GeomLinear(new (std::nothrow) GeomLineImpl(this, basePoint, direction)) {}

HxGePoint3d GeomLine::closestPoint(const HxGePoint3d& q) const {
  // A line has no ends, so the unbounded interval lets the result fall on either side of the base
  // point.
  return closestOnLine(basePoint(), direction(), GeomInterval(), q);
}

GeomSegment::GeomSegment() : GeomSegment(defaultBase, defaultBase + defaultDirection) {}

// Storing end minus start, not a unit vector, is what puts the end at parameter 1.
GeomSegment::GeomSegment(const HxGePoint3d& start, const HxGePoint3d& end)
    : GeomLinear(new (std::nothrow) GeomSegmentImpl(this, start, end - start)) {}

void GeomSegment::setEnds(const HxGePoint3d& start, const HxGePoint3d& end) {
  if (writable() != nullptr) {
    writable()->set(start, end - start);
  }
}

HxGePoint3d GeomSegment::closestPoint(const HxGePoint3d& q) const {
  // The range 0 to 1 runs from start to end, so points beyond either end give that end.
  return closestOnLine(basePoint(), direction(), GeomInterval(0.0, 1.0), q);
}

}  // namespace zentrix
