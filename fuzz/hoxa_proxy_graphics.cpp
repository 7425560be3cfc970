// The host's reading of proxy graphics: any bytes as an entity's picture,
// drawn through the drawing callbacks into sinks that check what they get,
// measured, and read for their fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "hoxa/db_proxy_entity.h"
#include "hoxa/gi_drawing.h"
#include "hoxa/memory.h"

namespace {

// Bytes that setGraphics accepts are replayed by worldDraw into two sinks, one for traits and one
// for geometry, both handed out by Context. The sinks draw nothing: they test the arguments and
// call std::abort on a value outside the accepted range, which turns a bad callback into a crash
// the fuzzer records. The same proxy is then measured and asked for its fault, so those paths see
// the same bytes.
class Attributes : public HxGiAttributeSink {
 public:
  void setColor(int16_t index) override {
    if (index < 0 || index > 256) std::abort();
    colour_ = index;
  }
  void setLayer(HxDbObjectId) override {}
  void setLineType(HxDbObjectId) override {}
  void setSelectionMarker(int32_t) override {}
  void setFillType(int32_t type) override {
    if (type != 1 && type != 2) std::abort();
    fill_ = type;
  }
  int16_t color() const override { return colour_; }
  HxDbObjectId layerId() const override { return {}; }
  HxDbObjectId lineTypeId() const override { return {}; }
  int32_t fillType() const override { return fill_; }
  void setLinetypeScale(double scale) override {
    // The negated comparison also stops NaN, which would slip through a test for scale <= 0.0.
    if (!(scale > 0.0)) std::abort();
  }

 private:
  // Both initial values lie within what the setters accept, so a getter called before any setter
  // still returns a valid trait.
  int16_t colour_ = 256;
  int32_t fill_ = 2;
};

class Geometry : public HxGiGeometrySink {
 public:
  void setExtents(const HxGePoint3d*) override {}
  void startSection(int32_t) override {}
  void endSection(int32_t) override {}
  int circle(const HxGePoint3d&, const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
  int circle(const HxGePoint3d&, double radius, const HxGeVector3d&) override {
    if (!(radius > 0.0)) std::abort();
    return 1;
  }
  int circularArc(const HxGePoint3d&, const HxGePoint3d&, const HxGePoint3d&, int kind) override {
    return checkKind(kind);
  }
  int circularArc(const HxGePoint3d&, double radius, const HxGeVector3d&, const HxGeVector3d&, double,
                  int kind) override {
    if (!(radius > 0.0)) std::abort();
    return checkKind(kind);
  }
  int polyline(int32_t n, const HxGePoint3d* points) override { return touch(n, points, 2); }
  int polygon(int32_t n, const HxGePoint3d* points) override { return touch(n, points, 3); }
  int mesh(int32_t rows, int32_t columns, const HxGePoint3d* points, const void*, const void*,
           const HxGiVertexData*) override {
    // Each side is tested on its own because a 1 by 4 grid also has the 4 points that touch asks
    // for.
    if (rows < 2 || columns < 2) std::abort();
    return touch(rows * columns, points, 4);
  }
  int shell(int32_t n, const HxGePoint3d* points, int32_t faceListSize, const int32_t* faces, const void*,
            const void*, const HxGiVertexData*) override {
    // This runs first so that n is at least 3 and every point is readable before the face indices
    // are held against n.
    touch(n, points, 3);
    if (faceListSize <= 0 || faces == nullptr) std::abort();
    for (int32_t at = 0; at < faceListSize;) {
      // The list is a run of groups, each a corner count and then that many indices; the count's
      // sign is ignored. With {3, 0, 1, 2, -3, 1, 2, 3} the groups start at 0 and 4, and the walk
      // ends at 8.
      const int32_t corners = std::abs(faces[at]);
      // Comparing with what is left after the count, rather than adding corners to at, cannot
      // overflow on a huge count.
      if (corners < 1 || corners > faceListSize - at - 1) std::abort();
      for (int32_t i = 1; i <= corners; ++i) {
        if (faces[at + i] < 0 || faces[at + i] >= n) std::abort();
      }
      at += corners + 1;
    }
    return 1;
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, const char* s, int32_t, int,
           const HxGiTextStyle* style) override {
    // An empty string passes here, while the overload that takes a height aborts on one.
    if (s == nullptr || style == nullptr || std::isnan(style->textSize())) std::abort();
    return 1;
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, double height, double widthFactor, double,
           const char* s) override {
    // A size the transforms took to nothing or to infinity is the sinks' to
    // refuse; one that is not a number is not.
    if (s == nullptr || *s == '\0' || std::isnan(height) || std::isnan(widthFactor)) std::abort();
    return 1;
  }
  int xline(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
  int ray(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }

 private:
  static int checkKind(int kind) {
    // A range test is enough only while the arc kinds are consecutive values from kArcSimple to
    // kArcChord.
    if (kind < HxGi::kArcSimple || kind > HxGi::kArcChord) std::abort();
    return 1;
  }
  // Reads every point, so that the sanitizers see a list shorter than its count.
  static int touch(int32_t n, const HxGePoint3d* points, int32_t fewest) {
    if (n < fewest || points == nullptr) std::abort();
    // Volatile keeps the compiler from dropping the loop, and with it the reads, as the sum is
    // never used.
    volatile double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) sum = sum + points[i].x + points[i].y + points[i].z;
    return 1;
  }
};

class Context : public HxGiDrawContext {
 public:
  int drawingKind() const override { return HxGi::kWireframeDrawing; }
  int isDrawingAborted() const override { return 0; }
  // The accessors are const but the sinks change as they are called; casting const away is defined
  // here because the entry point's Context is not a const object.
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
  HxDbProxyEntity proxy;
  if (proxy.setGraphics(data, size) != Hoxa::eOk) return 0;
  Context context;
  proxy.worldDraw(&context);
  HxDbExtents extents;
  proxy.getGeomExtents(extents);
  // The fault comes back as memory the caller owns, so leaving it unfreed would show up as a leak.
  hoxa_free(proxy.graphicsFault());
  return 0;
}
