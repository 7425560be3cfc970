#include "zentrix/tess/mesh_tessellation.h"

#include <cstdint>
#include <cstdlib>

#include "hoxa/db_database.h"
#include "hoxa/db_meshes.h"
#include "zentrix/geom/geom_array.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/tess/polygon_normal.h"
#include "zentrix/tess/tess_math.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix {

namespace {

// Each coordinate of the tick a one-corner face record draws.
constexpr double kFaceTickComponent = 1e-05;

void drawSegment(const HxGePoint3d& from, const HxGePoint3d& to) {
  emitBegin(GL_LINES);
  emitVertex(from);
  emitVertex(to);
  emitEnd();
}

// One flat triangle with the normal of its own winding; left out when two
// of its corners (nearly) meet.
void drawTriangle(const HxGePoint3d& a, const HxGePoint3d& b, const HxGePoint3d& c) {
  if (!distinctPoints(a, b, c)) return;
  HxGeVector3d normal;
  if (!faceNormal(c, b, a, normal)) {
    const HxGePoint3d corners[3] = {a, b, c};
    normal = polygonNormal(corners, 3);
  }
  emitBegin(GL_TRIANGLES);
  emitNormal(normal);
  noteSurfaceEmitted();
  emitVertex(a);
  emitVertex(b);
  emitVertex(c);
  emitEnd();
}

// What one walk of a polygon mesh keeps: two rows of n points, the current
// one being filled and the one completed before it, and, for a mesh closed
// in M, a copy of the first row.
class MeshRows {
 public:
  MeshRows(std::int32_t n, bool closedInN, bool closedInM)
      : n_(n), closedInN_(closedInN), closedInM_(closedInM), buffers_{GeomPointArray(n), GeomPointArray(n)} {
    for (GeomPointArray& row : buffers_) {
      for (std::int32_t i = 0; i < n; ++i) row.append(HxGePoint3d());
    }
  }

  // False when storage for the rows was refused.
  bool ready() const { return buffers_[0].count() == n_ && buffers_[1].count() == n_; }

  void add(const HxGePoint3d& p) {
    buffers_[current_][column_++] = p;
    if (column_ < n_) return;
    column_ = 0;
    drawCompletedRow();
    current_ = 1 - current_;
  }

  // Joins the last completed row to the first.
  void closeInM() {
    if (!closedInM_ || rowsCompleted_ == 0 || firstRow_.count() != n_) return;
    const GeomPointArray& last = buffers_[1 - current_];
    if (tessellationFillsSurfaces()) {
      drawBand(last, firstRow_);
      return;
    }
    emitBegin(GL_LINES);
    for (std::int32_t i = 0; i < n_; ++i) {
      emitVertex(last[i]);
      emitVertex(firstRow_[i]);
    }
    emitEnd();
  }

 private:
  void drawCompletedRow() {
    const GeomPointArray& cur = buffers_[current_];
    const GeomPointArray& prev = buffers_[1 - current_];
    const bool first = rowsCompleted_ == 0;
    ++rowsCompleted_;
    if (first && closedInM_) firstRow_ = cur;
    if (tessellationFillsSurfaces()) {
      if (!first) drawBand(prev, cur);
      return;
    }
    emitBegin(GL_LINE_STRIP);
    for (std::int32_t i = 0; i < n_; ++i) emitVertex(cur[i]);
    if (closedInN_) emitVertex(cur[0]);
    emitEnd();
    if (first) return;
    // Each line from the point of the first buffer to that of the second,
    // whichever holds the current row.
    emitBegin(GL_LINES);
    for (std::int32_t i = 0; i < n_; ++i) {
      emitVertex(buffers_[0][i]);
      emitVertex(buffers_[1][i]);
    }
    emitEnd();
  }

  // Two triangles per column between the rows, and round from the last
  // column to the first when the mesh is closed in N.
  void drawBand(const GeomPointArray& prev, const GeomPointArray& cur) const {
    const std::int32_t columns = closedInN_ ? n_ : n_ - 1;
    for (std::int32_t i = 0; i < columns; ++i) {
      const std::int32_t next = i + 1 < n_ ? i + 1 : 0;
      drawTriangle(cur[i], prev[i], cur[next]);
      drawTriangle(cur[next], prev[i], prev[next]);
    }
  }

