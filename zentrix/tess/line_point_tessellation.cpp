#include "zentrix/tess/line_point_tessellation.h"

#include <GL/gl.h>

#include "zentrix/geom/point_equality.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/tess/tess_math.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix {

namespace {

// Each coordinate of a point's tick: 0.0005 x sqrt(3), about 0.000866 long.
constexpr double kPointTickComponent = 0.0005;

void drawSegmentLine(const HxGePoint3d& from, const HxGePoint3d& to) {
  EmitPrimitive line(GL_LINES);
  emitVertex(from);
  emitVertex(to);
}

}  // namespace

void drawLine(const GeomSegment& segment, double thickness, const HxGeVector3d& extrusionNormal) {
  const HxGePoint3d start = segment.startPoint();
  const HxGePoint3d end = segment.endPoint();
  if (start == end) {
    drawPoint(start, thickness, extrusionNormal);
    return;
  }
  if (nearlyEqual(thickness, 0.0)) {
    drawSegmentLine(start, end);
    return;
  }

  const HxGeVector3d offset = extrusionOffset(thickness, extrusionNormal);
  if (tessellationFillsSurfaces()) {
    // A line extruded along itself has no area; any unit normal will do.
    HxGeVector3d normal(0.0, 0.0, 1.0);
    faceNormal(start, end, end + offset, normal);
    emitBegin(GL_TRIANGLE_FAN);
    emitNormal(normal);
    noteSurfaceEmitted();
  } else {
    emitBegin(GL_LINE_LOOP);
  }
  // The same order for either sign of the thickness: the normal follows the
  // winding.
  emitVertex(start + offset);
  emitVertex(end + offset);
  emitVertex(end);
  emitVertex(start);
  emitEnd();
}

void drawPoint(const HxGePoint3d& position, double thickness, const HxGeVector3d& extrusionNormal) {
  if (nearlyEqual(thickness, 0.0)) {
    drawSegmentLine(position,
                    position + HxGeVector3d(kPointTickComponent, kPointTickComponent, kPointTickComponent));
    return;
  }
  drawSegmentLine(position, position + extrusionOffset(thickness, extrusionNormal));
}

}  // namespace zentrix
