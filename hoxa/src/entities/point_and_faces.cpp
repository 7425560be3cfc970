// Points, 3-D faces, 2-D solids and traces.
#include "entities/entity_support.h"
#include "entities/point_figure.h"
#include "hoxa/db_faces.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_point.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;

// Implements four simple entities that hold their coordinates directly: the point, the face with
// edges that can be hidden, and the solid and trace, which share all their behaviour through a
// common quadrilateral base. Point and quadrilateral also carry a thickness swept along a normal,
// which drawing and bounds include. Corners are numbered 0 to 3 throughout, but the face lists
// them around its outline while the quadrilateral lists them crosswise. Setters pass their checks
// and edits to change, and filing reads fields in the order they were written.
HX_RX_DEFINE_CREATABLE(HxDbPoint, HxDbEntity, "POINT");
HX_RX_DEFINE_CREATABLE(HxDbFace, HxDbEntity, "3DFACE");
HX_RX_DEFINE_MEMBERS(HxDbQuadrilateral, HxDbEntity, "");
HX_RX_DEFINE_CREATABLE(HxDbSolid, HxDbQuadrilateral, "SOLID");
HX_RX_DEFINE_CREATABLE(HxDbTrace, HxDbQuadrilateral, "TRACE");

// --- point ------------------------------------------------------------------

HxDbPoint::HxDbPoint() = default;
HxDbPoint::HxDbPoint(const HxGePoint3d& position) : position_(position) {}
HxDbPoint::~HxDbPoint() = default;

HxGePoint3d HxDbPoint::position() const { return position_; }
double HxDbPoint::thickness() const { return thickness_; }
HxGeVector3d HxDbPoint::normal() const { return normal_; }

ErrorStatus HxDbPoint::setPosition(const HxGePoint3d& position) {
  return change(*this, allFinite(position), [&] { position_ = position; });
}
ErrorStatus HxDbPoint::setThickness(double thickness) {
  return change(*this, allFinite(thickness), [&] { thickness_ = thickness; });
}
ErrorStatus HxDbPoint::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}

ErrorStatus HxDbPoint::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  extents.addPoint(position_);
  // The second point is the end of the sweep and equals the first at zero thickness. The size of a
  // drawn point figure is not included.
  extents.addPoint(position_ + normal_ * thickness_);
  return Hoxa::eOk;
}

bool HxDbPoint::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  // The figure is looked up on each draw, because it depends on the database and on the current
  // view height as well as on the point.
  const hoxa::entities::PointFigure figure =
      hoxa::entities::pointFigureOf(database(), hoxa::entities::currentViewHeight());
  // Mode 0 ends after the line, which has no length at zero thickness. Another mode with a
  // thickness draws the line and then the figure too.
  if (figure.mode == 0 || thickness_ != 0.0) {
    // A point with a thickness is the line it sweeps, whatever its figure.
    HxGePoint3d points[2] = {position_, position_ + normal_ * thickness_};
    if (context->geometry()->polyline(2, points) == 0) return false;
    if (figure.mode == 0) return true;
  }
  return hoxa::entities::drawPointFigure(context->geometry(), position_, normal_, figure);
}

ErrorStatus HxDbPoint::transformBy(const HxGeMatrix3d& transform) {
  return change(*this, true, [&] {
    position_.transformBy(transform);
    hoxa::entities::transformNormal(transform, normal_, thickness_);
  });
}

ErrorStatus HxDbPoint::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writePoint3d(position_);
  filer->writeReal(thickness_);
  filer->writeVector3d(normal_);
  return filer->filerStatus();
}

ErrorStatus HxDbPoint::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readPoint3d(&position_);
  filer->readReal(&thickness_);
  filer->readVector3d(&normal_);
  // Drawing and bounds multiply the normal by the thickness, so a stored vector of another length
  // would change how far the point is swept.
  normal_ = hoxa::entities::unitNormal(normal_);
  return filer->filerStatus();
}

// --- 3-D face ---------------------------------------------------------------

HxDbFace::HxDbFace() = default;
HxDbFace::HxDbFace(const HxGePoint3d& p0, const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3)
    : corners_{p0, p1, p2, p3} {}
