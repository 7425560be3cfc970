// One manipulation frame of the overlay, as the rotation loop draws it per
// pointer move: the scene's precompiled display lists called under a new
// turn, into the overlay over the host's drawing window, on Mesa's
// off-screen renderer. N lines and N/8 extruded circles in a grid, in
// wireframe and render mode; the time per frame should grow with N only.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/host/testing.h"
#include "hoxa/view.h"
#include "platform/platform.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/frame_drawing.h"
#include "zentrix/window/overlay_window.h"
#include "zentrix/window/rendering_context.h"

namespace {

using namespace zentrix;

void append(HxDbDatabase& db, HxDbEntity* entity) {
  HxDbBlockTableRecord* space = nullptr;
  if (hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite) != Hoxa::eOk) return;
  HxDbObjectId id;
  if (space->appendHxDbEntity(id, entity) == Hoxa::eOk) entity->close();
  space->close();
  displayScene().addEntityById(id, true);
}

// The host with its windows and a drawing, the module's overlay and
// context over it, and a scene of `lines` lines shown in the given mode.
class OverlayScene {
 public:
  OverlayScene(int lines, RenderMode mode) : drawing_(true) {
    pfResetForTests();
    pfUseVirtualClock(true);
    ready_ = pfScreenInit(640, 480);
    hxcmdResetForTests();
    host_ = hxcmdCreateHostWindows(nullptr);
    hxdbSetCurDwg(&drawing_);
    hxviewResetForTests();
    hxviewInstall();
    setHostDrawingWindow(host_);
    createModuleLayerCache();
    moduleLayerCache()->refresh();
    setModelSpaceBlockId(drawing_.modelSpaceId());
    viewState() = ViewState();
    viewState().mode = mode;
    createRenderingContext();
    ready_ = ready_ && host_ != nullptr && overlayWindow() != nullptr && glGetString(GL_RENDERER) != nullptr;
    const int side = static_cast<int>(std::sqrt(static_cast<double>(lines))) + 1;
    for (int i = 0; i < lines; ++i) {
      const double x = i % side;
      const double y = static_cast<double>(i / side);
      append(drawing_, new HxDbLine(HxGePoint3d(x, y, 0), HxGePoint3d(x + 0.8, y + 0.5, 0.3)));
      if (i % 8 == 0) {
        auto* column = new HxDbCircle(HxGePoint3d(x, y, 0), HxGeVector3d(0, 0, 1), 0.3);
        column->setThickness(2.0);
        append(drawing_, column);
      }
    }
    hds_command(RTSTR, "_vpoint", RT3DPOINT, std::array<double, 3>{1, -1.6, 0.9}.data(), 0);
    hds_command(RTSTR, "_zoom", RTSTR, "_e", 0);
    resetViewTransient();
    ShowWindow(overlayWindow(), SW_SHOW);
    viewState().activateOverlay(1);
    updateProjection();
  }
  ~OverlayScene() {
    displayScene().clear();
    destroyRenderingContext();
    destroyOverlayWindow();
    releaseModuleLayerCache();
    setModelSpaceBlockId(HxDbObjectId::kNull);
    setHostDrawingWindow(nullptr);
    hxcmdDestroyHostWindows();
    hxviewResetForTests();
    hxdbSetCurDwg(nullptr);
    hxcmdResetForTests();
    pfResetForTests();
  }
  OverlayScene(const OverlayScene&) = delete;
  OverlayScene& operator=(const OverlayScene&) = delete;
  bool ready() const { return ready_; }

 private:
  HxDbDatabase drawing_;
  HWND host_ = nullptr;
  bool ready_ = false;
};

void frame(benchmark::State& state, RenderMode mode) {
  const int lines = static_cast<int>(state.range(0));
  OverlayScene scene(lines, mode);
  if (!scene.ready()) {
    state.SkipWithError("no host window, overlay or GL context");
    return;
  }
  ViewState& view = viewState();
  double angle = 0.0;
  for (auto _ : state) {
    angle += 0.7;
    view.angleB = angle;
    view.angleA = -angle / 2;
    drawManipulationFrame();
    glFinish();
  }
  state.counters["lines"] = lines;
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_ManipulationFrameWireframe(benchmark::State& state) { frame(state, kWireframe); }
void BM_ManipulationFrameRender(benchmark::State& state) { frame(state, kRender); }

BENCHMARK(BM_ManipulationFrameWireframe)->RangeMultiplier(8)->Range(64, 32768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManipulationFrameRender)->RangeMultiplier(8)->Range(64, 32768)->Unit(benchmark::kMillisecond);

}  // namespace
