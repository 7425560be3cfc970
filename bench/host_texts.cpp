// The host's texts drawn through the drawing callbacks into a sink that
// only counts, as its picture and the module's capture get them: a
// justified single-line text of 20 characters, and a multiline note of
// about 400 characters with format codes, wrapped to its width.
#include <benchmark/benchmark.h>

#include <string>

#include "hoxa/db_texts.h"
#include "hoxa/gi_drawing.h"
#include "hoxa/host/quiet_drawing.h"

namespace {

class CountingSink : public hoxa::host::QuietGeometry {
 public:
  int polyline(int32_t n, const HxGePoint3d*) override { return count(n); }
  int polygon(int32_t n, const HxGePoint3d*) override { return count(n); }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, const char*, int32_t, int,
           const HxGiTextStyle*) override {
    return count(1);
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, double, double, double,
           const char*) override {
    return count(1);
  }
  long calls = 0;

 private:
  int count(int32_t n) {
    calls += n;
    return 1;
  }
};

class Context : public hoxa::host::QuietDrawContext {
 public:
  Context() : QuietDrawContext(traits, sink) {}
  hoxa::host::QuietAttributes traits;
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
