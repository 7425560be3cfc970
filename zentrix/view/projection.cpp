#include "zentrix/host/drawing_space.h"
#include "zentrix/view/projection.h"

#include <GL/gl.h>

#include <optional>

#include "platform/window.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/host/module_state.h"
#include "zentrix/tess/display_origin.h"
#include "zentrix/view/coordinate_conversions.h"
#include "zentrix/view/current_viewport.h"
#include "zentrix/view/depth_range.h"
#include "zentrix/view/overlay_placement.h"
#include "zentrix/view/paper_view.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

HxGePoint3d visibleCentre{0.0, 0.0, 0.0};

// The orthographic window about the view centre, in display units, and the
// pixels per unit of the OpenGL viewport it is drawn into.
struct WindowShape {
  double left;
  double right;
  double bottom;
  double top;
  HxGePoint3d centre;
  double pixelsPerUnit;
};

WindowShape centredWindow(double aspect, double height, const HxGePoint3d& centre, double pixelsHigh) {
  return WindowShape{-aspect * height / 2.0, aspect * height / 2.0, -height / 2.0, height / 2.0, centre,
                     pixelsHigh / height};
}

// In a layout the floating viewport may be larger than the window, or lie
// only partly in it; the window then covers what shows of it.
int fitToPaperWindow(WindowShape& shape, const CameraAxes& axes, const HxGePoint3d& screenSize) {
  const ViewState& state = viewState();
  RECT client{};
  GetClientRect(hostDrawingWindow(), &client);
  const std::optional<PaperRect> viewport = currentViewportCorners();
  if (!viewport) return kProjectionOk;
  const std::optional<PaperWindow> paper = currentPaperWindow(client.right, client.bottom);
  if (!paper) return kNoPaperViewport;
  // The host's picture of the viewport, rounded as the host rounds it.
  const PixelRect full = viewportPixels(*paper, *viewport, client.bottom);

  if (zoomedInto(*paper, *viewport) && full.height() > 0) {
    // The overlay covers the part of the host's picture inside the window.
    // Its middle is found at the host's scale; a zoom in progress scales the
    // window about it, and a pan in progress moves the record's centre.
    const PixelRect visible = clippedToClient(full, client.right, client.bottom);
    const double hostSize = readRealVariable("VIEWSIZE").value_or(state.viewSize);
    const double hostPixelsPerUnit = full.height() / hostSize;
    const double pixelsPerUnit = full.height() / state.viewSize;
    const double fullMiddleX = full.left + full.width() / 2.0;
    const double fullMiddleY = full.top + full.height() / 2.0;
    const double acrossX = ((visible.left + visible.right) / 2.0 - fullMiddleX) / hostPixelsPerUnit;
    const double acrossY = (fullMiddleY - (visible.top + visible.bottom) / 2.0) / hostPixelsPerUnit;
    const HxGePoint3d centre = state.viewCentre + axes.x * acrossX + axes.y * acrossY;
    shape = WindowShape{-visible.width() / 2.0 / pixelsPerUnit,
                        visible.width() / 2.0 / pixelsPerUnit,
                        -visible.height() / 2.0 / pixelsPerUnit,
                        visible.height() / 2.0 / pixelsPerUnit,
                        centre,
                        pixelsPerUnit};
    visibleCentre = centre;
    return kProjectionOk;
  }

  // OpenGL draws the whole of the host's picture, with the host's scale
  // both ways: the aspect of its pixels, not of the paper.
  if (full.width() > 0 && full.height() > 0) {
    shape = centredWindow(static_cast<double>(full.width()) / full.height(), state.viewSize, state.viewCentre,
                          full.height());
    return kProjectionOk;
  }
  const bool widerThanWindow = viewport->left <= paper->area.left && viewport->right >= paper->area.right;
  const bool withinVertically = viewport->bottom >= paper->area.bottom && viewport->top <= paper->area.top;
  const double aspect = widerThanWindow && withinVertically ? screenSize.x / screenSize.y
                                                             : viewport->width() / viewport->height();
  shape = centredWindow(aspect, state.viewSize, state.viewCentre, screenSize.y);
  return kProjectionOk;
}

HxGePoint3d extentsCorner(const char* name) {
  std::optional<HxGePoint3d> corner = readPointVariable(name);
  if (!corner) return HxGePoint3d(0.0, 0.0, 0.0);
  userToWorld(*corner, false);
  return *corner;
}

