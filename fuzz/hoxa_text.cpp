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
#include "hoxa/host/quiet_drawing.h"

namespace {

// NaN and both infinities fail the test. The abort is how a bad coordinate becomes a crash the
// fuzzer reports.
void check(const HxGePoint3d& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
}

// The sinks override only the calls whose arguments can be judged; the rest fall through to the
// quiet base classes.
class Attributes : public hoxa::host::QuietAttributes {
 public:
  void setColor(int16_t index) override {
    // Both ends are allowed, so 0 and 256 pass while -1 and 257 abort.
    if (index < 0 || index > 256) std::abort();
    QuietAttributes::setColor(index);
  }
};

class Geometry : public hoxa::host::QuietGeometry {
 public:
  int polyline(int32_t n, const HxGePoint3d* points) override {
    // The count is tested before the loop reads the array, and a line of fewer than two points
    // counts as a broken call.
    if (n < 2 || points == nullptr) std::abort();
    for (int32_t i = 0; i < n; ++i) check(points[i]);
    return 1;
  }
  int polygon(int32_t n, const HxGePoint3d* points) override {
    if (n < 3 || points == nullptr) std::abort();
    for (int32_t i = 0; i < n; ++i) check(points[i]);
    return 1;
  }
  int text(const HxGePoint3d& at, const HxGeVector3d&, const HxGeVector3d&, const char* s, int32_t, int,
           const HxGiTextStyle* style) override {
    check(at);
    // Writing !(x > 0.0) also catches NaN, which a plain x <= 0.0 would let through.
    if (s == nullptr || style == nullptr || !(style->textSize() > 0.0) || !(style->xScale() > 0.0)) std::abort();
    return 1;
  }
  int text(const HxGePoint3d& at, const HxGeVector3d&, const HxGeVector3d&, double height, double widthFactor,
           double oblique, const char* s) override {
    check(at);
    if (s == nullptr || !(height > 0.0) || !(widthFactor > 0.0) || !std::isfinite(oblique)) std::abort();
    return 1;
  }
};

class Context : public hoxa::host::QuietDrawContext {
 public:
  // Bases are built before members, so at this point the base may only bind these two references,
  // not use the objects behind them.
  Context() : QuietDrawContext(attributes_, geometry_) {}
  // The window's colour, for backgrounds that mask.
  bool backgroundColor(HxCmColor& colour) const override {
    colour.setTrueColor(0x202020);
    return true;
  }

 private:
  Attributes attributes_;
  Geometry geometry_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the kind and its justification or attachment and
  // width; for a multiline text the second its flow, columns and
  // background; the rest is the text.
  if (size == 0) return 0;
  const std::uint8_t pick = data[0];
  // An odd first byte with nothing after it still makes a multiline text: skip stays 1, layout is
  // 0 and the contents are empty.
  const std::size_t skip = (pick & 1) != 0 && size >= 2 ? 2 : 1;
  const std::uint8_t layout = skip == 2 ? data[1] : 0;
  const std::string text(reinterpret_cast<const char*>(data + skip), size - skip);
  Context context;
  HxDbExtents extents;
  if ((pick & 1) == 0) {
    HxDbText single(HxGePoint3d(1, 2, 0), text.c_str(), 0.5, 0.3);
    // The fields share bits, so they don't vary independently. A pick of 74 gives horizontal mode
    // 37 % 6 = 1, vertical mode 4 % 4 = 0 and an alignment x of 1 * 3.0.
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
    // Widths run from 0 to 7, and picks below 32 give 0. A pick of 85 gives attachment 1 + 42 % 9
    // = 7 and width 2.
    multi.setWidth(static_cast<double>(pick >> 5));
    multi.setContents(text.c_str());
    multi.setFlowDirection((layout & 1) != 0 ? HxDbMText::kTopToBottom : HxDbMText::kLeftToRight);
    HxDbMTextColumns columns;
    // A layout of 53 gives type 26 % 3 = 2, count 1 + 6 % 4 = 3, width 2.0 and height 0.75, with
    // automatic height off because bit 0x10 is set.
    columns.type = static_cast<int16_t>((layout >> 1) % 3);
    columns.count = static_cast<int16_t>(1 + (layout >> 3) % 4);
    columns.width = 1.0 + (layout >> 5);
    columns.gutter = 0.25;
    columns.height = (layout >> 5) * 0.75;
    columns.autoHeight = (layout & 0x10) == 0;
    // There are three heights whatever the count, which runs from 1 to 4, so the list can be
    // shorter or longer than the columns. The middle one is zero on purpose of coverage for an
    // empty column.
    if (!columns.autoHeight) columns.heights = {0.5, 0.0, 2.0};
    multi.setColumns(columns);
    multi.setBackgroundFill(static_cast<int16_t>((layout >> 3) & 3), HxCmColor(1), 1.0 + (layout >> 6));
    multi.worldDraw(&context);
    multi.getGeomExtents(extents);
  }
  // The result of getGeomExtents is not looked at, so the corners have to be finite whether or not
  // it succeeded.
  check(extents.minPoint());
  check(extents.maxPoint());
  return 0;
}
