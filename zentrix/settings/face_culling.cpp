/*
 * Keeps culling and two-sided lighting opposite in the current rendering context, with a
 * remembered choice that answers only while there is no context.
 */
#include "zentrix/settings/face_culling.h"

#include <GL/gl.h>

#include "platform/opengl.h"

namespace zentrix {
namespace {

bool cullingChosen = false;

}  // namespace

void setBackFaceCulling(bool on) {
  // Stored before the context test, so a choice made without a context is still remembered.
  cullingChosen = on;
  if (wglGetCurrentContext() == nullptr) return;
  if (on) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, on ? GL_FALSE : GL_TRUE);
}

bool backFaceCullingOn() {
  if (wglGetCurrentContext() == nullptr) return cullingChosen;
  return glIsEnabled(GL_CULL_FACE) == GL_TRUE;
}

void resetBackFaceCulling() { cullingChosen = false; }

}  // namespace zentrix
