/*
 * Describes a circular arc by centre, unit normal, unit reference axis, radius and two angles, and
 * answers point queries from them. Handles pass their setters on to the implementation object, or
 * do nothing when there is none. Setting an angle range needs the centre, axes and radius in place
 * first, because the full-circle flag is decided by comparing actual points; only then are the
 * angles normalised. The second in-plane axis is rebuilt as normal cross reference axis wherever
 * it is needed, so the two stored axes must stay perpendicular.
 */
#include "zentrix/geom/geom_arc.h"

#include <cmath>

#include "zentrix/geom/geom_linear.h"
#include "zentrix/geom/point_equality.h"
#include "zentrix/geom/vector_angles.h"

namespace zentrix {

namespace {

// Beyond this many turns the angle is first reduced with fmod, so that a
// wild angle cannot keep the stepping loop busy; ordinary angles are stepped
// exactly as they always were.
constexpr double kSteppedRange = 64.0 * kTwoPi;

double intoFullTurn(double angle) {
  // NaN and infinity have no equivalent within one turn, so they come back unchanged.
  if (!std::isfinite(angle)) {
    return angle;
  }
  if (std::fabs(angle) > kSteppedRange) {
    // fmod keeps the sign and leaves less than one turn, so at most one step follows: -1000
    // becomes about -0.974, then about 5.310.
    angle = std::fmod(angle, kTwoPi);
  }
  while (angle < 0.0) {
    angle += kTwoPi;
  }
  // The strict test leaves an angle of exactly kTwoPi alone, so an arc from 3.0 to kTwoPi keeps
  // its end above its start.
  while (angle > kTwoPi) {
    angle -= kTwoPi;
  }
  return angle;
}

}  // namespace

GeomEntityImpl* GeomArcImpl::copy(GeomEntity* owner) const {
  auto* twin = new (std::nothrow) GeomArcImpl(owner);
  // A refused allocation is passed on as null, which makes the receiving handle invalid. The
  // fields are copied directly, so the angles are not normalised again.
  if (twin != nullptr) {
    twin->center = center;
    twin->normal = normal;
    twin->referenceAxis = referenceAxis;
    twin->radius = radius;
    twin->startAngle = startAngle;
    twin->endAngle = endAngle;
    twin->isFullCircle = isFullCircle;
  }
  return twin;
}

// Compares the stored description, not the set of points covered: two circles with the same
// centre, radius and normal but clearly different reference axes are unequal.
bool GeomArcImpl::isEqualTo(const GeomEntityImpl& other, const GeomTolerance& tolerance) const {
  if (other.type() != GeomTypeId::arc) {
    return false;
  }
  const auto& arc = static_cast<const GeomArcImpl&>(other);
  const double vectorTolerance = tolerance.equalVector();
  return isEqualPoint(center, arc.center, tolerance) && (normal - arc.normal).length() <= vectorTolerance &&
         (referenceAxis - arc.referenceAxis).length() <= vectorTolerance &&
         std::fabs(radius - arc.radius) <= tolerance.equalPoint() &&
         std::fabs(startAngle - arc.startAngle) <= vectorTolerance &&
         std::fabs(endAngle - arc.endAngle) <= vectorTolerance && isFullCircle == arc.isFullCircle;
}

void GeomArcImpl::transformBy(const HxGeMatrix3d& m) {
  // Carrying both in-plane axes keeps every angle on the same point, also
  // under a mirror, which turns the normal over.
  const HxGeVector3d mappedReference = m.applyToVector(referenceAxis);
  const HxGeVector3d mappedSecond = m.applyToVector(normal.crossProduct(referenceAxis));
  center.transformBy(m);
  // The old reference axis has unit length, so the mapped length is the scale factor: under a
  // uniform scaling by 2 it is 2 and radius 1 becomes 2. This must be read before the axis is made
  // unit length again.
  radius *= mappedReference.length();
  referenceAxis = mappedReference.normal();
  normal = mappedReference.crossProduct(mappedSecond).normal();
}

bool GeomArcImpl::isOn(const HxGePoint3d& point, const GeomTolerance& tolerance) const {
  const double t = tolerance.equalPoint();
  const HxGeVector3d offset = point - center;
  const double height = offset.dotProduct(normal);
  // Removing the part along the normal leaves the offset within the arc's plane, so height and
  // radial distance can be tested separately.
  const HxGeVector3d inPlane = offset - normal * height;
  if (std::fabs(height) > t || std::fabs(inPlane.length() - radius) > t) {
    return false;
  }
  if (isFullCircle != 0) {
    return true;
  }
  const HxGeVector3d secondAxis = normal.crossProduct(referenceAxis);
  const double angle = std::atan2(inPlane.dotProduct(secondAxis), inPlane.dotProduct(referenceAxis));
  // Measuring from the start makes the sweep test work for a negative start angle too: with a
  // range of -1.28 to 1.0, a point at -0.5 gives 0.78, within the sweep of 2.28.
  const double fromStart = intoFullTurn(angle - startAngle);
  // The end points are also tested by distance. A point a hair before the start wraps to nearly a
  // full turn and fails the sweep test, though it may lie within tolerance of the start.
  return fromStart <= endAngle - startAngle || isEqualPoint(point, pointAtAngle(startAngle), tolerance) ||
         isEqualPoint(point, pointAtAngle(endAngle), tolerance);
}

void GeomArcImpl::setCircle(const HxGePoint3d& newCenter, const HxGeVector3d& newNormal, double newRadius) {
  center = newCenter;
  radius = newRadius;
  normal = newNormal.normal();
  referenceAxis = arbitraryAxis(normal);
  startAngle = 0.0;
  endAngle = kTwoPi;
  isFullCircle = 1;
}

void GeomArcImpl::setArc(const HxGePoint3d& newCenter, const HxGeVector3d& newNormal,
                         const HxGeVector3d& newReferenceAxis, double newRadius, double newStart, double newEnd) {
  center = newCenter;
  normal = newNormal.normal();
  referenceAxis = newReferenceAxis.normal();
  radius = newRadius;
  // Comes last because the coincidence test inside computes points from the centre, axes and
  // radius just stored.
  setAngleRange(newStart, newEnd);
}

void GeomArcImpl::setAngleRange(double newStart, double newEnd) {
  startAngle = newStart;
  endAngle = newEnd;
  // Decided from the angles as given, before normalizeAngles, which branches on this flag. Finite
  // equal angles therefore give a full circle, not an arc of no length.
  isFullCircle = anglesMeet() ? 1 : 0;
  normalizeAngles();
}

void GeomArcImpl::setThroughPoints(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3) {
  // This order of the cross product makes p1, p2, p3 run counter-clockwise about the normal, so
  // the sweep from p1 to p3 passes p2. For (1,0,0), (0,1,0), (-1,0,0) the normal is (0,0,1), the
  // bisectors meet at the origin and the radius is 1.
  normal = (p2 - p1).crossProduct(p3 - p1).normal();
  // The centre lies on both perpendicular bisectors in the arc's plane.
  const GeomLine bisector12(p1 + (p2 - p1) / 2.0, normal.crossProduct(p2 - p1));
  const GeomLine bisector23(p2 + (p3 - p2) / 2.0, normal.crossProduct(p3 - p2));
  HxGePoint3d meeting;
  // If the bisectors do not meet, the world origin is taken as centre and the radius becomes p1's
  // distance from it.
  center = bisector12.intersect(bisector23, meeting) ? meeting : kOrigin;
  radius = p1.distanceTo(center);
  // Pointing the reference axis at p1 makes p1 angle zero, so the end angle is simply the turn
  // from p1 to p3.
  referenceAxis = (p1 - center).normal();
  startAngle = 0.0;
  endAngle = angleAround(p1 - center, p3 - center, normal);
  isFullCircle = 0;
  normalizeAngles();
}

void GeomArcImpl::normalizeAngles() {
  startAngle = intoFullTurn(startAngle);
  if (isFullCircle != 0) {
    // A full circle starting at 3.0 becomes about -3.283 to 3.0, while one starting at 0.005 keeps
    // its start and ends just past kTwoPi.
    if (startAngle > 0.01) {
      startAngle -= kTwoPi;
    }
    endAngle = startAngle + kTwoPi;
    return;
  }
  endAngle = intoFullTurn(endAngle);
  // An arc across the zero direction keeps its sweep this way: 5.0 to 1.0 becomes about -1.283 to
  // 1.0.
  if (startAngle > endAngle) {
    startAngle -= kTwoPi;
  }
}

HxGePoint3d GeomArcImpl::pointAtAngle(double angle) const {
  const HxGeVector3d secondAxis = normal.crossProduct(referenceAxis);
  return center + (referenceAxis * std::cos(angle) + secondAxis * std::sin(angle)) * radius;
}

bool GeomArcImpl::anglesMeet() const { return pointAtAngle(startAngle) == pointAtAngle(endAngle); }

GeomArc::GeomArc() : GeomCurve(new (std::nothrow) GeomArcImpl(this)) {}

// Delegating to the default constructor makes the implementation object first; if that was
// refused, the setter does nothing and the handle stays invalid.
GeomArc::GeomArc(const HxGePoint3d& center, const HxGeVector3d& normal, double radius) : GeomArc() {
  setCircle(center, normal, radius);
}

GeomArc::GeomArc(const HxGePoint3d& center, const HxGeVector3d& normal, const HxGeVector3d& referenceAxis,
                 double radius, double startAngle, double endAngle)
    : GeomArc() {
  setArc(center, normal, referenceAxis, radius, startAngle, endAngle);
}

GeomArc::GeomArc(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3) : GeomArc() {
  if (writable() != nullptr) {
    writable()->setThroughPoints(p1, p2, p3);
  }
}

void GeomArc::setCircle(const HxGePoint3d& center, const HxGeVector3d& normal, double radius) {
  if (writable() != nullptr) {
    writable()->setCircle(center, normal, radius);
  }
}

void GeomArc::setArc(const HxGePoint3d& center, const HxGeVector3d& normal, const HxGeVector3d& referenceAxis,
                     double radius, double startAngle, double endAngle) {
  if (writable() != nullptr) {
    writable()->setArc(center, normal, referenceAxis, radius, startAngle, endAngle);
  }
}

// On a borrowed handle this changes the shared object, so the owning handle sees the new range as
// well.
void GeomArc::setAngleRange(double startAngle, double endAngle) {
  if (writable() != nullptr) {
    writable()->setAngleRange(startAngle, endAngle);
  }
}

const GeomArcImpl& GeomArc::data() const {
  // An invalid handle reads as the default unit circle. The object is static so that the returned
  // reference stays valid after the call.
  static const GeomArcImpl fallback(nullptr);
  return implementation() != nullptr ? *static_cast<const GeomArcImpl*>(implementation()) : fallback;
}

}  // namespace zentrix