HxGePoint3d toDisplay(HxGePoint3d point) {
  worldToDisplay(point, false);
  return point;
}

// The lists hold their vertices relative to the display origin: the
// projection takes them there first, multiplied out in double, so that the
// large translations of a drawing far from the world origin cancel before
// OpenGL sees the matrix in single precision.
void loadProjection(const Matrix4& projection) {
  const HxGePoint3d& origin = displayOrigin();
  const Matrix4 fromOrigin{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {origin.x, origin.y, origin.z, 1}}};
  const Matrix4 loaded = multiply(fromOrigin, projection);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(&loaded[0][0]);
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

int computeProjection(Matrix4& projection) {
  const ViewState& state = viewState();
  const HxGeVector3d direction = state.viewDirection;
  if (direction.length() == 0.0) return kNoViewDirection;
  if (state.screenSize.y == 0.0) return kNoScreenHeight;
  const HxGeVector3d unitDirection = direction.normal();

  const CameraAxes axes = cameraAxesFor(unitDirection, state.viewTwist);
  WindowShape shape =
      centredWindow(state.screenSize.x / state.screenSize.y, state.viewSize, state.viewCentre, state.screenSize.y);
  if (inPaperLayout()) {
    if (const int status = fitToPaperWindow(shape, axes, state.screenSize); status != kProjectionOk) return status;
  }
  const HxGePoint3d eye = shape.centre + direction;

  // The host rounds a point to the nearest pixel, OpenGL lights the pixel
  // whose square it falls in: the picture moves by half a pixel right and
  // down so that both light the same pixels.
  const double halfPixel = shape.pixelsPerUnit > 0.0 ? 0.5 / shape.pixelsPerUnit : 0.0;
  ViewWindow window{};
  window.left = shape.left - halfPixel;
  window.right = shape.right - halfPixel;
  window.bottom = shape.bottom + halfPixel;
  window.top = shape.top + halfPixel;

  const HxGePoint3d extMax = extentsCorner("EXTMAX");
  const HxGePoint3d extMin = extentsCorner("EXTMIN");
  const double windowWidth = shape.right - shape.left;
  const double windowHeight = shape.top - shape.bottom;
  const DepthRange depth = depthRangeFor(windowWidth, windowHeight, extMin, extMax, toDisplay(extMax),
                                         toDisplay(extMin), toDisplay(state.rotationCentre), toDisplay(eye));
  window.nearPlane = depth.nearPlane;
  window.farPlane = depth.farPlane;
  if (window.right - window.left == 0.0 || window.top - window.bottom == 0.0 ||
      window.farPlane - window.nearPlane == 0.0) {
    return kDegenerateWindow;
  }

  const Matrix4 view = viewMatrixFor(axes, eye);
  projection = multiply(view, orthographicMatrix(window));
  return kProjectionOk;
}

void updateProjection() {
  ViewState& state = viewState();
  if (state.suspended()) return;
  readViewFromHost();
  Matrix4 projection{};
  if (computeProjection(projection) == kProjectionOk) loadProjection(projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat lightFromViewer[4] = {static_cast<GLfloat>(state.viewDirection.x),
                                      static_cast<GLfloat>(state.viewDirection.y),
                                      static_cast<GLfloat>(state.viewDirection.z), 0.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, lightFromViewer);
  // Its twin shines the other way, for faces whose normal points away from
  // the viewer although the viewer sees them (solids' faces have tabled
  // normals that do not follow their corners): lit as much as they would be
  // the right way round, instead of by the ambient light alone, near black.
  // A face turned towards the viewer gets nothing from it.
  const GLfloat lightTowardsViewer[4] = {-lightFromViewer[0], -lightFromViewer[1], -lightFromViewer[2], 0.0f};
  glLightfv(GL_LIGHT1, GL_POSITION, lightTowardsViewer);
  placeOverlay();
  state.projectionDirty = 0;
}

void reloadProjection() {
  Matrix4 projection{};
  if (computeProjection(projection) == kProjectionOk) loadProjection(projection);
}

const HxGePoint3d& visibleViewCentre() { return visibleCentre; }
void forgetVisibleViewCentre() { visibleCentre = HxGePoint3d(0.0, 0.0, 0.0); }

}  // namespace zentrix
