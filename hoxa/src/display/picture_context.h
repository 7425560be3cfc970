#pragma once
// The host's side of the drawing callbacks: entities draw themselves into
// this context, which turns everything into edges (and, for hidden lines,
// faces) of a canvas in world coordinates.
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "display/dash_pattern.h"
#include "hoxa/commandline.h"
#include "hoxa/gi_drawing.h"

namespace hoxa::display {

class Canvas {
 public:
  virtual ~Canvas() = default;
  // An edge in world coordinates, in a palette colour (1-255).
  virtual void edge(const HxGePoint3d& from, const HxGePoint3d& to, int colourIndex) = 0;
  // A planar face (for hiding what lies behind it); outlines come as edges.
  virtual void face(const HxGePoint3d* points, int count) = 0;
  // A planar area filled in a colour: loops in world coordinates, a loop
  // inside another a hole in it (even-odd rule). Outlines come as edges.
  virtual void fill(const std::vector<std::vector<HxGePoint3d>>& loops, int colourIndex) {
    (void)loops;
    (void)colourIndex;
  }
  // The chord deviation wanted near a point, in drawing units.
  virtual double deviation(const HxGePoint3d& near) const = 0;
};

class PictureContext;

class PictureAttributes : public HxGiAttributeSink {
 public:
  explicit PictureAttributes(PictureContext& context) : context_(context) {}
  void setColor(int16_t colorIndex) override;
  void setLayer(HxDbObjectId layerId) override;
  void setLineType(HxDbObjectId lineTypeId) override { lineType_ = lineTypeId; }
  void setLinetypeScale(double scale) override { linetypeScale_ = std::isfinite(scale) && scale > 0.0 ? scale : 1.0; }
  double linetypeScale() const override { return linetypeScale_; }
  void setSelectionMarker(int32_t) override {}
  void setFillType(int32_t fillType) override { fillType_ = fillType; }
  int16_t color() const override { return colour_.colorIndex(); }
  HxDbObjectId layerId() const override { return layer_; }
  HxDbObjectId lineTypeId() const override { return lineType_; }
  int32_t fillType() const override { return fillType_; }
  void setEntityColor(const HxCmColor& color) override;
  HxCmColor entityColor() const override { return colour_; }

  // The pen colour edges get now (colour_index.h).
  int resolvedColour() const { return resolved_; }
  void startEntity(const HxCmColor& color, HxDbObjectId layer, int resolvedColour, HxDbObjectId linetype = {},
                   double linetypeScale = 1.0);

 private:
  PictureContext& context_;
  HxCmColor colour_;
  int resolved_ = 7;
  int entityColour_ = 7;
  HxDbObjectId layer_;
  HxDbObjectId lineType_;
  double linetypeScale_ = 1.0;
  int32_t fillType_ = 2;
};

class PictureGeometry : public HxGiGeometrySink {
 public:
  explicit PictureGeometry(PictureContext& context) : context_(context) {}
  void setExtents(const HxGePoint3d*) override {}
  void startSection(int32_t) override {}
  void endSection(int32_t) override {}
  int circle(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3) override;
  int circle(const HxGePoint3d& center, double radius, const HxGeVector3d& normal) override;
  int circularArc(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3, int arcKind) override;
  int circularArc(const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                  const HxGeVector3d& startVector, double sweepAngle, int arcKind) override;
  int polyline(int32_t numPoints, const HxGePoint3d* points) override;
  int polygon(int32_t numPoints, const HxGePoint3d* points) override;
  int mesh(int32_t rows, int32_t columns, const HxGePoint3d* vertices, const void* edgeData, const void* faceData,
           const HxGiVertexData* vertexData) override;
  int shell(int32_t numVertices, const HxGePoint3d* vertices, int32_t faceListSize, const int32_t* faceList,
            const void* edgeData, const void* faceData, const HxGiVertexData* vertexData) override;
  int text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
           const char* text, int32_t length, int raw, const HxGiTextStyle* style) override;
  int text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction, double height,
           double widthFactor, double obliquingAngle, const char* text) override;
  int xline(const HxGePoint3d& p1, const HxGePoint3d& p2) override;
  int ray(const HxGePoint3d& base, const HxGePoint3d& through) override;

 private:
  void edge(const HxGePoint3d& from, const HxGePoint3d& to);
  // The curve through the points in the linetype in force (closed: back to
  // the first point), dashes running on through its vertices.
  void stroke(const HxGePoint3d* points, int32_t count, bool closed);
  // Whether polygons and shells drawn now come out filled.
  bool filling() const;
  // The text's characters as edges of the host's stroke font.
  void strokeText(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                  double height, double widthFactor, double oblique, std::string_view text, bool raw);
  PictureContext& context_;
};

