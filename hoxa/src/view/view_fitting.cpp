/*
 * Works out the centre and height a view needs to show a box or a window. A box, typically from
 * extentsOrLimits, is projected onto the view's display axes by fittedTo, while windowOf takes
 * corners that are already in display coordinates, such as userToDisplay returns. Both hand back a
 * changed copy and store nothing, so the caller passes the result to hxviewSetCurrentView.
 * Direction and twist have to be final before fitting, because the box is measured along the axes
 * they define.
 */
#include "view/view_fitting.h"

#include <algorithm>
#include <cmath>

#include "hoxa/db_database.h"
#include "view/space_entities.h"
#include "view/view_session.h"

namespace hoxa::view {

namespace {

constexpr double kLimitsWidth = 12.0;
constexpr double kLimitsHeight = 9.0;
// A box of no size is shown this high.
constexpr double kSmallestHeight = 1e-6;

}  // namespace

double currentAspect() {
  const HxViewportInfo info = describe(currentViewport(), currentKind());
  const double width = static_cast<double>(info.full.right - info.full.left);
  const double height = static_cast<double>(info.full.bottom - info.full.top);
  return width > 0.0 && height > 0.0 ? width / height : 1.0;
}

double currentPixelHeight() {
  const HxViewportInfo info = describe(currentViewport(), currentKind());
  return static_cast<double>(info.full.bottom - info.full.top);
}

HxDbExtents drawingLimits() { return HxDbExtents(HxGePoint3d(0, 0, 0), HxGePoint3d(kLimitsWidth, kLimitsHeight, 0)); }

HxDbExtents extentsOrLimits() {
  HxDbExtents box = spaceExtents(hxdbCurDwg(), paperSpaceCurrent());
  return box.isEmpty() ? drawingLimits() : box;
}

HxViewRecord fittedTo(HxViewRecord view, const HxDbExtents& box, double aspect) {
  if (box.isEmpty()) return view;
  const HxViewFrame frame = hxviewFrame(view);
  const HxGePoint3d& lo = box.minPoint();
  const HxGePoint3d& hi = box.maxPoint();
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  // A slanted view can put any corner outermost, so all eight are projected. The bits of corner
  // choose the high side of x, y and z: 5 is high x, low y, high z.
  for (int corner = 0; corner < 8; ++corner) {
    const HxGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    const HxGePoint3d d = hxviewWorldToDisplay(frame, p);
    minX = std::min(minX, d.x);
    maxX = std::max(maxX, d.x);
    minY = std::min(minY, d.y);
    maxY = std::max(maxY, d.y);
  }
  view.centre = HxGePoint2d((minX + maxX) / 2.0, (minY + maxY) / 2.0);
  // Pixels are numbered 0 to n - 1 and points land on the nearest: the box
  // gets the picture less a pixel at each edge, so its outermost lines show.
  const double pixels = currentPixelHeight();
  const double fit = aspect > 0.0 ? aspect : 1.0;
  // For a picture 102 pixels high with aspect 2, across is 102/100 and along 204/202. A box 10
  // wide and 4 high then needs max(4.08, 5.05), so the width decides. The limit of 4 keeps the
  // divisor well above zero.
  const double across = pixels > 4.0 ? pixels / (pixels - 2.0) : 1.0;
  const double along = pixels * fit > 4.0 ? pixels * fit / (pixels * fit - 2.0) : 1.0;
  const double height = std::max((maxY - minY) * across, (maxX - minX) / fit * along);
  // A box that projects to a single point keeps the view's own height and only moves the centre.
  view.height = height > kSmallestHeight && std::isfinite(height) ? height : std::max(view.height, kSmallestHeight);
  return view;
}

HxViewRecord windowOf(HxViewRecord view, const HxGePoint3d& a, const HxGePoint3d& b, double aspect) {
  view.centre = HxGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  // The larger need wins, so the whole window stays visible: 8 by 2 with aspect 2 gives a height
  // of 4. The corners may come in either order.
  const double height = std::max(std::fabs(a.y - b.y), std::fabs(a.x - b.x) / (aspect > 0.0 ? aspect : 1.0));
  if (height > 0.0 && std::isfinite(height)) view.height = height;
  return view;
}

HxGePoint3d userToDisplay(const HxViewRecord& view, const double point[3]) {
  const HxGePoint3d world = currentUcs().toWorld() * HxGePoint3d(point[0], point[1], point[2]);
  return hxviewWorldToDisplay(hxviewFrame(view), world);
}

}  // namespace hoxa::view
