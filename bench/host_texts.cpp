// The host's texts drawn through the drawing callbacks into a sink that
// only counts, as its picture and the module's capture get them: a
// justified single-line text of 20 characters, and a multiline note of
// about 400 characters with format codes, wrapped to its width.
#include <benchmark/benchmark.h>

#include <string>

#include "hoxa/db_texts.h"
#include "hoxa/gi_drawing.h"

namespace {

class CountingSink : public HxGiGeometrySink {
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
  int polyline(int32_t n, const HxGePoint3d*) override { return count(n); }
  int polygon(int32_t n, const HxGePoint3d*) override { return count(n); }
  int mesh(int32_t, int32_t, const HxGePoint3d*, const void*, const void*, const HxGiVertexData*) override { return 1; }
  int shell(int32_t, const HxGePoint3d*, int32_t, const int32_t*, const void*, const void*,
            const HxGiVertexData*) override {
    return 1;
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, const char*, int32_t, int,
           const HxGiTextStyle*) override {
    return count(1);
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, double, double, double,
           const char*) override {
    return count(1);
  }
  int xline(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
  int ray(const HxGePoint3d&, const HxGePoint3d&) override { return 1; }
  long calls = 0;

 private:
  int count(int32_t n) {
    calls += n;
    return 1;
  }
};

class Traits : public HxGiAttributeSink {
 public:
  void setColor(int16_t c) override { colour_ = c; }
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

class Context : public HxGiDrawContext {
 public:
  int drawingKind() const override { return HxGi::kWireframeDrawing; }
  int isDrawingAborted() const override { return 0; }
  HxGiAttributeSink* attributes() const override { return const_cast<Traits*>(&traits); }
  HxGiGeometrySink* geometry() const override { return const_cast<CountingSink*>(&sink); }
  int isDragging() const override { return 0; }
  double deviation(int, const HxGePoint3d&) const override { return 0.01; }
  int isolineCount() const override { return 4; }
  Traits traits;
  CountingSink sink;
};

void SingleLineCentredText(benchmark::State& state) {
  HxDbText text(HxGePoint3d(0, 0, 0), "Room 12 %%c25 %%d45 ok", 2.5);
  text.setHorizontalMode(1);
  text.setAlignmentPoint(HxGePoint3d(10, 0, 0));
  Context context;
  for (auto _ : state) benchmark::DoNotOptimize(text.worldDraw(&context));
  benchmark::DoNotOptimize(context.sink.calls);
}
BENCHMARK(SingleLineCentredText);

void WrappedMultilineNote(benchmark::State& state) {
  std::string note;
  for (int i = 0; i < 8; ++i) {
    note += "Provide {\\C1;20 min.} door with self-closing hinges, \\S1/2; in. gap, \\LTYP.\\l\\P";
  }
  HxDbMText mtext;
  mtext.setLocation(HxGePoint3d(0, 0, 0));
  mtext.setTextHeight(2.5);
  mtext.setWidth(60);
  mtext.setAttachment(5);
  mtext.setContents(note.c_str());
  Context context;
  for (auto _ : state) benchmark::DoNotOptimize(mtext.worldDraw(&context));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(note.size()));
}
BENCHMARK(WrappedMultilineNote);

}  // namespace
