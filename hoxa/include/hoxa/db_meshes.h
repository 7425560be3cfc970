#pragma once
// Meshes. A polygon mesh is an m × n grid of vertices (row by row); a
// smoothed one (mesh type other than simple) also holds the vertices its
// smoothing made, of type fit, in rows of the surface density. A polyface
// mesh holds its vertices and then its face records, each naming up to four
// of the vertices by 1-based position (0: no corner; negative: the edge
// from that corner is invisible). Both own these sub-entities as polylines
// own theirs (db_polylines.h). The shell mesh keeps vertices, faces and
// optional vertex normals inside itself and draws itself as a shell.
#include <stddef.h>
#include <stdint.h>

#include "hoxa/db_polylines.h"

namespace HxDb {

enum PolyMeshType : int {
  kSimpleMesh = 0,
  kQuadSurfaceMesh = 5,
  kCubicSurfaceMesh = 6,
  kBezierSurfaceMesh = 8,
};

}  // namespace HxDb

class HxDbPolygonMeshVertex : public HxDb3dPointVertex {
  HX_RX_DECLARE_MEMBERS(HxDbPolygonMeshVertex);

 public:
  HxDbPolygonMeshVertex();
  explicit HxDbPolygonMeshVertex(const HxGePoint3d& position);
  ~HxDbPolygonMeshVertex() override;
};

class HxDbPolyFaceMeshVertex : public HxDb3dPointVertex {
  HX_RX_DECLARE_MEMBERS(HxDbPolyFaceMeshVertex);

 public:
  HxDbPolyFaceMeshVertex();
  explicit HxDbPolyFaceMeshVertex(const HxGePoint3d& position);
  ~HxDbPolyFaceMeshVertex() override;
};

class HxDbFaceRecord : public HxDbVertex {
  HX_RX_DECLARE_MEMBERS(HxDbFaceRecord);

 public:
  HxDbFaceRecord();
  HxDbFaceRecord(int16_t vertex0, int16_t vertex1, int16_t vertex2, int16_t vertex3);
  ~HxDbFaceRecord() override;

  // Corners 0-3; eInvalidInput for others.
  Hoxa::ErrorStatus getVertexAt(uint16_t corner, int16_t& vertexIndex) const;
  Hoxa::ErrorStatus setVertexAt(uint16_t corner, int16_t vertexIndex);
  bool isEdgeVisibleAt(uint16_t corner) const;
  Hoxa::ErrorStatus makeEdgeVisibleAt(uint16_t corner);
  Hoxa::ErrorStatus makeEdgeInvisibleAt(uint16_t corner);

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  int16_t vertices_[4] = {0, 0, 0, 0};
};

class HxDbPolygonMesh : public HxDbEntity, public HxDbSubEntityOwner {
  HX_RX_DECLARE_MEMBERS(HxDbPolygonMesh);

 public:
  HxDbPolygonMesh();
  HxDbPolygonMesh(HxDb::PolyMeshType type, int16_t mSize, int16_t nSize);
  ~HxDbPolygonMesh() override;

  HxDb::PolyMeshType polyMeshType() const;
  Hoxa::ErrorStatus setPolyMeshType(HxDb::PolyMeshType type);
  // Sizes and densities are at least 1 (eInvalidInput otherwise).
  int16_t mSize() const;
  Hoxa::ErrorStatus setMSize(int16_t size);
  int16_t nSize() const;
  Hoxa::ErrorStatus setNSize(int16_t size);
  int16_t mSurfaceDensity() const;
  Hoxa::ErrorStatus setMSurfaceDensity(int16_t density);
  int16_t nSurfaceDensity() const;
  Hoxa::ErrorStatus setNSurfaceDensity(int16_t density);
  bool isMClosed() const;
  Hoxa::ErrorStatus makeMClosed();
  Hoxa::ErrorStatus makeMOpen();
  bool isNClosed() const;
  Hoxa::ErrorStatus makeNClosed();
  Hoxa::ErrorStatus makeNOpen();

  Hoxa::ErrorStatus appendVertex(HxDbPolygonMeshVertex* vertex);
  Hoxa::ErrorStatus appendVertex(HxDbObjectId& id, HxDbPolygonMeshVertex* vertex);
  Hoxa::ErrorStatus openVertex(HxDbPolygonMeshVertex*& vertex, HxDbObjectId id, HxDb::OpenMode mode,
                               bool openErased = false) const;

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // The rows and columns of the drawn vertices (types 0 and 2) as polylines,
  // or, for a shaded drawing, one shell of quadrilaterals.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  void subAppended(HxDbDatabase* database) override;

 private:
  HxDb::PolyMeshType type_ = HxDb::kSimpleMesh;
  int16_t mSize_ = 1;
  int16_t nSize_ = 1;
  int16_t mDensity_ = 1;
  int16_t nDensity_ = 1;
  bool mClosed_ = false;
  bool nClosed_ = false;
};

class HxDbPolyFaceMesh : public HxDbEntity, public HxDbSubEntityOwner {
  HX_RX_DECLARE_MEMBERS(HxDbPolyFaceMesh);

 public:
  HxDbPolyFaceMesh();
  ~HxDbPolyFaceMesh() override;

  // Vertices come before face records.
  Hoxa::ErrorStatus appendVertex(HxDbPolyFaceMeshVertex* vertex);
  Hoxa::ErrorStatus appendFaceRecord(HxDbFaceRecord* face);
  int16_t numVertices() const;
  int16_t numFaces() const;
  // Any sub-entity: a vertex or a face record.
  Hoxa::ErrorStatus openVertex(HxDbVertex*& subEntity, HxDbObjectId id, HxDb::OpenMode mode,
                               bool openErased = false) const;

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // One shell of the faces when shaded, else the visible edges as polylines.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  void subAppended(HxDbDatabase* database) override;

 private:
  int16_t numVertices_ = 0;
  int16_t numFaces_ = 0;
};

class HxDbShellMesh : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbShellMesh);

 public:
  static constexpr size_t kMaxVertices = 1u << 20;
  static constexpr size_t kMaxFaceListSize = 1u << 22;

  HxDbShellMesh();
  ~HxDbShellMesh() override;
  HxDbShellMesh(const HxDbShellMesh&) = delete;
  HxDbShellMesh& operator=(const HxDbShellMesh&) = delete;

  // The face list as HxGiGeometrySink::shell takes it. eInvalidInput when an
  // index is outside the vertices, a count runs past the list's end, or a
  // size limit is passed. normals: one per vertex, or nullptr.
  Hoxa::ErrorStatus setShell(size_t numVertices, const HxGePoint3d* vertices, size_t faceListSize,
                             const int32_t* faceList, const HxGeVector3d* normals = nullptr);
  size_t numVertices() const;
  const HxGePoint3d* vertices() const;
  size_t faceListSize() const;
  const int32_t* faceList() const;
  // nullptr when the mesh has no normals.
  const HxGeVector3d* normals() const;

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  struct Data;
  Data* data_;
};
