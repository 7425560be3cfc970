#include "zentrix/host/hidden_lines.h"

namespace zentrix {

// Hidden-line mode is not there yet, so nothing asks for a regeneration.
void regenerateHiddenLines() {}

}  // namespace zentrix
