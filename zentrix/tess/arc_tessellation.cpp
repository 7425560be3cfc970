#include "zentrix/tess/arc_tessellation.h"

#include <GL/gl.h>

#include <cmath>

#include "zentrix/geom/geom_array.h"
#include "zentrix/tess/curve_segmentation.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/tess/segment_count.h"
#include "zentrix/tess/tess_math.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix {

namespace {

// How close the sweep must come to the full turn for the arc to be drawn as
// a closed circle.
constexpr double kFullCircleSweepTolerance = 1e-06;

// The arc's centre, axes and radius, read from the handle once so that each
// vertex costs only its own cosine and sine.
struct ArcFrame {
  explicit ArcFrame(const GeomArc& arc)
      : center(arc.center()),
        referenceAxis(arc.referenceAxis()),
        yAxis(arc.normal().crossProduct(arc.referenceAxis())),
        normal(arc.normal()),
        radius(arc.radius()) {}

  HxGePoint3d pointAt(double angle) const {
    return center + (referenceAxis * std::cos(angle) + yAxis * std::sin(angle)) * radius;
  }

  HxGePoint3d center;
  HxGeVector3d referenceAxis;
  HxGeVector3d yAxis;
  HxGeVector3d normal;
  double radius;
};

// The angles a curve is walked at: from start, count steps of step, count + 1
// points in all. The angles are accumulated, so the last lands on the far end
// only up to rounding.
struct ArcSteps {
  double startAngle;
  double endAngle;
  double step;
  int count;
  bool fullCircle;
};

ArcSteps stepsFor(const GeomArc& arc) {
  double sweep = arc.endAngle() - arc.startAngle();
  if (sweep < 0.0) {
    sweep += kFullTurn;
  }
  // Between 1 and the circle's count, which is at most 52.
  const double segments = arcSegmentCount(circleSegmentCount(arc.radius()), sweep);
  return {arc.startAngle(), arc.endAngle(), sweep / segments, static_cast<int>(segments),
          std::fabs(sweep - kFullTurn) < kFullCircleSweepTolerance};
}

void emitCurve(const ArcFrame& frame, const ArcSteps& steps, double firstAngle, double step,
               const HxGeVector3d& offset) {
  double angle = firstAngle;
  for (int i = 0; i <= steps.count; ++i) {
    emitVertex(frame.pointAt(angle) + offset);
    angle += step;
  }
}

void drawCurveStrip(const ArcFrame& frame, const ArcSteps& steps, double firstAngle, double step,
                    const HxGeVector3d& offset) {
  EmitPrimitive strip(GL_LINE_STRIP);
  emitCurve(frame, steps, firstAngle, step, offset);
}

// A filled full circle: a fan about the hub, walked in the direction of step,
// under the one normal that agrees with that winding.
void drawDisc(const ArcFrame& frame, const ArcSteps& steps, double firstAngle, double step,
              const HxGeVector3d& offset, const HxGeVector3d& fallbackNormal) {
  const HxGePoint3d hub = frame.center + offset;
  HxGeVector3d normal = fallbackNormal;
  faceNormal(frame.pointAt(firstAngle) + offset, hub, frame.pointAt(firstAngle + step) + offset, normal);
  EmitPrimitive fan(GL_TRIANGLE_FAN);
  emitNormal(normal);
  noteSurfaceEmitted();
  emitVertex(hub);
  emitCurve(frame, steps, firstAngle, step, offset);
}

void drawShadedWalls(const ArcFrame& frame, const ArcSteps& steps, const HxGeVector3d& offset) {
  GeomPointArray bottom(0, 8);
  GeomPointArray top(0, 8);
  double angle = steps.startAngle;
  for (int i = 0; i <= steps.count; ++i) {
    const HxGePoint3d p = frame.pointAt(angle);
    bottom.append(p);
    top.append(p + offset);
    angle += steps.step;
  }
  // Rings the host allocator would not hold: leave the walls out rather than
  // draw part of them.
  if (bottom.count() != steps.count + 1 || top.count() != steps.count + 1) {
    return;
  }
  // The walls of a circle without radius have no area; they keep the last
  // normal that could be formed.
  HxGeVector3d normal = frame.normal;
  noteSurfaceEmitted();
  EmitPrimitive walls(GL_TRIANGLE_STRIP);
  faceNormal(bottom[1], top[0], bottom[0], normal);
  emitNormal(normal);
  emitVertex(bottom[0]);
  emitVertex(top[0]);
  for (int i = 1; i <= steps.count; ++i) {
    faceNormal(bottom[i], top[i - 1], bottom[i - 1], normal);
    emitNormal(normal);
    emitVertex(bottom[i]);
    faceNormal(top[i], top[i - 1], bottom[i], normal);
    emitNormal(normal);
    emitVertex(top[i]);
  }
}

void drawWallLines(const ArcFrame& frame, const ArcSteps& steps, const HxGeVector3d& offset) {
  EmitPrimitive lines(GL_LINES);
  double angle = steps.startAngle;
  for (int i = 0; i <= steps.count; ++i) {
    const HxGePoint3d p = frame.pointAt(angle);
    emitVertex(p);
    emitVertex(p + offset);
    angle += steps.step;
  }
}

}  // namespace

void drawArc(const GeomArc& arc) {
  const ArcFrame frame(arc);
  const ArcSteps steps = stepsFor(arc);
  drawCurveStrip(frame, steps, steps.startAngle, steps.step, HxGeVector3d());
}

void drawExtrudedArc(const GeomArc& arc, double thickness, const HxGeVector3d& extrusionNormal) {
  const ArcFrame frame(arc);
  const ArcSteps steps = stepsFor(arc);
  const bool filled = tessellationFillsSurfaces();
  const bool discs = filled && steps.fullCircle;

  if (discs) {
    drawDisc(frame, steps, steps.startAngle, steps.step, HxGeVector3d(), frame.normal);
  } else {
    drawCurveStrip(frame, steps, steps.startAngle, steps.step, HxGeVector3d());
  }
  if (nearlyEqual(thickness, 0.0)) {
    return;
  }

  const HxGeVector3d offset = extrusionOffset(thickness, extrusionNormal);
  // The top is walked backwards, so that its disc faces the other way.
  if (discs) {
    drawDisc(frame, steps, steps.endAngle, -steps.step, offset, -frame.normal);
  } else {
    drawCurveStrip(frame, steps, steps.endAngle, -steps.step, offset);
  }

  if (filled) {
    drawShadedWalls(frame, steps, offset);
  } else {
    drawWallLines(frame, steps, offset);
  }
}

}  // namespace zentrix
