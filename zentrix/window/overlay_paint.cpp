/*
 * Draws one overlay frame on request, bringing the projection up to date first and adding the
 * module's axis icon last when it is wanted. With the icon wanted but the overlay inactive,
 * nothing is drawn at all.
 */
#include "zentrix/window/overlay_paint.h"

#include <optional>

#include "hoxa/db_database.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/drawing_space.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/frame_drawing.h"
#include "zentrix/window/ucs_icon.h"

namespace zentrix {
namespace {

constexpr int kHostDialogActive = 8;

bool paintGuard = false;

// The host shows its own axis icon, which a frame would cover: the module
// draws its own over the frame instead.
bool iconWanted() {
  if (hxdbCurDwg() == nullptr) return false;
  const std::optional<int> commandActive = readIntegerVariable("CMDACTIVE");
  const std::optional<int> screenMode = readIntegerVariable("SCREENMODE");
  if (!commandActive || !screenMode || !modelViewportIsCurrent()) return false;
  // Tests a single bit of the command state: 9 & 8 is 8 and rules the icon out, while 1 & 8 is 0
  // and does not.
  if ((*commandActive & kHostDialogActive) != 0 || viewState().preferencesDialogOpen != 0 ||
      *screenMode == 0) {
    return false;
  }
  const std::optional<int> ucsIcon = readIntegerVariable("UCSICON");
  return (ucsIcon && *ucsIcon != 0) || commandActivity().ucsIconSuppressed != 0;
}

}  // namespace

void drawOverlayPicture() {
  if (paperIsCurrent() || perspectiveViewIsOn()) return;
  ViewState& state = viewState();
  if (paintGuard || state.suspended()) return;
  // Held until the frame is finished, so a call arriving from inside the drawing returns early
  // instead of starting a second frame.
  paintGuard = true;
  state.overlayStale = 0;
  if (state.projectionDirty != 0) updateProjection();
  if (iconWanted()) {
    if (state.overlayActive != 0) {
      drawFrame();
      // Must follow the frame, because the icon inverts the pixels it finds.
      drawUcsIcon();
    }
  } else {
    drawFrame();
  }
  paintGuard = false;
}

}  // namespace zentrix
