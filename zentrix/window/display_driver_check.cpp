#include "zentrix/window/display_driver_check.h"

namespace zentrix {

// The driver is not looked at yet, so no warning is shown.
void checkDisplayDriver() {}

}  // namespace zentrix
