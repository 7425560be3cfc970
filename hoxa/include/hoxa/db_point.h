/*
 * Holds a point's geometry in three private fields behind getters and status-returning setters,
 * and overrides the entity base's extents, drawing, transform and filing calls.
 */
#pragma once
// A point entity: a position, optionally extruded by a thickness along its
// normal.
#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

class HxDbPoint : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbPoint);

 public:
  HxDbPoint();
  explicit HxDbPoint(const HxGePoint3d& position);
  ~HxDbPoint() override;

  HxGePoint3d position() const;
  Hoxa::ErrorStatus setPosition(const HxGePoint3d& position);
  double thickness() const;
  Hoxa::ErrorStatus setThickness(double thickness);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  // Has to read the fields in the order dwgOutFields writes them.
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  HxGePoint3d position_;
  // At 0 nothing is extruded; 2 with the default normal reaches from z to z + 2.
  double thickness_ = 0.0;
  HxGeVector3d normal_{0, 0, 1};
};
