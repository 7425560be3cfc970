#pragma once
// Polylines. A 2-D or 3-D polyline owns its vertices and a sequence end: each
// is an entity of its own in the polyline's database, owned by the polyline,
// opened by its own identifier and walked with the polyline's vertex
// iterator. Vertices appended before the polyline is in a database are kept
// by it and enter the database with it. The light-weight polyline keeps its
// vertices inside itself.
//
// 2-D vertex positions are in the polyline's object coordinate system: x and
// y in its plane, z the polyline's elevation. 3-D vertex positions are world
// coordinates.
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "hoxa/db_curves.h"
#include "hoxa/geometry.h"

// Walks the identifiers of an owner's sub-entities, in order. The list is
// taken when the iterator is made; the caller deletes the iterator.
class HxDbObjectIterator {
 public:
  explicit HxDbObjectIterator(std::vector<HxDbObjectId> ids);
  HxDbObjectIterator(const HxDbObjectIterator&) = delete;
  HxDbObjectIterator& operator=(const HxDbObjectIterator&) = delete;

  void start(bool atBeginning = true);
  bool done() const;
  void step(bool forward = true);
  HxDbObjectId objectId() const;
  // eKeyNotFound when the identifier is not in the list.
  Hoxa::ErrorStatus seek(HxDbObjectId id);

 private:
  std::vector<HxDbObjectId> ids_;
  size_t position_ = 0;  // ids_.size() when done
};

namespace HxDb {

enum Vertex2dType : int {
  k2dVertex = 0,
  k2dSplineCtlVertex = 1,  // a frame control point of a spline-fit polyline
  k2dSplineFitVertex = 2,  // made by spline fitting
  k2dCurveFitVertex = 3,   // made by curve fitting
};

// Of 3-D polyline vertices and polygon mesh vertices.
enum Vertex3dType : int {
  k3dSimpleVertex = 0,
  k3dControlVertex = 1,  // a control point of a fitted polyline or smoothed mesh
  k3dFitVertex = 2,      // made by fitting or smoothing
};

enum Poly2dType : int {
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3,
};

enum Poly3dType : int {
  k3dSimplePoly = 0,
  k3dQuadSplinePoly = 1,
  k3dCubicSplinePoly = 2,
};

}  // namespace HxDb

// The base of every sub-entity of a polyline or mesh.
class HxDbVertex : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbVertex);

 public:
  ~HxDbVertex() override;

 protected:
  HxDbVertex();
};

// Ends the sub-entities of a polyline or mesh.
class HxDbSequenceEnd : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbSequenceEnd);

 public:
  HxDbSequenceEnd();
  ~HxDbSequenceEnd() override;
};

class HxDb2dVertex : public HxDbVertex {
  HX_RX_DECLARE_MEMBERS(HxDb2dVertex);

 public:
  HxDb2dVertex();
  HxDb2dVertex(const HxGePoint3d& position, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0);
  ~HxDb2dVertex() override;

  HxDb::Vertex2dType vertexType() const;
  Hoxa::ErrorStatus setVertexType(HxDb::Vertex2dType type);
  // Object coordinates of the owning polyline.
  HxGePoint3d position() const;
  Hoxa::ErrorStatus setPosition(const HxGePoint3d& position);
  // Widths are not negative.
  double startWidth() const;
  Hoxa::ErrorStatus setStartWidth(double width);
  double endWidth() const;
  Hoxa::ErrorStatus setEndWidth(double width);
  // The tangent of a quarter of the included angle of the segment that
  // starts here; positive bends counter-clockwise.
  double bulge() const;
  Hoxa::ErrorStatus setBulge(double bulge);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  HxGePoint3d position_;
  double startWidth_ = 0.0;
  double endWidth_ = 0.0;
  double bulge_ = 0.0;
  HxDb::Vertex2dType type_ = HxDb::k2dVertex;
};

// The vertices of 3-D polylines, polygon meshes and polyface meshes: a world
// position and a type.
class HxDb3dPointVertex : public HxDbVertex {
  HX_RX_DECLARE_MEMBERS(HxDb3dPointVertex);

 public:
  ~HxDb3dPointVertex() override;

