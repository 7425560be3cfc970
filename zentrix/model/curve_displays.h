#pragma once
// The display classes of lines, points, circles and arcs. Each records its
// host entity with the common build.
#include "zentrix/model/display_entity.h"

namespace zentrix {

// A line whose ends coincide is drawn as a point.
class LineDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

class PointDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

class CircleDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

// Shaded exactly when it has a thickness, whatever the tessellation emitted.
class ArcDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
  bool facesAfterTessellation(const HxDbEntity& entity, bool surfacesEmitted) const override;
};

}  // namespace zentrix
