// The view variables answered from the live view state, and the hooks that
// put the views behind the command line and the drawing window.
#include <cmath>

#include "display/drawing_watcher.h"
#include "display/drawing_painter.h"
#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/sysvar.h"
#include "view/space_entities.h"
#include "view/view_session.h"

namespace {

using namespace hoxa::view;

void putPoint(resbuf& value, const HxGePoint3d& p) {
  value.value.point[0] = p.x;
  value.value.point[1] = p.y;
  value.value.point[2] = p.z;
}

void putVector(resbuf& value, const HxGeVector3d& v) { putPoint(value, HxGePoint3d(v.x, v.y, v.z)); }

HxDbExtents currentExtents() { return spaceExtents(hxdbCurDwg(), paperSpaceCurrent()); }

constexpr double kNoExtents = 1e20;
constexpr int16_t kPerspectiveBit = 1;

void bindViewVariables() {
  HxSysVarRegistry& vars = HxSysVarRegistry::instance();
  vars.bindGetter("VIEWCTR", [](resbuf& value) {
    putPoint(value, currentUcs().fromWorld() * hxviewCentreWorld(currentViewport().view));
    return true;
  });
  // Host code may set the read-only view variables; the view follows. A new
  // centre off the view plane moves the target along the view direction.
  vars.bindSetter("VIEWCTR", [](const resbuf& value) {
    HxViewRecord view = currentViewport().view;
    const HxViewFrame frame = hxviewFrame(view);
    const HxGePoint3d world =
        currentUcs().toWorld() * HxGePoint3d(value.value.point[0], value.value.point[1], value.value.point[2]);
    const HxGeVector3d offset = world - view.target;
    view.target = view.target + frame.zAxis * offset.dotProduct(frame.zAxis);
    view.centre = HxGePoint2d(offset.dotProduct(frame.xAxis), offset.dotProduct(frame.yAxis));
    return hxviewSetCurrentView(view, false);
  });
  vars.bindSetter("VIEWSIZE", [](const resbuf& value) {
    HxViewRecord view = currentViewport().view;
    view.height = value.value.real;
    return hxviewSetCurrentView(view, false);
  });
  vars.bindSetter("VIEWTWIST", [](const resbuf& value) {
    HxViewRecord view = currentViewport().view;
    view.twist = value.value.real;
    return hxviewSetCurrentView(view, false);
  });
  vars.bindSetter("VIEWDIR", [](const resbuf& value) {
    HxViewRecord view = currentViewport().view;
    view.direction = currentUcs().toWorld().applyToVector(
        HxGeVector3d(value.value.point[0], value.value.point[1], value.value.point[2]));
    return hxviewSetCurrentView(view, false);
  });
  vars.bindGetter("VIEWDIR", [](resbuf& value) {
    putVector(value, currentUcs().fromWorld().applyToVector(currentViewport().view.direction));
    return true;
  });
  vars.bindGetter("VIEWSIZE", [](resbuf& value) {
    value.value.real = currentViewport().view.height;
    return true;
  });
  vars.bindGetter("VIEWTWIST", [](resbuf& value) {
    value.value.real = currentViewport().view.twist;
    return true;
  });
  vars.bindGetter("VIEWMODE", [](resbuf& value) {
    value.value.int16 = currentViewport().view.perspective ? kPerspectiveBit : 0;
    return true;
  });
  vars.bindGetter("SCREENSIZE", [](resbuf& value) {
    const HxViewportInfo info = describe(currentViewport(), currentKind());
    value.value.point[0] = static_cast<double>(info.visible.right - info.visible.left);
    value.value.point[1] = static_cast<double>(info.visible.bottom - info.visible.top);
    value.value.point[2] = 0.0;
    return true;
  });
  // The drawing window reports its size here; the size is read from the window itself.
  vars.bindSetter("SCREENSIZE", [](const resbuf& value) {
    setClientSize(static_cast<int>(value.value.point[0]), static_cast<int>(value.value.point[1]));
    return true;
  });
  vars.bindGetter("CVPORT", [](resbuf& value) {
    value.value.int16 = static_cast<int16_t>(hxviewCurrentViewport());
    return true;
  });
  vars.bindSetter("CVPORT", [](const resbuf& value) { return hxviewSetCurrentViewport(value.value.int16); });
  vars.bindGetter("TILEMODE", [](resbuf& value) {
    value.value.int16 = hxviewTileMode() ? 1 : 0;
    return true;
  });
  vars.bindSetter("TILEMODE", [](const resbuf& value) {
    if (HxDbDatabase* database = hxdbCurDwg()) database->setTilemode(value.value.int16);
    hxviewSetTileMode(value.value.int16 != 0);
    return true;
  });
  vars.bindGetter("UCSORG", [](resbuf& value) {
    putPoint(value, currentUcs().origin);
    return true;
  });
  vars.bindGetter("UCSXDIR", [](resbuf& value) {
    putVector(value, currentUcs().xAxis);
    return true;
  });
  vars.bindGetter("UCSYDIR", [](resbuf& value) {
    putVector(value, currentUcs().yAxis);
    return true;
  });
  vars.bindGetter("EXTMIN", [](resbuf& value) {
    const HxDbExtents extents = currentExtents();
    putPoint(value, extents.isEmpty() ? HxGePoint3d(kNoExtents, kNoExtents, kNoExtents) : extents.minPoint());
    return true;
  });
  vars.bindGetter("EXTMAX", [](resbuf& value) {
    const HxDbExtents extents = currentExtents();
    putPoint(value, extents.isEmpty() ? HxGePoint3d(-kNoExtents, -kNoExtents, -kNoExtents) : extents.maxPoint());
    return true;
  });
}

void installHooks() {
  static const bool bound = (bindViewVariables(), true);
  (void)bound;
  // The command line forgets its hooks when it is reset; setting them again is harmless.
  hxcmdSetPixelToUser(hxviewPixelToUser);
  hxcmdSetDrawingPainter(hoxa::display::paintDrawing);
}

// The editor and the drawings are watched from the first paint on: their
// classes may not be ready while the library is being loaded.
const bool kInstalledAtLoad = (installHooks(), true);

}  // namespace

void hxviewInstall() {
  (void)kInstalledAtLoad;
  installHooks();
  hoxa::display::watchDrawing();
}
