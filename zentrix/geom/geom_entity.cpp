/*
 * Manages the lifetime of geometry handles and forwards their operations to the implementation
 * object. The ownership mark decides whether a handle deletes that object or merely refers to it,
 * and it changes together with the pointer. Operations on a handle without an object change
 * nothing or answer false. Moves, rotations, mirrors and scalings are all turned into one matrix,
 * so by default a shape only has to implement transformBy.
 */
#include "zentrix/geom/geom_entity.h"

#include <utility>

#include "zentrix/geom/geom_plane.h"

namespace zentrix {

void GeomEntityImpl::translateBy(const HxGeVector3d& v) { transformBy(HxGeMatrix3d::translation(v)); }

void GeomEntityImpl::rotateBy(double angle, const HxGeVector3d& axis, const HxGePoint3d& point) {
  transformBy(HxGeMatrix3d::rotation(angle, axis, point));
}

void GeomEntityImpl::mirror(const GeomPlane& plane) {
  transformBy(HxGeMatrix3d::mirroring(plane.origin(), plane.normal()));
}

void GeomEntityImpl::scaleBy(double factor, const HxGePoint3d& point) {
  transformBy(HxGeMatrix3d::scaling(factor, point));
}

GeomEntity::GeomEntity(GeomEntityImpl* owned)
    : impl_(owned), ownershipMark_(owned != nullptr ? kOwnsImplementation : kDestroyed) {
  adoptOwned();
}

// The back pointer is left alone, since it belongs to the owning handle. That owner must outlive
// this handle's use of the object.
GeomEntity::GeomEntity(GeomEntityImpl* shared, Borrowed)
    : impl_(shared), ownershipMark_(shared != nullptr ? kRefersToImplementation : kDestroyed) {}

// Copying a borrowed handle also gives an independent object that the new handle owns.
GeomEntity::GeomEntity(const GeomEntity& other)
    : GeomEntity(other.impl_ != nullptr ? other.impl_->copy(this) : nullptr) {}

// The source is left null and marked destroyed, so its destructor deletes nothing. A borrowed
// handle stays borrowed after the move.
GeomEntity::GeomEntity(GeomEntity&& other) noexcept
    : impl_(std::exchange(other.impl_, nullptr)),
      ownershipMark_(std::exchange(other.ownershipMark_, kDestroyed)) {
  adoptOwned();
}

GeomEntity& GeomEntity::operator=(const GeomEntity& other) {
  if (this != &other) {
    // Copied before the release, because other may be borrowing this handle's own object. If the
    // copy is refused, the old object is still released and the handle becomes invalid.
    GeomEntityImpl* fresh = other.impl_ != nullptr ? other.impl_->copy(this) : nullptr;
    release();
    impl_ = fresh;
    ownershipMark_ = fresh != nullptr ? kOwnsImplementation : kDestroyed;
  }
  return *this;
}

GeomEntity& GeomEntity::operator=(GeomEntity&& other) noexcept {
  if (this != &other) {
    release();
    impl_ = std::exchange(other.impl_, nullptr);
    ownershipMark_ = std::exchange(other.ownershipMark_, kDestroyed);
    adoptOwned();
  }
  return *this;
}

GeomEntity::~GeomEntity() { release(); }

void GeomEntity::adoptOwned() {
  // Only the owning mark is positive; the referring mark is negative and the destroyed mark is
  // zero.
  if (impl_ != nullptr && ownershipMark_ > 0) {
    impl_->setOwner(this);
  }
}

void GeomEntity::release() {
  if (ownershipMark_ > 0) {
    delete impl_;
  }
  // Clearing both fields makes a second release harmless.
  impl_ = nullptr;
  ownershipMark_ = kDestroyed;
}

// Two invalid handles are not equal, and neither is an invalid handle to itself.
bool GeomEntity::isEqualTo(const GeomEntity& other, const GeomTolerance& tolerance) const {
  return impl_ != nullptr && other.impl_ != nullptr && impl_->isEqualTo(*other.impl_, tolerance);
}

bool GeomEntity::isOn(const HxGePoint3d& point, const GeomTolerance& tolerance) const {
  return impl_ != nullptr && impl_->isOn(point, tolerance);
}

void GeomEntity::transformBy(const HxGeMatrix3d& m) {
  if (impl_ != nullptr) {
    impl_->transformBy(m);
  }
}

void GeomEntity::translateBy(const HxGeVector3d& v) {
  if (impl_ != nullptr) {
    impl_->translateBy(v);
  }
}

void GeomEntity::rotateBy(double angle, const HxGeVector3d& axis, const HxGePoint3d& point) {
  if (impl_ != nullptr) {
    impl_->rotateBy(angle, axis, point);
  }
}

void GeomEntity::mirror(const GeomPlane& plane) {
  if (impl_ != nullptr) {
    impl_->mirror(plane);
  }
}

void GeomEntity::scaleBy(double factor, const HxGePoint3d& point) {
  if (impl_ != nullptr) {
    impl_->scaleBy(factor, point);
  }
}

}  // namespace zentrix
