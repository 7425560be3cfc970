// Polygon meshes, polyface meshes and their sub-entities.
#include <array>
#include <vector>

#include "entities/entity_support.h"
#include "entities/sub_entities.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_meshes.h"

using Hoxa::ErrorStatus;
using hoxa::entities::change;

// Implements two meshes whose vertices are separate sub-entities in an ordered list. A polygon
// mesh has no stored faces: its point sequence is cut into rows of a fixed length, and neighbours
// in the grid are joined. A polyface mesh holds vertices followed by face records that refer to
// them by number, starting from 1. Bounds and drawing collect the sub-entities afresh on each
// call, so the list order decides the shape. Transforming a mesh means opening its vertices for
// write and moving them one by one.
HX_RX_DEFINE_CREATABLE(HxDbPolygonMeshVertex, HxDb3dPointVertex, "VERTEX");
HX_RX_DEFINE_CREATABLE(HxDbPolyFaceMeshVertex, HxDb3dPointVertex, "VERTEX");
HX_RX_DEFINE_CREATABLE(HxDbFaceRecord, HxDbVertex, "VERTEX");
HX_RX_DEFINE_CREATABLE(HxDbPolygonMesh, HxDbEntity, "POLYLINE");
HX_RX_DEFINE_CREATABLE(HxDbPolyFaceMesh, HxDbEntity, "POLYLINE");

HxDbPolygonMeshVertex::HxDbPolygonMeshVertex() = default;
HxDbPolygonMeshVertex::HxDbPolygonMeshVertex(const HxGePoint3d& position) : HxDb3dPointVertex(position) {}
HxDbPolygonMeshVertex::~HxDbPolygonMeshVertex() = default;
HxDbPolyFaceMeshVertex::HxDbPolyFaceMeshVertex() = default;
HxDbPolyFaceMeshVertex::HxDbPolyFaceMeshVertex(const HxGePoint3d& position) : HxDb3dPointVertex(position) {}
HxDbPolyFaceMeshVertex::~HxDbPolyFaceMeshVertex() = default;

// --- face record ------------------------------------------------------------

HxDbFaceRecord::HxDbFaceRecord() = default;
// Corners hold vertex numbers counted from 1. Zero marks an unused corner, and a negative number
// names the same vertex but hides the edge that starts there.
HxDbFaceRecord::HxDbFaceRecord(int16_t vertex0, int16_t vertex1, int16_t vertex2, int16_t vertex3)
    : vertices_{vertex0, vertex1, vertex2, vertex3} {}
HxDbFaceRecord::~HxDbFaceRecord() = default;

ErrorStatus HxDbFaceRecord::getVertexAt(uint16_t corner, int16_t& vertexIndex) const {
  if (corner > 3) return Hoxa::eInvalidInput;
  vertexIndex = vertices_[corner];
  return Hoxa::eOk;
}

ErrorStatus HxDbFaceRecord::setVertexAt(uint16_t corner, int16_t vertexIndex) {
  // The number is stored as given, sign included, so this can also change the edge's visibility.
  // It is not compared with the vertices of a mesh; drawing skips numbers out of range.
  return change(*this, corner <= 3, [&] { vertices_[corner] = vertexIndex; });
}

bool HxDbFaceRecord::isEdgeVisibleAt(uint16_t corner) const { return corner <= 3 && vertices_[corner] > 0; }

ErrorStatus HxDbFaceRecord::makeEdgeVisibleAt(uint16_t corner) {
  // An unused corner is refused because visibility lives in the sign, and zero has none.
  return change(*this, corner <= 3 && vertices_[corner] != 0,
                [&] { vertices_[corner] = static_cast<int16_t>(vertices_[corner] < 0 ? -vertices_[corner] : vertices_[corner]); });
}

ErrorStatus HxDbFaceRecord::makeEdgeInvisibleAt(uint16_t corner) {
  // Only a positive number is negated, so hiding an edge twice does not show it again: 5 becomes
  // -5 and then stays -5.
  return change(*this, corner <= 3 && vertices_[corner] != 0,
                [&] { vertices_[corner] = static_cast<int16_t>(vertices_[corner] > 0 ? -vertices_[corner] : vertices_[corner]); });
}

ErrorStatus HxDbFaceRecord::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbVertex::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  for (int16_t v : vertices_) filer->writeInt16(v);
  return filer->filerStatus();
}

