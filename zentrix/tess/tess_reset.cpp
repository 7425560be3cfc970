/*
 * Returns the tessellation state to wireframe, no surfaces noted and a zero deviation base, then
 * resets capture and display origin.
 */
#include "zentrix/host/module_wide_state.h"
#include "zentrix/tess/display_origin.h"
#include "zentrix/tess/geometry_capture.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix {

void resetTessSubsystem() {
  setTessellationMode(kWireframe);
  clearSurfacesEmitted();
  setDeviationBase(0.0);
  resetCapture();
  setDisplayOrigin(HxGePoint3d(0.0, 0.0, 0.0));
}

}  // namespace zentrix
