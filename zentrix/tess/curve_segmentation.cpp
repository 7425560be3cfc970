#include "zentrix/tess/curve_segmentation.h"

#include <GL/gl.h>

#include "zentrix/tess/segment_count.h"

namespace zentrix {

namespace {

double viewHeightForSegmentation = 0.0;

}  // namespace

double currentViewHeightForSegmentation() { return viewHeightForSegmentation; }

void setViewHeightForSegmentation(double viewHeight) { viewHeightForSegmentation = viewHeight; }

double circleSegmentCount(double radius) {
  // Identity in case the read fails (no context): the count then depends on
  // the radius and the view alone.
  GLdouble modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  return circleSegmentCount(radius, viewHeightForSegmentation, modelView);
}

}  // namespace zentrix
