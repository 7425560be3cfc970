#pragma once
// A hatch: an area bounded by closed loops in the plane of its normal, at its
// elevation, filled solid or with a pattern of dashed lines. Loops are kept
// as chains of points in object coordinates (arcs and splines of the
// boundary already cut into chords); loops inside loops are islands, filled
// or left out by the hatch style.
#include <stddef.h>
#include <stdint.h>

#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

class HxDbHatch : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbHatch);

 public:
  // How islands are filled: every other loop inwards, the outermost ring
  // only, or the outer loops with nothing left out.
  enum Style : int { kNormal = 0, kOuter = 1, kIgnore = 2 };
  static constexpr size_t kMaxLoopVertices = 1 << 20;
  static constexpr size_t kMaxDashes = 64;

  HxDbHatch();
  ~HxDbHatch() override;
  HxDbHatch(const HxDbHatch&) = delete;
  HxDbHatch& operator=(const HxDbHatch&) = delete;

  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  double elevation() const;
  Hoxa::ErrorStatus setElevation(double elevation);
  Style style() const;
  Hoxa::ErrorStatus setStyle(Style style);

  // Solid fills have no pattern lines.
  bool isSolidFill() const;
  Hoxa::ErrorStatus setSolidFill(bool solid);
  // The pattern's name, a copy in host memory ("SOLID" for solid fills).
  char* patternName() const;
  Hoxa::ErrorStatus setPatternName(const char* name);

  // Loops: eInvalidInput for fewer than 3 or more than kMaxLoopVertices
  // points, or a point that is not finite. flags keep the file's path flags.
  int numLoops() const;
  Hoxa::ErrorStatus appendLoop(int32_t flags, size_t count, const HxGePoint2d* points);
  int32_t loopFlagsAt(int loop) const;
  size_t loopVertexCount(int loop) const;
  HxGePoint2d loopVertexAt(int loop, size_t vertex) const;

  // Pattern lines in object coordinates: the direction's angle (radians), a
  // point of one line, the offset from one line to the next, and the dashes
  // (> 0 drawn, < 0 left out, 0 a dot); no dashes is a continuous line.
  int numPatternLines() const;
  Hoxa::ErrorStatus appendPatternLine(double angle, const HxGePoint2d& base, const HxGePoint2d& offset,
                                      size_t dashCount, const double* dashes);
  Hoxa::ErrorStatus getPatternLineAt(int line, double& angle, HxGePoint2d& base, HxGePoint2d& offset) const;
  size_t patternDashCount(int line) const;
  double patternDashAt(int line, size_t dash) const;

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // Solid fills as one filled shell (islands as holes), patterns as their
  // lines clipped to the loops.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

  struct Data;

 private:
  Data* data_;
};
