#pragma once
// Geometry capture: the module's side of the host's drawing callbacks. An
// entity kind the module does not tessellate itself draws itself into the
// capture's drawing context; its circles, arcs, polylines, polygons, shells
// and texts become OpenGL primitives in the display list open at that moment,
// and its colour changes become colour overrides that flushCapture ends.
#include <cstdint>

#include "hoxa/gi_drawing.h"

namespace zentrix {

class CaptureTraits final : public HxGiAttributeSink {
 public:
  void setColor(std::int16_t colorIndex) override;
  void setLayer(HxDbObjectId layerId) override;
  void setLineType(HxDbObjectId lineTypeId) override;
  void setSelectionMarker(std::int32_t marker) override;
  void setFillType(std::int32_t fillType) override;
  std::int16_t color() const override;
  HxDbObjectId layerId() const override { return layer_; }
  HxDbObjectId lineTypeId() const override { return lineType_; }
  std::int32_t fillType() const override { return 2; }

  // The index last given to setColor (256 until one is).
  std::int16_t lastColorIndex() const { return colorIndex_; }
  void noteColor(std::int16_t colorIndex) { colorIndex_ = colorIndex; }
  void reset();

 private:
  std::int32_t fill_ = 0;
  std::int16_t colorIndex_ = 256;
  HxDbObjectId layer_;
  HxDbObjectId lineType_;
};

class CaptureGeometry final : public HxGiGeometrySink {
 public:
  void setExtents(const HxGePoint3d*) override {}
  void startSection(std::int32_t) override {}
  void endSection(std::int32_t) override {}
  int circle(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3) override;
  int circle(const HxGePoint3d& center, double radius, const HxGeVector3d& normal) override;
  int circularArc(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3, int arcKind) override;
  int circularArc(const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                  const HxGeVector3d& startVector, double sweepAngle, int arcKind) override;
  int polyline(std::int32_t numPoints, const HxGePoint3d* points) override;
  int polygon(std::int32_t numPoints, const HxGePoint3d* points) override;
  int mesh(std::int32_t, std::int32_t, const HxGePoint3d*, const void*, const void*,
           const HxGiVertexData*) override {
    return 1;
  }
  int shell(std::int32_t numVertices, const HxGePoint3d* vertices, std::int32_t faceListSize,
            const std::int32_t* faceList, const void* edgeData, const void* faceData,
            const HxGiVertexData* vertexData) override;
  int text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
           const char* text, std::int32_t length, int raw, const HxGiTextStyle* style) override;
  int text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction, double height,
           double widthFactor, double obliquingAngle, const char* text) override;
  int xline(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
  int ray(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
};

class CaptureContext final : public HxGiDrawContext {
 public:
  int drawingKind() const override;
  int isDrawingAborted() const override;
  HxGiAttributeSink* attributes() const override;
  HxGiGeometrySink* geometry() const override;
  int isDragging() const override { return 0; }
  double deviation(int deviationKind, const HxGePoint3d& point) const override;
  int isolineCount() const override;

  // Whether the break key was seen since the last forget: the host takes the
  // key away when it answers, so the build asks here too.
  bool breakSeen() const { return breakSeen_; }
  void forgetBreak() { breakSeen_ = false; }

 private:
  mutable bool breakSeen_ = false;
};

// The module's three capture objects.
CaptureContext& captureContext();
CaptureTraits& captureTraits();
CaptureGeometry& captureGeometry();

// A colour set by the entity being captured: 256 only ends an override, 0
// and 7 stand for the contrast colour.
void setCaptureColor(std::int16_t colorIndex);
// Ends the colour override a capture began, if any.
void flushCapture();
// Forgets the colour state, for the module's reset.
void resetCapture();

// The shell's faces as triangle strips, quadrilateral strips and fans, with
// the vertex normals when vertexData has them.
void drawShell(std::int32_t numVertices, const HxGePoint3d* vertices, std::int32_t faceListSize,
               const std::int32_t* faceList, const HxGiVertexData* vertexData);

}  // namespace zentrix
