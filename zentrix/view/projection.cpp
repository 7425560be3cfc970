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

struct WindowShape {
  double aspect;
  double height;
  HxGePoint3d centre;
};

// A paper point seen through the current floating viewport, in world.
HxGePoint3d paperToWorld(HxGePoint3d point, bool displacement) {
  if (paperToDisplay(point, displacement)) displayToWorld(point, displacement);
  return point;
}

// In a layout the floating viewport may be larger than the window, or lie
// only partly in it; the window then covers what shows of it.
int fitToPaperWindow(WindowShape& shape, const HxGePoint3d& screenSize) {
  RECT client{};
  GetClientRect(hostDrawingWindow(), &client);
  const std::optional<PaperRect> viewport = currentViewportCorners();
  if (!viewport) return kProjectionOk;
  const std::optional<PaperWindow> paper = currentPaperWindow(client.right, client.bottom);
  if (!paper) return kNoPaperViewport;

  if (zoomedInto(*paper, *viewport)) {
    const PaperRect visible = visiblePart(*paper, *viewport);
    shape.height = shape.height * visible.height() / viewport->height();
    shape.aspect = visible.width() / visible.height();
    const HxGePoint3d paperCentre(paper->area.left + paper->area.width() / 2.0,
                                  paper->area.bottom + paper->area.height() / 2.0, 0.0);
    HxGePoint3d centre = paperToWorld(paperCentre, false);
    // A zoom or pan in progress has moved the record's centre off the host's.
    if (std::optional<HxGePoint3d> hostCentre = readPointVariable("VIEWCTR");
        hostCentre && userToWorld(*hostCentre, false)) {
      centre.x += shape.centre.x - hostCentre->x;
      centre.y += shape.centre.y - hostCentre->y;
    }
    const HxGePoint3d offset(visible.left + visible.width() / 2.0 - paperCentre.x,
                             visible.bottom + visible.height() / 2.0 - paperCentre.y, 0.0);
    centre += paperToWorld(offset, true) - HxGePoint3d(0.0, 0.0, 0.0);
    shape.centre = centre;
    visibleCentre = centre;
    return kProjectionOk;
  }

  const bool widerThanWindow = viewport->left <= paper->area.left && viewport->right >= paper->area.right;
  const bool withinVertically = viewport->bottom >= paper->area.bottom && viewport->top <= paper->area.top;
  shape.aspect = widerThanWindow && withinVertically ? screenSize.x / screenSize.y
                                                      : viewport->width() / viewport->height();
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

  WindowShape shape{state.screenSize.x / state.screenSize.y, state.viewSize, state.viewCentre};
  if (inPaperLayout()) {
    if (const int status = fitToPaperWindow(shape, state.screenSize); status != kProjectionOk) return status;
  }
  const HxGePoint3d eye = shape.centre + direction;

  ViewWindow window{};
  window.left = -shape.aspect * shape.height / 2.0;
  window.right = shape.aspect * shape.height / 2.0;
  window.bottom = -shape.height / 2.0;
  window.top = shape.height / 2.0;

  const HxGePoint3d extMax = extentsCorner("EXTMAX");
  const HxGePoint3d extMin = extentsCorner("EXTMIN");
  const DepthRange depth = depthRangeFor(shape.aspect * shape.height, shape.height, extMin, extMax,
                                         toDisplay(extMax), toDisplay(extMin), toDisplay(state.rotationCentre),
                                         toDisplay(eye));
  window.nearPlane = depth.nearPlane;
  window.farPlane = depth.farPlane;
  if (window.right - window.left == 0.0 || window.top - window.bottom == 0.0 ||
      window.farPlane - window.nearPlane == 0.0) {
    return kDegenerateWindow;
  }

  const Matrix4 view = viewMatrixFor(cameraAxesFor(unitDirection, state.viewTwist), eye);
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

}  // namespace zentrix
