#pragma once
// Flat four-cornered entities. A 3-D face has four world corners and an
// invisible flag per edge (edge i runs from corner i to corner i + 1). A 2-D
// solid and a trace have four world corners whose outline runs 0, 1, 3, 2
// (the last two are crossed) and may be extruded by a thickness along their
// normal. Corner indexes outside 0-3 are refused with eInvalidInput.
#include <stdint.h>

#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

class HxDbFace : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbFace);

 public:
  HxDbFace();
  // A triangle when the fourth corner repeats the third.
  HxDbFace(const HxGePoint3d& p0, const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3);
  ~HxDbFace() override;

  Hoxa::ErrorStatus getVertexAt(uint16_t index, HxGePoint3d& point) const;
  Hoxa::ErrorStatus setVertexAt(uint16_t index, const HxGePoint3d& point);
  // Whether the edge from corner index is drawn (false for a bad index).
  bool isEdgeVisibleAt(uint16_t index) const;
  Hoxa::ErrorStatus makeEdgeVisibleAt(uint16_t index);
  Hoxa::ErrorStatus makeEdgeInvisibleAt(uint16_t index);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  HxGePoint3d corners_[4];
  uint8_t invisibleEdges_ = 0;  // bit i: edge i hidden
};

// What solids and traces share.
class HxDbQuadrilateral : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbQuadrilateral);

 public:
  ~HxDbQuadrilateral() override;

  Hoxa::ErrorStatus getPointAt(uint16_t index, HxGePoint3d& point) const;
  Hoxa::ErrorStatus setPointAt(uint16_t index, const HxGePoint3d& point);
  double thickness() const;
  Hoxa::ErrorStatus setThickness(double thickness);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  HxDbQuadrilateral();
  HxDbQuadrilateral(const HxGePoint3d& p0, const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3);

 private:
  HxGePoint3d points_[4];
  double thickness_ = 0.0;
  HxGeVector3d normal_{0, 0, 1};
};

class HxDbSolid : public HxDbQuadrilateral {
  HX_RX_DECLARE_MEMBERS(HxDbSolid);

 public:
  HxDbSolid();
  HxDbSolid(const HxGePoint3d& p0, const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3);
  ~HxDbSolid() override;
};

class HxDbTrace : public HxDbQuadrilateral {
  HX_RX_DECLARE_MEMBERS(HxDbTrace);

 public:
  HxDbTrace();
  HxDbTrace(const HxGePoint3d& p0, const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3);
  ~HxDbTrace() override;
};
