// One block of a few lines and a circle, referenced 10,000 times, against
// the same geometry as 10,000 copies of plain entities: building the scene
// (display lists recorded) and drawing a frame of it, in an OSMesa context
// of 1024x768. A block is tessellated once, so its build should cost a
// fraction of the plain one, and its frame about as much.
//
// hostWalk…: the host's own walk of the 10,000 references, each drawing its
// block through the drawing callbacks into a sink that only counts, once
// asking the break key (hds_usrbrk) for every entity as the host's picture
// does and once never: the difference is what watching for the key costs.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <memory>
#include <vector>

#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/gi_drawing.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/view/view_state.h"

namespace {

// Builds one grid of posts either as block references or as loose lines and circles, and times
// what each form costs. The timing functions put a Drawing in place as the current database, then
// let buildScene fill the process-wide display scene from its ids and drawScene replay that scene.
// Those two paths need a Canvas first, so that a GL context is current while lists are recorded
// and drawn. The host walk uses neither canvas nor scene: it opens each entity and calls worldDraw
// with a WalkContext, whose sink counts the calls.
constexpr int kCopies = 10'000;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// OSMesa renders into memory that the caller owns, so pixels_ must live as long as the context.
// The destructor body destroys the context before the vector member is freed.
class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(kWidth) * kHeight * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The posts span 0 to 992 in x and 0 to 993 in y, so this volume holds the whole grid with a
    // margin. At 1024x768 a post of 2 by 3 units covers only about 2 by 2 pixels, which keeps the
    // fill cost low.
    glOrtho(-10, 1010, -10, 1010, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  ~Canvas() { OSMesaDestroyContext(context_); }

 private:
  std::vector<unsigned char> pixels_;
  OSMesaContext context_ = nullptr;
};

// Opens and closes the space again for each entity. That is slow for 50,000 of them, but it
// happens in the Drawing constructor, outside the timed loops.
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

// The record must be in the table before addPost runs, because the post's entities reach their
// space through its id. The post is drawn at the origin, so a reference inserted at (x, y) puts it
// where the plain variant adds its own.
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

// Only one may exist at a time: the constructor and destructor set process-wide state, namely the
// current database, the model space id, the layer cache and the display scene.
struct Drawing {
  std::unique_ptr<HxDbDatabase> database = std::make_unique<HxDbDatabase>(true);
  std::vector<HxDbObjectId> shown;

  explicit Drawing(bool asReferences) {
    hxdbSetCurDwg(database.get());
    const HxDbObjectId model = database->modelSpaceId();
    const HxDbObjectId block = asReferences ? addBlock(*database) : HxDbObjectId::kNull;
    for (int i = 0; i < kCopies; ++i) {
      // Fills rows of 100 at a spacing of 10. Copy 1234 has column 34 and row 12, so it stands at
      // (340, 120); the integer division in y is intended.
      const double x = (i % 100) * 10.0;
      const double y = (i / 100) * 10.0;
      if (asReferences) {
        appendTo(model, new HxDbBlockReference({x, y, 0}, block));
      } else {
        addPost(model, x, y);
      }
    }
    // Reading the ids back from model space gives both variants the same route. With all appends
    // successful it finds 10,000 ids for references and 50,000 for plain entities, five to a post.
    HxDbBlockTableRecord* space = nullptr;
    hxdbOpenObject(space, model, HxDb::kForRead);
    HxDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    for (; !iterator->done(); iterator->step()) {
      HxDbObjectId id;
      iterator->getEntityId(id);
      shown.push_back(id);
    }
    // The caller owns the iterator, and it goes before the space it walks is closed.
    delete iterator;
    space->close();
    zentrix::setModelSpaceBlockId(model);
    zentrix::createModuleLayerCache();
    zentrix::moduleLayerCache()->refresh();
    zentrix::viewState().mode = zentrix::kRender;
  }
  ~Drawing() {
    // Undoes the constructor's steps in reverse. The scene goes first, while the layer cache and
    // the database are still there; the database itself is freed only after this body, when it is
    // no longer current.
    zentrix::displayScene().clear();
    zentrix::releaseModuleLayerCache();
    zentrix::setModelSpaceBlockId(HxDbObjectId::kNull);
    hxdbSetCurDwg(nullptr);
  }

  // Adds to whatever the scene already holds, so a caller that builds repeatedly has to clear it
  // in between.
  void buildScene() {
    for (const HxDbObjectId& id : shown) zentrix::displayScene().addEntityById(id, true);
  }
};

void drawScene() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  zentrix::DisplayEntityList& list = zentrix::displayScene().entities();
  // The list keeps its own position, so each frame has to start by rewinding it.
  list.rewind();
  while (zentrix::DisplayEntity* entity = list.next()) entity->draw();
  // GL may return before the work is done; waiting here charges the rendering to the frame that
  // caused it.
  glFinish();
}

