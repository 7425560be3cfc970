#pragma once
// Regenerating the host's hidden-line picture, for the hidden-line mode and
// the host-callable function "zx3dhide".
namespace zentrix {

void regenerateHiddenLines();

}  // namespace zentrix
