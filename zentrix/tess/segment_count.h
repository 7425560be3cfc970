#pragma once
// How many straight pieces a circle or an arc is drawn with, and how finely
// the host is asked to tessellate what it draws for the module. These are the
// pure rules; the callers supply the view height and the model-view matrix
// current when a display list is compiled.
#include <optional>

namespace zentrix {

// Segments for a full circle (8, 12, ..., 52) from the radius in drawing
// units, the visible view height in drawing units, and the model-view matrix
// as the 16 values OpenGL returns (column order).
double circleSegmentCount(double radius, double viewHeight, const double modelView[16]);

// The same from the table index q directly: 8 for q <= 0.25 or a q that does
// not compare, 4 more past each bound up to 52 above 4.75.
double circleSegmentCountForScale(double q);

// Segments for an arc sweeping the given angle (either sign) out of a circle
// drawn with fullCircleCount segments; at least 1.
double arcSegmentCount(double fullCircleCount, double sweep);

// The deviation base of an entity whose extents have the given diagonal,
// seen in a view of the given height; none for extents without size (such an
// entity is not handed to the host to draw at all).
std::optional<double> deviationBaseFor(double extentsDiagonal, double viewSize);

}  // namespace zentrix
