// 2-D and 3-D polylines and their vertices.
#include <vector>

#include "db/db_internal.h"
#include "entities/entity_support.h"
#include "entities/sub_entities.h"
#include "hoxa/db_filer.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;

HX_RX_DEFINE_CREATABLE(HxDb2dVertex, HxDbVertex, "VERTEX");
HX_RX_DEFINE_MEMBERS(HxDb3dPointVertex, HxDbVertex, "VERTEX");
HX_RX_DEFINE_CREATABLE(HxDb3dPolylineVertex, HxDb3dPointVertex, "VERTEX");
HX_RX_DEFINE_CREATABLE(HxDb2dPolyline, HxDbCurve, "POLYLINE");
HX_RX_DEFINE_CREATABLE(HxDb3dPolyline, HxDbCurve, "POLYLINE");

namespace {

// Zero is a valid width and means a plain line; NaN, infinities and negative values are not.
bool validWidth(double width) { return allFinite(width) && width >= 0.0; }

}  // namespace

// --- 2-D vertex -------------------------------------------------------------

HxDb2dVertex::HxDb2dVertex() = default;
// A constructor has no status to return, so a width or bulge that the setters would refuse becomes
// 0 here.
HxDb2dVertex::HxDb2dVertex(const HxGePoint3d& position, double bulge, double startWidth, double endWidth)
    : position_(position),
      startWidth_(validWidth(startWidth) ? startWidth : 0.0),
      endWidth_(validWidth(endWidth) ? endWidth : 0.0),
      bulge_(allFinite(bulge) ? bulge : 0.0) {}
HxDb2dVertex::~HxDb2dVertex() = default;

HxDb::Vertex2dType HxDb2dVertex::vertexType() const { return type_; }
HxGePoint3d HxDb2dVertex::position() const { return position_; }
double HxDb2dVertex::startWidth() const { return startWidth_; }
double HxDb2dVertex::endWidth() const { return endWidth_; }
double HxDb2dVertex::bulge() const { return bulge_; }

ErrorStatus HxDb2dVertex::setVertexType(HxDb::Vertex2dType type) {
  // The range test takes the enumerators from k2dVertex to k2dCurveFitVertex as one unbroken run.
  // A new type placed outside that run would be refused here and read back as k2dVertex by
  // dwgInFields.
  return change(*this, type >= HxDb::k2dVertex && type <= HxDb::k2dCurveFitVertex, [&] { type_ = type; });
}
ErrorStatus HxDb2dVertex::setPosition(const HxGePoint3d& position) {
  return change(*this, allFinite(position), [&] { position_ = position; });
}
ErrorStatus HxDb2dVertex::setStartWidth(double width) {
  return change(*this, validWidth(width), [&] { startWidth_ = width; });
}
ErrorStatus HxDb2dVertex::setEndWidth(double width) {
  return change(*this, validWidth(width), [&] { endWidth_ = width; });
}
ErrorStatus HxDb2dVertex::setBulge(double bulge) {
  return change(*this, allFinite(bulge), [&] { bulge_ = bulge; });
}

ErrorStatus HxDb2dVertex::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  // The owner may be open for write while its vertices are asked, so its
  // normal is read without opening it.
  const auto* owner = HxDb2dPolyline::cast(hoxa::db::peek(ownerId()));
  // The stored position is in the polyline's plane, so the owner has to convert it to world
  // coordinates. A vertex without a 2-D polyline as owner has no plane to convert from, and its
  // position is used as it is.
  extents.addPoint(owner != nullptr ? owner->vertexPosition(*this) : position_);
  return Hoxa::eOk;
}

ErrorStatus HxDb2dVertex::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbVertex::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  // The fields carry no tags, so their order and types must match dwgInFields exactly; a change on
  // one side alone shifts every value after it.
  filer->writePoint3d(position_);
  filer->writeReal(startWidth_);
  filer->writeReal(endWidth_);
  filer->writeReal(bulge_);
  filer->writeInt16(static_cast<int16_t>(type_));
  return filer->filerStatus();
}

ErrorStatus HxDb2dVertex::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbVertex::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int16_t type = 0;
  filer->readPoint3d(&position_);
  filer->readReal(&startWidth_);
  filer->readReal(&endWidth_);
  filer->readReal(&bulge_);
  filer->readInt16(&type);
  // The number is checked before the cast, so an unknown type loads as an ordinary vertex and does
  // not fail the whole read.
  type_ = type >= 0 && type <= HxDb::k2dCurveFitVertex ? static_cast<HxDb::Vertex2dType>(type) : HxDb::k2dVertex;
  // Reading fills the members directly and bypasses the setters, so the width rule is applied
  // again: a stored -1 becomes 0.
  if (!validWidth(startWidth_)) startWidth_ = 0.0;
  if (!validWidth(endWidth_)) endWidth_ = 0.0;
  return filer->filerStatus();
}

