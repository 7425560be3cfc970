#pragma once
// Warns once, at start-up, when the host runs a display driver whose fast
// highlighting spoils shaded images. The warning closes itself after five
// seconds.
#include <string_view>

namespace zentrix {

// The driver's menu name names the driver in question, in any case.
bool driverSpoilsShading(std::string_view driverName);

// Reads the driver from "hoxant.cfg" in the host's configuration folder and
// opens the warning when it is that driver.
void checkDisplayDriver();

}  // namespace zentrix