ErrorStatus HxDbFaceRecord::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbVertex::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  for (int16_t& v : vertices_) filer->readInt16(&v);
  return filer->filerStatus();
}

// --- polygon mesh -----------------------------------------------------------

HxDbPolygonMesh::HxDbPolygonMesh() = default;
// Sizes below 1 are raised to 1 here, whereas the setters refuse them. Either way the row length
// that worldDraw divides by stays positive.
HxDbPolygonMesh::HxDbPolygonMesh(HxDb::PolyMeshType type, int16_t mSize, int16_t nSize)
    : type_(type), mSize_(mSize > 0 ? mSize : 1), nSize_(nSize > 0 ? nSize : 1) {}
HxDbPolygonMesh::~HxDbPolygonMesh() = default;

namespace {

// Takes a plain int so that a raw number from a filer can be tested before it is cast to the enum.
bool validMeshType(int type) {
  return type == HxDb::kSimpleMesh || type == HxDb::kQuadSurfaceMesh || type == HxDb::kCubicSurfaceMesh ||
         type == HxDb::kBezierSurfaceMesh;
}

}  // namespace

HxDb::PolyMeshType HxDbPolygonMesh::polyMeshType() const { return type_; }
int16_t HxDbPolygonMesh::mSize() const { return mSize_; }
int16_t HxDbPolygonMesh::nSize() const { return nSize_; }
int16_t HxDbPolygonMesh::mSurfaceDensity() const { return mDensity_; }
int16_t HxDbPolygonMesh::nSurfaceDensity() const { return nDensity_; }
bool HxDbPolygonMesh::isMClosed() const { return mClosed_; }
bool HxDbPolygonMesh::isNClosed() const { return nClosed_; }

ErrorStatus HxDbPolygonMesh::setPolyMeshType(HxDb::PolyMeshType type) {
  return change(*this, validMeshType(type), [&] { type_ = type; });
}
// Only the stored number changes; no vertex is added or removed. Drawing works out its row count
// from the points it finds and does not read mSize_.
ErrorStatus HxDbPolygonMesh::setMSize(int16_t size) { return change(*this, size >= 1, [&] { mSize_ = size; }); }
// For a simple mesh this is the row length, so a new value cuts the same points differently: 12
// vertices make 3 rows at size 4 and 4 rows at size 3.
ErrorStatus HxDbPolygonMesh::setNSize(int16_t size) { return change(*this, size >= 1, [&] { nSize_ = size; }); }
ErrorStatus HxDbPolygonMesh::setMSurfaceDensity(int16_t density) {
  return change(*this, density >= 1, [&] { mDensity_ = density; });
}
// For the other mesh types this replaces nSize_ as the row length in worldDraw.
ErrorStatus HxDbPolygonMesh::setNSurfaceDensity(int16_t density) {
  return change(*this, density >= 1, [&] { nDensity_ = density; });
}
// Closing adds no vertices; worldDraw joins the last row back to the first when the flag is set.
ErrorStatus HxDbPolygonMesh::makeMClosed() { return change(*this, true, [&] { mClosed_ = true; }); }
ErrorStatus HxDbPolygonMesh::makeMOpen() { return change(*this, true, [&] { mClosed_ = false; }); }
ErrorStatus HxDbPolygonMesh::makeNClosed() { return change(*this, true, [&] { nClosed_ = true; }); }
ErrorStatus HxDbPolygonMesh::makeNOpen() { return change(*this, true, [&] { nClosed_ = false; }); }

ErrorStatus HxDbPolygonMesh::appendVertex(HxDbPolygonMeshVertex* vertex) {
  // For callers that do not need the new vertex's id, which is dropped on return.
  HxDbObjectId id;
  return appendVertex(id, vertex);
}
ErrorStatus HxDbPolygonMesh::appendVertex(HxDbObjectId& id, HxDbPolygonMeshVertex* vertex) {
  return appendSubEntity(*this, vertex, &id);
}
ErrorStatus HxDbPolygonMesh::openVertex(HxDbPolygonMeshVertex*& vertex, HxDbObjectId id, HxDb::OpenMode mode,
                                        bool openErased) const {
  return hxdbOpenObject(vertex, id, mode, openErased);
}

