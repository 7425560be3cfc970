// The shell mesh: a face-list mesh kept inside the entity.
#include <vector>

#include "entities/entity_support.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_meshes.h"

using Hoxa::ErrorStatus;

// Keeps a polygon mesh as three flat arrays, the vertices, a face list and optional normals, and
// draws, measures, transforms and files it from them. Both ways in, setShell and dwgInFields, pass
// the face list through validFaceList before storing it, so worldDraw hands the arrays on without
// looking at the indices again. The normals are either empty or one per vertex; empty stands for a
// mesh without them.
HX_RX_DEFINE_CREATABLE(HxDbShellMesh, HxDbEntity, "MESH");

struct HxDbShellMesh::Data {
  std::vector<HxGePoint3d> vertices;
  // Runs of a signed count followed by that many zero-based vertex indices: {4, 0, 1, 2, 3, -3, 0,
  // 2, 1} holds a run of four and a run of three in nine entries.
  std::vector<int32_t> faces;
  std::vector<HxGeVector3d> normals;
};

namespace {

// Hops from count to count. With four vertices {3, 0, 1, 2} passes, as three entries follow the
// count, while {3, 0, 1} fails because only two do. An empty list is valid.
bool validFaceList(size_t numVertices, const int32_t* faces, size_t size) {
  size_t i = 0;
  while (i < size) {
    // Widened to 64 bits so that the lowest 32-bit count can be negated without overflow.
    const int64_t count = faces[i];
    const uint64_t magnitude = static_cast<uint64_t>(count < 0 ? -count : count);
    // i is below size here, so the subtraction cannot wrap; the test must come before the indices
    // are read.
    if (magnitude > size - i - 1) return false;
    for (uint64_t k = 1; k <= magnitude; ++k) {
      const int32_t index = faces[i + k];
      if (index < 0 || static_cast<size_t>(index) >= numVertices) return false;
    }
    i += magnitude + 1;
  }
  return true;
}

}  // namespace

HxDbShellMesh::HxDbShellMesh() : data_(new Data) {}
HxDbShellMesh::~HxDbShellMesh() { delete data_; }

// Copies the caller's arrays; normals, when not null, must hold numVertices entries. The checks
// come before write access is asked for, so a refused mesh leaves the stored one alone.
ErrorStatus HxDbShellMesh::setShell(size_t numVertices, const HxGePoint3d* vertices, size_t faceListSize,
                                    const int32_t* faceList, const HxGeVector3d* normals) {
  if (numVertices > kMaxVertices || faceListSize > kMaxFaceListSize) return Hoxa::eInvalidInput;
  if ((numVertices > 0 && vertices == nullptr) || (faceListSize > 0 && faceList == nullptr)) {
    return Hoxa::eInvalidInput;
  }
  if (!validFaceList(numVertices, faceList, faceListSize)) return Hoxa::eInvalidInput;
  for (size_t i = 0; i < numVertices; ++i) {
    if (!hoxa::entities::allFinite(vertices[i])) return Hoxa::eInvalidInput;
  }
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  data_->vertices.assign(vertices, vertices + numVertices);
  data_->faces.assign(faceList, faceList + faceListSize);
  // Cleared first, so that a call without normals drops those of the mesh before.
  data_->normals.clear();
  if (normals != nullptr) data_->normals.assign(normals, normals + numVertices);
  return Hoxa::eOk;
}

size_t HxDbShellMesh::numVertices() const { return data_->vertices.size(); }
const HxGePoint3d* HxDbShellMesh::vertices() const { return data_->vertices.data(); }
size_t HxDbShellMesh::faceListSize() const { return data_->faces.size(); }
const int32_t* HxDbShellMesh::faceList() const { return data_->faces.data(); }
const HxGeVector3d* HxDbShellMesh::normals() const {
  return data_->normals.empty() ? nullptr : data_->normals.data();
}

// Takes in every stored vertex, whether a face uses it or not; a mesh without vertices has no
// extents.
ErrorStatus HxDbShellMesh::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  for (const HxGePoint3d& p : data_->vertices) extents.addPoint(p);
  return extents.isEmpty() ? Hoxa::eInvalidExtents : Hoxa::eOk;
}

bool HxDbShellMesh::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  // Nothing to draw counts as drawn.
  if (data_->vertices.empty() || data_->faces.empty()) return true;
  HxGiVertexData vertexData;
  vertexData.setNormals(normals());
  return context->geometry()->shell(static_cast<int32_t>(data_->vertices.size()), data_->vertices.data(),
                                    static_cast<int32_t>(data_->faces.size()), data_->faces.data(), nullptr,
                                    nullptr, normals() != nullptr ? &vertexData : nullptr) != 0;
}

ErrorStatus HxDbShellMesh::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  for (HxGePoint3d& p : data_->vertices) p.transformBy(transform);
  // Normals follow the inverse transpose of the linear part.
  HxGeMatrix3d inverse;
  // A transform without an inverse leaves the normals as they were, though the vertices have
  // moved.
  if (!data_->normals.empty() && transform.inverse(inverse)) {
    for (HxGeVector3d& n : data_->normals) {
      // Row and column of the inverse are exchanged here, which is the transpose. Doubling x gives
      // an inverse with 0.5 at [0][0], so (1, 1, 0) becomes (0.5, 1, 0) before it is made unit
      // length.
      const HxGeVector3d moved(inverse.m[0][0] * n.x + inverse.m[1][0] * n.y + inverse.m[2][0] * n.z,
                               inverse.m[0][1] * n.x + inverse.m[1][1] * n.y + inverse.m[2][1] * n.z,
                               inverse.m[0][2] * n.x + inverse.m[1][2] * n.y + inverse.m[2][2] * n.z);
      n = hoxa::entities::unitNormal(moved);
    }
  }
  return Hoxa::eOk;
}

ErrorStatus HxDbShellMesh::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeInt32(static_cast<int32_t>(data_->vertices.size()));
  for (const HxGePoint3d& p : data_->vertices) filer->writePoint3d(p);
  filer->writeInt32(static_cast<int32_t>(data_->faces.size()));
  for (int32_t f : data_->faces) filer->writeInt32(f);
  // Only the flag is written, not a count: the reader takes as many normals as there were
  // vertices.
  filer->writeBool(!data_->normals.empty());
  for (const HxGeVector3d& n : data_->normals) filer->writeVector3d(n);
  return filer->filerStatus();
}

ErrorStatus HxDbShellMesh::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int32_t count = 0;
  filer->readInt32(&count);
  if (count < 0 || static_cast<size_t>(count) > kMaxVertices) return Hoxa::eInvalidInput;
  // Read into a local first and swapped in at the end, so a short or invalid record keeps the old
  // mesh.
  Data read;
  read.vertices.resize(static_cast<size_t>(count));
  for (HxGePoint3d& p : read.vertices) filer->readPoint3d(&p);
  filer->readInt32(&count);
  if (count < 0 || static_cast<size_t>(count) > kMaxFaceListSize) return Hoxa::eInvalidInput;
  read.faces.resize(static_cast<size_t>(count));
  for (int32_t& f : read.faces) filer->readInt32(&f);
  bool hasNormals = false;
  filer->readBool(&hasNormals);
  if (hasNormals) {
    read.normals.resize(read.vertices.size());
    for (HxGeVector3d& n : read.normals) filer->readVector3d(&n);
  }
  if (filer->filerStatus() != Hoxa::eOk) return filer->filerStatus();
  if (!validFaceList(read.vertices.size(), read.faces.data(), read.faces.size())) return Hoxa::eInvalidInput;
  std::swap(*data_, read);
  return Hoxa::eOk;
}
