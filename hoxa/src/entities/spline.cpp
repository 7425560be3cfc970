// Splines: rational B-splines evaluated by de Boor's algorithm.
#include <algorithm>
#include <vector>

#include "entities/entity_support.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_filer.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;

// Stores a rational B-spline as degree, control points, knots and weights, and evaluates it at a
// parameter. Data is filled as a whole by setNurbsData, whose checks the reader borrows through a
// temporary spline, so evaluate can index knots and weights without testing them. Extents and
// drawing both work on the same evenly spaced samples of the curve. A new spline has no points
// until data is set, and the methods that evaluate it test for that first.
HX_RX_DEFINE_CREATABLE(HxDbSpline, HxDbCurve, "SPLINE");

// With n points there are n weights and n + degree + 1 knots. The curve runs from knots[degree] to
// knots[n].
struct HxDbSpline::Data {
  int degree = 1;
  std::vector<HxGePoint3d> points;
  std::vector<double> knots;
  std::vector<double> weights;
};

namespace {

constexpr size_t kMaxDrawSamples = 4096;

// Repeats each end knot degree + 1 times, so the curve starts and ends on its outer control
// points. Degree 3 with 5 points gives inner = 2 and the knots 0 0 0 0 0.5 1 1 1 1, nine in all.
// count must exceed degree.
std::vector<double> clampedUniformKnots(int degree, size_t count) {
  std::vector<double> knots;
  const size_t inner = count - static_cast<size_t>(degree);
  for (int i = 0; i <= degree; ++i) knots.push_back(0.0);
  for (size_t i = 1; i < inner; ++i) knots.push_back(static_cast<double>(i) / static_cast<double>(inner));
  for (int i = 0; i <= degree; ++i) knots.push_back(1.0);
  return knots;
}

// Sixteen samples for each control point up to the cap: 4 points give 64, and 256 or more give
// 4096.
size_t sampleCount(size_t controlPoints) {
  return std::min(kMaxDrawSamples, std::max<size_t>(16, controlPoints * 16));
}

}  // namespace

HxDbSpline::HxDbSpline() : data_(new Data) {}
HxDbSpline::~HxDbSpline() { delete data_; }

// knots, when given, must hold numControlPoints + degree + 1 values, and weights numControlPoints.
// Without knots the clamped uniform ones are made; without weights all are 1. Everything is built
// in fresh, so a refusal changes nothing.
ErrorStatus HxDbSpline::setNurbsData(int degree, size_t numControlPoints, const HxGePoint3d* controlPoints,
                                     const double* knots, const double* weights) {
  if (degree < 1 || degree > kMaxDegree || controlPoints == nullptr) return Hoxa::eInvalidInput;
  if (numControlPoints < static_cast<size_t>(degree) + 1 || numControlPoints > kMaxControlPoints) {
    return Hoxa::eInvalidInput;
  }
  Data fresh;
  fresh.degree = degree;
  fresh.points.assign(controlPoints, controlPoints + numControlPoints);
  for (const HxGePoint3d& p : fresh.points) {
    if (!allFinite(p)) return Hoxa::eInvalidInput;
  }
  const size_t knotCount = numControlPoints + static_cast<size_t>(degree) + 1;
  if (knots != nullptr) {
    fresh.knots.assign(knots, knots + knotCount);
    for (size_t i = 0; i < knotCount; ++i) {
      // Equal neighbours are allowed, falling ones are not: the binary search in evaluate needs
      // sorted knots.
      if (!allFinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return Hoxa::eInvalidInput;
    }
    // The parameter range must not be empty. For degree 3 and 5 points this compares knots[3] with
    // knots[5].
    if (!(fresh.knots[static_cast<size_t>(degree)] < fresh.knots[numControlPoints])) return Hoxa::eInvalidInput;
  } else {
    fresh.knots = clampedUniformKnots(degree, numControlPoints);
  }
  fresh.weights.assign(numControlPoints, 1.0);
  if (weights != nullptr) {
    for (size_t i = 0; i < numControlPoints; ++i) {
      // Weights above zero keep the divisor at the end of evaluate above zero.
      if (!allFinite(weights[i]) || !(weights[i] > 0.0)) return Hoxa::eInvalidInput;
      fresh.weights[i] = weights[i];
    }
  }
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  *data_ = std::move(fresh);
  return Hoxa::eOk;
}

int HxDbSpline::degree() const { return data_->degree; }
size_t HxDbSpline::numControlPoints() const { return data_->points.size(); }
HxGePoint3d HxDbSpline::controlPointAt(size_t index) const {
  return index < data_->points.size() ? data_->points[index] : HxGePoint3d();
}
double HxDbSpline::weightAt(size_t index) const { return index < data_->weights.size() ? data_->weights[index] : 1.0; }
size_t HxDbSpline::numKnots() const { return data_->knots.size(); }
double HxDbSpline::knotAt(size_t index) const { return index < data_->knots.size() ? data_->knots[index] : 0.0; }

HxGePoint3d HxDbSpline::evaluate(double parameter) const {
  const Data& d = *data_;
  if (d.points.empty()) return HxGePoint3d();
  const size_t p = static_cast<size_t>(d.degree);
  const size_t n = d.points.size();
  const double low = d.knots[p];
  const double high = d.knots[n];
  // A parameter outside the range is moved to the nearer end, one that is not finite to the start.
  const double u = std::clamp(allFinite(parameter) ? parameter : low, low, high);
  // The span k with knots[k] <= u < knots[k + 1], the last span for u = high.
  size_t k = static_cast<size_t>(std::upper_bound(d.knots.begin() + static_cast<long>(p),
                                                  d.knots.begin() + static_cast<long>(n), u) -
                                 d.knots.begin()) - 1;
  // At u = high the search finds no greater knot before n, which gives k = n - 1. The points used
  // are k - p to k, so k must stay within p and n - 1.
  k = std::clamp(k, p, n - 1);
  struct Homogeneous {
    double x, y, z, w;
  };
  std::vector<Homogeneous> h(p + 1);
  for (size_t j = 0; j <= p; ++j) {
    const HxGePoint3d& c = d.points[k - p + j];
    const double w = d.weights[k - p + j];
    // Points are multiplied by their weights, so that plain linear blending works on all four
    // coordinates; the division at the end undoes it.
    h[j] = {c.x * w, c.y * w, c.z * w, w};
  }
  for (size_t r = 1; r <= p; ++r) {
    // j runs downwards because h[j] needs h[j - 1] from the round before. For degree 2, knots 0 0
    // 0 1 1 1 and u = 0.5 every alpha is 0.5, and with equal weights the result is 0.25, 0.5 and
    // 0.25 of the three points.
    for (size_t j = p; j >= r; --j) {
      const size_t i = k - p + j;
      const double span = d.knots[i + p - r + 1] - d.knots[i];
      // Repeated knots can make a span of zero length; alpha 0 avoids dividing by it.
      const double alpha = span > 0.0 ? (u - d.knots[i]) / span : 0.0;
      h[j] = {(1 - alpha) * h[j - 1].x + alpha * h[j].x, (1 - alpha) * h[j - 1].y + alpha * h[j].y,
              (1 - alpha) * h[j - 1].z + alpha * h[j].z, (1 - alpha) * h[j - 1].w + alpha * h[j].w};
    }
  }
  const Homogeneous& result = h[p];
  return {result.x / result.w, result.y / result.w, result.z / result.w};
}

bool HxDbSpline::isClosed() const {
  if (data_->points.empty()) return false;
  const HxGePoint3d a = evaluate(data_->knots[static_cast<size_t>(data_->degree)]);
  const HxGePoint3d b = evaluate(data_->knots[data_->points.size()]);
  // Compared exactly, without a tolerance.
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

namespace {

// Returns count + 1 points, both ends of the range included; count must not be zero.
std::vector<HxGePoint3d> samples(const HxDbSpline& spline, size_t count) {
  std::vector<HxGePoint3d> points;
  if (spline.numControlPoints() == 0) return points;
  const double low = spline.knotAt(static_cast<size_t>(spline.degree()));
  const double high = spline.knotAt(spline.numControlPoints());
  points.reserve(count + 1);
  for (size_t i = 0; i <= count; ++i) {
    points.push_back(spline.evaluate(low + (high - low) * static_cast<double>(i) / static_cast<double>(count)));
  }
  return points;
}

}  // namespace

// The box encloses the sampled points, the same ones worldDraw joins, and not the control points.
ErrorStatus HxDbSpline::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  if (data_->points.empty()) return Hoxa::eInvalidExtents;
  for (const HxGePoint3d& p : samples(*this, sampleCount(data_->points.size()))) extents.addPoint(p);
  return Hoxa::eOk;
}

bool HxDbSpline::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  if (data_->points.empty()) return true;
  std::vector<HxGePoint3d> points = samples(*this, sampleCount(data_->points.size()));
  return context->geometry()->polyline(static_cast<int32_t>(points.size()), points.data()) != 0;
}