  HxDb::Vertex3dType vertexType() const;
  Hoxa::ErrorStatus setVertexType(HxDb::Vertex3dType type);
  HxGePoint3d position() const;
  Hoxa::ErrorStatus setPosition(const HxGePoint3d& position);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  HxDb3dPointVertex();
  explicit HxDb3dPointVertex(const HxGePoint3d& position);

 private:
  HxGePoint3d position_;
  HxDb::Vertex3dType type_ = HxDb::k3dSimpleVertex;
};

class HxDb3dPolylineVertex : public HxDb3dPointVertex {
  HX_RX_DECLARE_MEMBERS(HxDb3dPolylineVertex);

 public:
  HxDb3dPolylineVertex();
  explicit HxDb3dPolylineVertex(const HxGePoint3d& position);
  ~HxDb3dPolylineVertex() override;
};

// What 2-D and 3-D polylines and the two meshes share: their sub-entities.
class HxDbSubEntityOwner {
 public:
  HxDbSubEntityOwner(const HxDbSubEntityOwner&) = delete;
  HxDbSubEntityOwner& operator=(const HxDbSubEntityOwner&) = delete;

  // The sub-entities in order (not the sequence end); the caller deletes the
  // iterator. Sub-entities not yet in a database are not listed.
  HxDbObjectIterator* vertexIterator() const;
  size_t numSubEntities() const;
  HxDbObjectId sequenceEndId() const;
  Hoxa::ErrorStatus openSequenceEnd(HxDbSequenceEnd*& sequenceEnd, HxDb::OpenMode mode) const;
  // Calls visit for every sub-entity in order (those not yet in a database
  // first), each opened for read while visited; one that cannot be opened is
  // skipped. Stops, answering false, when visit answers false.
  using SubEntityVisitor = bool (*)(const HxDbEntity& subEntity, void* data);
  bool forEachSubEntity(SubEntityVisitor visit, void* data) const;

 protected:
  HxDbSubEntityOwner();
  ~HxDbSubEntityOwner();
  // Needs the owner open for write. A database-resident owner adds the
  // sub-entity to its database (closed again at once) and gives its id.
  Hoxa::ErrorStatus appendSubEntity(HxDbEntity& owner, HxDbEntity* subEntity, HxDbObjectId* id);
  void subEntitiesAppended(HxDbEntity& owner, HxDbDatabase* database);
  Hoxa::ErrorStatus writeSubEntities(HxDbDwgFiler* filer) const;
  Hoxa::ErrorStatus readSubEntities(HxDbDwgFiler* filer);

 public:
  struct List;

 protected:
  List* list_;
};

class HxDb2dPolyline : public HxDbCurve, public HxDbSubEntityOwner {
  HX_RX_DECLARE_MEMBERS(HxDb2dPolyline);

 public:
  HxDb2dPolyline();
  ~HxDb2dPolyline() override;

  HxDb::Poly2dType polyType() const;
  Hoxa::ErrorStatus setPolyType(HxDb::Poly2dType type);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  double elevation() const;
  Hoxa::ErrorStatus setElevation(double elevation);
  double thickness() const;
  Hoxa::ErrorStatus setThickness(double thickness);
  double defaultStartWidth() const;
  Hoxa::ErrorStatus setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  Hoxa::ErrorStatus setDefaultEndWidth(double width);
  bool isClosed() const override;
  Hoxa::ErrorStatus makeClosed();
  Hoxa::ErrorStatus makeOpen();
  // Whether a dashed linetype runs on through the vertices (DXF flag 128)
  // rather than starting again at each; off for a new polyline.
  bool isLinetypeGenerationOn() const;
  Hoxa::ErrorStatus setLinetypeGenerationOn(bool on);

  // The vertex takes the polyline's elevation as its z.
  Hoxa::ErrorStatus appendVertex(HxDb2dVertex* vertex);
  Hoxa::ErrorStatus appendVertex(HxDbObjectId& id, HxDb2dVertex* vertex);
  Hoxa::ErrorStatus openVertex(HxDb2dVertex*& vertex, HxDbObjectId id, HxDb::OpenMode mode,
                               bool openErased = false) const;
  // The world position of a vertex of this polyline (object coordinates
  // x, y and the polyline's elevation).
  HxGePoint3d vertexPosition(const HxDb2dVertex& vertex) const;

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  // The vertices are opened for write and changed too. Transformations that
  // do not keep circles circles answer eNotImplemented.
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  void subAppended(HxDbDatabase* database) override;