void buildTime(benchmark::State& state, bool asReferences) {
  // Declared before the drawing so that it is destroyed after it: the drawing's destructor clears
  // the scene and its display lists while the context is still current.
  const Canvas canvas;
  Drawing drawing(asReferences);
  for (auto _ : state) {
    drawing.buildScene();
    glFinish();
    // Emptying the scene is left out of the time, yet must happen each round so that the next
    // build starts from nothing.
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
  // One frame outside the loop takes the first-use costs, so the loop times steady frames.
  drawScene();
  for (auto _ : state) drawScene();
  state.counters["entities"] = static_cast<double>(drawing.shown.size());
}

// A call counts as one whatever its size, so a polyline of 100 points adds as much as a circle.
// Extents and section marks are not counted.
class CountingSink : public HxGiGeometrySink {
 public:
  void setExtents(const HxGePoint3d*) override {}
  void startSection(int32_t) override {}
  void endSection(int32_t) override {}
  int circle(const HxGePoint3d&, const HxGePoint3d&, const HxGePoint3d&) override { return count(); }
  int circle(const HxGePoint3d&, double, const HxGeVector3d&) override { return count(); }
  int circularArc(const HxGePoint3d&, const HxGePoint3d&, const HxGePoint3d&, int) override { return count(); }
  int circularArc(const HxGePoint3d&, double, const HxGeVector3d&, const HxGeVector3d&, double, int) override {
    return count();
  }
  int polyline(int32_t, const HxGePoint3d*) override { return count(); }
  int polygon(int32_t, const HxGePoint3d*) override { return count(); }
  int mesh(int32_t, int32_t, const HxGePoint3d*, const void*, const void*, const HxGiVertexData*) override {
    return count();
  }
  int shell(int32_t, const HxGePoint3d*, int32_t, const int32_t*, const void*, const void*,
            const HxGiVertexData*) override {
    return count();
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, const char*, int32_t, int,
           const HxGiTextStyle*) override {
    return count();
  }
  int text(const HxGePoint3d&, const HxGeVector3d&, const HxGeVector3d&, double, double, double,
           const char*) override {
    return count();
  }
  int xline(const HxGePoint3d&, const HxGePoint3d&) override { return count(); }
  int ray(const HxGePoint3d&, const HxGePoint3d&) override { return count(); }
  long calls = 0;

 private:
  int count() {
    ++calls;
    return 1;
  }
};

// Remembers only the colour, which carries over from one entity to the next because a walk uses a
// single context. The other settings are dropped and read back as fixed values.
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

class WalkContext : public HxGiDrawContext {
 public:
  explicit WalkContext(bool watchesBreakKey) : watchesBreakKey_(watchesBreakKey) {}
  int drawingKind() const override { return HxGi::kWireframeDrawing; }
  // Both variants make this call and test its result, so they differ only in hds_usrbrk.
  int isDrawingAborted() const override { return watchesBreakKey_ ? hds_usrbrk() : 0; }
  // The interface wants a mutable sink from a const method. Casting const away is valid because
  // hostWalk's context is not itself a const object.
  HxGiAttributeSink* attributes() const override { return const_cast<Traits*>(&traits); }
  HxGiGeometrySink* geometry() const override { return const_cast<CountingSink*>(&sink); }
  int isDragging() const override { return 0; }
  double deviation(int, const HxGePoint3d&) const override { return 0.01; }
  int isolineCount() const override { return 4; }
  Traits traits;
  CountingSink sink;

 private:
  bool watchesBreakKey_;
};

void hostWalk(benchmark::State& state, bool watchesBreakKey) {
  Drawing drawing(true);
  WalkContext context(watchesBreakKey);
  for (auto _ : state) {
    // A break ends only the current walk; the next iteration starts again at the first id.
    for (const HxDbObjectId& id : drawing.shown) {
      // Asked once an entity by the picture's own loop, as well as inside.
      if (context.isDrawingAborted() != 0) break;
      HxDbEntity* entity = nullptr;
      if (hxdbOpenHxDbEntity(entity, id, HxDb::kForRead) != Hoxa::eOk) continue;
      benchmark::DoNotOptimize(entity->worldDraw(&context));
      entity->close();
    }
  }
  // The sink counts across all iterations, so the division gives the calls of one walk.
  state.counters["primitives"] = static_cast<double>(context.sink.calls) / static_cast<double>(state.iterations());
}

// BENCHMARK takes a function of the state alone, so these wrappers fix the flag and give each
// variant its name in the report.
void hostWalkWatchingTheBreakKey(benchmark::State& state) { hostWalk(state, true); }
void hostWalkIgnoringTheBreakKey(benchmark::State& state) { hostWalk(state, false); }

void buildBlockReferences(benchmark::State& state) { buildTime(state, true); }
void buildPlainEntities(benchmark::State& state) { buildTime(state, false); }
void frameBlockReferences(benchmark::State& state) { frameTime(state, true); }
void framePlainEntities(benchmark::State& state) { frameTime(state, false); }

}  // namespace

BENCHMARK(buildBlockReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(buildPlainEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBlockReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(framePlainEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(hostWalkIgnoringTheBreakKey)->Unit(benchmark::kMillisecond);
BENCHMARK(hostWalkWatchingTheBreakKey)->Unit(benchmark::kMillisecond);
