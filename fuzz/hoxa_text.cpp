// The host's reading of a drawing's texts: single-line escapes and
// justification, multiline format codes, wrapping and attachment, drawn
// through the drawing callbacks into sinks that check what they get.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hoxa/db_texts.h"
#include "hoxa/gi_drawing.h"

namespace {

void check(const HxGePoint3d& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
}

class Attributes : public HxGiAttributeSink {
 public:
  void setColor(int16_t index) override {
    if (index < 0 || index > 256) std::abort();
    colour_ = index;
  }
  void setLayer(HxDbObjectId) override {}
  void setLineType(HxDbObjectId) override {}
  void setSelectionMarker(int32_t) override {}
  void setFillType(int32_t) override {}
  int16_t color() const override { return colour_; }
  HxDbObjectId layerId() const override { return {}; }
  HxDbObjectId lineTypeId() const override { return {}; }
  int32_t fillType() const override { return 2; }

 private:
  int16_t colour_ = 256;
};

class Geometry : public HxGiGeometrySink {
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
  int polyline(int32_t n, const HxGePoint3d* points) override {
    if (n < 2 || points == nullptr) std::abort();
    for (int32_t i = 0; i < n; ++i) check(points[i]);
    return 1;
  }
  int polygon(int32_t, const HxGePoint3d*) override { return 1; }
  int mesh(int32_t, int32_t, const HxGePoint3d*, const void*, const void*, const HxGiVertexData*) override { return 1; }
  int shell(int32_t, const HxGePoint3d*, int32_t, const int32_t*, const void*, const void*,
            const HxGiVertexData*) override {
    return 1;
  }
  int text(const HxGePoint3d& at, const HxGeVector3d&, const HxGeVector3d&, const char* s, int32_t, int,
           const HxGiTextStyle* style) override {
    check(at);
    if (s == nullptr || style == nullptr || !(style->textSize() > 0.0) || !(style->xScale() > 0.0)) std::abort();
    return 1;
  }
  int text(const HxGePoint3d& at, const HxGeVector3d&, const HxGeVector3d&, double height, double widthFactor,
           double oblique, const char* s) override {
    check(at);
    if (s == nullptr || !(height > 0.0) || !(widthFactor > 0.0) || !std::isfinite(oblique)) std::abort();
    return 1;
  }
  int xline(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
  int ray(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
};

class Context : public HxGiDrawContext {
 public:
  int drawingKind() const override { return HxGi::kWireframeDrawing; }
  int isDrawingAborted() const override { return 0; }
  HxGiAttributeSink* attributes() const override { return const_cast<Attributes*>(&attributes_); }
  HxGiGeometrySink* geometry() const override { return const_cast<Geometry*>(&geometry_); }
  int isDragging() const override { return 0; }
  double deviation(int, const HxGePoint3d&) const override { return 0.01; }
  int isolineCount() const override { return 4; }

 private:
  Attributes attributes_;
  Geometry geometry_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the kind and its justification or attachment and
  // width; the rest is the text.
  if (size == 0) return 0;
  const std::uint8_t pick = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  Context context;
  HxDbExtents extents;
  if ((pick & 1) == 0) {
    HxDbText single(HxGePoint3d(1, 2, 0), text.c_str(), 0.5, 0.3);
    single.setHorizontalMode(static_cast<int16_t>((pick >> 1) % 6));
    single.setVerticalMode(static_cast<int16_t>((pick >> 4) % 4));
    single.setAlignmentPoint(HxGePoint3d((pick >> 6) * 3.0, 2, 0));
    single.worldDraw(&context);
    single.getGeomExtents(extents);
  } else {
    HxDbMText multi;
    multi.setLocation(HxGePoint3d(1, 2, 0));
    multi.setTextHeight(0.5);
    multi.setAttachment(static_cast<int16_t>(1 + (pick >> 1) % 9));
    multi.setWidth(static_cast<double>(pick >> 5));
    multi.setContents(text.c_str());
    multi.worldDraw(&context);
    multi.getGeomExtents(extents);
  }
  check(extents.minPoint());
  check(extents.maxPoint());
  return 0;
}
