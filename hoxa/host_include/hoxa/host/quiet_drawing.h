#pragma once
// A drawing context whose sinks keep what they are told and draw nowhere:
// the ground of the contexts tests, fuzz targets and benchmarks let
// entities draw into. They override the calls they look at.
#include <cstdint>

#include "hoxa/gi_drawing.h"

namespace hoxa::host {

// Keeps the colour index, layer, linetype and fill type in force. A true
// colour given through setEntityColor comes down to its index (the base's
// answer); a sink that keeps true colours overrides both.
class QuietAttributes : public HxGiAttributeSink {
 public:
  void setColor(int16_t colorIndex) override { colour_ = HxCmColor(colorIndex); }
  void setLayer(HxDbObjectId layerId) override { layer_ = layerId; }
  void setLineType(HxDbObjectId lineTypeId) override { lineType_ = lineTypeId; }
  void setSelectionMarker(int32_t) override {}
  void setFillType(int32_t fillType) override { fillType_ = fillType; }
  int16_t color() const override { return colour_.colorIndex(); }
  HxDbObjectId layerId() const override { return layer_; }
  HxDbObjectId lineTypeId() const override { return lineType_; }
  int32_t fillType() const override { return fillType_; }

 protected:
  HxCmColor colour_{HxCmColor::kByLayer};
  HxDbObjectId layer_;
  HxDbObjectId lineType_;
  int32_t fillType_ = 2;
};

// Takes every primitive and answers that it was drawn.
class QuietGeometry : public HxGiGeometrySink {
 public:
  void setExtents(const HxGePoint3d*) override {}
  void startSection(int32_t) override {}
  void endSection(int32_t) override {}
  int circle(const HxGePoint3d&, const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
  int circle(const HxGePoint3d&, double, const HxGeVector3d&) override { return 1; }
  int circularArc(const HxGePoint3d&, const HxGePoint3d&, const HxGePoint3d&, int) override { return 1; }
  int circularArc(const HxGePoint3d&, double, const HxGeVector3d&, const HxGeVector3d&, double, int) override {
    return 1;
  }
  int polyline(int32_t, const HxGePoint3d*) override { return 1; }
  int polygon(int32_t, const HxGePoint3d*) override { return 1; }
  int mesh(int32_t, int32_t, const HxGePoint3d*, const void*, const void*, const HxGiVertexData*) override { return 1; }
  int shell(int32_t, const HxGePoint3d*, int32_t, const int32_t*, const void*, const void*,
            const HxGiVertexData*) override {
    return 1;
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, const char*, int32_t, int,
           const HxGiTextStyle*) override {
    return 1;
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, double, double, double,
           const char*) override {
    return 1;
  }
  int xline(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
  int ray(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
};

// A wireframe drawing (or the kind asked for) that is never aborted, never
// dragged, wants chords within 0.01 and four isolines, into the two sinks,
// which must outlive it.
class QuietDrawContext : public HxGiDrawContext {
 public:
  QuietDrawContext(HxGiAttributeSink& attributes, HxGiGeometrySink& geometry, int kind = HxGi::kWireframeDrawing)
      : attributes_(&attributes), geometry_(&geometry), kind_(kind) {}

  int drawingKind() const override { return kind_; }
  int isDrawingAborted() const override { return 0; }
  HxGiAttributeSink* attributes() const override { return attributes_; }
  HxGiGeometrySink* geometry() const override { return geometry_; }
  int isDragging() const override { return 0; }
  double deviation(int, const HxGePoint3d&) const override { return 0.01; }
  int isolineCount() const override { return 4; }

  void setDrawingKind(int kind) { kind_ = kind; }

 private:
  HxGiAttributeSink* attributes_;
  HxGiGeometrySink* geometry_;
  int kind_;
};

}  // namespace hoxa::host