namespace {

// The drawn vertices of a polygon mesh: types 0 and 2, in order.
std::vector<HxGePoint3d> drawnVertices(const HxDbPolygonMesh& mesh) {
  std::vector<HxGePoint3d> points;
  hoxa::entities::visitSubEntities(mesh, [&](const HxDbEntity& entity) {
    const auto* vertex = HxDbPolygonMeshVertex::cast(&entity);
    // Control vertices are left out. If they were mixed in, they would shift the points after them
    // and break the division into rows.
    if (vertex != nullptr && vertex->vertexType() != HxDb::k3dControlVertex) points.push_back(vertex->position());
    return true;
  });
  return points;
}

}  // namespace

ErrorStatus HxDbPolygonMesh::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  for (const HxGePoint3d& p : drawnVertices(*this)) extents.addPoint(p);
  // A mesh without drawn vertices has no bounds. One with control vertices alone counts as such
  // too.
  return extents.isEmpty() ? Hoxa::eInvalidExtents : Hoxa::eOk;
}

bool HxDbPolygonMesh::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const size_t n = static_cast<size_t>(type_ == HxDb::kSimpleMesh ? nSize_ : nDensity_);
  const std::vector<HxGePoint3d> points = drawnVertices(*this);
  // Whole rows only: 14 points with n = 4 give m = 3, and the last 2 points are not used. Fewer
  // than n points give no row, which counts as drawn.
  const size_t m = n > 0 ? points.size() / n : 0;
  if (m == 0) return true;
  HxGiGeometrySink* geometry = context->geometry();
  auto at = [&](size_t row, size_t column) { return points[(row % m) * n + column % n]; };
  if (context->drawingKind() == HxGi::kShadedDrawing) {
    std::vector<int32_t> faces;
    // An open direction has one strip fewer than it has lines. With m = 3 and n = 4, an open mesh
    // has 2 * 3 = 6 faces, and closing M makes it 3 * 3 = 9. The early return for m = 0 keeps m -
    // 1 from wrapping around.
    const size_t rows = mClosed_ ? m : m - 1;
    const size_t columns = nClosed_ ? n : n - 1;
    for (size_t r = 0; r < rows; ++r) {
      for (size_t c = 0; c < columns; ++c) {
        // Each face is its corner count followed by point indexes around the cell. With m = 3 and
        // n = 4, r = 1 and c = 2 give 4, 6, 7, 11, 10. The remainders lead the last strip of a
        // closed direction back to index 0: c = 3 gives 4, 7, 4, 8, 11.
        faces.insert(faces.end(), {4, static_cast<int32_t>((r % m) * n + c % n),
                                   static_cast<int32_t>((r % m) * n + (c + 1) % n),
                                   static_cast<int32_t>(((r + 1) % m) * n + (c + 1) % n),
                                   static_cast<int32_t>(((r + 1) % m) * n + c % n)});
      }
    }
    // A single open row or column encloses no cell, so there is nothing to hand over and that is
    // not a failure.
    if (faces.empty()) return true;
    // The face size passed is the length of the list, not the number of faces: 6 quadrilaterals
    // make 30 entries.
    return geometry->shell(static_cast<int32_t>(m * n), points.data(), static_cast<int32_t>(faces.size()),
                           faces.data(), nullptr, nullptr, nullptr) != 0;
  }
  std::vector<HxGePoint3d> line;
  // Outside shaded drawing the grid appears as one polyline along each row and then one along each
  // column.
  for (size_t r = 0; r < m; ++r) {
    line.clear();
    for (size_t c = 0; c < n; ++c) line.push_back(at(r, c));
    if (nClosed_) line.push_back(at(r, 0));
    // An open mesh one column wide leaves a single point per row, which is no line.
    if (line.size() >= 2) geometry->polyline(static_cast<int32_t>(line.size()), line.data());
  }
  for (size_t c = 0; c < n; ++c) {
    line.clear();
    for (size_t r = 0; r < m; ++r) line.push_back(at(r, c));
    if (mClosed_) line.push_back(at(0, c));
    if (line.size() >= 2) geometry->polyline(static_cast<int32_t>(line.size()), line.data());
  }
  return true;
}