// --- 3-D point vertices -----------------------------------------------------

HxDb3dPointVertex::HxDb3dPointVertex() = default;
HxDb3dPointVertex::HxDb3dPointVertex(const HxGePoint3d& position) : position_(position) {}
HxDb3dPointVertex::~HxDb3dPointVertex() = default;

HxDb::Vertex3dType HxDb3dPointVertex::vertexType() const { return type_; }
HxGePoint3d HxDb3dPointVertex::position() const { return position_; }

ErrorStatus HxDb3dPointVertex::setVertexType(HxDb::Vertex3dType type) {
  return change(*this, type >= HxDb::k3dSimpleVertex && type <= HxDb::k3dFitVertex, [&] { type_ = type; });
}
ErrorStatus HxDb3dPointVertex::setPosition(const HxGePoint3d& position) {
  return change(*this, allFinite(position), [&] { position_ = position; });
}

ErrorStatus HxDb3dPointVertex::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  // Unlike a 2-D vertex, this one already holds world coordinates, so the owner is not needed.
  extents.addPoint(position_);
  return Hoxa::eOk;
}

ErrorStatus HxDb3dPointVertex::transformBy(const HxGeMatrix3d& transform) {
  // The position alone carries the geometry, so no plane or width has to follow.
  // HxDb3dPolyline::transformBy calls this for each vertex it manages to open.
  return change(*this, true, [&] { position_.transformBy(transform); });
}

ErrorStatus HxDb3dPointVertex::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbVertex::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writePoint3d(position_);
  filer->writeInt16(static_cast<int16_t>(type_));
  return filer->filerStatus();
}

ErrorStatus HxDb3dPointVertex::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbVertex::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int16_t type = 0;
  filer->readPoint3d(&position_);
  filer->readInt16(&type);
  // As with the 2-D vertex, a type outside the known range loads as the simple one.
  type_ = type >= 0 && type <= HxDb::k3dFitVertex ? static_cast<HxDb::Vertex3dType>(type) : HxDb::k3dSimpleVertex;
  return filer->filerStatus();
}

HxDb3dPolylineVertex::HxDb3dPolylineVertex() = default;
HxDb3dPolylineVertex::HxDb3dPolylineVertex(const HxGePoint3d& position) : HxDb3dPointVertex(position) {}
HxDb3dPolylineVertex::~HxDb3dPolylineVertex() = default;

// --- 2-D polyline -----------------------------------------------------------

HxDb2dPolyline::HxDb2dPolyline() = default;
HxDb2dPolyline::~HxDb2dPolyline() = default;

HxDb::Poly2dType HxDb2dPolyline::polyType() const { return polyType_; }
HxGeVector3d HxDb2dPolyline::normal() const { return normal_; }
double HxDb2dPolyline::elevation() const { return elevation_; }
double HxDb2dPolyline::thickness() const { return thickness_; }
double HxDb2dPolyline::defaultStartWidth() const { return defaultStartWidth_; }
double HxDb2dPolyline::defaultEndWidth() const { return defaultEndWidth_; }
bool HxDb2dPolyline::isClosed() const { return closed_; }

ErrorStatus HxDb2dPolyline::setPolyType(HxDb::Poly2dType type) {
  return change(*this, type >= HxDb::k2dSimplePoly && type <= HxDb::k2dCubicSplinePoly, [&] { polyType_ = type; });
}
ErrorStatus HxDb2dPolyline::setNormal(const HxGeVector3d& normal) {
  // The normal goes through unitNormal here and again when it is read from a file, because the
  // plane conversions in vertexPosition and transformBy build on it.
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}
ErrorStatus HxDb2dPolyline::setElevation(double elevation) {
  return change(*this, allFinite(elevation), [&] { elevation_ = elevation; });
}
ErrorStatus HxDb2dPolyline::setThickness(double thickness) {
  // Only finiteness is required: unlike a width, a thickness may be negative, which extrudes
  // against the normal.
  return change(*this, allFinite(thickness), [&] { thickness_ = thickness; });
}
ErrorStatus HxDb2dPolyline::setDefaultStartWidth(double width) {
  return change(*this, validWidth(width), [&] { defaultStartWidth_ = width; });
}
ErrorStatus HxDb2dPolyline::setDefaultEndWidth(double width) {
  return change(*this, validWidth(width), [&] { defaultEndWidth_ = width; });
}
bool HxDb2dPolyline::isLinetypeGenerationOn() const { return linetypeGeneration_; }

