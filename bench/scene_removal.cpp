// Taking entities out of the module's scene by identifier, as a selection
// that drops them does (removeFromScene per identifier of the removed set).
// The scene holds N lines, admitted without building their lists; each
// iteration admits them anew outside the timing and removes, in admission
// order, the second half (the first half stays, as when a selection keeps
// what was shown first) or all of them in reverse order. Time per removed
// entity should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/model/scene_selection.h"

namespace {

using namespace zentrix;

class LinesInScene {
 public:
  explicit LinesInScene(long count) {
    hxdbSetCurDwg(&drawing_);
    createModuleLayerCache();
    moduleLayerCache()->refresh();
    setModelSpaceBlockId(drawing_.modelSpaceId());
    HxDbBlockTableRecord* space = nullptr;
    if (hxdbOpenObject(space, drawing_.modelSpaceId(), HxDb::kForWrite) != Hoxa::eOk) return;
    for (long i = 0; i < count; ++i) {
      auto* line = new HxDbLine({i * 1.0, 0, 0}, {i * 1.0 + 0.5, 1, 0});
      HxDbObjectId id;
      if (space->appendHxDbEntity(id, line) == Hoxa::eOk) {
        line->close();
        ids_.push_back(id);
      }
    }
    space->close();
  }
  ~LinesInScene() {
    displayScene().clear();
    releaseModuleLayerCache();
    setModelSpaceBlockId(HxDbObjectId::kNull);
    hxdbSetCurDwg(nullptr);
  }
  LinesInScene(const LinesInScene&) = delete;
  LinesInScene& operator=(const LinesInScene&) = delete;

  const std::vector<HxDbObjectId>& ids() const { return ids_; }
  void admitAll() {
    displayScene().clear();
    for (const HxDbObjectId& id : ids_) displayScene().addEntityById(id, false);
  }

 private:
  HxDbDatabase drawing_{true};
  std::vector<HxDbObjectId> ids_;
};

void RemoveSecondHalf(benchmark::State& state) {
  LinesInScene scene(state.range(0));
  const std::vector<HxDbObjectId>& ids = scene.ids();
  for (auto _ : state) {
    state.PauseTiming();
    scene.admitAll();
    state.ResumeTiming();
    for (std::size_t i = ids.size() / 2; i < ids.size(); ++i) removeFromScene(ids[i]);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(ids.size() - ids.size() / 2));
}

void RemoveAllInReverse(benchmark::State& state) {
  LinesInScene scene(state.range(0));
  const std::vector<HxDbObjectId>& ids = scene.ids();
  for (auto _ : state) {
    state.PauseTiming();
    scene.admitAll();
    state.ResumeTiming();
    for (std::size_t i = ids.size(); i-- > 0;) removeFromScene(ids[i]);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(ids.size()));
}

}  // namespace

BENCHMARK(RemoveSecondHalf)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveAllInReverse)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
