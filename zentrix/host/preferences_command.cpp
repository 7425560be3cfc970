#include "zentrix/host/preferences_command.h"

namespace zentrix {

// The preferences have nothing to act on until rendering exists.
void zx3dVars() {}

}  // namespace zentrix