ErrorStatus HxDb2dPolyline::setLinetypeGenerationOn(bool on) {
  return change(*this, true, [&] { linetypeGeneration_ = on; });
}

ErrorStatus HxDb2dPolyline::makeClosed() {
  return change(*this, true, [&] { closed_ = true; });
}
ErrorStatus HxDb2dPolyline::makeOpen() {
  return change(*this, true, [&] { closed_ = false; });
}

ErrorStatus HxDb2dPolyline::appendVertex(HxDb2dVertex* vertex) {
  // For callers that do not need the new vertex's id; the other overload does the work and this id
  // is dropped.
  HxDbObjectId id;
  return appendVertex(id, vertex);
}

ErrorStatus HxDb2dPolyline::appendVertex(HxDbObjectId& id, HxDb2dVertex* vertex) {
  // A vertex that is not yet in a database is levelled to the polyline's plane before it is
  // appended: with elevation 5, (1, 2, 0) becomes (1, 2, 5). A null vertex or one that already has
  // a database goes on unchanged, and appendSubEntity decides the result.
  if (vertex != nullptr && vertex->database() == nullptr) {
    HxGePoint3d p = vertex->position();
    p.z = elevation_;
    vertex->setPosition(p);
  }
  return appendSubEntity(*this, vertex, &id);
}

ErrorStatus HxDb2dPolyline::openVertex(HxDb2dVertex*& vertex, HxDbObjectId id, HxDb::OpenMode mode,
                                       bool openErased) const {
  return hxdbOpenObject(vertex, id, mode, openErased);
}

HxGePoint3d HxDb2dPolyline::vertexPosition(const HxDb2dVertex& vertex) const {
  // The vertex's own z is ignored and the polyline's elevation is used, so all vertices lie in one
  // plane even if a stored z differs. With elevation 5, a vertex at (1, 2, 9) is converted as (1,
  // 2, 5).
  const HxGePoint3d p = vertex.position();
  return hoxa::entities::ocsToWorld(normal_, HxGePoint3d(p.x, p.y, elevation_));
}

namespace {

// Frame control points only shape the fitted curve; the chain is drawn
// through the other vertices.
hoxa::entities::Chain chainOf(const HxDb2dPolyline& polyline) {
  // Extents and drawing both start from this chain, so they agree on which vertices count. Points
  // stay in plane coordinates; the normal and elevation travel with them for the later conversion
  // to world coordinates.
  hoxa::entities::Chain chain;
  chain.closed = polyline.isClosed();
  chain.linetypeGeneration = polyline.isLinetypeGenerationOn();
  chain.normal = polyline.normal();
  chain.elevation = polyline.elevation();
  chain.thickness = polyline.thickness();
  hoxa::entities::visitSubEntities(polyline, [&](const HxDbEntity& entity) {
    const auto* vertex = HxDb2dVertex::cast(&entity);
    // Sub-entities that are not 2-D vertices are passed over together with the control points, and
    // the visit goes on.
    if (vertex == nullptr || vertex->vertexType() == HxDb::k2dSplineCtlVertex) return true;
    hoxa::entities::ChainVertex v;
    v.point = HxGePoint2d(vertex->position().x, vertex->position().y);
    v.startWidth = vertex->startWidth();
    v.endWidth = vertex->endWidth();
    v.bulge = vertex->bulge();
    chain.vertices.push_back(v);
    return true;
  });
  return chain;
}

}  // namespace

ErrorStatus HxDb2dPolyline::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  const hoxa::entities::Chain chain = chainOf(*this);
  // A polyline whose vertices are all frame control points has an empty chain too, and so reports
  // no extents.
  if (chain.vertices.empty()) return Hoxa::eInvalidExtents;
  hoxa::entities::addChainExtents(extents, chain);
  return Hoxa::eOk;
}

bool HxDb2dPolyline::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const hoxa::entities::Chain chain = chainOf(*this);
  return hoxa::entities::drawChain(context, chain);
}

