// Curves in general, and the line.
#include "entities/entity_support.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_filer.h"

using Hoxa::ErrorStatus;
using hoxa::entities::change;
using hoxa::entities::allFinite;

// Registers the curve base class, which reports itself open by default, and implements the line as
// two end points with a thickness swept along a normal. Setters hand their edit to change together
// with a validity flag. Bounds and drawing both take the sweep from normal_ * thickness_, so the
// normal passes through unitNormal when set and when read.
HX_RX_DEFINE_MEMBERS(HxDbCurve, HxDbEntity, "CURVE");
HX_RX_DEFINE_CREATABLE(HxDbLine, HxDbCurve, "LINE");

HxDbCurve::HxDbCurve() = default;
HxDbCurve::~HxDbCurve() = default;
bool HxDbCurve::isClosed() const { return false; }

HxDbLine::HxDbLine() = default;
HxDbLine::HxDbLine(const HxGePoint3d& start, const HxGePoint3d& end) : start_(start), end_(end) {}
HxDbLine::~HxDbLine() = default;

HxGePoint3d HxDbLine::startPoint() const { return start_; }
HxGePoint3d HxDbLine::endPoint() const { return end_; }
double HxDbLine::thickness() const { return thickness_; }
HxGeVector3d HxDbLine::normal() const { return normal_; }

ErrorStatus HxDbLine::setStartPoint(const HxGePoint3d& point) {
  return change(*this, allFinite(point), [&] { start_ = point; });
}
ErrorStatus HxDbLine::setEndPoint(const HxGePoint3d& point) {
  return change(*this, allFinite(point), [&] { end_ = point; });
}
ErrorStatus HxDbLine::setThickness(double thickness) {
  return change(*this, allFinite(thickness), [&] { thickness_ = thickness; });
}
ErrorStatus HxDbLine::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}

ErrorStatus HxDbLine::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  HxDbExtents base;
  base.addPoint(start_);
  base.addPoint(end_);
  // A negative thickness extends the bounds against the normal; zero leaves the offset zero.
  hoxa::entities::addExtruded(extents, base, normal_ * thickness_);
  return Hoxa::eOk;
}

bool HxDbLine::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  HxGiGeometrySink* geometry = context->geometry();
  HxGePoint3d points[2] = {start_, end_};
  if (thickness_ == 0.0) return geometry->polyline(2, points) != 0;
  const HxGeVector3d offset = normal_ * thickness_;
  // The corners run around the swept face without crossing. From (0,0,0) to (10,0,0) with normal
  // (0,0,1) and thickness 2 they are (0,0,2), (10,0,2), (10,0,0), (0,0,0).
  HxGePoint3d loop[4] = {start_ + offset, end_ + offset, end_, start_};
  return geometry->polygon(4, loop) != 0;
}

ErrorStatus HxDbLine::transformBy(const HxGeMatrix3d& transform) {
  return change(*this, true, [&] {
    start_.transformBy(transform);
    end_.transformBy(transform);
    hoxa::entities::transformNormal(transform, normal_, thickness_);
  });
}

ErrorStatus HxDbLine::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbCurve::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writePoint3d(start_);
  filer->writePoint3d(end_);
  filer->writeReal(thickness_);
  filer->writeVector3d(normal_);
  return filer->filerStatus();
}

ErrorStatus HxDbLine::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbCurve::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  // The reads must keep the order of the writes in dwgOutFields. They fill the members directly,
  // and the filer's status is asked for once at the end.
  filer->readPoint3d(&start_);
  filer->readPoint3d(&end_);
  filer->readReal(&thickness_);
  filer->readVector3d(&normal_);
  normal_ = hoxa::entities::unitNormal(normal_);
  return filer->filerStatus();
}
