#pragma once
// The display classes of polygon and polyface meshes. Each records its host
// entity with the common build; being made of many sub-entities, they are
// built lazily when admitted while the host holds them open.
#include "zentrix/model/display_entity.h"

namespace zentrix {

class PolygonMeshDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

class PolyFaceMeshDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

}  // namespace zentrix
