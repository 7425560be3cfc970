#pragma once
// The segment count of a circle as the tessellation routines ask for it:
// from the radius alone, with the zoom taken from the OpenGL model-view matrix
// and the view height from the view code, at the moment a display list is
// compiled. The count is baked into the list until the entity is rebuilt.
namespace zentrix {

// The visible height of the current view in drawing units (VIEWSIZE after the
// paper-space adjustment). The view code keeps it current whenever it reads
// the view; until then it is 0, which gives every circle with a radius the
// finest count.
double currentViewHeightForSegmentation();
void setViewHeightForSegmentation(double viewHeight);

// Segments for a full circle of the given radius (8, 12, ..., 52). Reads the
// current model-view matrix, so the rendering context must be current.
double circleSegmentCount(double radius);

}  // namespace zentrix
