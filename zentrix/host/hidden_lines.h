#pragma once
// Regenerating the host's hidden-line picture, for the hidden-line mode and
// the host-callable function "zx3dhide", and keeping the host quiet while the
// module runs host commands.
namespace zentrix {

void regenerateHiddenLines();

// Saves cmdecho, expert, osmode, ucsfollow and menuctl and sets them so that
// host commands run without echo, questions or object snaps. There is one
// save area: the two are always used in pairs, never nested.
void quietHostVariables();
void restoreHostVariables();

}  // namespace zentrix
