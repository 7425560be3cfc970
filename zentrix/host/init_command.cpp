#include "zentrix/host/init_command.h"

#include "hoxa/commandline.h"
#include "zentrix/host/drawing_binding.h"
#include "zentrix/host/module_version.h"
#include "zentrix/settings/settings_file.h"

namespace zentrix {
namespace {

bool initialised = false;

}  // namespace

void zx3dinit() {
  if (initialised) return;
  initialised = true;
  hds_printf("\n3d Graphics   v%s\nShaded views for Hoxa, from the Zentrix developers", kVersionText);
  attachToDrawing();
  // Now that the rendering context exists the rendering switches take effect too.
  applySettings();
}

void resetInitCommand() { initialised = false; }

}  // namespace zentrix
