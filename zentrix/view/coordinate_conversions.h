#pragma once
// Conversions between the host's coordinate systems, all through the host so
// that the module sees exactly what the host shows. `displacement` false
// converts a point, true a direction or difference (no origin shift). Each
// returns false, leaving the value as it was, when the host refuses.
#include "hoxa/geometry.h"
#include "hoxa/hds.h"

namespace zentrix {

// The point value of a result record (2-D or 3-D), in place.
bool userToWorld(resbuf& value, bool displacement);
bool userToWorld(HxGePoint3d& point, bool displacement);
bool worldToUser(HxGePoint3d& point, bool displacement);
bool worldToDisplay(HxGePoint3d& point, bool displacement);
bool displayToWorld(HxGePoint3d& point, bool displacement);
// Paper-space display to the current floating viewport's display; only in a
// layout.
bool paperToDisplay(HxGePoint3d& point, bool displacement);

}  // namespace zentrix
