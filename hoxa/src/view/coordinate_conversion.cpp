// hds_trans and the user coordinate system's matrix.
#include <cmath>

#include "hoxa/coordinates.h"
#include "hoxa/db_database.h"
#include "view/view_session.h"

namespace {

using namespace hoxa::view;

bool finite(const double p[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Takes coordinates given in the view's own frame to world coordinates, by way of the frame's
// origin and axes.
HxGeMatrix3d displayToWorld(const HxViewRecord& view) {
  const HxViewFrame frame = hxviewFrame(view);
  return HxGeMatrix3d::coordSystem(frame.origin, frame.xAxis, frame.yAxis, frame.zAxis);
}

// Paper-space display to the display of the current floating viewport: the
// viewport's paper centre shows its view centre, at the paper scale.
bool paperDisplayToDisplay(HxGeMatrix3d& matrix) {
  DrawingViews& state = views();
  // Tiled views have no paper display, so the conversion is refused.
  if (state.tiled) return false;
  const Viewport& viewport = currentViewport();
  matrix = HxGeMatrix3d();
  // In the paper viewport itself the two displays are the same, and the identity set above stands.
  if (viewport.number == kPaperViewportNumber) return true;
  const double paperHeight = viewport.upper[1] - viewport.lower[1];
  const double scale = paperHeight / viewport.view.height;
  // Refuses a viewport or view whose height is zero, which would leave no usable scale to divide
  // by.
  if (!(scale > 0.0) || !std::isfinite(scale)) return false;
  const double paperCentre[2] = {(viewport.lower[0] + viewport.upper[0]) / 2.0,
                                 (viewport.lower[1] + viewport.upper[1]) / 2.0};
  // Scale is paper units per view unit. A viewport 100 high showing a view 500 high has scale 0.2,
  // so paper lengths grow by 5; with paper centre x 150 and view centre x 20 the translation is 20
  // - 750 = -730, and 150 * 5 - 730 gives 20 again.
  matrix = HxGeMatrix3d::scaling(1.0 / scale, 1.0 / scale, 1.0 / scale);
  matrix.setTranslationColumn(HxGeVector3d(viewport.view.centre.x - paperCentre[0] / scale,
                                           viewport.view.centre.y - paperCentre[1] / scale, 0.0));
  return true;
}

// The matrix from the system a record names to world coordinates.
bool systemToWorld(const resbuf* system, HxGeMatrix3d& matrix) {
  if (system == nullptr) return false;
  // A point names a plane by its normal, so a zero vector is refused as it gives no direction.
  if (system->type == RT3DPOINT) {
    const HxGeVector3d normal(system->value.point[0], system->value.point[1], system->value.point[2]);
    const double length = normal.length();
    if (!std::isfinite(length) || length == 0.0) return false;
    matrix = HxGeMatrix3d::planeToWorld(normal);
    return true;
  }
  int code = 0;
  // The system's code may come as a short or a long; any other record type is rejected.
  if (system->type == RTSHORT) {
    code = system->value.int16;
  } else if (system->type == RTLONG) {
    code = system->value.int32;
  } else {
    return false;
  }
  switch (code) {
    case HDS_WORLD:
      matrix = HxGeMatrix3d();
      return true;
    case HDS_USER:
      matrix = currentUcs().toWorld();
      return true;
    case HDS_DISPLAY:
      matrix = displayToWorld(currentViewport().view);
      return true;
    case HDS_PAPER_DISPLAY: {
      HxGeMatrix3d toDisplay;
      if (!paperDisplayToDisplay(toDisplay)) return false;
      // Applied from right to left: paper display to the viewport's display, then on to world.
      matrix = displayToWorld(currentViewport().view) * toDisplay;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// Converts by way of world coordinates. Rejected input leaves result untouched, because it is
// written only after every check has passed.
extern "C" int hds_trans(const hds_point point, const struct resbuf* from, const struct resbuf* to, int disp,
                         hds_point result) {
  if (point == nullptr || result == nullptr || !finite(point)) return RTREJ;
  HxGeMatrix3d fromWorld;
  HxGeMatrix3d toWorld;
  // Both matrices lead into world coordinates, fromWorld from the source system and toWorld from
  // the target, which is why the second one is inverted below.
  if (!systemToWorld(from, fromWorld) || !systemToWorld(to, toWorld)) return RTREJ;
  HxGeMatrix3d worldToTarget;
  if (!toWorld.inverse(worldToTarget)) return RTREJ;
  const HxGeMatrix3d conversion = worldToTarget * fromWorld;
  double out[3];
  if (disp != 0) {
    // A displacement is converted without translation. From a UCS with its origin at (10, 0, 0)
    // and axes parallel to world, (1, 0, 0) stays as it is, while as a point it becomes (11, 0,
    // 0).
    const HxGeVector3d v = conversion.applyToVector(HxGeVector3d(point[0], point[1], point[2]));
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
  } else {
    const HxGePoint3d p = conversion * HxGePoint3d(point[0], point[1], point[2]);
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
  }
  // Copying from out at the end lets point and result be the same array.
  for (int i = 0; i < 3; ++i) result[i] = out[i];
  return RTNORM;
}

// A null database counts as the current drawing, and the function returns true on both paths.
bool hxdbUcsMatrix(HxGeMatrix3d& matrix, HxDbDatabase* database) {
  if (database != nullptr && database != hxdbCurDwg()) {
    // Only the current drawing's views are kept; another drawing's UCS is its default.
    matrix = HxGeMatrix3d();
    return true;
  }
  matrix = currentUcs().toWorld();
  return true;
}
