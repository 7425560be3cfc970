#pragma once
// Fitting views around what should be seen: a box of world coordinates, a
// window given by two corners, a point made the centre.
#include "hoxa/db_extents.h"
#include "hoxa/view.h"

namespace hoxa::view {

// Width over height of the current viewport's picture (1 when it has no size).
double currentAspect();
// How many pixels high the current viewport's picture is.
double currentPixelHeight();
// The drawing's limits as a box, shown when there is nothing to fit.
HxDbExtents drawingLimits();
// The view with its centre and height set so that the box fills it.
HxViewRecord fittedTo(HxViewRecord view, const HxDbExtents& box, double aspect);
// The view with the two display points as opposite corners of its window.
HxViewRecord windowOf(HxViewRecord view, const HxGePoint3d& cornerA, const HxGePoint3d& cornerB, double aspect);
// The extents of the current space, or the limits when it has none.
HxDbExtents extentsOrLimits();
// A point of the user coordinate system in the view's display coordinates.
HxGePoint3d userToDisplay(const HxViewRecord& view, const double point[3]);

}  // namespace hoxa::view
