#include "zentrix/window/frame_drawing.h"

#include <GL/gl.h>

#include "hoxa/commandline.h"
#include "platform/opengl.h"
#include "zentrix/tess/display_origin.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/frame_batch.h"
#include "zentrix/window/rendering_context.h"
#include "zentrix/window/scene_walk.h"

namespace zentrix {
namespace {

void clearBuffers() {
  // Dithering would speckle the cleared background on shallow displays.
  glDisable(GL_DITHER);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DITHER);
}

// The view itself is in the projection; the model-view holds only the
// rotation the user is applying about the rotation centre, which is taken
// relative to the lists' display origin like their vertices.
void loadInteractiveRotation(const ViewState& state) {
  const HxGePoint3d c = state.rotationCentre - (displayOrigin() - HxGePoint3d(0.0, 0.0, 0.0));
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(c.x, c.y, c.z);
  glRotated(state.angleA, state.axisA.x, state.axisA.y, state.axisA.z);
  glRotated(state.angleB, state.axisB.x, state.axisB.y, state.axisB.z);
  glTranslated(-c.x, -c.y, -c.z);
}

void drawScene(bool skipStale) {
  SceneEntityList* scene = sceneList();
  if (scene == nullptr) return;
  const RenderMode mode = viewState().mode;
  beginFrameBatch();
  const ListWalk walk(*scene);
  while (SceneEntity* entity = scene->next()) {
    if (entity->isGone()) continue;
    // A stale list is recorded anew as it is drawn, unless the frame must be
    // quick: while manipulating, or once the user has pressed the break key
    // (the frame then shows what is recorded).
    if (entity->isDirty(mode) && (skipStale || hds_usrbrk() != 0)) continue;
    entity->draw();
  }
  endFrameBatch();
}

void drawSceneFrame(bool manipulating) {
  ViewState& state = viewState();
  if (state.suspended()) return;
  clearBuffers();
  loadInteractiveRotation(state);
  if (!manipulating) state.promptClean = 1;
  drawScene(manipulating);
  SwapBuffers(overlayDeviceContext());
}

}  // namespace

void drawFrame() { drawSceneFrame(false); }

void drawManipulationFrame() { drawSceneFrame(true); }

void setLighting(bool on) {
  ViewState& state = viewState();
  const std::int32_t wanted = on ? 1 : 0;
  if (state.lightingOn == wanted) return;
  state.lightingOn = wanted;
  if (on) {
    glEnable(GL_LIGHTING);
  } else {
    glDisable(GL_LIGHTING);
  }
}

}  // namespace zentrix
