// Ellipses and elliptical arcs.
#include <algorithm>
#include <vector>

#include "entities/entity_support.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_filer.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::kTwoPi;

HX_RX_DEFINE_CREATABLE(HxDbEllipse, HxDbCurve, "ELLIPSE");

namespace {

// Both ways of filling the fields, set and dwgInFields, pass through this check, so a stored major
// axis is perpendicular to the normal and the ratio lies above 0 and at most 1.
bool validEllipse(const HxGePoint3d& center, const HxGeVector3d& normal, const HxGeVector3d& major, double ratio,
                  double start, double end) {
  if (!allFinite(center) || !allFinite(major) || !allFinite(ratio) || !allFinite(start) || !allFinite(end)) return false;
  const double length = major.length();
  // The negated comparisons also reject NaN. A ratio above 1 would make the minor axis the longer
  // one; transformBy swaps the axes to avoid that.
  if (!(length > 0.0) || !(ratio > 0.0) || ratio > 1.0) return false;
  // The normal has no finiteness test of its own: an unusable one becomes (0, 0, 1) here, and the
  // major axis must then be perpendicular to that. The tolerance grows with the axis length, so
  // the test is about angle and not size.
  const HxGeVector3d n = hoxa::entities::unitNormal(normal);
  return std::fabs(n.dotProduct(major)) <= 1e-9 * length;
}

}  // namespace

HxDbEllipse::HxDbEllipse() = default;
HxDbEllipse::~HxDbEllipse() = default;

ErrorStatus HxDbEllipse::set(const HxGePoint3d& center, const HxGeVector3d& normal, const HxGeVector3d& majorAxis,
                             double radiusRatio, double startParameter, double endParameter) {
  // Input is checked before write access is asked for, so a refused call changes nothing.
  if (!validEllipse(center, normal, majorAxis, radiusRatio, startParameter, endParameter)) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  center_ = center;
  normal_ = hoxa::entities::unitNormal(normal);
  majorAxis_ = majorAxis;
  radiusRatio_ = radiusRatio;
  startParameter_ = startParameter;
  endParameter_ = endParameter;
  return Hoxa::eOk;
}

HxGePoint3d HxDbEllipse::center() const { return center_; }
HxGeVector3d HxDbEllipse::normal() const { return normal_; }
HxGeVector3d HxDbEllipse::majorAxis() const { return majorAxis_; }
// Derived on demand, so it cannot disagree with the stored fields. Its length is right only
// because normal_ is a unit vector: normal (0, 0, 1), major axis (2, 0, 0) and ratio 0.5 give (0,
// 1, 0).
HxGeVector3d HxDbEllipse::minorAxis() const { return normal_.crossProduct(majorAxis_) * radiusRatio_; }
double HxDbEllipse::radiusRatio() const { return radiusRatio_; }
double HxDbEllipse::startParameter() const { return startParameter_; }
double HxDbEllipse::endParameter() const { return endParameter_; }

// The parameter is not the angle seen from the centre. With axes (2, 0, 0) and (0, 1, 0), a
// parameter of 45 degrees gives the offset (1.414, 0.707), which lies at about 26.6 degrees.
HxGePoint3d HxDbEllipse::pointAtParameter(double parameter) const {
  return center_ + majorAxis_ * std::cos(parameter) + minorAxis() * std::sin(parameter);
}

// Equal parameters give a sweep of 0 and so count as open, while 0 to a full turn counts as
// closed.
bool HxDbEllipse::isClosed() const {
  return hoxa::entities::ccwSweep(startParameter_, endParameter_) >= kTwoPi - 1e-12;
}

namespace {

// Parameters at which the ellipse is drawn or measured: the range cut evenly,
// fine enough for the deviation.
std::vector<double> sampleParameters(const HxDbEllipse& ellipse, double deviation) {
  const double sweep = hoxa::entities::ccwSweep(ellipse.startParameter(), ellipse.endParameter());
  // The major axis stands in for the radius. The minimum of four keeps a coarse deviation from
  // flattening a full ellipse into a line.
  const int count = std::max(4, hoxa::entities::arcSegmentCount(ellipse.majorAxis().length(), sweep, deviation));
  std::vector<double> parameters;
  parameters.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) parameters.push_back(ellipse.startParameter() + sweep * i / count);
  return parameters;
}

}  // namespace