  const std::int32_t n_;
  const bool closedInN_;
  const bool closedInM_;
  GeomPointArray buffers_[2];
  GeomPointArray firstRow_;
  int current_ = 0;
  std::int32_t column_ = 0;
  std::int32_t rowsCompleted_ = 0;
};

}  // namespace

void drawFaceRecord(const HxDbFaceRecord& face, const GeomPointArray& positions) {
  int edgeFlags[4];
  HxGePoint3d corners[4];
  int count = 0;
  for (std::uint16_t corner = 0; corner < 4; ++corner) {
    std::int16_t index = 0;
    if (face.getVertexAt(corner, index) != Hoxa::eOk || index == 0) continue;
    const int position = std::abs(static_cast<int>(index));
    if (position > positions.count()) return;
    edgeFlags[count] = index;
    corners[count] = positions[position - 1];
    ++count;
  }

  if (count == 0) return;
  if (count == 1) {
    if (edgeFlags[0] > 0) {
      drawSegment(corners[0],
                  corners[0] + HxGeVector3d(kFaceTickComponent, kFaceTickComponent, kFaceTickComponent));
    }
    return;
  }
  if (count == 2) {
    if (edgeFlags[0] > 0) drawSegment(corners[0], corners[1]);
    return;
  }

  if (tessellationFillsSurfaces()) {
    HxGeVector3d normal;
    bool formed = false;
    if (distinctPoints(corners[0], corners[1], corners[2])) {
      formed = faceNormal(corners[2], corners[1], corners[0], normal);
    } else if (count == 4) {
      formed = faceNormal(corners[0], corners[3], corners[2], normal);
    }
    if (!formed) normal = polygonNormal(corners, count);
    emitBegin(GL_TRIANGLE_FAN);
    emitNormal(normal);
    noteSurfaceEmitted();
    for (int i = 0; i < count; ++i) emitVertex(corners[i]);
    emitEnd();
    return;
  }
  for (int k = 0; k < count; ++k) {
    if (edgeFlags[k] > 0) drawSegment(corners[k], corners[(k + 1) % count]);
  }
}

void drawPolyfaceMesh(const HxDbPolyFaceMesh& mesh) {
  HxDbObjectIterator* iterator = mesh.vertexIterator();
  if (iterator == nullptr) return;
  // Room for every vertex at once: growing by the array's small step would
  // copy the positions over and over on a large mesh.
  GeomPointArray positions(mesh.numVertices());
  for (iterator->start(); !iterator->done(); iterator->step()) {
    HxDbVertex* subEntity = nullptr;
    if (mesh.openVertex(subEntity, iterator->objectId(), HxDb::kForRead) != Hoxa::eOk) continue;
    if (const HxDbPolyFaceMeshVertex* vertex = HxDbPolyFaceMeshVertex::cast(subEntity)) {
      positions.append(vertex->position());
    } else if (const HxDbFaceRecord* face = HxDbFaceRecord::cast(subEntity)) {
      drawFaceRecord(*face, positions);
    }
    subEntity->close();
  }
  delete iterator;
}

void drawPolygonMesh(const HxDbPolygonMesh& mesh) {
  const std::int32_t n = mesh.polyMeshType() == HxDb::kSimpleMesh ? mesh.nSize() : mesh.nSurfaceDensity();
  if (n < 1) return;
  MeshRows rows(n, mesh.isNClosed(), mesh.isMClosed());
  if (!rows.ready()) return;
  HxDbObjectIterator* iterator = mesh.vertexIterator();
  if (iterator == nullptr) return;
  for (iterator->start(); !iterator->done(); iterator->step()) {
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, iterator->objectId(), HxDb::kForRead) != Hoxa::eOk) break;
    // Control points of a smoothed mesh are not drawn, only what the
    // smoothing made of them.
    const HxDbPolygonMeshVertex* vertex = HxDbPolygonMeshVertex::cast(entity);
    const bool drawn = vertex != nullptr && (vertex->vertexType() == HxDb::k3dSimpleVertex ||
                                             vertex->vertexType() == HxDb::k3dFitVertex);
    const HxGePoint3d position = drawn ? vertex->position() : HxGePoint3d();
    entity->close();
    if (drawn) rows.add(position);
  }
  delete iterator;
  rows.closeInM();
}

}  // namespace zentrix
