#pragma once
// The drawing callbacks. An entity draws itself (HxDbEntity::worldDraw) into
// a drawing context that the caller supplies: the host's own display, or a
// module that records the geometry for itself. The context answers how the
// drawing is being made and hands out two sinks: the attribute sink (colour,
// layer, line type, fill) and the geometry sink (circles, arcs, polylines,
// polygons, shells and texts, all in world coordinates).
//
// Each interface is an HxRxObject; its operations come after the nine of
// HxRxObject, in the order declared here, and implementers must keep them in
// that order. Drawing operations answer non-zero when the callee drew (or
// accepted) the geometry.
#include <stdint.h>

#include "hoxa/db_color.h"
#include "hoxa/db_object_id.h"
#include "hoxa/geometry.h"
#include "hoxa/rx_object.h"

class HxGiAttributeSink;
class HxGiGeometrySink;

namespace HxGi {

// What the drawing is made for (HxGiDrawContext::drawingKind).
enum DrawingKind : int {
  kWireframeDrawing = 2,  // lines only
  kShadedDrawing = 4,     // filled faces wanted
};

// How an arc given by three points or by centre and sweep is closed.
enum ArcKind : int {
  kArcSimple = 0,  // just the arc
  kArcSector = 1,  // closed through the centre
  kArcChord = 2,   // closed by the chord
};

// Deviation queries: which tolerance the caller asks for.
enum DeviationKind : int {
  kMaxDevForCircle = 0,
  kMaxDevForCurve = 1,
  kMaxDevForBoundary = 2,
};

}  // namespace HxGi

// Optional per-vertex data of a shell.
class HxGiVertexData : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxGiVertexData);

 public:
  HxGiVertexData() = default;
  ~HxGiVertexData() override;
  // One normal per vertex, or nullptr when there are none. The array belongs
  // to whoever set it and must outlive the drawing call.
  virtual const HxGeVector3d* normals() const;
  void setNormals(const HxGeVector3d* normals) { normals_ = normals; }

 private:
  const HxGeVector3d* normals_ = nullptr;
};

// The style of a styled text (HxGiGeometrySink::text with a style).
class HxGiTextStyle : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxGiTextStyle);

 public:
  HxGiTextStyle() = default;
  HxGiTextStyle(double textSize, double xScale, double obliquingAngle)
      : textSize_(textSize), xScale_(xScale), obliquingAngle_(obliquingAngle) {}
  ~HxGiTextStyle() override;
  // The three queries come one after the other: height, width factor,
  // oblique angle (radians).
  virtual double textSize() const;
  virtual double xScale() const;
  virtual double obliquingAngle() const;
  void setTextSize(double size) { textSize_ = size; }
  void setXScale(double widthFactor) { xScale_ = widthFactor; }
  void setObliquingAngle(double radians) { obliquingAngle_ = radians; }

 private:
  double textSize_ = 1.0;
  double xScale_ = 1.0;
  double obliquingAngle_ = 0.0;
};

class HxGiDrawContext : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxGiDrawContext);

 public:
  ~HxGiDrawContext() override;

  // 1. HxGi::DrawingKind.
  virtual int drawingKind() const = 0;
  // 2. Non-zero when the drawing should stop (the user pressed the break key).
  virtual int isDrawingAborted() const = 0;
  // 3, 4. The sinks; never nullptr.
  virtual HxGiAttributeSink* attributes() const = 0;
  virtual HxGiGeometrySink* geometry() const = 0;
  // 5. Non-zero while the entity is being dragged.
  virtual int isDragging() const = 0;
  // 6. The largest distance, in drawing units, between a curve and the
  // chords that stand for it near the point.
  virtual double deviation(int deviationKind, const HxGePoint3d& point) const = 0;
  // 7. How many lines stand for a curved surface.
  virtual int isolineCount() const = 0;
  // 8. The colour of the window the drawing lands in, as a true colour, for
  // what masks the drawing behind it; false (the base) when the context
  // does not know it, and nothing is to be masked.
  virtual bool backgroundColor(HxCmColor& color) const;

 protected:
  HxGiDrawContext() = default;
};

