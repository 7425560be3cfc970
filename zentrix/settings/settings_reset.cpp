/*
 * Passes the settings subsystem's reset on to resetSettingsState.
 */
#include "zentrix/host/module_wide_state.h"
#include "zentrix/settings/settings_file.h"

namespace zentrix {

void resetSettingsSubsystem() { resetSettingsState(); }

}  // namespace zentrix
