#include "zentrix/view/manipulation_commands.h"

namespace zentrix {

// Interactive manipulation is not there yet; the commands end at once.
void zxRotate() {}
void zxRotatePt() {}
void zxZoom() {}
void zxPan() {}

}  // namespace zentrix