class HxGiAttributeSink : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxGiAttributeSink);

 public:
  ~HxGiAttributeSink() override;

  // 1. Colour index for what follows: 1-255, 0 by block, 256 by layer (the
  // colour of the entity being drawn).
  virtual void setColor(int16_t colorIndex) = 0;
  // 2, 3. The layer and line-type records of what follows.
  virtual void setLayer(HxDbObjectId layerId) = 0;
  virtual void setLineType(HxDbObjectId lineTypeId) = 0;
  // 4. A marker the caller may use to tell parts of the entity apart.
  virtual void setSelectionMarker(int32_t marker) = 0;
  // 5. 1 = polygons and shells are filled, 2 = outlines only.
  virtual void setFillType(int32_t fillType) = 0;
  // 6-9. What is in force.
  virtual int16_t color() const = 0;
  virtual HxDbObjectId layerId() const = 0;
  virtual HxDbObjectId lineTypeId() const = 0;
  virtual int32_t fillType() const = 0;
  // 10. The colour for what follows, true colour included: an entity's or a
  // layer's colour as the database keeps it. The base hands its index to
  // setColor, for sinks that know indexes only.
  virtual void setEntityColor(const HxCmColor& color);
  // 11. The colour in force as setEntityColor took it; the base answers the
  // index of color().
  virtual HxCmColor entityColor() const;
  // 12, 13. The factor on the dashes of the linetype in force (an entity's
  // own linetype scale, times the scale of the references it is drawn
  // through); the base ignores it and answers 1.
  virtual void setLinetypeScale(double scale);
  virtual double linetypeScale() const;

 protected:
  HxGiAttributeSink() = default;
};

class HxGiGeometrySink : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxGiGeometrySink);

 public:
  ~HxGiGeometrySink() override;

  // 1-3. Hints the host gives before drawing; a sink may ignore them.
  virtual void setExtents(const HxGePoint3d* minAndMax) = 0;
  virtual void startSection(int32_t sectionKind) = 0;
  virtual void endSection(int32_t sectionKind) = 0;
  // 4. The circle through three points.
  virtual int circle(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3) = 0;
  // 5.
  virtual int circle(const HxGePoint3d& center, double radius, const HxGeVector3d& normal) = 0;
  // 6. The arc from p1 through p2 to p3 (HxGi::ArcKind).
  virtual int circularArc(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3,
                          int arcKind) = 0;
  // 7. The arc that starts in direction startVector from the centre and runs
  // counter-clockwise about normal by sweepAngle radians.
  virtual int circularArc(const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                          const HxGeVector3d& startVector, double sweepAngle, int arcKind) = 0;
  // 8. An open polyline through the points.
  virtual int polyline(int32_t numPoints, const HxGePoint3d* points) = 0;
  // 9. A closed polygon, filled when the fill type says so.
  virtual int polygon(int32_t numPoints, const HxGePoint3d* points) = 0;
  // 10. A mesh of rows × columns vertices (row by row); edge and face data
  // are reserved and may be nullptr.
  virtual int mesh(int32_t rows, int32_t columns, const HxGePoint3d* vertices, const void* edgeData,
                   const void* faceData, const HxGiVertexData* vertexData) = 0;
  // 11. A shell. The face list holds, per face, a count n followed by n
  // vertex indices; a negative count -k followed by k indices is a hole in
  // the face before it.
  virtual int shell(int32_t numVertices, const HxGePoint3d* vertices, int32_t faceListSize,
                    const int32_t* faceList, const void* edgeData, const void* faceData,
                    const HxGiVertexData* vertexData) = 0;
  // 12. Text in a style. length < 1 draws the whole text; raw: no escape
  // sequences are interpreted.
  virtual int text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                   const char* text, int32_t length, int raw, const HxGiTextStyle* style) = 0;
  // 13. Text of a height, width factor and oblique angle.
  virtual int text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                   double height, double widthFactor, double obliquingAngle, const char* text) = 0;
  // 14, 15. Infinite lines: through two points, and from a point through another.
  virtual int xline(const HxGePoint3d& p1, const HxGePoint3d& p2) = 0;
  virtual int ray(const HxGePoint3d& base, const HxGePoint3d& through) = 0;

 protected:
  HxGiGeometrySink() = default;
};