ErrorStatus HxDbEllipse::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  const HxGeVector3d minor = minorAxis();
  const double sweep = hoxa::entities::ccwSweep(startParameter_, endParameter_);
  extents.addPoint(pointAtParameter(startParameter_));
  extents.addPoint(pointAtParameter(startParameter_ + sweep));
  // Per world axis the coordinate is extreme where its derivative vanishes.
  for (int axis = 0; axis < 3; ++axis) {
    // A coordinate varies as major * cos(t) + minor * sin(t), so its extremes lie at atan2(minor,
    // major) and half a turn on.
    const double extreme = std::atan2(minor[axis], majorAxis_[axis]);
    for (double t : {extreme, extreme + kTwoPi / 2.0}) {
      // Measures how far past the start the extreme lies, going counter-clockwise. For an arc from
      // 270 to 90 degrees, the extreme at 0 has offset 90, within the sweep of 180, but the one at
      // 180 has offset 270 and is left out.
      double offset = std::fmod(t - startParameter_, kTwoPi);
      if (offset < 0.0) offset += kTwoPi;
      if (offset <= sweep) extents.addPoint(pointAtParameter(t));
    }
  }
  return Hoxa::eOk;
}

bool HxDbEllipse::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const double deviation = hoxa::entities::contextDeviation(context, center_, majorAxis_.length());
  std::vector<HxGePoint3d> points;
  for (double t : sampleParameters(*this, deviation)) points.push_back(pointAtParameter(t));
  return context->geometry()->polyline(static_cast<int32_t>(points.size()), points.data()) != 0;
}

ErrorStatus HxDbEllipse::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  const HxGeVector3d major = transform.applyToVector(majorAxis_);
  const HxGeVector3d minor = transform.applyToVector(minorAxis());
  // Only transformations that keep the axes perpendicular keep the ellipse's
  // parameterisation; others are refused.
  const double lengthMajor = major.length();
  const double lengthMinor = minor.length();
  if (!(lengthMajor > 0.0) || !(lengthMinor > 0.0) ||
      std::fabs(major.dotProduct(minor)) > 1e-9 * lengthMajor * lengthMinor) {
    return Hoxa::eNotImplemented;
  }
  HxGePoint3d center = center_;
  center.transformBy(transform);
  // Taking the normal from the moved axes lets a mirroring flip it, so the parameters still run
  // from the same start point to the same end point.
  const HxGeVector3d normal = major.crossProduct(minor).normal();
  if (lengthMinor <= lengthMajor) {
    return set(center, normal, major, lengthMinor / lengthMajor, startParameter_, endParameter_);
  }
  // The minor axis became the longer one: it is the new major axis, and the
  // parameters shift by a quarter turn.
  const double quarter = kTwoPi / 4.0;
  // Stretching Y by 4 turns axes (2, 0, 0) and (0, 1, 0) into (2, 0, 0) and (0, 4, 0). The new
  // major axis is (0, 4, 0) with ratio 0.5, and the old parameter 0 becomes -90 degrees, which
  // still gives the offset (2, 0, 0).
  return set(center, normal, minor, lengthMajor / lengthMinor, startParameter_ - quarter, endParameter_ - quarter);
}

ErrorStatus HxDbEllipse::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbCurve::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  // The order here is the stored layout, and dwgInFields must read in the same order.
  filer->writePoint3d(center_);
  filer->writeVector3d(normal_);
  filer->writeVector3d(majorAxis_);
  filer->writeReal(radiusRatio_);
  filer->writeReal(startParameter_);
  filer->writeReal(endParameter_);
  return filer->filerStatus();
}

ErrorStatus HxDbEllipse::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbCurve::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  HxGePoint3d center;
  HxGeVector3d normal;
  HxGeVector3d major;
  double ratio = 1.0;
  double start = 0.0;
  double end = kTwoPi;
  filer->readPoint3d(&center);
  filer->readVector3d(&normal);
  filer->readVector3d(&major);
  filer->readReal(&ratio);
  filer->readReal(&start);
  filer->readReal(&end);
  // Values that fail the check leave the ellipse as it was; the return value reports only the
  // state of the filer.
  if (validEllipse(center, normal, major, ratio, start, end)) {
    center_ = center;
    normal_ = hoxa::entities::unitNormal(normal);
    majorAxis_ = major;
    radiusRatio_ = ratio;
    startParameter_ = start;
    endParameter_ = end;
  }
  return filer->filerStatus();
}
