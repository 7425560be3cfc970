#pragma once
// Dimensions. A dimension's picture is an anonymous block ("*D…") that
// whoever makes the dimension fills; the dimension places that block at its
// block position, turned into the object coordinate system of its normal
// (no scaling, and the block's origin is not subtracted).
#include <stdint.h>

#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

class HxDbDimension : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbDimension);

 public:
  HxDbDimension();
  ~HxDbDimension() override;
  HxDbDimension(const HxDbDimension&) = delete;
  HxDbDimension& operator=(const HxDbDimension&) = delete;

  // The kind as drawing files number it (0 rotated, 1 aligned, 2 angular,
  // 3 diameter, 4 radius, 5 three-point angular, 6 ordinate).
  int16_t dimensionType() const;
  Hoxa::ErrorStatus setDimensionType(int16_t type);
  HxDbObjectId dimBlockId() const;
  // eNotThatKindOfClass unless the id names a block table record (or is null).
  Hoxa::ErrorStatus setDimBlockId(HxDbObjectId blockId);
  HxGePoint3d dimBlockPosition() const;
  Hoxa::ErrorStatus setDimBlockPosition(const HxGePoint3d& position);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  HxGePoint3d textPosition() const;
  Hoxa::ErrorStatus setTextPosition(const HxGePoint3d& position);
  // The text the user gave ("" = the measurement).
  const char* dimensionText() const;
  Hoxa::ErrorStatus setDimensionText(const char* text);
  // The definition points: the two measured points and the dimension line.
  HxGePoint3d xLine1Point() const;
  HxGePoint3d xLine2Point() const;
  HxGePoint3d dimLinePoint() const;
  Hoxa::ErrorStatus setDefinitionPoints(const HxGePoint3d& xLine1, const HxGePoint3d& xLine2,
                                        const HxGePoint3d& dimLine);

  // The transform from dimension-block coordinates to world coordinates.
  HxGeMatrix3d blockPlacement() const;

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // The dimension block, as a block reference draws its block.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  int16_t type_ = 0;
  HxDbObjectId block_;
  HxGePoint3d blockPosition_;
  HxGeVector3d normal_{0, 0, 1};
  HxGePoint3d textPosition_;
  char* text_;
  HxGePoint3d definition_[3];
};

// Dimensions of other kinds, drawn by their blocks as every dimension is.
class HxDbArcDimension : public HxDbDimension {
  HX_RX_DECLARE_MEMBERS(HxDbArcDimension);

 public:
  HxDbArcDimension();
  ~HxDbArcDimension() override;
};

class HxDbRadialDimensionLarge : public HxDbDimension {
  HX_RX_DECLARE_MEMBERS(HxDbRadialDimensionLarge);

 public:
  HxDbRadialDimensionLarge();
  ~HxDbRadialDimensionLarge() override;
};
