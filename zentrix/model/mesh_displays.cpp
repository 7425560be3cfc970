#include "zentrix/model/mesh_displays.h"

#include "hoxa/db_meshes.h"
#include "zentrix/tess/mesh_tessellation.h"

namespace zentrix {

// The build tests the kind before it tessellates, so the casts hold.

bool PolygonMeshDisplay::isOfHostKind(const HxDbEntity& entity) const {
  return HxDbPolygonMesh::cast(&entity) != nullptr;
}

void PolygonMeshDisplay::tessellate(const HxDbEntity& entity) { drawPolygonMesh(*HxDbPolygonMesh::cast(&entity)); }

bool PolyFaceMeshDisplay::isOfHostKind(const HxDbEntity& entity) const {
  return HxDbPolyFaceMesh::cast(&entity) != nullptr;
}

void PolyFaceMeshDisplay::tessellate(const HxDbEntity& entity) {
  drawPolyfaceMesh(*HxDbPolyFaceMesh::cast(&entity));
}

}  // namespace zentrix
