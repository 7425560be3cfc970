/*
 * Derives a plane's normal and orthonormal frame from its origin and two in-plane axes each time
 * they are asked for. The handle's constructors allocate the implementation without throwing, so
 * the members that write check it for null, while those that read go through data(), which
 * substitutes a default plane. The reversed flag is applied in both normal() and
 * setPointAndNormal(), and the two must stay in step.
 */
#include "zentrix/geom/geom_plane.h"

#include <cmath>

#include "zentrix/geom/point_equality.h"
#include "zentrix/geom/vector_angles.h"

namespace zentrix {

GeomEntityImpl* GeomPlaneImpl::copy(GeomEntity* owner) const {
  auto* twin = new (std::nothrow) GeomPlaneImpl(owner);
  if (twin != nullptr) {
    twin->flags = flags;
    twin->origin = origin;
    twin->vAxis = vAxis;
    twin->uAxis = uAxis;
  }
  return twin;
}

bool GeomPlaneImpl::isEqualTo(const GeomEntityImpl& other, const GeomTolerance& tolerance) const {
  if (other.type() != GeomTypeId::plane) {
    return false;
  }
  // The same set of points with the same side up, however the axes are drawn.
  const auto& plane = static_cast<const GeomPlaneImpl&>(other);
  // Comparing unit normals makes the reversed flag count: planes with the same axes but opposite
  // flags have normals a distance of 2 apart.
  return (normal() - plane.normal()).length() <= tolerance.equalVector() && isOn(plane.origin, tolerance);
}

void GeomPlaneImpl::transformBy(const HxGeMatrix3d& m) {
  origin.transformBy(m);
  uAxis = m.applyToVector(uAxis);
  vAxis = m.applyToVector(vAxis);
}

bool GeomPlaneImpl::isOn(const HxGePoint3d& point, const GeomTolerance& tolerance) const {
  return std::fabs((point - origin).dotProduct(normal())) <= tolerance.equalPoint();
}

void GeomPlaneImpl::setPointAndNormal(const HxGePoint3d& point, const HxGeVector3d& normalVector) {
  origin = point;
  uAxis = arbitraryAxis(normalVector);
  // u x (n x u) points along n again. Under the reversed flag v is negated here and normal()
  // negates the product once more, so the caller's normal comes back either way.
  vAxis = normalVector.crossProduct(uAxis);
  if ((flags & kNormalReversed) != 0) {
    vAxis = -vAxis;
  }
}

HxGeVector3d GeomPlaneImpl::normal() const {
  const HxGeVector3d n = uAxis.crossProduct(vAxis).normal();
  return (flags & kNormalReversed) != 0 ? -n : n;
}

void GeomPlaneImpl::coordinateFrame(HxGePoint3d& frameOrigin, HxGeVector3d& u, HxGeVector3d& v) const {
  const HxGeVector3d unreversedNormal = uAxis.crossProduct(vAxis).normal();
  frameOrigin = origin;
  u = uAxis.normal();
  // Axes (2, 0, 0) and (1, 1, 0) give the normal (0, 0, 1), u = (1, 0, 0) and v = (0, 1, 0).
  v = unreversedNormal.crossProduct(u).normal();
}

GeomPlane::GeomPlane() : GeomPlanar(new (std::nothrow) GeomPlaneImpl(this)) {}

GeomPlane::GeomPlane(const HxGePoint3d& point, const HxGeVector3d& normal) : GeomPlane() {
  if (writable() != nullptr) {
    writable()->setPointAndNormal(point, normal);
  }
}

GeomPlane::GeomPlane(const HxGePoint3d& origin, const HxGeVector3d& uAxis, const HxGeVector3d& vAxis)
    : GeomPlane() {
  if (writable() != nullptr) {
    writable()->origin = origin;
    writable()->uAxis = uAxis;
    writable()->vAxis = vAxis;
  }
}

void GeomPlane::setNormalReversed(bool reversed) {
  if (writable() != nullptr) {
    auto& flags = writable()->flags;
    // The bit operators work in int, hence the cast. The axes stay put, so normal() turns over
    // while coordinateFrame() keeps its answer.
    flags = static_cast<std::uint16_t>(reversed ? flags | GeomPlaneImpl::kNormalReversed
                                                : flags & ~GeomPlaneImpl::kNormalReversed);
  }
}

const GeomPlaneImpl& GeomPlane::data() const {
  static const GeomPlaneImpl fallback(nullptr);
  return implementation() != nullptr ? *static_cast<const GeomPlaneImpl*>(implementation()) : fallback;
}

}  // namespace zentrix