HxDbFace::~HxDbFace() = default;

ErrorStatus HxDbFace::getVertexAt(uint16_t index, HxGePoint3d& point) const {
  if (index > 3) return Hoxa::eInvalidInput;
  point = corners_[index];
  return Hoxa::eOk;
}

ErrorStatus HxDbFace::setVertexAt(uint16_t index, const HxGePoint3d& point) {
  return change(*this, index <= 3 && allFinite(point), [&] { corners_[index] = point; });
}

// Edge i starts at corner i and owns bit i of the mask, where a set bit means hidden. An index
// above 3 counts as not visible.
bool HxDbFace::isEdgeVisibleAt(uint16_t index) const { return index <= 3 && (invisibleEdges_ & (1u << index)) == 0; }

ErrorStatus HxDbFace::makeEdgeVisibleAt(uint16_t index) {
  // Clears one bit and leaves the others: with edges 0 and 2 hidden the mask is 5, and showing
  // edge 2 gives 5 & ~4 = 1.
  return change(*this, index <= 3, [&] { invisibleEdges_ = static_cast<uint8_t>(invisibleEdges_ & ~(1u << index)); });
}

ErrorStatus HxDbFace::makeEdgeInvisibleAt(uint16_t index) {
  // Setting a bit that is already set changes nothing. With edge 0 hidden, hiding edge 2 gives 1 |
  // 4 = 5.
  return change(*this, index <= 3, [&] { invisibleEdges_ = static_cast<uint8_t>(invisibleEdges_ | (1u << index)); });
}

ErrorStatus HxDbFace::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  for (const HxGePoint3d& p : corners_) extents.addPoint(p);
  return Hoxa::eOk;
}

bool HxDbFace::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  HxGiGeometrySink* geometry = context->geometry();
  // Shaded drawing uses the whole polygon; hidden edges matter only when edges are drawn as lines.
  if (context->drawingKind() == HxGi::kShadedDrawing) return geometry->polygon(4, corners_) != 0;
  bool drawn = true;
  for (uint16_t edge = 0; edge < 4; ++edge) {
    if (!isEdgeVisibleAt(edge)) continue;
    // The remainder joins edge 3 from corner 3 back to corner 0.
    HxGePoint3d points[2] = {corners_[edge], corners_[(edge + 1) % 4]};
    // The call stands before && drawn, so the remaining edges are still drawn after one has
    // failed, and the failure is still reported. A face with all edges hidden returns true.
    drawn = geometry->polyline(2, points) != 0 && drawn;
  }
  return drawn;
}

ErrorStatus HxDbFace::transformBy(const HxGeMatrix3d& transform) {
  return change(*this, true, [&] {
    // A face has no normal or thickness to adjust, so moving the corners is enough.
    for (HxGePoint3d& p : corners_) p.transformBy(transform);
  });
}

ErrorStatus HxDbFace::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  for (const HxGePoint3d& p : corners_) filer->writePoint3d(p);
  filer->writeInt16(invisibleEdges_);
  return filer->filerStatus();
}

ErrorStatus HxDbFace::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  for (HxGePoint3d& p : corners_) filer->readPoint3d(&p);
  int16_t edges = 0;
  filer->readInt16(&edges);
  // Only the four edge bits are kept: a stored 0x15 becomes 0x05.
  invisibleEdges_ = static_cast<uint8_t>(edges & 0x0f);
  return filer->filerStatus();
}

// --- solids and traces ------------------------------------------------------

HxDbQuadrilateral::HxDbQuadrilateral() = default;
HxDbQuadrilateral::HxDbQuadrilateral(const HxGePoint3d& p0, const HxGePoint3d& p1, const HxGePoint3d& p2,
                                     const HxGePoint3d& p3)
    : points_{p0, p1, p2, p3} {}
HxDbQuadrilateral::~HxDbQuadrilateral() = default;

ErrorStatus HxDbQuadrilateral::getPointAt(uint16_t index, HxGePoint3d& point) const {
  if (index > 3) return Hoxa::eInvalidInput;
  point = points_[index];
  return Hoxa::eOk;
}

