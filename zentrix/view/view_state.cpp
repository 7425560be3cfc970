/*
 * Keeps the module's one view record, which the first call of viewState() creates, and refills it
 * from the host. readViewFromHost() overwrites the view fields one by one and leaves rotation,
 * mode and flags alone, while resetViewTransient() clears flags and the paper viewport only.
 * Either may be the call that creates the record.
 */
#include "zentrix/view/view_state.h"

#include <optional>

#include "zentrix/debug_check.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/view/coordinate_conversions.h"

namespace zentrix {

ViewState::ViewState() {
  if (const std::optional<int> current = readIntegerVariable("CVPORT")) cvport = *current;
}

// Stores exactly 0 or 1 whatever the flag's value, which markOverlayStale() relies on when it
// compares with 1.
void ViewState::activateOverlay(int flag) { overlayActive = flag != 0 && (mode == kRender || mode == kHiddenLine); }

void ViewState::resume() {
  ZX_DEBUG_CHECK(suspendCount > 0, "the view was resumed without a suspend");
  // A count below zero would read as suspended, as suspended() tests for nonzero.
  if (suspendCount > 0) --suspendCount;
}

void ViewState::markOverlayStale(int flag) { overlayStale = flag != 0 && overlayActive == 1; }

namespace {
bool made = false;
}  // namespace

ViewState& viewState() {
  static ViewState state;
  made = true;
  return state;
}

bool viewStateMade() { return made; }

void resetViewTransient() {
  ViewState& state = viewState();
  state.overlayActive = 0;
  state.paperViewportId = HxDbObjectId::kNull;
  state.suspendCount = 0;
  state.projectionDirty = 0;
}

void readViewFromHost() {
  ViewState& state = viewState();
  if (std::optional<HxGePoint3d> centre = readPointVariable("VIEWCTR"); centre && userToWorld(*centre, false)) {
    state.viewCentre = *centre;
  }
  // With the user origin at (10,0,0) and parallel axes, direction (0,0,1) converts to (10,0,1),
  // and taking off the origin gives (0,0,1) again.
  if (const std::optional<HxGePoint3d> origin = readPointVariable("UCSORG")) {
    // The direction is converted as a point and the user origin taken off,
    // which is the same as converting it as a direction.
    if (std::optional<HxGePoint3d> direction = readPointVariable("VIEWDIR");
        direction && userToWorld(*direction, false)) {
      state.viewDirection = *direction - *origin;
    }
  }
  if (const std::optional<double> size = readRealVariable("VIEWSIZE")) state.viewSize = *size;
  if (const std::optional<double> twist = readRealVariable("VIEWTWIST")) state.viewTwist = *twist;
  if (const std::optional<HxGePoint3d> screen = readPointVariable("SCREENSIZE")) state.screenSize = *screen;
  if (const std::optional<int> current = readIntegerVariable("CVPORT")) state.cvport = *current;
}

}  // namespace zentrix
