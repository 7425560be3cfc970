/*
 * Places a surface and a planar layer between the entity classes and concrete planes. An
 * isKindOf() query is tested against the class's own id and then handed to the base, so it climbs
 * the hierarchy, while type() names one class alone.
 */
#pragma once
// The common bases of the module's surface objects.
#include "zentrix/geom/geom_entity.h"

namespace zentrix {

class GeomSurfaceImpl : public GeomEntityImpl {
 public:
  using GeomEntityImpl::GeomEntityImpl;
  bool isKindOf(GeomTypeId id) const override { return id == GeomTypeId::surface || GeomEntityImpl::isKindOf(id); }
  GeomTypeId type() const override { return GeomTypeId::surface; }
};

class GeomPlanarImpl : public GeomSurfaceImpl {
 public:
  using GeomSurfaceImpl::GeomSurfaceImpl;
  bool isKindOf(GeomTypeId id) const override { return id == GeomTypeId::planar || GeomSurfaceImpl::isKindOf(id); }
  GeomTypeId type() const override { return GeomTypeId::planar; }
};

class GeomSurface : public GeomEntity {
 protected:
  using GeomEntity::GeomEntity;
};

class GeomPlanar : public GeomSurface {
 protected:
  using GeomSurface::GeomSurface;
};

}  // namespace zentrix
