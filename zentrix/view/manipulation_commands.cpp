/*
 * Entry points of the interactive view commands. Each one first checks that the view may be
 * manipulated, then rebuilds the display lists and hands over to its pointer loop. The rotations
 * also settle a centre in world coordinates beforehand.
 */
#include "zentrix/view/manipulation_commands.h"

#include <cstdio>

#include "hoxa/commandline.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/display_mode_commands.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/view/coordinate_conversions.h"
#include "zentrix/view/extents_centre.h"
#include "zentrix/view/manipulation_loops.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/display_list_rebuild.h"

namespace zentrix {
namespace {

constexpr int kNoLimitsCheck = 8;

// The checks run left to right and stop at the first refusal, so ensureScene is reached only in a
// view that can be manipulated.
bool mayManipulate() { return checkModelViewport() && checkNotPerspective() && ensureScene(); }

// Zoom and pan may run inside another command, but not inside another
// manipulation, and not transparently over the host's hidden-line picture,
// which they cannot regenerate from there.
bool mayZoomOrPan() {
  if (!checkNoOtherManipulation() || !checkModelViewport() || !checkNotPerspective()) return false;
  if (commandActivity().commandDepth > 1 && viewState().mode == kHiddenLine) {
    hds_printf("%s", loadText(TextId::notTransparentInHiddenLine));
    return false;
  }
  return ensureScene();
}

}  // namespace

void zxRotate() {
  if (!mayManipulate()) return;
  rebuildDisplayLists();
  const HxGePoint3d centre = extentsCentre();
  viewState().rotationCentre = centre;
  // False leaves the remembered pickedCentre alone, so a computed centre does not replace the
  // user's own.
  rotateInteractively(centre, false);
}

void zxRotatePt() {
  if (!mayManipulate()) return;
  rebuildDisplayLists();
  ViewState& state = viewState();
  // A copy, because the prompt shows user coordinates while pickedCentre stays in world
  // coordinates.
  HxGePoint3d offered = state.pickedCentre;
  worldToUser(offered, false);
  char prompt[512];
  std::snprintf(prompt, sizeof prompt, loadText(TextId::rotationCentrePrompt), offered.x, offered.y, offered.z);
  hds_initget(kNoLimitsCheck, nullptr);
  hds_point answer = {0.0, 0.0, 0.0};
  HxGePoint3d centre;
  switch (hds_getpoint(nullptr, prompt, answer)) {
    case RTNONE:
      // An empty answer takes the stored world point directly, without a round trip through user
      // coordinates.
      centre = state.pickedCentre;
      break;
    case RTNORM:
      centre = HxGePoint3d(answer[0], answer[1], answer[2]);
      userToWorld(centre, false);
      break;
    default:
      return;
  }
  state.rotationCentre = centre;
  // True makes the loop store this centre as the next default, though only once a reference point
  // has been picked.
  rotateInteractively(centre, true);
}

void zxZoom() {
  if (!mayZoomOrPan()) return;
  // The zoom loop reads its starting size from the view state without calling updateProjection
  // first; the rotation loop makes that call itself.
  updateProjection();
  rebuildDisplayLists();
  zoomInteractively();
}

void zxPan() {
  if (!mayZoomOrPan()) return;
  updateProjection();
  rebuildDisplayLists();
  panInteractively();
}

}  // namespace zentrix
