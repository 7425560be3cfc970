// Compiling a polygon mesh of N x N vertices and a polyface mesh of the same
// grid's quadrilaterals into a display list, shaded and as edges, on Mesa's
// off-screen renderer. Time per vertex should stay flat as N grows: every
// sub-entity is opened once, and the polygon mesh holds only two rows.
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_meshes.h"
#include "zentrix/tess/mesh_tessellation.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/view/render_mode.h"

namespace {

// Neighbouring vertices are one unit apart in x and y, and z stays within -1 to 1, so the surface
// is curved.
HxGePoint3d wave(int row, int column) {
  return {double(column), double(row), std::sin(row * 0.3) * std::cos(column * 0.2)};
}

// Returns the id under which the mesh is reopened later. If model space can't be opened, the id
// comes back as default-constructed.
HxDbObjectId append(HxDbDatabase& db, HxDbEntity* entity) {
  HxDbBlockTableRecord* space = nullptr;
  HxDbObjectId id;
  if (hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite) != Hoxa::eOk) return id;
  if (space->appendHxDbEntity(id, entity) == Hoxa::eOk) entity->close();
  space->close();
  return id;
}

// Vertices go in row by row, n per row, matching the n x n size given to the constructor.
HxDbObjectId polygonGrid(HxDbDatabase& db, int n) {
  auto* mesh = new HxDbPolygonMesh(HxDb::kSimpleMesh, static_cast<int16_t>(n), static_cast<int16_t>(n));
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) mesh->appendVertex(new HxDbPolygonMeshVertex(wave(r, c)));
  }
  return append(db, mesh);
}

HxDbObjectId polyfaceGrid(HxDbDatabase& db, int n) {
  auto* mesh = new HxDbPolyFaceMesh();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) mesh->appendVertex(new HxDbPolyFaceMeshVertex(wave(r, c)));
  }
  for (int r = 0; r + 1 < n; ++r) {
    for (int c = 0; c + 1 < n; ++c) {
      // Face records number vertices from 1 in the order they were appended. With n = 50 the first
      // face gets 1, 2, 52, 51. The highest index is n * n, which must fit in int16_t: 180 gives
      // 32400, while 182 would give 33124 and overflow.
      const auto at = [n](int row, int column) { return static_cast<int16_t>(row * n + column + 1); };
      // The corners run around the quadrilateral; taking them row by row would make its outline
      // cross itself.
      mesh->appendFaceRecord(new HxDbFaceRecord(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)));
    }
  }
  return append(db, mesh);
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
  // OSMesa renders into this buffer without owning it, so it must keep its size and address while
  // the context is current.
  std::vector<unsigned char> pixels_;
  OSMesaContext context_ = nullptr;
  bool ready_ = false;
};

// Builds the mesh once through make, then times only opening it, compiling it through draw and
// closing it. range(0) is the grid side, range(1) the mode.
template <typename Mesh>
void compile(benchmark::State& state, HxDbObjectId (*make)(HxDbDatabase&, int), void (*draw)(const Mesh&)) {
  // Declared first because the list calls below need a current context, including glDeleteLists at
  // the end.
  OffscreenContext context;
  if (!context.ready()) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  zentrix::setTessellationMode(state.range(1) != 0 ? zentrix::kRender : zentrix::kWireframe);
  HxDbDatabase db;
  const HxDbObjectId id = make(db, n);
  const GLuint list = glGenLists(1);
  for (auto _ : state) {
    Mesh* mesh = nullptr;
    if (hxdbOpenObject(mesh, id, HxDb::kForRead) != Hoxa::eOk) {
      state.SkipWithError("mesh cannot be opened");
      break;
    }
    // GL_COMPILE records without executing, so no rasterising is timed. Reusing the name replaces
    // the previous iteration's list, so lists don't pile up.
    glNewList(list, GL_COMPILE);
    draw(*mesh);
    glEndList();
    mesh->close();
  }
  glDeleteLists(list, 1);
  state.SetItemsProcessed(state.iterations() * n * n);
  state.SetLabel(state.range(1) != 0 ? "shaded" : "edges");
}

void polygonMesh(benchmark::State& state) { compile<HxDbPolygonMesh>(state, polygonGrid, zentrix::drawPolygonMesh); }
void polyfaceMesh(benchmark::State& state) {
  compile<HxDbPolyFaceMesh>(state, polyfaceGrid, zentrix::drawPolyfaceMesh);
}

}  // namespace

// The second argument picks edges (0) or shaded (1). Sides above 181 would overflow the polyface
// mesh's 16-bit vertex indices.
BENCHMARK(polygonMesh)->ArgsProduct({{50, 100, 180}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(polyfaceMesh)->ArgsProduct({{50, 100, 180}, {0, 1}})->Unit(benchmark::kMillisecond);
