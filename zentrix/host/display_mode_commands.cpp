#include "zentrix/host/display_mode_commands.h"

namespace zentrix {

// There is no rendering yet, so no mode to switch to and nothing to redraw.
void zxRedraw() {}
void zxWireframe() {}
void zxRender() {}
void zxHide() {}

}  // namespace zentrix
