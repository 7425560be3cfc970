#include "zentrix/window/overlay_paint.h"

#include <optional>

#include "hoxa/db_database.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/system_variables.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/command_activity.h"
#include "zentrix/window/frame_drawing.h"
#include "zentrix/window/ucs_icon.h"

namespace zentrix {
namespace {

constexpr int kPerspectiveView = 1;
constexpr int kHostDialogActive = 8;

bool paintGuard = false;

// The host shows its own axis icon, which a frame would cover: the module
// draws its own over the frame instead.
bool iconWanted() {
  if (hxdbCurDwg() == nullptr) return false;
  const std::optional<int> commandActive = readIntegerVariable("CMDACTIVE");
  const std::optional<int> screenMode = readIntegerVariable("SCREENMODE");
  const std::optional<int> cvport = readIntegerVariable("CVPORT");
  if (!commandActive || !screenMode || !cvport) return false;
  if (*cvport == 1 || (*commandActive & kHostDialogActive) != 0 || viewState().preferencesDialogOpen != 0 ||
      *screenMode == 0) {
    return false;
  }
  const std::optional<int> ucsIcon = readIntegerVariable("UCSICON");
  return (ucsIcon && *ucsIcon != 0) || commandActivity().ucsIconSuppressed != 0;
}

}  // namespace

void paintOverlay() {
  if (const std::optional<int> cvport = readIntegerVariable("CVPORT"); cvport && *cvport == 1) return;
  if (const std::optional<int> viewMode = readIntegerVariable("VIEWMODE");
      viewMode && (*viewMode & kPerspectiveView) != 0) {
    return;
  }
  ViewState& state = viewState();
  if (paintGuard || state.suspended()) return;
  paintGuard = true;
  state.overlayStale = 0;
  if (state.projectionDirty != 0) updateProjection();
  if (iconWanted()) {
    if (state.overlayActive != 0) {
      drawFrame();
      drawUcsIcon();
    }
  } else {
    drawFrame();
  }
  paintGuard = false;
}

}  // namespace zentrix