ErrorStatus HxDb2dPolyline::transformBy(const HxGeMatrix3d& transform) {
  // This first check comes before any test or change. The plain call further down is made only
  // once the transform has been accepted, just before the first member is assigned, so a refused
  // transform leaves the polyline untouched.
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  // Widths and bulges can follow only a transform that has one scale within the plane; a negative
  // result marks one that this polyline cannot take.
  const double scale = hoxa::entities::planeScale(transform, normal_);
  if (scale < 0.0) return Hoxa::eNotImplemented;
  HxGeVector3d u;
  HxGeVector3d v;
  // The new normal is the cross product of the two transformed plane axes, not the transformed
  // normal, which need not stay perpendicular to the plane under shear. It also turns with a
  // mirror: axes X and Y mirrored in x become -X and Y, whose product is -Z. The bulges can then
  // keep their signs, since the plane is seen from its other side.
  hoxa::entities::ocsAxes(normal_, u, v);
  const HxGeVector3d newNormal =
      hoxa::entities::unitNormal(transform.applyToVector(u).crossProduct(transform.applyToVector(v)));
  // The vertex loop still has to convert out of the old plane after the members have been
  // replaced, so both old values are kept.
  const HxGeVector3d oldNormal = normal_;
  const double oldElevation = elevation_;
  // The new elevation is where the old plane's origin went.
  const HxGePoint3d origin = transform * hoxa::entities::ocsToWorld(oldNormal, HxGePoint3d(0, 0, oldElevation));
  assertWriteEnabled();
  // Moving a polyline of normal +Z and elevation 2 by (0, 0, 3) takes the origin from z 2 to z 5,
  // which becomes the new elevation.
  elevation_ = hoxa::entities::worldToOcs(newNormal, origin).z;
  normal_ = newNormal;
  double thickness = thickness_;
  // transformNormal is called for the thickness only. It works on copies, and the normal it leaves
  // in this one is dropped because normal_ was already derived from the plane's axes.
  HxGeVector3d ignored = oldNormal;
  hoxa::entities::transformNormal(transform, ignored, thickness);
  thickness_ = thickness;
  defaultStartWidth_ *= scale;
  defaultEndWidth_ *= scale;
  for (HxDbObjectId id : list_->ids) {
    HxDb2dVertex* vertex = nullptr;
    // A vertex that cannot be opened for writing is passed over, and the remaining ones still
    // move.
    if (openVertex(vertex, id, HxDb::kForWrite) != Hoxa::eOk) continue;
    const HxGePoint3d p = vertex->position();
    // Each vertex goes from the old plane to world coordinates, through the transform and back
    // into the new plane. Using normal_ or elevation_ in the first step would be wrong, as they
    // already describe the new plane.
    const HxGePoint3d world = transform * hoxa::entities::ocsToWorld(oldNormal, HxGePoint3d(p.x, p.y, oldElevation));
    const HxGePoint3d local = hoxa::entities::worldToOcs(newNormal, world);
    // The polyline's elevation is stored in place of local.z, so rounding cannot leave the
    // vertices at slightly different heights.
    vertex->setPosition(HxGePoint3d(local.x, local.y, elevation_));
    vertex->setStartWidth(vertex->startWidth() * scale);
    vertex->setEndWidth(vertex->endWidth() * scale);
    // Each vertex is closed within its own pass; one left open for writing would block later
    // opens.
    vertex->close();
  }
  return Hoxa::eOk;
}

void HxDb2dPolyline::subAppended(HxDbDatabase* database) {
  // The base class completes its part first, and the vertices follow their polyline into the
  // database.
  HxDbCurve::subAppended(database);
  subEntitiesAppended(*this, database);
}

ErrorStatus HxDb2dPolyline::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbCurve::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  // The order is shared with dwgInFields, and the vertices come last, after all of the polyline's
  // own fields.
  filer->writeInt16(static_cast<int16_t>(polyType_));
  filer->writeVector3d(normal_);
  filer->writeReal(elevation_);
  filer->writeReal(thickness_);
  filer->writeReal(defaultStartWidth_);
  filer->writeReal(defaultEndWidth_);
  filer->writeBool(closed_);
  filer->writeBool(linetypeGeneration_);
  return writeSubEntities(filer);
}

ErrorStatus HxDb2dPolyline::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbCurve::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int16_t type = 0;
  filer->readInt16(&type);
  polyType_ = type >= 0 && type <= HxDb::k2dCubicSplinePoly ? static_cast<HxDb::Poly2dType>(type) : HxDb::k2dSimplePoly;
  filer->readVector3d(&normal_);
  // A stored normal may not have unit length, so it gets the same treatment as in setNormal.
  normal_ = hoxa::entities::unitNormal(normal_);
  filer->readReal(&elevation_);
  filer->readReal(&thickness_);
  filer->readReal(&defaultStartWidth_);
  filer->readReal(&defaultEndWidth_);
  filer->readBool(&closed_);
  // Streams of an earlier format hold no such flag. Reading it regardless would take the first
  // byte of the vertex data and misplace everything after it, so the member keeps the value it
  // had.
  if (filer->formatVersion() >= HxDbDwgFiler::kFormatPolylineLinetypeGeneration) filer->readBool(&linetypeGeneration_);
  return readSubEntities(filer);
}

