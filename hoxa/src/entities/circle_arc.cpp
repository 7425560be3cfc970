// Circles and arcs.
#include "entities/entity_support.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_filer.h"

using Hoxa::ErrorStatus;
using hoxa::entities::change;
using hoxa::entities::allFinite;
using hoxa::entities::kTwoPi;

// Stores, draws, measures, moves and files circles and arcs, each lying in the plane of a unit
// normal and optionally extruded along it by a thickness. Both kinds share the helpers below for
// moving and filing centre, radius, normal and thickness; an arc adds two angles in radians,
// counted in the plane axes that ocsAxes derives from the normal. Because those axes depend on the
// normal, an arc that moves must have its angles worked out again from its end points. Setters
// refuse bad values, whereas constructors and reading replace a bad radius by zero.
HX_RX_DEFINE_CREATABLE(HxDbCircle, HxDbCurve, "CIRCLE");
HX_RX_DEFINE_CREATABLE(HxDbArc, HxDbCurve, "ARC");

namespace {

// Zero is a valid radius: it is also what constructors and reading put in place of a negative or
// non-finite one, so the other methods have to cope with it.
bool validRadius(double radius) { return allFinite(radius) && radius >= 0.0; }

// Moves the centre, normal, radius and thickness of a circle by a
// transformation that keeps circles circles; leaves them and answers false for
// any other.
bool moveCircle(const HxGeMatrix3d& m, HxGePoint3d& center, HxGeVector3d& normal, double& radius,
                double& thickness) {
  // A negative result marks a transformation that would not leave a circle, such as an uneven
  // stretch of its plane. Nothing has been changed at this point, so the caller's fields stay
  // whole.
  const double scale = hoxa::entities::planeScale(m, normal);
  if (scale < 0.0) return false;
  HxGeVector3d u;
  HxGeVector3d v;
  hoxa::entities::ocsAxes(normal, u, v);
  // The new normal comes from the two moved plane axes, not from moving the old normal. Mirroring
  // x turns (1, 0, 0) into (-1, 0, 0) and keeps (0, 1, 0), so their cross product is (0, 0, -1):
  // the normal flips, and an arc still runs anticlockwise from its start to its end.
  const HxGeVector3d turned = m.applyToVector(u).crossProduct(m.applyToVector(v));
  // Must be computed while the normal is still the old one, since it is the extrusion as it stood
  // before the move.
  const HxGeVector3d extrusion = m.applyToVector(normal * thickness);
  center.transformBy(m);
  normal = hoxa::entities::unitNormal(turned);
  radius *= scale;
  // Measuring the moved extrusion along the new normal keeps its side. In the mirror above,
  // thickness 3 still reaches up to (0, 0, 3) while the normal points down, so the thickness
  // becomes -3.
  thickness = extrusion.dotProduct(normal);
  return true;
}

// The fields circles and arcs share, in the order both file them.
void writeCircleFields(HxDbDwgFiler* filer, const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                       double thickness) {
  filer->writePoint3d(center);
  filer->writeReal(radius);
  filer->writeVector3d(normal);
  filer->writeReal(thickness);
}

// What a damaged file gives is made a valid radius and normal.
void readCircleFields(HxDbDwgFiler* filer, HxGePoint3d& center, double& radius, HxGeVector3d& normal,
                      double& thickness) {
  // The order has to match writeCircleFields, because the filer stores plain values one after
  // another.
  filer->readPoint3d(&center);
  filer->readReal(&radius);
  filer->readVector3d(&normal);
  filer->readReal(&thickness);
  if (!validRadius(radius)) radius = 0.0;
  normal = hoxa::entities::unitNormal(normal);
}

}  // namespace

// --- circle -----------------------------------------------------------------

HxDbCircle::HxDbCircle() = default;
// An unusable radius becomes zero here, as there is no status to return; setRadius refuses the
// same value and keeps the old one.
HxDbCircle::HxDbCircle(const HxGePoint3d& center, const HxGeVector3d& normal, double radius)
    : center_(center), radius_(validRadius(radius) ? radius : 0.0), normal_(hoxa::entities::unitNormal(normal)) {}
HxDbCircle::~HxDbCircle() = default;

HxGePoint3d HxDbCircle::center() const { return center_; }
double HxDbCircle::radius() const { return radius_; }
HxGeVector3d HxDbCircle::normal() const { return normal_; }
double HxDbCircle::thickness() const { return thickness_; }
bool HxDbCircle::isClosed() const { return true; }

ErrorStatus HxDbCircle::setCenter(const HxGePoint3d& center) {
  return change(*this, allFinite(center), [&] { center_ = center; });
}
ErrorStatus HxDbCircle::setRadius(double radius) {
  return change(*this, validRadius(radius), [&] { radius_ = radius; });
}
ErrorStatus HxDbCircle::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}
ErrorStatus HxDbCircle::setThickness(double thickness) {
  return change(*this, allFinite(thickness), [&] { thickness_ = thickness; });
}

// The flat ring is measured over a full turn into a box of its own, and that box is then extended
// along the normal by the thickness, which may be negative.
ErrorStatus HxDbCircle::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  HxDbExtents base;
  hoxa::entities::addArcExtents(base, center_, radius_, normal_, 0.0, kTwoPi);
  hoxa::entities::addExtruded(extents, base, normal_ * thickness_);
  return Hoxa::eOk;
}

// Thickness shows as a second ring at the far end, with no wall drawn between the two. Only the
// first ring decides the result.
bool HxDbCircle::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  HxGiGeometrySink* geometry = context->geometry();
  const bool drawn = geometry->circle(center_, radius_, normal_) != 0;
  if (thickness_ != 0.0) geometry->circle(center_ + normal_ * thickness_, radius_, normal_);
  return drawn;
}

