#pragma once
// Entity kinds the host keeps as the picture they make: a list of drawing
// primitives in world coordinates (open and closed chains, filled areas,
// shells, texts and infinite lines), drawn through the drawing callbacks as
// they stand and moved point by point. Each kind is its own class, so that
// callers tell them apart by class; what they share is HxDbDrawnEntity.
#include <stddef.h>
#include <stdint.h>

#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

class HxDbDrawnEntity : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbDrawnEntity);

 public:
  enum PrimitiveKind : int {
    kPolyline = 0,  // open chain (2 or more points)
    kPolygon = 1,   // closed outline
    kFilled = 2,    // filled area (3 or more points)
    kShell = 3,     // points and a face list as the geometry sink's shell takes it
    kText = 4,      // one point: the text's lower left; see addText
    kRay = 5,       // two points: base and a point it runs through
    kXline = 6,     // two points on the infinite line
    kMText = 7,     // one point: a multiline text's attachment point; see addMText
  };
  static constexpr size_t kMaxPoints = size_t{1} << 22;

  ~HxDbDrawnEntity() override;
  HxDbDrawnEntity(const HxDbDrawnEntity&) = delete;
  HxDbDrawnEntity& operator=(const HxDbDrawnEntity&) = delete;

  // eInvalidInput for too few points (see PrimitiveKind), points that are
  // not finite, or more than kMaxPoints in all.
  Hoxa::ErrorStatus addPrimitive(PrimitiveKind kind, size_t count, const HxGePoint3d* points);
  // A shell: faceList as HxGiGeometrySink::shell takes it, every index within
  // the points.
  Hoxa::ErrorStatus addShell(size_t count, const HxGePoint3d* points, size_t faceListSize, const int32_t* faceList);
  // A text along direction in the plane of normal.
  Hoxa::ErrorStatus addText(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                            double height, double widthFactor, const char* text);

  // A multiline text with its format codes, drawn as HxDbMText draws one:
  // wrapped to width (0: not wrapped), hung from its attachment (1-9).
  Hoxa::ErrorStatus addMText(const HxGePoint3d& location, const HxGeVector3d& normal, const HxGeVector3d& direction,
                             double height, double width, int16_t attachment, double lineSpacingFactor,
                             const char* contents);

  int numPrimitives() const;
  PrimitiveKind primitiveKindAt(int index) const;
  size_t primitivePointCount(int index) const;
  HxGePoint3d primitivePointAt(int index, size_t point) const;
  // The text of a text or multiline text primitive ("" for others), owned by the entity.
  const char* primitiveTextAt(int index) const;

  // Rays and infinite lines have no extents; the rest the box of their points.
  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

  struct Data;

 protected:
  HxDbDrawnEntity();

 private:
  Data* data_;
};

#define HX_DB_DRAWN_KIND(CLASS)             \
  class CLASS : public HxDbDrawnEntity {    \
    HX_RX_DECLARE_MEMBERS(CLASS);           \
                                            \
   public:                                  \
    CLASS();                                \
    ~CLASS() override;                      \
  }

// RAY and XLINE: an infinite line from a point or through it.
HX_DB_DRAWN_KIND(HxDbRay);
HX_DB_DRAWN_KIND(HxDbXline);
// MESH: its vertices and faces as one shell.
HX_DB_DRAWN_KIND(HxDbMesh);
// LEADER and MULTILEADER: leader lines, arrowheads and (for the latter) text.
HX_DB_DRAWN_KIND(HxDbLeader);
HX_DB_DRAWN_KIND(HxDbMultiLeader);
// MLINE: one chain per element of its style.
HX_DB_DRAWN_KIND(HxDbMline);
// TOLERANCE: its text in frames.
HX_DB_DRAWN_KIND(HxDbTolerance);
// IMAGE, WIPEOUT and underlays: their frames.
HX_DB_DRAWN_KIND(HxDbRasterImage);
HX_DB_DRAWN_KIND(HxDbWipeout);
HX_DB_DRAWN_KIND(HxDbUnderlay);
// SHAPE: a marker at its position (the host reads no shape files).
HX_DB_DRAWN_KIND(HxDbShape);
// HELIX: the spline it is made of.
HX_DB_DRAWN_KIND(HxDbHelix);

#undef HX_DB_DRAWN_KIND