ErrorStatus HxDbQuadrilateral::setPointAt(uint16_t index, const HxGePoint3d& point) {
  // The four points are not checked against each other or the normal, so moving one may take it
  // out of the others' plane.
  return change(*this, index <= 3 && allFinite(point), [&] { points_[index] = point; });
}

double HxDbQuadrilateral::thickness() const { return thickness_; }
HxGeVector3d HxDbQuadrilateral::normal() const { return normal_; }

ErrorStatus HxDbQuadrilateral::setThickness(double thickness) {
  return change(*this, allFinite(thickness), [&] { thickness_ = thickness; });
}
ErrorStatus HxDbQuadrilateral::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}

ErrorStatus HxDbQuadrilateral::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  HxDbExtents base;
  for (const HxGePoint3d& p : points_) base.addPoint(p);
  // The box of the four points is extended by the sweep vector, which covers the top without
  // computing its corners.
  hoxa::entities::addExtruded(extents, base, normal_ * thickness_);
  return Hoxa::eOk;
}

bool HxDbQuadrilateral::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  HxGiGeometrySink* geometry = context->geometry();
  HxGiAttributeSink* attributes = context->attributes();
  // Points 2 and 3 change places because they are stored crosswise. Stored as (0,0), (1,0), (0,1),
  // (1,1), they give the outline (0,0), (1,0), (1,1), (0,1); in stored order the outline would
  // cross itself.
  const HxGePoint3d outline[4] = {points_[0], points_[1], points_[3], points_[2]};
  // The base and the top are filled areas; the sides are faces.
  const int32_t fill = attributes->fillType();
  attributes->setFillType(1);
  const bool drawn = geometry->polygon(4, outline) != 0;
  if (thickness_ == 0.0) {
    attributes->setFillType(fill);
    return drawn;
  }
  const HxGeVector3d offset = normal_ * thickness_;
  const HxGePoint3d top[4] = {outline[0] + offset, outline[1] + offset, outline[2] + offset, outline[3] + offset};
  geometry->polygon(4, top);
  // Restored before the sides are drawn, so the fill set for base and top does not carry over to
  // them.
  attributes->setFillType(fill);
  for (int i = 0; i < 4; ++i) {
    // Side i goes along the base edge and back along the matching top edge; for i = 3 the
    // remainder returns to corner 0.
    const HxGePoint3d side[4] = {outline[i], outline[(i + 1) % 4], top[(i + 1) % 4], top[i]};
    geometry->polygon(4, side);
  }
  // The result reports the base polygon alone; those of the top and sides are not looked at.
  return drawn;
}

ErrorStatus HxDbQuadrilateral::transformBy(const HxGeMatrix3d& transform) {
  return change(*this, true, [&] {
    // The points move by the matrix itself, while the sweep needs transformNormal to adjust
    // direction and thickness together.
    for (HxGePoint3d& p : points_) p.transformBy(transform);
    hoxa::entities::transformNormal(transform, normal_, thickness_);
  });
}

ErrorStatus HxDbQuadrilateral::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  for (const HxGePoint3d& p : points_) filer->writePoint3d(p);
  filer->writeReal(thickness_);
  filer->writeVector3d(normal_);
  return filer->filerStatus();
}

ErrorStatus HxDbQuadrilateral::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  for (HxGePoint3d& p : points_) filer->readPoint3d(&p);
  filer->readReal(&thickness_);
  filer->readVector3d(&normal_);
  // Brings the stored vector to the form setNormal would give it, so both ways of setting it
  // follow one rule.
  normal_ = hoxa::entities::unitNormal(normal_);
  return filer->filerStatus();
}

HxDbSolid::HxDbSolid() = default;
// Corners come crosswise: p2 lies next to p0, and p3 next to p1.
HxDbSolid::HxDbSolid(const HxGePoint3d& p0, const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3)
    : HxDbQuadrilateral(p0, p1, p2, p3) {}
HxDbSolid::~HxDbSolid() = default;

HxDbTrace::HxDbTrace() = default;
// Takes the corners in the same crosswise order as the solid, since the base class draws both.
HxDbTrace::HxDbTrace(const HxGePoint3d& p0, const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3)
    : HxDbQuadrilateral(p0, p1, p2, p3) {}
HxDbTrace::~HxDbTrace() = default;
