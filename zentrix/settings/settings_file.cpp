#include "zentrix/settings/settings_file.h"

namespace zentrix {

// The settings file is not read or written yet; the defaults stay in force.
void applySettings() {}

void writeSettings() {}

}  // namespace zentrix
