#pragma once
// The display classes of 3-D faces, 2-D solids and traces. Each records its
// host entity with the common build.
#include "zentrix/model/display_entity.h"

namespace zentrix {

class FaceDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

class SolidDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

class TraceDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

}  // namespace zentrix