// moveCircle edits the fields in place without going through change, so write access has to be
// checked here first.
ErrorStatus HxDbCircle::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  return moveCircle(transform, center_, normal_, radius_, thickness_) ? Hoxa::eOk : Hoxa::eNotImplemented;
}

ErrorStatus HxDbCircle::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbCurve::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  writeCircleFields(filer, center_, radius_, normal_, thickness_);
  return filer->filerStatus();
}

ErrorStatus HxDbCircle::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbCurve::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  readCircleFields(filer, center_, radius_, normal_, thickness_);
  return filer->filerStatus();
}

// --- arc --------------------------------------------------------------------

HxDbArc::HxDbArc() = default;
// Angles are kept as given, without reducing them to one turn; only non-finite ones become zero.
// Code that needs the angle covered gets it from ccwSweep.
HxDbArc::HxDbArc(const HxGePoint3d& center, const HxGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : center_(center),
      radius_(validRadius(radius) ? radius : 0.0),
      normal_(hoxa::entities::unitNormal(normal)),
      startAngle_(allFinite(startAngle) ? startAngle : 0.0),
      endAngle_(allFinite(endAngle) ? endAngle : 0.0) {}
HxDbArc::~HxDbArc() = default;

HxGePoint3d HxDbArc::center() const { return center_; }
double HxDbArc::radius() const { return radius_; }
HxGeVector3d HxDbArc::normal() const { return normal_; }
double HxDbArc::thickness() const { return thickness_; }
double HxDbArc::startAngle() const { return startAngle_; }
double HxDbArc::endAngle() const { return endAngle_; }

ErrorStatus HxDbArc::setCenter(const HxGePoint3d& center) {
  return change(*this, allFinite(center), [&] { center_ = center; });
}
ErrorStatus HxDbArc::setRadius(double radius) {
  return change(*this, validRadius(radius), [&] { radius_ = radius; });
}
ErrorStatus HxDbArc::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}
ErrorStatus HxDbArc::setThickness(double thickness) {
  return change(*this, allFinite(thickness), [&] { thickness_ = thickness; });
}
ErrorStatus HxDbArc::setStartAngle(double angle) {
  return change(*this, allFinite(angle), [&] { startAngle_ = angle; });
}
ErrorStatus HxDbArc::setEndAngle(double angle) {
  return change(*this, allFinite(angle), [&] { endAngle_ = angle; });
}

ErrorStatus HxDbArc::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  HxDbExtents base;
  hoxa::entities::addArcExtents(base, center_, radius_, normal_, startAngle_,
                                hoxa::entities::ccwSweep(startAngle_, endAngle_));
  hoxa::entities::addExtruded(extents, base, normal_ * thickness_);
  return Hoxa::eOk;
}

bool HxDbArc::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  HxGeVector3d x;
  HxGeVector3d y;
  hoxa::entities::ocsAxes(normal_, x, y);
  // The sink wants a direction to start from, not an angle, so the start angle is turned into a
  // vector from the same plane axes that the angle is counted in.
  const HxGeVector3d startVector = x * std::cos(startAngle_) + y * std::sin(startAngle_);
  const double sweep = hoxa::entities::ccwSweep(startAngle_, endAngle_);
  HxGiGeometrySink* geometry = context->geometry();
  const bool drawn = geometry->circularArc(center_, radius_, normal_, startVector, sweep, HxGi::kArcSimple) != 0;
  if (thickness_ != 0.0) {
    geometry->circularArc(center_ + normal_ * thickness_, radius_, normal_, startVector, sweep, HxGi::kArcSimple);
  }
  return drawn;
}

ErrorStatus HxDbArc::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  HxGeVector3d x;
  HxGeVector3d y;
  hoxa::entities::ocsAxes(normal_, x, y);
  // Both end points are taken before moveCircle overwrites the centre, normal and radius they are
  // computed from. Done afterwards, they would mix old angles with the new circle.
  HxGePoint3d start = hoxa::entities::arcPoint(center_, radius_, x, y, startAngle_);
  HxGePoint3d end = hoxa::entities::arcPoint(center_, radius_, x, y, endAngle_);
  if (!moveCircle(transform, center_, normal_, radius_, thickness_)) return Hoxa::eNotImplemented;
  const double sweep = hoxa::entities::ccwSweep(startAngle_, endAngle_);
  start.transformBy(transform);
  end.transformBy(transform);
  // With radius zero both ends coincide with the centre and give no direction, so the angles are
  // left alone.
  if (radius_ > 0.0) {
    startAngle_ = hoxa::entities::angleInOcs(normal_, start - center_);
    // On a full turn start and end are the same point and would yield the same angle, losing the
    // turn. The end is therefore set one whole turn past the new start.
    endAngle_ = sweep >= kTwoPi ? startAngle_ + kTwoPi : hoxa::entities::angleInOcs(normal_, end - center_);
  }
  return Hoxa::eOk;
}

ErrorStatus HxDbArc::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbCurve::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  writeCircleFields(filer, center_, radius_, normal_, thickness_);
  filer->writeReal(startAngle_);
  filer->writeReal(endAngle_);
  return filer->filerStatus();
}

// The two angles follow the shared fields, as in dwgOutFields.
ErrorStatus HxDbArc::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbCurve::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  readCircleFields(filer, center_, radius_, normal_, thickness_);
  filer->readReal(&startAngle_);
  filer->readReal(&endAngle_);
  return filer->filerStatus();
}
