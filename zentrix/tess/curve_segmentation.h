#pragma once
// The segment count of a circle as the tessellation routines ask for it:
// from the radius alone, with the zoom taken from the OpenGL model-view matrix
// and the view height from the view record, at the moment a display list is
// compiled. The count is baked into the list until the entity is rebuilt.
namespace zentrix {

// Segments for a full circle of the given radius (8, 12, ..., 52). Reads the
// current model-view matrix, so the rendering context must be current, and
// the view record's VIEWSIZE as far as the overlay shows it.
double circleSegmentCount(double radius);

}  // namespace zentrix
