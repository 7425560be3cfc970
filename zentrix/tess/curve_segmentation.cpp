#include "zentrix/tess/curve_segmentation.h"

#include <GL/gl.h>

#include "zentrix/tess/segment_count.h"
#include "zentrix/view/view_state.h"
#include "zentrix/view/visible_view_size.h"

namespace zentrix {

double circleSegmentCount(double radius) {
  // Identity in case the read fails (no context): the count then depends on
  // the radius and the view alone.
  GLdouble modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  // The height is taken from the record now rather than handed over when the
  // view is read: zoom and pan change the record's size locally without a
  // read, and the paper may have moved since, so only a look at compile time
  // sees the view the list is compiled for.
  const double viewHeight = visibleViewSize(viewState().viewSize);
  return circleSegmentCount(radius, viewHeight, modelView);
}

}  // namespace zentrix