 private:
  HxDb::Poly2dType polyType_ = HxDb::k2dSimplePoly;
  HxGeVector3d normal_{0, 0, 1};
  double elevation_ = 0.0;
  double thickness_ = 0.0;
  double defaultStartWidth_ = 0.0;
  double defaultEndWidth_ = 0.0;
  bool closed_ = false;
  bool linetypeGeneration_ = false;
};

class HxDb3dPolyline : public HxDbCurve, public HxDbSubEntityOwner {
  HX_RX_DECLARE_MEMBERS(HxDb3dPolyline);

 public:
  HxDb3dPolyline();
  ~HxDb3dPolyline() override;

  HxDb::Poly3dType polyType() const;
  Hoxa::ErrorStatus setPolyType(HxDb::Poly3dType type);
  bool isClosed() const override;
  Hoxa::ErrorStatus makeClosed();
  Hoxa::ErrorStatus makeOpen();

  Hoxa::ErrorStatus appendVertex(HxDb3dPolylineVertex* vertex);
  Hoxa::ErrorStatus appendVertex(HxDbObjectId& id, HxDb3dPolylineVertex* vertex);
  Hoxa::ErrorStatus openVertex(HxDb3dPolylineVertex*& vertex, HxDbObjectId id, HxDb::OpenMode mode,
                               bool openErased = false) const;

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // Control vertices (type 1) are left out.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  void subAppended(HxDbDatabase* database) override;

 private:
  HxDb::Poly3dType polyType_ = HxDb::k3dSimplePoly;
  bool closed_ = false;
};

// The light-weight polyline: planar vertices with bulges and widths kept in
// the entity. Points are object coordinates (x, y); indexes outside the
// vertex list are refused with eInvalidInput.
class HxDbPolyline : public HxDbCurve {
  HX_RX_DECLARE_MEMBERS(HxDbPolyline);

 public:
  static constexpr size_t kMaxVertices = 1u << 20;

  HxDbPolyline();
  ~HxDbPolyline() override;
  HxDbPolyline(const HxDbPolyline&) = delete;
  HxDbPolyline& operator=(const HxDbPolyline&) = delete;

  size_t numVerts() const;
  // index may be numVerts() (append).
  Hoxa::ErrorStatus addVertexAt(size_t index, const HxGePoint2d& point, double bulge = 0.0, double startWidth = 0.0,
                                double endWidth = 0.0);
  Hoxa::ErrorStatus removeVertexAt(size_t index);
  Hoxa::ErrorStatus getPointAt(size_t index, HxGePoint2d& point) const;
  // World coordinates.
  Hoxa::ErrorStatus getPointAt(size_t index, HxGePoint3d& point) const;
  Hoxa::ErrorStatus setPointAt(size_t index, const HxGePoint2d& point);
  Hoxa::ErrorStatus getBulgeAt(size_t index, double& bulge) const;
  Hoxa::ErrorStatus setBulgeAt(size_t index, double bulge);
  Hoxa::ErrorStatus getWidthsAt(size_t index, double& startWidth, double& endWidth) const;
  Hoxa::ErrorStatus setWidthsAt(size_t index, double startWidth, double endWidth);
  // Sets both widths of every segment.
  Hoxa::ErrorStatus setConstantWidth(double width);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  double elevation() const;
  Hoxa::ErrorStatus setElevation(double elevation);
  double thickness() const;
  Hoxa::ErrorStatus setThickness(double thickness);
  bool isClosed() const override;
  Hoxa::ErrorStatus setClosed(bool closed);
  // Whether a dashed linetype runs on through the vertices (DXF flag 128)
  // rather than starting again at each; off for a new polyline.
  bool isLinetypeGenerationOn() const;
  Hoxa::ErrorStatus setLinetypeGenerationOn(bool on);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  struct Data;
  Data* data_;
};