namespace {

// The mesh is passed twice, as the entity whose write access is checked and as the owner of the
// vertex list. Vertex picks which sub-entities move, so the face records of a polyface mesh stay
// as they are.
template <typename Vertex>
ErrorStatus transformVertices(HxDbEntity& owner, const HxDbSubEntityOwner& list, const HxGeMatrix3d& transform) {
  if (!owner.assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  HxDbObjectIterator* iterator = list.vertexIterator();
  for (iterator->start(); !iterator->done(); iterator->step()) {
    HxDbEntity* entity = nullptr;
    // A sub-entity that cannot be opened for write is passed over, so eOk does not promise that
    // each one moved.
    if (hxdbOpenHxDbEntity(entity, iterator->objectId(), HxDb::kForWrite) != Hoxa::eOk) continue;
    if (Vertex* vertex = Vertex::cast(entity)) vertex->transformBy(transform);
    // Each successful open is paired with a close, also when the cast finds another kind of
    // entity.
    entity->close();
  }
  // The iterator belongs to the caller of vertexIterator and must be freed here.
  delete iterator;
  return Hoxa::eOk;
}

}  // namespace

ErrorStatus HxDbPolygonMesh::transformBy(const HxGeMatrix3d& transform) {
  return transformVertices<HxDbPolygonMeshVertex>(*this, *this, transform);
}

void HxDbPolygonMesh::subAppended(HxDbDatabase* database) {
  HxDbEntity::subAppended(database);
  subEntitiesAppended(*this, database);
}

ErrorStatus HxDbPolygonMesh::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeInt16(static_cast<int16_t>(type_));
  filer->writeInt16(mSize_);
  filer->writeInt16(nSize_);
  filer->writeInt16(mDensity_);
  filer->writeInt16(nDensity_);
  filer->writeBool(mClosed_);
  filer->writeBool(nClosed_);
  return writeSubEntities(filer);
}

ErrorStatus HxDbPolygonMesh::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int16_t type = 0;
  filer->readInt16(&type);
  // An unknown type number is read as a simple mesh rather than failing the read.
  type_ = validMeshType(type) ? static_cast<HxDb::PolyMeshType>(type) : HxDb::kSimpleMesh;
  for (int16_t* size : {&mSize_, &nSize_, &mDensity_, &nDensity_}) {
    filer->readInt16(size);
    // Keeps the setters' rule for stored data too, since worldDraw divides by the row length.
    if (*size < 1) *size = 1;
  }
  filer->readBool(&mClosed_);
  filer->readBool(&nClosed_);
  return readSubEntities(filer);
}

// --- polyface mesh ----------------------------------------------------------

HxDbPolyFaceMesh::HxDbPolyFaceMesh() = default;
HxDbPolyFaceMesh::~HxDbPolyFaceMesh() = default;

ErrorStatus HxDbPolyFaceMesh::appendVertex(HxDbPolyFaceMeshVertex* vertex) {
  // Vertices must come before faces, so one face record closes the vertex list. The upper limit
  // matches the face corners, whose int16_t numbers could not name a later vertex.
  if (numFaces_ > 0 || numVertices_ == INT16_MAX) return Hoxa::eInvalidInput;
  ErrorStatus status = appendSubEntity(*this, vertex, nullptr);
  // Counted only after a successful append, so a refused vertex does not disturb the count.
  if (status == Hoxa::eOk) ++numVertices_;
  return status;
}

ErrorStatus HxDbPolyFaceMesh::appendFaceRecord(HxDbFaceRecord* face) {
  if (numFaces_ == INT16_MAX) return Hoxa::eInvalidInput;
  ErrorStatus status = appendSubEntity(*this, face, nullptr);
  if (status == Hoxa::eOk) ++numFaces_;
  return status;
}

int16_t HxDbPolyFaceMesh::numVertices() const { return numVertices_; }
int16_t HxDbPolyFaceMesh::numFaces() const { return numFaces_; }

ErrorStatus HxDbPolyFaceMesh::openVertex(HxDbVertex*& subEntity, HxDbObjectId id, HxDb::OpenMode mode,
                                         bool openErased) const {
  // Opening through HxDbVertex lets the same call reach face records, which derive from it.
  return hxdbOpenObject(subEntity, id, mode, openErased);
}

