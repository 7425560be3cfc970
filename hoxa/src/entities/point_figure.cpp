/*
 * Turns the drawing's point settings into a figure and sends it to a geometry sink as segments, a
 * circle and a square. A relative size needs the view height before it can be resolved; after
 * that, drawing works from the resolved mode and width alone. Unusable settings fall back to a dot
 * or to size 0 instead of failing, so drawing must cope with a figure that has no width.
 */
#include "entities/point_figure.h"

#include <cmath>

#include "entities/entity_support.h"
#include "hoxa/hds.h"

namespace hoxa::entities {

namespace {

constexpr int kShapeBits = 7;
constexpr int kCircleBit = 32;
constexpr int kSquareBit = 64;

// The low three bits hold the shape, so 5 to 7 fit the mask but are refused by the second test. 35
// (32 + 3) passes, 37 (32 + 5) does not, and a negative value fails on its high bits.
bool knownMode(int mode) { return (mode & ~(kShapeBits | kCircleBit | kSquareBit)) == 0 && (mode & kShapeBits) <= 4; }

}  // namespace

double currentViewHeight() {
  resbuf value{};
  if (hds_getvar("VIEWSIZE", &value) != RTNORM || value.type != RTREAL) return 0.0;
  return std::isfinite(value.value.real) && value.value.real > 0.0 ? value.value.real : 0.0;
}

PointFigure pointFigureOf(const HxDbDatabase* database, double viewHeight) {
  PointFigure figure;
  if (database == nullptr) return figure;
  resbuf value{};
  if (database->getHeaderVar("PDMODE", &value) == RTNORM && value.type == RTSHORT && knownMode(value.value.int16)) {
    figure.mode = value.value.int16;
  }
  double size = 0.0;
  if (database->getHeaderVar("PDSIZE", &value) == RTNORM && value.type == RTREAL && std::isfinite(value.value.real)) {
    size = value.value.real;
  }
  // With a view height of 200, a size of 0 gives 10 and a size of -10 gives 20.
  figure.size = size > 0.0 ? size : viewHeight * (size == 0.0 ? 0.05 : -size / 100.0);
  if (!(figure.size > 0.0) || !std::isfinite(figure.size)) figure.size = 0.0;
  return figure;
}

bool drawPointFigure(HxGiGeometrySink* geometry, const HxGePoint3d& at, const HxGeVector3d& normal,
                     const PointFigure& figure) {
  const int shape = figure.mode & kShapeBits;
  const double half = figure.size / 2.0;
  // Without a size only the dot can be shown.
  if (!(half > 0.0)) {
    if (shape == 1) return true;
    HxGePoint3d dot[2] = {at, at};
    return geometry->polyline(2, dot) != 0;
  }
  HxGeVector3d x;
  HxGeVector3d y;
  ocsAxes(normal, x, y);
  const HxGeVector3d n = unitNormal(normal);
  auto segment = [&](const HxGeVector3d& from, const HxGeVector3d& to) {
    HxGePoint3d ends[2] = {at + from, at + to};
    return geometry->polyline(2, ends) != 0;
  };
  bool drawn = true;
  switch (shape) {
    case 0: drawn = segment({}, {}); break;
    case 2: drawn = segment(-x * half, x * half) && segment(-y * half, y * half); break;
    case 3: drawn = segment((-x - y) * half, (x + y) * half) && segment((-x + y) * half, (x - y) * half); break;
    case 4: drawn = segment({}, y * half); break;
    default: break;
  }
  if ((figure.mode & kCircleBit) != 0) drawn = geometry->circle(at, half, n) != 0 && drawn;
  if ((figure.mode & kSquareBit) != 0) {
    HxGePoint3d square[5] = {at + (-x - y) * half, at + (x - y) * half, at + (x + y) * half, at + (-x + y) * half,
                             at + (-x - y) * half};
    // The draw call stands before && so that the square is still sent after an earlier primitive
    // was refused.
    drawn = geometry->polyline(5, square) != 0 && drawn;
  }
  return drawn;
}

}  // namespace hoxa::entities
