/*
 * Prints the same version text as the zx3dinit banner, on a new line.
 */
#include "zentrix/host/version_command.h"

#include "hoxa/commandline.h"
#include "zentrix/host/module_version.h"

namespace zentrix {

void zx3dVer() { hds_printf("\n3d Graphics   v%s", kVersionText); }

}  // namespace zentrix
