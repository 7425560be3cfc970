#pragma once
// Viewports of a paper-space layout. Number 1 is the layout's own paper
// viewport; floating viewports count on from 2. The layers frozen in a
// viewport are kept in its extended data under the application "HOXA", one
// 1003 record per layer name.
#include <stdint.h>

#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

inline constexpr const char* HXDB_VIEWPORT_APPLICATION = "HOXA";

class HxDbViewport : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbViewport);

 public:
  HxDbViewport();
  ~HxDbViewport() override;

  int16_t number() const;
  Hoxa::ErrorStatus setNumber(int16_t number);
  // The viewport's box on the paper (centre, width, height; positive sizes).
  HxGePoint3d centerPoint() const;
  Hoxa::ErrorStatus setCenterPoint(const HxGePoint3d& center);
  double width() const;
  Hoxa::ErrorStatus setWidth(double width);
  double height() const;
  Hoxa::ErrorStatus setHeight(double height);
  // What the viewport shows of model space.
  HxGePoint2d viewCenter() const;
  Hoxa::ErrorStatus setViewCenter(const HxGePoint2d& center);
  double viewHeight() const;
  Hoxa::ErrorStatus setViewHeight(double height);
  HxGeVector3d viewDirection() const;
  Hoxa::ErrorStatus setViewDirection(const HxGeVector3d& direction);
  HxGePoint3d viewTarget() const;
  Hoxa::ErrorStatus setViewTarget(const HxGePoint3d& target);
  double twistAngle() const;
  Hoxa::ErrorStatus setTwistAngle(double angle);
  bool isOn() const;
  Hoxa::ErrorStatus setOn(bool on);

  // The frozen-layer list in the extended data. Freezing needs layer table
  // records of the viewport's database; names are stored as the records
  // are named now.
  bool isLayerFrozenInViewport(HxDbObjectId layerId) const;
  Hoxa::ErrorStatus freezeLayerInViewport(HxDbObjectId layerId);
  Hoxa::ErrorStatus thawLayerInViewport(HxDbObjectId layerId);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // Its border on the paper.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  int16_t number_ = 0;
  HxGePoint3d center_;
  double width_ = 1.0;
  double height_ = 1.0;
  HxGePoint2d viewCenter_;
  double viewHeight_ = 1.0;
  HxGeVector3d viewDirection_{0, 0, 1};
  HxGePoint3d viewTarget_;
  double twist_ = 0.0;
  bool on_ = true;
};