// --- 3-D polyline -----------------------------------------------------------

HxDb3dPolyline::HxDb3dPolyline() = default;
HxDb3dPolyline::~HxDb3dPolyline() = default;

HxDb::Poly3dType HxDb3dPolyline::polyType() const { return polyType_; }
bool HxDb3dPolyline::isClosed() const { return closed_; }

ErrorStatus HxDb3dPolyline::setPolyType(HxDb::Poly3dType type) {
  return change(*this, type >= HxDb::k3dSimplePoly && type <= HxDb::k3dCubicSplinePoly, [&] { polyType_ = type; });
}
ErrorStatus HxDb3dPolyline::makeClosed() {
  return change(*this, true, [&] { closed_ = true; });
}
ErrorStatus HxDb3dPolyline::makeOpen() {
  return change(*this, true, [&] { closed_ = false; });
}

ErrorStatus HxDb3dPolyline::appendVertex(HxDb3dPolylineVertex* vertex) {
  HxDbObjectId id;
  return appendVertex(id, vertex);
}
ErrorStatus HxDb3dPolyline::appendVertex(HxDbObjectId& id, HxDb3dPolylineVertex* vertex) {
  // No levelling as in the 2-D polyline: these vertices hold free world positions.
  return appendSubEntity(*this, vertex, &id);
}
ErrorStatus HxDb3dPolyline::openVertex(HxDb3dPolylineVertex*& vertex, HxDbObjectId id, HxDb::OpenMode mode,
                                       bool openErased) const {
  return hxdbOpenObject(vertex, id, mode, openErased);
}

ErrorStatus HxDb3dPolyline::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  hoxa::entities::visitSubEntities(*this, [&](const HxDbEntity& entity) {
    if (const auto* vertex = HxDb3dPolylineVertex::cast(&entity)) extents.addPoint(vertex->position());
    return true;
  });
  // Without a vertex the box stays empty, which is reported as an error and not as a box at the
  // origin.
  return extents.isEmpty() ? Hoxa::eInvalidExtents : Hoxa::eOk;
}

bool HxDb3dPolyline::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  std::vector<HxGePoint3d> points;
  hoxa::entities::visitSubEntities(*this, [&](const HxDbEntity& entity) {
    const auto* vertex = HxDb3dPolylineVertex::cast(&entity);
    // Control vertices shape the curve but are not on it, so the line runs through the others
    // only.
    if (vertex != nullptr && vertex->vertexType() != HxDb::k3dControlVertex) points.push_back(vertex->position());
    return true;
  });
  // Nothing to draw counts as success; false is kept for a missing context or a refused primitive.
  if (points.empty()) return true;
  // Closing repeats the first point: A, B, C is sent as A, B, C, A. A single point is left to the
  // next line, which doubles it into a segment of no length, so the sink gets at least two points
  // either way.
  if (closed_ && points.size() > 1) points.push_back(points.front());
  if (points.size() == 1) points.push_back(points.front());
  return context->geometry()->polyline(static_cast<int32_t>(points.size()), points.data()) != 0;
}

ErrorStatus HxDb3dPolyline::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  // The polyline has no plane, elevation or width of its own, so moving the vertices is the whole
  // transform.
  for (HxDbObjectId id : list_->ids) {
    HxDb3dPolylineVertex* vertex = nullptr;
    if (openVertex(vertex, id, HxDb::kForWrite) != Hoxa::eOk) continue;
    vertex->transformBy(transform);
    vertex->close();
  }
  assertWriteEnabled();
  return Hoxa::eOk;
}

void HxDb3dPolyline::subAppended(HxDbDatabase* database) {
  // Same order as in the 2-D polyline: base class first, then the vertices.
  HxDbCurve::subAppended(database);
  subEntitiesAppended(*this, database);
}

ErrorStatus HxDb3dPolyline::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbCurve::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  // Type, closed flag, then the vertices; dwgInFields reads them in this order.
  filer->writeInt16(static_cast<int16_t>(polyType_));
  filer->writeBool(closed_);
  return writeSubEntities(filer);
}

ErrorStatus HxDb3dPolyline::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbCurve::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int16_t type = 0;
  filer->readInt16(&type);
  // An unknown type loads as a simple polyline, so the vertices after it can still be read.
  polyType_ = type >= 0 && type <= HxDb::k3dCubicSplinePoly ? static_cast<HxDb::Poly3dType>(type) : HxDb::k3dSimplePoly;
  filer->readBool(&closed_);
  return readSubEntities(filer);
}
