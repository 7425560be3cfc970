#include "zentrix/settings/settings_file.h"

#include <GL/gl.h>

#include "platform/opengl.h"

namespace zentrix {

// The settings file is not read or written yet; the defaults of a missing
// file stay in force. Of those, the rendering switches need the rendering
// context, so they take effect once one is current: no back-face culling,
// and both sides of every face lit, whichever way its corners run.
void applySettings() {
  if (wglGetCurrentContext() == nullptr) return;
  glDisable(GL_CULL_FACE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

void writeSettings() {}

}  // namespace zentrix