class PictureContext : public HxGiDrawContext {
 public:
  // layerColour answers a layer's pen colour.
  // kind: HxGi::DrawingKind; a shaded drawing brings the faces of surfaces.
  PictureContext(Canvas& canvas, std::function<int(HxDbObjectId)> layerColour, double infiniteLength,
                 int kind = HxGi::kWireframeDrawing)
      : canvas_(canvas), layerColour_(std::move(layerColour)), infiniteLength_(infiniteLength), kind_(kind) {}

  int drawingKind() const override { return kind_; }
  // The break key ends the picture where it has got to.
  int isDrawingAborted() const override { return hds_usrbrk(); }
  HxGiAttributeSink* attributes() const override { return const_cast<PictureAttributes*>(&attributes_); }
  HxGiGeometrySink* geometry() const override { return const_cast<PictureGeometry*>(&geometry_); }
  int isDragging() const override { return 0; }
  double deviation(int deviationKind, const HxGePoint3d& point) const override;
  int isolineCount() const override { return 4; }
  bool backgroundColor(HxCmColor& color) const override;

  Canvas& canvas() { return canvas_; }
  // The drawing window's colour, 0xRRGGBB.
  void setBackground(uint32_t rgb) {
    background_ = rgb;
    hasBackground_ = true;
  }
  PictureAttributes& pictureAttributes() { return attributes_; }
  int layerColour(HxDbObjectId layer) const { return layerColour_(layer); }
  double infiniteLength() const { return infiniteLength_; }
  // What linetypes need: each layer's linetype record, and the factor on
  // every dash (LTSCALE, and in a floating viewport under PSLTSCALE the
  // viewport's scale).
  void setLinetypes(std::function<HxDbObjectId(HxDbObjectId)> layerLinetype, double drawingScale) {
    layerLinetype_ = std::move(layerLinetype);
    drawingLinetypeScale_ = std::isfinite(drawingScale) && drawingScale > 0.0 ? drawingScale : 1.0;
  }
  // The dashes curves get now, scaled; nullptr for continuous lines.
  const DashPattern* currentPattern();

  // Filled polygons and shells show filled (plan views with FILLMODE on),
  // else as their outlines.
  void setFillsShown(bool shown) { fillsShown_ = shown; }
  bool fillsShown() const { return fillsShown_; }

 private:
  uint32_t background_ = 0;
  bool hasBackground_ = false;
  Canvas& canvas_;
  std::function<int(HxDbObjectId)> layerColour_;
  double infiniteLength_;
  int kind_;
  bool fillsShown_ = false;
  struct LinetypeEntry {
    bool byLayer = false;
    bool byBlock = false;
    DashPattern pattern;
  };
  const LinetypeEntry& linetype(HxDbObjectId id);
  std::function<HxDbObjectId(HxDbObjectId)> layerLinetype_;
  double drawingLinetypeScale_ = 1.0;
  std::map<HxDbObjectId, LinetypeEntry> linetypes_;
  // The last pattern scaled, kept for the next curve.
  HxDbObjectId scaledId_;
  double scaledBy_ = 0.0;
  DashPattern scaled_;
  PictureAttributes attributes_{*this};
  PictureGeometry geometry_{*this};
};

}  // namespace hoxa::display
