// Proxy graphics drawn through the drawing callbacks into a sink that only
// counts, and measured for their extents: the picture a shared drawing
// keeps of a table (4.8 KB, 116 commands: polylines, a shell, UTF-16 texts,
// true colours, linetypes and lineweights inside a model transform), and the
// proxy fixture's stream (lines, circle, arc, polygon, text, colour and
// layer traits, a model transform).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hoxa/db_proxy_entity.h"
#include "hoxa/gi_drawing.h"
#include "hoxa/host/quiet_drawing.h"

namespace {

class CountingSink : public hoxa::host::QuietGeometry {
 public:
  int polyline(int32_t n, const HxGePoint3d*) override { return count(n); }
  int polygon(int32_t n, const HxGePoint3d*) override { return count(n); }
  int circle(const HxGePoint3d&, double, const HxGeVector3d&) override { return count(1); }
  int circularArc(const HxGePoint3d&, double, const HxGeVector3d&, const HxGeVector3d&, double, int) override {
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

std::vector<char> seed(const char* name) {
  std::ifstream in(std::string(ZX_SOURCE_DIR) + "/fuzz/corpus/hoxa_proxy_graphics/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DrawGraphics(benchmark::State& state, const char* name) {
  const std::vector<char> bytes = seed(name);
  HxDbProxyEntity proxy;
  if (bytes.empty() || proxy.setGraphics(bytes.data(), bytes.size()) != Hoxa::eOk) {
    state.SkipWithError("seed not found");
    return;
  }
  Context context;
  for (auto _ : state) benchmark::DoNotOptimize(proxy.worldDraw(&context));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  benchmark::DoNotOptimize(context.sink.calls);
}

void MeasureGraphics(benchmark::State& state, const char* name) {
  const std::vector<char> bytes = seed(name);
  HxDbProxyEntity proxy;
  if (bytes.empty() || proxy.setGraphics(bytes.data(), bytes.size()) != Hoxa::eOk) {
    state.SkipWithError("seed not found");
    return;
  }
  HxDbExtents extents;
  for (auto _ : state) benchmark::DoNotOptimize(proxy.getGeomExtents(extents));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

BENCHMARK_CAPTURE(DrawGraphics, table, "table.bin");
BENCHMARK_CAPTURE(DrawGraphics, fixture, "walls.bin");
BENCHMARK_CAPTURE(MeasureGraphics, table, "table.bin");

}  // namespace