namespace {

// Positions are in list order, so vertex number k is positions[k - 1]. Face corners keep their
// signs, because drawing still needs the edge visibility.
struct FaceSet {
  std::vector<HxGePoint3d> positions;
  std::vector<std::array<int16_t, 4>> faces;
};

FaceSet faceSetOf(const HxDbPolyFaceMesh& mesh) {
  FaceSet set;
  hoxa::entities::visitSubEntities(mesh, [&](const HxDbEntity& entity) {
    if (const auto* vertex = HxDbPolyFaceMeshVertex::cast(&entity)) {
      set.positions.push_back(vertex->position());
    } else if (const auto* face = HxDbFaceRecord::cast(&entity)) {
      std::array<int16_t, 4> corners{};
      for (uint16_t i = 0; i < 4; ++i) face->getVertexAt(i, corners[i]);
      set.faces.push_back(corners);
    }
    return true;
  });
  return set;
}

}  // namespace

ErrorStatus HxDbPolyFaceMesh::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  // Counts vertices that no face refers to as well, since the faces are not consulted.
  for (const HxGePoint3d& p : faceSetOf(*this).positions) extents.addPoint(p);
  return extents.isEmpty() ? Hoxa::eInvalidExtents : Hoxa::eOk;
}

bool HxDbPolyFaceMesh::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const FaceSet set = faceSetOf(*this);
  const int32_t count = static_cast<int32_t>(set.positions.size());
  HxGiGeometrySink* geometry = context->geometry();
  const bool shaded = context->drawingKind() == HxGi::kShadedDrawing;
  std::vector<int32_t> faceList;
  for (const auto& corners : set.faces) {
    std::vector<int32_t> used;
    std::vector<bool> visible;
    for (int16_t index : corners) {
      // Widened to int32_t before use, so that even -32768 has a positive counterpart.
      const int32_t position = index < 0 ? -index : index;
      // Corners naming no vertex read so far have no position.
      if (position == 0 || position > count) continue;
      // Corners {1, -2, 3, 0} give used = {0, 1, 2} and visible = {true, false, true}. Shaded,
      // that adds 3, 0, 1, 2 to the list; otherwise the edges 0-1 and 2-0 are drawn and 1-2 is
      // not.
      used.push_back(position - 1);
      visible.push_back(index > 0);
    }
    if (used.empty()) continue;
    if (shaded) {
      faceList.push_back(static_cast<int32_t>(used.size()));
      faceList.insert(faceList.end(), used.begin(), used.end());
      continue;
    }
    for (size_t k = 0; k < used.size(); ++k) {
      if (!visible[k]) continue;
      // The edge runs to the next corner that was kept, so a triangle closes onto its first corner
      // instead of an unused fourth one.
      HxGePoint3d edge[2] = {set.positions[static_cast<size_t>(used[k])],
                             set.positions[static_cast<size_t>(used[(k + 1) % used.size()])]};
      geometry->polyline(2, edge);
    }
  }
  if (shaded && !faceList.empty()) {
    return geometry->shell(count, set.positions.data(), static_cast<int32_t>(faceList.size()), faceList.data(),
                           nullptr, nullptr, nullptr) != 0;
  }
  return true;
}

ErrorStatus HxDbPolyFaceMesh::transformBy(const HxGeMatrix3d& transform) {
  return transformVertices<HxDbPolyFaceMeshVertex>(*this, *this, transform);
}

void HxDbPolyFaceMesh::subAppended(HxDbDatabase* database) {
  HxDbEntity::subAppended(database);
  subEntitiesAppended(*this, database);
}

ErrorStatus HxDbPolyFaceMesh::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  const bool copying = filer->filerType() == HxDbDwgFiler::kCopyFiler;
  // A copy starts with zero counts. appendVertex refuses vertices while numFaces_ is above zero,
  // so carried-over counts would block appending to the copy.
  filer->writeInt16(copying ? 0 : numVertices_);
  filer->writeInt16(copying ? 0 : numFaces_);
  return writeSubEntities(filer);
}

ErrorStatus HxDbPolyFaceMesh::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readInt16(&numVertices_);
  filer->readInt16(&numFaces_);
  // Negative counts from the stream become zero. The counts govern appending only; drawing and
  // bounds go by the sub-entities they visit.
  if (numVertices_ < 0) numVertices_ = 0;
  if (numFaces_ < 0) numFaces_ = 0;
  return readSubEntities(filer);
}
