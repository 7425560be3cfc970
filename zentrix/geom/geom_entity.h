#pragma once
// Geometry objects are split into a small handle, kept by value in the
// routine that needs it, and an implementation object in host memory that
// carries the data and the virtual operations. A handle either owns its
// implementation object or refers to one owned by another handle.
//
// When the host allocator refuses the implementation object the handle is
// invalid: it reports no type, reads as a default object of its class and
// ignores changes.
#include <cstddef>
#include <cstdint>
#include <new>

#include "hoxa/geometry.h"
#include "hoxa/memory.h"
#include "zentrix/geom/geom_tolerance.h"

namespace zentrix {

enum class GeomTypeId : std::int32_t {
  none = 0,  // only an invalid handle answers this
  entity = 1,
  curve = 15,
  arc = 11,
  linear = 21,
  line = 19,
  segment = 23,
  surface = 28,
  planar = 24,
  plane = 25,
};

class GeomEntity;
class GeomPlane;

class GeomEntityImpl {
 public:
  explicit GeomEntityImpl(GeomEntity* owner) : owner_(owner) {}
  GeomEntityImpl(const GeomEntityImpl&) = delete;
  GeomEntityImpl& operator=(const GeomEntityImpl&) = delete;
  virtual ~GeomEntityImpl() = default;

  // True for the object's own type and for every type it derives from.
  virtual bool isKindOf(GeomTypeId id) const { return id == GeomTypeId::entity; }
  virtual GeomTypeId type() const { return GeomTypeId::entity; }
  // A new object with the same data, from the host allocator; null when refused.
  virtual GeomEntityImpl* copy(GeomEntity* owner) const = 0;
  virtual bool isEqualTo(const GeomEntityImpl& other, const GeomTolerance& tolerance) const = 0;
  virtual void transformBy(const HxGeMatrix3d& m) = 0;
  virtual void translateBy(const HxGeVector3d& v);
  virtual void rotateBy(double angle, const HxGeVector3d& axis, const HxGePoint3d& point);
  virtual void mirror(const GeomPlane& plane);
  virtual void scaleBy(double factor, const HxGePoint3d& point);
  virtual bool isOn(const HxGePoint3d& point, const GeomTolerance& tolerance) const = 0;

  GeomEntity* owner() const { return owner_; }
  void setOwner(GeomEntity* owner) { owner_ = owner; }

  // Implementation objects live in host memory; only the non-throwing form
  // of new exists so that a refusal shows up as a null pointer.
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return hoxa_malloc(size); }
  static void operator delete(void* block) noexcept { hoxa_free(block); }
  static void operator delete(void* block, const std::nothrow_t&) noexcept { hoxa_free(block); }
  static void* operator new(std::size_t) = delete;

 private:
  GeomEntity* owner_;
};

class GeomEntity {
 public:
  static constexpr std::int32_t kOwnsImplementation = 37;
  static constexpr std::int32_t kRefersToImplementation = -37;
  static constexpr std::int32_t kDestroyed = 0;

  bool isValid() const { return impl_ != nullptr; }
  std::int32_t ownershipMark() const { return ownershipMark_; }
  GeomTypeId type() const { return impl_ != nullptr ? impl_->type() : GeomTypeId::none; }
  bool isKindOf(GeomTypeId id) const { return impl_ != nullptr && impl_->isKindOf(id); }

  bool isEqualTo(const GeomEntity& other, const GeomTolerance& tolerance = defaultTolerance()) const;
  bool isOn(const HxGePoint3d& point, const GeomTolerance& tolerance = defaultTolerance()) const;
  void transformBy(const HxGeMatrix3d& m);
  void translateBy(const HxGeVector3d& v);
  void rotateBy(double angle, const HxGeVector3d& axis, const HxGePoint3d& point = HxGePoint3d());
  void mirror(const GeomPlane& plane);
  void scaleBy(double factor, const HxGePoint3d& point = HxGePoint3d());

  // The implementation object, for code that works below the handles.
  GeomEntityImpl* implementation() const { return impl_; }

 protected:
  // Takes ownership of an implementation object just made for this handle
  // (null when the allocator refused it).
  explicit GeomEntity(GeomEntityImpl* owned);
  // A handle that refers to an object owned by another handle.
  struct Borrowed {};
  GeomEntity(GeomEntityImpl* shared, Borrowed);

  // Copying makes a new, owned copy of the implementation; moving hands the
  // implementation (and its ownership) over.
  GeomEntity(const GeomEntity& other);
  GeomEntity(GeomEntity&& other) noexcept;
  GeomEntity& operator=(const GeomEntity& other);
  GeomEntity& operator=(GeomEntity&& other) noexcept;
  ~GeomEntity();

  // Sets the implementation's back pointer once the handle is in place.
  void adoptOwned();

 private:
  void release();

  GeomEntityImpl* impl_;
  std::int32_t ownershipMark_;
};

}  // namespace zentrix
