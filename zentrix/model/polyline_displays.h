#pragma once
// The display classes of 2-D and 3-D polylines. Both record their host
// entity with the common build; the kind dispatch builds them lazily, since
// their vertices are separate host objects.
#include "zentrix/model/display_entity.h"

namespace zentrix {

class Polyline2dDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

class Polyline3dDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

}  // namespace zentrix