ErrorStatus HxDbSpline::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  // Affine maps carry B-splines control point by control point.
  if (!transform.isAffine()) return Hoxa::eNotImplemented;
  // Knots and weights stay as they are; only the points move.
  for (HxGePoint3d& p : data_->points) p.transformBy(transform);
  return Hoxa::eOk;
}

ErrorStatus HxDbSpline::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbCurve::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeInt32(data_->degree);
  filer->writeInt32(static_cast<int32_t>(data_->points.size()));
  // Each point is followed by its weight, then come the knots. Their number is not written, since
  // the reader derives it from count and degree.
  for (size_t i = 0; i < data_->points.size(); ++i) {
    filer->writePoint3d(data_->points[i]);
    filer->writeReal(data_->weights[i]);
  }
  for (double knot : data_->knots) filer->writeReal(knot);
  return filer->filerStatus();
}

ErrorStatus HxDbSpline::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbCurve::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int32_t degree = 0;
  int32_t count = 0;
  filer->readInt32(&degree);
  filer->readInt32(&count);
  // Tested before the vectors are sized from these numbers. A refusal here empties the spline,
  // while the later ones keep its old data.
  if (degree < 1 || degree > kMaxDegree || count < degree + 1 || static_cast<size_t>(count) > kMaxControlPoints) {
    data_->points.clear();
    data_->knots.clear();
    data_->weights.clear();
    return filer->filerStatus() != Hoxa::eOk ? filer->filerStatus() : Hoxa::eInvalidInput;
  }
  std::vector<HxGePoint3d> points(static_cast<size_t>(count));
  std::vector<double> weights(static_cast<size_t>(count), 1.0);
  std::vector<double> knots(static_cast<size_t>(count + degree + 1), 0.0);
  for (int32_t i = 0; i < count; ++i) {
    filer->readPoint3d(&points[static_cast<size_t>(i)]);
    filer->readReal(&weights[static_cast<size_t>(i)]);
  }
  for (double& knot : knots) filer->readReal(&knot);
  if (filer->filerStatus() != Hoxa::eOk) return filer->filerStatus();
  // The same checks as a setter, without recording a change.
  HxDbSpline check;
  if (check.setNurbsData(degree, points.size(), points.data(), knots.data(), weights.data()) != Hoxa::eOk) {
    return Hoxa::eInvalidInput;
  }
  // The old data goes to the temporary spline, whose destructor frees it.
  std::swap(*data_, *check.data_);
  return Hoxa::eOk;
}
