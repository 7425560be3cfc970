// Compiling a 2-D polyline of N vertices (a zigzag of wide straight segments
// mitred at every joint, every fourth segment a wide band, all with a
// thickness) and a 3-D polyline of N vertices into a display list, shaded
// and as outlines, on Mesa's off-screen renderer. Time per vertex should
// stay flat as N grows: every vertex is opened once and the walk keeps only
// a few copies.
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_polylines.h"
#include "zentrix/tess/polyline_tessellation.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/view/render_mode.h"
#include "zentrix/view/view_state.h"

namespace {

HxDbObjectId append(HxDbDatabase& db, HxDbEntity* entity) {
  HxDbBlockTableRecord* space = nullptr;
  HxDbObjectId id;
  if (hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite) != Hoxa::eOk) return id;
  if (space->appendHxDbEntity(id, entity) == Hoxa::eOk) entity->close();
  space->close();
  return id;
}

HxDbObjectId widePolyline(HxDbDatabase& db, int n) {
  auto* polyline = new HxDb2dPolyline();
  polyline->setThickness(1.5);
  for (int i = 0; i < n; ++i) {
    const double bulge = i % 4 == 3 ? 0.4 : 0.0;
    polyline->appendVertex(new HxDb2dVertex({i * 2.0, (i % 2) * 3.0, 0.0}, bulge, 0.5, 0.8));
  }
  return append(db, polyline);
}

HxDbObjectId spatialPolyline(HxDbDatabase& db, int n) {
  auto* polyline = new HxDb3dPolyline();
  for (int i = 0; i < n; ++i) {
    polyline->appendVertex(new HxDb3dPolylineVertex({std::cos(i * 0.1) * 10, std::sin(i * 0.1) * 10, i * 0.05}));
  }
  return append(db, polyline);
}

// A current GL context to compile into, for the lifetime of the object.
class OffscreenContext {
 public:
  OffscreenContext() : pixels_(64 * 64 * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    ready_ = context_ != nullptr && OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, 64, 64);
  }
  ~OffscreenContext() {
    if (context_ != nullptr) OSMesaDestroyContext(context_);
  }
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;
  bool ready() const { return ready_; }

 private:
  std::vector<unsigned char> pixels_;
  OSMesaContext context_ = nullptr;
  bool ready_ = false;
};

template <typename Polyline>
void compile(benchmark::State& state, HxDbObjectId (*make)(HxDbDatabase&, int), void (*draw)(const Polyline&)) {
  OffscreenContext context;
  if (!context.ready()) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  zentrix::setTessellationMode(state.range(1) != 0 ? zentrix::kRender : zentrix::kWireframe);
  // Bands of radius about 4 get a middling segment count.
  zentrix::viewState().viewSize = 50.0;
  HxDbDatabase db;
  const HxDbObjectId id = make(db, n);
  const GLuint list = glGenLists(1);
  for (auto _ : state) {
    Polyline* polyline = nullptr;
    if (hxdbOpenObject(polyline, id, HxDb::kForRead) != Hoxa::eOk) {
      state.SkipWithError("polyline cannot be opened");
      break;
    }
    glNewList(list, GL_COMPILE);
    draw(*polyline);
    glEndList();
    polyline->close();
  }
  glDeleteLists(list, 1);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetLabel(state.range(1) != 0 ? "shaded" : "outlines");
}

void polyline2d(benchmark::State& state) { compile<HxDb2dPolyline>(state, widePolyline, zentrix::drawPolyline2d); }
void polyline3d(benchmark::State& state) { compile<HxDb3dPolyline>(state, spatialPolyline, zentrix::drawPolyline3d); }

}  // namespace

BENCHMARK(polyline2d)->ArgsProduct({{1000, 10000, 30000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(polyline3d)->ArgsProduct({{1000, 10000, 30000}, {0}})->Unit(benchmark::kMillisecond);
