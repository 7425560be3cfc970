// One block of a few lines and a circle, referenced 10,000 times, against
// the same geometry as 10,000 copies of plain entities: building the scene
// (display lists recorded) and drawing a frame of it, in an OSMesa context
// of 1024x768. A block is tessellated once, so its build should cost a
// fraction of the plain one, and its frame about as much.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <memory>
#include <vector>

#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/view/view_state.h"

namespace {

constexpr int kCopies = 10'000;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(kWidth) * kHeight * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10, 1010, -10, 1010, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  ~Canvas() { OSMesaDestroyContext(context_); }

 private:
  std::vector<unsigned char> pixels_;
  OSMesaContext context_ = nullptr;
};

void appendTo(HxDbObjectId spaceId, HxDbEntity* entity) {
  HxDbBlockTableRecord* space = nullptr;
  if (hxdbOpenObject(space, spaceId, HxDb::kForWrite) != Hoxa::eOk) return;
  if (space->appendHxDbEntity(entity) == Hoxa::eOk) entity->close();
  space->close();
}

// A post: four lines and a circle about (x, y).
void addPost(HxDbObjectId spaceId, double x, double y) {
  appendTo(spaceId, new HxDbLine({x, y, 0}, {x + 2, y, 0}));
  appendTo(spaceId, new HxDbLine({x + 2, y, 0}, {x + 2, y + 3, 0}));
  appendTo(spaceId, new HxDbLine({x + 2, y + 3, 0}, {x, y + 3, 0}));
  appendTo(spaceId, new HxDbLine({x, y + 3, 0}, {x, y, 0}));
  appendTo(spaceId, new HxDbCircle({x + 1, y + 1.5, 0}, {0, 0, 1}, 0.8));
}

HxDbObjectId addBlock(HxDbDatabase& drawing) {
  HxDbBlockTable* table = nullptr;
  drawing.getBlockTable(table, HxDb::kForWrite);
  auto* record = new HxDbBlockTableRecord();
  record->setName("POST");
  HxDbObjectId id;
  table->add(id, record);
  record->close();
  table->close();
  addPost(id, 0, 0);
  return id;
}

struct Drawing {
  std::unique_ptr<HxDbDatabase> database = std::make_unique<HxDbDatabase>(true);
  std::vector<HxDbObjectId> shown;

  explicit Drawing(bool asReferences) {
    hxdbSetCurDwg(database.get());
    const HxDbObjectId model = database->modelSpaceId();
    const HxDbObjectId block = asReferences ? addBlock(*database) : HxDbObjectId::kNull;
    for (int i = 0; i < kCopies; ++i) {
      const double x = (i % 100) * 10.0;
      const double y = (i / 100) * 10.0;
      if (asReferences) {
        appendTo(model, new HxDbBlockReference({x, y, 0}, block));
      } else {
        addPost(model, x, y);
      }
    }
    HxDbBlockTableRecord* space = nullptr;
    hxdbOpenObject(space, model, HxDb::kForRead);
    HxDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    for (; !iterator->done(); iterator->step()) {
      HxDbObjectId id;
      iterator->getEntityId(id);
      shown.push_back(id);
    }
    delete iterator;
    space->close();
    zentrix::setModelSpaceBlockId(model);
    zentrix::createModuleLayerCache();
    zentrix::moduleLayerCache()->refresh();
    zentrix::viewState().mode = zentrix::kRender;
  }
  ~Drawing() {
    zentrix::displayScene().clear();
    zentrix::releaseModuleLayerCache();
    zentrix::setModelSpaceBlockId(HxDbObjectId::kNull);
    hxdbSetCurDwg(nullptr);
  }

  void buildScene() {
    for (const HxDbObjectId& id : shown) zentrix::displayScene().addEntityById(id, true);
  }
};

void drawScene() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  zentrix::DisplayEntityList& list = zentrix::displayScene().entities();
  list.rewind();
  while (zentrix::DisplayEntity* entity = list.next()) entity->draw();
  glFinish();
}

void buildTime(benchmark::State& state, bool asReferences) {
  const Canvas canvas;
  Drawing drawing(asReferences);
  for (auto _ : state) {
    drawing.buildScene();
    glFinish();
    state.PauseTiming();
    zentrix::displayScene().clear();
    state.ResumeTiming();
  }
  state.counters["entities"] = static_cast<double>(drawing.shown.size());
}

void frameTime(benchmark::State& state, bool asReferences) {
  const Canvas canvas;
  Drawing drawing(asReferences);
  drawing.buildScene();
  drawScene();
  for (auto _ : state) drawScene();
  state.counters["entities"] = static_cast<double>(drawing.shown.size());
}

void buildBlockReferences(benchmark::State& state) { buildTime(state, true); }
void buildPlainEntities(benchmark::State& state) { buildTime(state, false); }
void frameBlockReferences(benchmark::State& state) { frameTime(state, true); }
void framePlainEntities(benchmark::State& state) { frameTime(state, false); }

}  // namespace

BENCHMARK(buildBlockReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(buildPlainEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBlockReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(framePlainEntities)->Unit(benchmark::kMillisecond);
