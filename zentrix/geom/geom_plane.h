#pragma once
// Planes given by an origin and two axes in the plane. The axes need be
// neither unit nor perpendicular; the normal and the orthonormal frame are
// derived from them.
#include <cstdint>

#include "zentrix/geom/geom_surface.h"

namespace zentrix {

class GeomPlaneImpl final : public GeomPlanarImpl {
 public:
  static constexpr std::uint16_t kNormalReversed = 1u << 0;

  // The XY plane through the origin.
  explicit GeomPlaneImpl(GeomEntity* owner) : GeomPlanarImpl(owner) {}

  bool isKindOf(GeomTypeId id) const override { return id == GeomTypeId::plane || GeomPlanarImpl::isKindOf(id); }
  GeomTypeId type() const override { return GeomTypeId::plane; }
  GeomEntityImpl* copy(GeomEntity* owner) const override;
  bool isEqualTo(const GeomEntityImpl& other, const GeomTolerance& tolerance) const override;
  void transformBy(const HxGeMatrix3d& m) override;
  bool isOn(const HxGePoint3d& point, const GeomTolerance& tolerance) const override;

  void setPointAndNormal(const HxGePoint3d& point, const HxGeVector3d& normal);
  HxGeVector3d normal() const;
  void coordinateFrame(HxGePoint3d& origin, HxGeVector3d& u, HxGeVector3d& v) const;

  std::uint16_t flags = 0;
  HxGePoint3d origin;
  HxGeVector3d vAxis{0.0, 1.0, 0.0};
  HxGeVector3d uAxis{1.0, 0.0, 0.0};
};

class GeomPlane final : public GeomPlanar {
 public:
  GeomPlane();
  // Through point, its u axis the arbitrary axis of the normal.
  GeomPlane(const HxGePoint3d& point, const HxGeVector3d& normal);
  // The axes are kept as given.
  GeomPlane(const HxGePoint3d& origin, const HxGeVector3d& uAxis, const HxGeVector3d& vAxis);
  GeomPlane borrow() const { return GeomPlane(implementation(), Borrowed{}); }

  HxGePoint3d origin() const { return data().origin; }
  HxGeVector3d uAxis() const { return data().uAxis; }
  HxGeVector3d vAxis() const { return data().vAxis; }
  bool isNormalReversed() const { return (data().flags & GeomPlaneImpl::kNormalReversed) != 0; }
  void setNormalReversed(bool reversed);

  // The unit normal along u x v, turned over when the reversed flag is set.
  HxGeVector3d normal() const { return data().normal(); }
  // The origin, u made unit, and the unit vector in the plane perpendicular
  // to u on the side of v; the reversed flag plays no part.
  void coordinateFrame(HxGePoint3d& origin, HxGeVector3d& u, HxGeVector3d& v) const {
    data().coordinateFrame(origin, u, v);
  }

 private:
  using GeomPlanar::GeomPlanar;
  GeomPlaneImpl* writable() { return static_cast<GeomPlaneImpl*>(implementation()); }
  const GeomPlaneImpl& data() const;
};

}  // namespace zentrix
