#include "zentrix/host/display_mode_commands.h"

#include <GL/gl.h>

#include <optional>

#include "hoxa/commandline.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/drawing_space.h"
#include "zentrix/host/hidden_lines.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/host/overlay_requests.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/scene_selection.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/display_list_rebuild.h"
#include "zentrix/window/frame_drawing.h"

namespace zentrix {
namespace {

constexpr int kRedrawWholeDrawing = 1;

// The mode is switched before the checks, so a refused command still leaves
// the new mode, with its lighting and depth test, in force.
void switchMode(RenderMode mode) {
  setLighting(mode == kRender);
  viewState().mode = mode;
  updateContrastColor();
  if (mode == kRender) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

// Something was printed on the prompt line meanwhile: the host's prompt is
// shown again below it.
void freshPromptIfNeeded() {
  if (viewState().promptClean == 0) hds_printf("%s", loadText(TextId::commandPrompt));
}

}  // namespace

bool checkModelViewport() {
  const std::optional<int> viewport = readIntegerVariable("CVPORT");
  if (!viewport) return false;
  if (isPaperViewport(*viewport)) {
    hds_printf("%s", loadText(TextId::notInPaperSpace));
    return false;
  }
  return true;
}

bool checkNotPerspective() {
  if (perspectiveViewIsOn()) {
    hds_printf("%s", loadText(TextId::notInPerspective));
    return false;
  }
  return true;
}

bool checkNoOtherManipulation() {
  const CommandActivity& activity = commandActivity();
  if (activity.manipulationCount > 1 || activity.hostZoomPanCount > 1) {
    hds_printf("%s", loadText(TextId::busyWithManipulation));
    return false;
  }
  return true;
}

bool ensureScene() {
  rebuildDisplayLists();
  if (displayScene().nothingVisible()) zxSelect();
  return !displayScene().nothingVisible();
}

void zxRedraw() {
  if (!checkModelViewport() || !checkNotPerspective() || !ensureScene()) return;
  updateProjection();
  // Active first: a paint of an inactive overlay draws nothing, so after
  // anything that deactivated it (the host's REDRAW) the redraw would leave
  // the host's picture in view.
  viewState().activateOverlay(1);
  sendOverlayPaint();
}

void zxWireframe() {
  switchMode(kWireframe);
  if (!checkModelViewport() || !checkNotPerspective()) return;
  ViewState& state = viewState();
  state.activateOverlay(0);
  updateProjection();
  state.promptClean = 1;
  rebuildDisplayLists();
  hds_redraw(nullptr, kRedrawWholeDrawing);
  freshPromptIfNeeded();
}

void zxRender() {
  switchMode(kRender);
  if (!checkModelViewport() || !checkNotPerspective() || !ensureScene()) return;
  ViewState& state = viewState();
  state.activateOverlay(1);
  state.promptClean = 1;
  rebuildDisplayLists();
  updateProjection();
  sendOverlayPaint();
  freshPromptIfNeeded();
}

void zxHide() {
  switchMode(kHiddenLine);
  if (!checkModelViewport() || !checkNotPerspective() || !ensureScene()) return;
  ViewState& state = viewState();
  state.activateOverlay(1);
  updateProjection();
  state.promptClean = 1;
  rebuildDisplayLists();
  regenerateHiddenLines();
  freshPromptIfNeeded();
}

}  // namespace zentrix
