#include "zentrix/view/view_hand_over.h"

#include <cstdio>
#include <optional>

#include "hoxa/commandline.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/hidden_lines.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/host/overlay_requests.h"
#include "zentrix/host/type_into_host.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/view/coordinate_conversions.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

// Deeper than this, the module's command runs inside another one, which
// waits at a prompt: host commands are typed for that prompt to run.
constexpr int kOutermostDepth = 2;

bool insideAnotherCommand() { return commandActivity().commandDepth >= kOutermostDepth; }

// The overlay's own picture follows a typed zoom or pan in render mode.
void typeIntoHostWithRedraw(const char* text) {
  typeIntoHost(text);
  if (viewState().mode == kRender) typeIntoHost("''._zxRedraw ");
}

}  // namespace

void sendRotationToHost() {
  const ViewState& state = viewState();
  setOverlayVisible(false);
  HxGePoint3d origin = state.rotationCentre;
  worldToUser(origin, false);
  const double originPoint[3] = {origin.x, origin.y, origin.z};
  hds_command(RTSTR, "._ucs", RTSTR, "_o", RT3DPOINT, originPoint, 0);
  // Centre and height in the screen-aligned system around the rotation
  // centre: the same numbers in the turned system are the turned view.
  const HxGePoint3d centre = readPointVariable("viewctr").value_or(HxGePoint3d(0.0, 0.0, 0.0));
  const double size = readRealVariable("viewsize").value_or(state.viewSize);
  hds_command(RTSTR, "_ucs", RTSTR, "_y", RTREAL, -state.angleB, 0);
  hds_command(RTSTR, "_ucs", RTSTR, "_x", RTREAL, -state.angleA, 0);
  hds_printf("%s", loadText(TextId::regenerating));
  hds_command(RTSTR, "_plan", RTSTR, "", 0);
  const double centrePoint[3] = {centre.x, centre.y, centre.z};
  hds_command(RTSTR, "'_zoom", RTSTR, "_c", RT3DPOINT, centrePoint, RTREAL, size, 0);
  for (int i = 0; i < 3; ++i) hds_command(RTSTR, "_ucs", RTSTR, "_prev", 0);
  setOverlayVisible(true);
}

void sendZoomToHost(double startSize) {
  quietHostVariables();
  setOverlayVisible(false);
  const double factor = startSize / viewState().viewSize;
  char text[512];
  if (!insideAnotherCommand()) {
    std::snprintf(text, sizeof text, "%lfx", factor);
    hds_command(RTSTR, "''._zoom", RTSTR, text, 0);
  } else {
    std::snprintf(text, sizeof text, "''._zoom %lfx ", factor);
    typeIntoHostWithRedraw(text);
  }
  setOverlayVisible(true);
  restoreHostVariables();
}

void sendPanToHost(const HxGePoint3d& to, const HxGePoint3d& from) {
  quietHostVariables();
  setOverlayVisible(false);
  if (!insideAnotherCommand()) {
    const double toPoint[3] = {to.x, to.y, to.z};
    const double fromPoint[3] = {from.x, from.y, from.z};
    hds_command(RTSTR, "''._pan", RT3DPOINT, toPoint, RT3DPOINT, fromPoint, 0);
  } else {
    char text[2048];  // room for six reals of any size
    std::snprintf(text, sizeof text, "''._pan %lf,%lf,%lf %lf,%lf,%lf ", to.x, to.y, to.z, from.x, from.y, from.z);
    typeIntoHostWithRedraw(text);
  }
  setOverlayVisible(true);
  restoreHostVariables();
}

}  // namespace zentrix
