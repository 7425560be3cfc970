#pragma once
// The common base of the module's curve objects.
#include "zentrix/geom/geom_entity.h"

namespace zentrix {

class GeomCurveImpl : public GeomEntityImpl {
 public:
  using GeomEntityImpl::GeomEntityImpl;
  bool isKindOf(GeomTypeId id) const override { return id == GeomTypeId::curve || GeomEntityImpl::isKindOf(id); }
  GeomTypeId type() const override { return GeomTypeId::curve; }
};

class GeomCurve : public GeomEntity {
 protected:
  using GeomEntity::GeomEntity;
};

}  // namespace zentrix
