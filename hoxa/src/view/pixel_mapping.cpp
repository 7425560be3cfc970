// Between client pixels of the drawing window and the coordinates of a
// viewport's view.
#include <cmath>

#include "view/view_session.h"

namespace hoxa::view {

namespace {

// Closer to the camera than this (in drawing units) is not drawn in perspective.
constexpr double kNearestPerspectiveDepth = 1e-6;

}  // namespace

PixelMapping pixelMapping(const HxViewportInfo& viewport) {
  PixelMapping mapping;
  mapping.view = viewport.view;
  mapping.frame = hxviewFrame(viewport.view);
  const double width = static_cast<double>(viewport.full.right - viewport.full.left);
  const double height = static_cast<double>(viewport.full.bottom - viewport.full.top);
  mapping.centreX = viewport.full.left + width / 2.0;
  mapping.centreY = viewport.full.top + height / 2.0;
  mapping.pixelsPerUnit = height > 0.0 ? height / viewport.view.height : 1.0;
  return mapping;
}

bool PixelMapping::toPixel(const HxGePoint3d& world, double& x, double& y, double* depth) const {
  HxGePoint3d d = hxviewWorldToDisplay(frame, world);
  if (view.perspective) {
    const double distance = view.cameraDistance - d.z;
    if (distance <= kNearestPerspectiveDepth) return false;
    const double factor = view.cameraDistance / distance;
    d.x *= factor;
    d.y *= factor;
  }
  x = centreX + (d.x - view.centre.x) * pixelsPerUnit;
  y = centreY - (d.y - view.centre.y) * pixelsPerUnit;
  if (depth != nullptr) *depth = d.z;
  return std::isfinite(x) && std::isfinite(y);
}

HxGePoint3d PixelMapping::toDisplay(double x, double y) const {
  return {view.centre.x + (x - centreX) / pixelsPerUnit, view.centre.y - (y - centreY) / pixelsPerUnit, 0.0};
}

}  // namespace hoxa::view

using namespace hoxa::view;

void hxviewPixelToUser(int x, int y, double point[3]) {
  const HxViewportInfo viewport = describe(currentViewport(), currentKind());
  const PixelMapping mapping = pixelMapping(viewport);
  // The pixel's point on the view plane, then along the view direction onto
  // the user coordinate system's XY plane (where a pick lands in a real view).
  HxGePoint3d world = hxviewDisplayToWorld(mapping.frame, mapping.toDisplay(x, y));
  const HxUcs& ucs = currentUcs();
  const HxGeVector3d normal = ucs.zAxis();
  const double across = mapping.frame.zAxis.dotProduct(normal);
  if (std::fabs(across) > 1e-9) {
    const double t = (ucs.origin - world).dotProduct(normal) / across;
    world = world + mapping.frame.zAxis * t;
  }
  const HxGePoint3d user = ucs.fromWorld() * world;
  point[0] = user.x;
  point[1] = user.y;
  point[2] = user.z;
}

bool hxviewWorldToPixel(const HxGePoint3d& world, double& x, double& y) {
  const HxViewportInfo viewport = describe(currentViewport(), currentKind());
  return pixelMapping(viewport).toPixel(world, x, y);
}
