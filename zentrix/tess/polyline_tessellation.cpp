#include "zentrix/tess/polyline_tessellation.h"

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "hoxa/db_polylines.h"
#include "zentrix/geom/geom_arc.h"
#include "zentrix/geom/geom_linear.h"
#include "zentrix/geom/point_equality.h"
#include "zentrix/tess/arc_tessellation.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/tess/line_point_tessellation.h"
#include "zentrix/tess/polyline_pieces.h"

namespace zentrix {

namespace {

bool isFinite(const HxGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double widthOf(double value) { return std::isfinite(value) ? std::fabs(value) : 0.0; }

// Walks the sub-entities of a polyline; false from visit ends the walk, as
// does a vertex that cannot be opened.
template <typename Vertex, typename Polyline, typename Visit>
void walkVertices(const Polyline& polyline, Visit visit) {
  const std::unique_ptr<HxDbObjectIterator> iterator(polyline.vertexIterator());
  if (!iterator) return;
  for (iterator->start(); !iterator->done(); iterator->step()) {
    Vertex* vertex = nullptr;
    if (polyline.openVertex(vertex, iterator->objectId(), HxDb::kForRead) != Hoxa::eOk || vertex == nullptr) return;
    visit(*vertex);
    vertex->close();
  }
}

// The routine's own copy of a 2-D vertex: everything the walk asks of it.
struct VertexCopy {
  HxGePoint3d object;
  HxGePoint3d world;
  double startWidth = 0.0;
  double endWidth = 0.0;
  double bulge = 0.0;
};

class Polyline2dWalk {
 public:
  explicit Polyline2dWalk(const HxDb2dPolyline& polyline)
      : plane_(polyline.normal(), polyline.thickness()),
        elevation_(std::isfinite(polyline.elevation()) ? polyline.elevation() : 0.0),
        closed_(polyline.isClosed()) {}

  void addVertex(const VertexCopy& vertex) {
    ++count_;
    if (count_ == 1) {
      current_ = vertex;
      first_ = vertex;
      return;
    }
    previous_ = current_;
    current_ = vertex;
    // The first segment ends at vertex 1.
    segment(previous_, current_, count_ - 1);
  }

  void finish() {
    if (count_ < 2) return;
    endRunAfterWalk();
    if (closed_) closingSegment();
  }

 private:
  // A segment from one vertex to the next; index is that of its end vertex.
  void segment(const VertexCopy& from, const VertexCopy& to, int index) {
    GeomArc arc;
    const bool bulged = arcOf(from, to, arc);
    if (thin(from)) {
      thinSegment(from, to, bulged ? &arc : nullptr, index);
    } else if (bulged) {
      wideBulgedSegment(from, arc, index);
    } else {
      wideStraightSegment(from, to, index);
    }
  }

  static bool thin(const VertexCopy& v) { return v.startWidth == 0.0 && v.endWidth == 0.0; }

  // A bulge whose arc cannot be formed is drawn straight.
  bool arcOf(const VertexCopy& from, const VertexCopy& to, GeomArc& arc) const {
    if (from.bulge == 0.0) return false;
    return bulgeToArc(plane_, elevation_, from.object, to.object, from.world, to.world, from.bulge, arc);
  }

  void drawThin(const VertexCopy& from, const VertexCopy& to, const GeomArc* arc) const {
    if (arc != nullptr) {
      drawExtrudedArc(*arc, plane_.thickness(), plane_.normal());
    } else if (from.world != to.world) {
      drawLine(GeomSegment(from.world, to.world), plane_.thickness(), plane_.normal());
    } else {
      drawPoint(from.world, plane_.thickness(), plane_.normal());
    }
  }

  void thinSegment(const VertexCopy& from, const VertexCopy& to, const GeomArc* arc, int index) {
    endRun(from.world, index);
    drawThin(from, to, arc);
    if (index == 1) {
      firstSegment_ = {from.world, to.world};
      firstJoint_ = {to.world, to.world};
    }
    previousThin_ = true;
    previousWideArc_ = false;
  }

  void wideStraightSegment(const VertexCopy& from, const VertexCopy& to, int index) {
    const SegmentEnds a{from.world, to.world};
    if (index == 1) firstSegment_ = a;
    if (from.world == to.world) {
      // No direction to give it a width: a mark, and the run goes on from
      // the segment before.
      drawPoint(from.world, plane_.thickness(), plane_.normal());
      return;
    }
    if (wideRun_ < 2) {
      // After a thin segment too the full start width shows: starting from
      // a point would turn a constant width into a wedge and make a tapered
      // arrowhead vanish.
      pending_ = previousWideArc_
                     ? edgesMeetLine({lastBandEnd_.left, lastBandEnd_.right}, a, from.startWidth, from.endWidth, plane_)
                     : segmentStartCorners(a, from.startWidth, plane_);
      if (index == 1) firstSegmentWide_ = true;
      wideRun_ = 2;
    } else {
      const bool mitre = joinMitres(plane_, a, previousStraight_);
      const CornerPair joint =
          mitre ? miterCorners(plane_, a, previousStraight_, from.startWidth, from.endWidth, runStart_.startWidth,
                               runStart_.endWidth)
                : segmentEndCorners(previousStraight_, runStart_.endWidth, plane_);
      if (closed_ && wideRun_ == 2 && index == 2 && firstSegmentWide_) {
        // The first segment is drawn by the closing step, from its joint
        // with the closing segment to this one.
        deferFirst(joint);
        wideRun_ = 3;
      } else {
        drawWideQuad(plane_, pending_, joint);
      }
      pending_ = mitre ? joint : segmentStartCorners(a, from.startWidth, plane_);
    }
    previousStraight_ = a;
    runStart_ = from;
    previousWideArc_ = false;
    previousThin_ = false;
  }

  void wideBulgedSegment(const VertexCopy& from, const GeomArc& arc, int index) {
    endRun(from.world, index);
    const BandCorners band = drawWideArc(arc, plane_, from.startWidth, from.endWidth, from.bulge);
    if (index == 2) deferredJoint(band.start);
    if (index == 1) firstBandStart_ = band.start;
    pending_ = band.end;
    lastBandEnd_ = band.end;
    previousWideArc_ = true;
    previousThin_ = false;
  }

  // Where the first segment ends, for the closing step; only a closed
  // polyline whose first segment is wide and straight defers it.
  void deferredJoint(const CornerPair& joint) {
    if (closed_ && firstSegmentWide_) deferFirst(joint);
  }

  void deferFirst(const CornerPair& joint) {
    firstJoint_ = joint;
    firstDeferred_ = true;
  }

  // The run of wide straight segments that ends where a thin or bulged
  // segment starts (at p) is drawn up to square ends there.
  void endRun(const HxGePoint3d& p, int index) {
    if (wideRun_ < 2) return;
    wideRun_ = 0;
    const CornerPair end = segmentEndCorners(runSegmentTo(p), runStart_.endWidth, plane_);
    if (closed_ && firstSegmentWide_ && index == 2) {
      deferFirst(end);
      return;
    }
    drawWideQuad(plane_, pending_, end);
  }

  SegmentEnds runSegmentTo(const HxGePoint3d& p) const {
    if (runStart_.world == p) return previousStraight_;
    return {runStart_.world, p};
  }

  void endRunAfterWalk() {
    if (wideRun_ < 2) return;
    wideRun_ = 0;
    const SegmentEnds& last = previousStraight_;
    GeomArc arc;
    const bool closingStraight = !arcOf(current_, first_, arc);
    const SegmentEnds closing{current_.world, first_.world};
    if (!closed_ || !closingStraight || closing.start == closing.end) {
      const CornerPair end = segmentEndCorners(last, runStart_.endWidth, plane_);
      drawWideQuad(plane_, pending_, end);
      pending_ = end;
      return;
    }
    const bool mitre = joinMitres(plane_, closing, last);
    const CornerPair joint = mitre ? miterCorners(plane_, closing, last, current_.startWidth, current_.endWidth,
                                                  runStart_.startWidth, runStart_.endWidth)
                                   : segmentEndCorners(last, runStart_.endWidth, plane_);
    drawWideQuad(plane_, pending_, joint);
    pending_ = mitre ? joint : segmentStartCorners(closing, current_.startWidth, plane_);
  }

  // The segment from the last vertex back to the first.
  void closingSegment() {
    const VertexCopy& from = current_;
    const VertexCopy& to = first_;
    GeomArc arc;
    const bool bulged = arcOf(from, to, arc);
    const SegmentEnds k{from.world, to.world};
    if (thin(from)) {
      drawThin(from, to, bulged ? &arc : nullptr);
      if (firstDeferred_) drawFirstFrom(firstStartCorners());
      return;
    }
    if (bulged) {
      const BandCorners band = drawWideArc(arc, plane_, from.startWidth, from.endWidth, from.bulge);
      if (!firstDeferred_) return;
      const SegmentEnds across{band.end.left, band.end.right};
      const double turn = std::fabs(foldToHalfTurn(plane_.directionAngle(firstSegment_.direction())) -
                                    foldToHalfTurn(plane_.directionAngle(across.direction())));
      drawFirstFrom(turn > kMitreLimit ? edgesMeetLine(across, firstSegment_, first_.startWidth, first_.endWidth, plane_)
                                       : segmentStartCorners(firstSegment_, from.endWidth, plane_));
      return;
    }
    if (k.start == k.end) {
      drawPoint(k.start, plane_.thickness(), plane_.normal());
      if (firstDeferred_) drawFirstFrom(firstStartCorners());
      return;
    }
    if (previousThin_) pending_ = segmentStartCorners(k, from.startWidth, plane_);
    closeOntoFirst(k, from);
  }

  // The wide straight closing segment k, from the pending corners to the
  // first segment, and the first segment when it waits for its start.
  void closeOntoFirst(const SegmentEnds& k, const VertexCopy& from) {
    if (firstSegmentWide_) {
      if (!joinMitres(plane_, firstSegment_, k)) {
        drawWideQuad(plane_, pending_, segmentEndCorners(k, from.endWidth, plane_));
        if (firstDeferred_) drawFirstFrom(firstStartCorners());
        return;
      }
      const CornerPair q = miterCorners(plane_, firstSegment_, k, first_.startWidth, first_.endWidth,
                                        from.startWidth, from.endWidth);
      drawWideQuad(plane_, pending_, q);
      if (firstDeferred_) drawFirstFrom(q);
      return;
    }
    if (firstBandStart_) {
      const CornerPair q = edgesMeetLine({firstBandStart_->left, firstBandStart_->right}, k, from.startWidth,
                                         from.endWidth, plane_);
      drawWideQuad(plane_, pending_, q);
      return;
    }
    drawWideQuad(plane_, pending_, segmentEndCorners(k, from.endWidth, plane_));
  }

  CornerPair firstStartCorners() const { return segmentStartCorners(firstSegment_, first_.startWidth, plane_); }

  void drawFirstFrom(const CornerPair& start) const { drawWideQuad(plane_, start, firstJoint_); }

  const PolylinePlane plane_;
  const double elevation_;
  const bool closed_;

  int count_ = 0;
  int wideRun_ = 0;
  bool firstSegmentWide_ = false;
  bool firstDeferred_ = false;
  bool previousThin_ = false;
  bool previousWideArc_ = false;
  CornerPair pending_{};
  SegmentEnds previousStraight_{};
  CornerPair lastBandEnd_{};
  SegmentEnds firstSegment_{};
  std::optional<CornerPair> firstBandStart_;
  CornerPair firstJoint_{};
  VertexCopy current_;
  VertexCopy previous_;
  // The start vertex of previousStraight_.
  VertexCopy runStart_;
  VertexCopy first_;
};

}  // namespace

void drawPolyline3d(const HxDb3dPolyline& polyline) {
  std::vector<HxGePoint3d> points;
  walkVertices<HxDb3dPolylineVertex>(polyline, [&points](const HxDb3dPolylineVertex& vertex) {
    if (vertex.vertexType() == HxDb::k3dControlVertex) return;
    const HxGePoint3d p = vertex.position();
    if (isFinite(p)) points.push_back(p);
  });
  if (points.size() < 2) return;
  emitBegin(polyline.isClosed() ? GL_LINE_LOOP : GL_LINE_STRIP);
  for (const HxGePoint3d& p : points) emitVertex(p);
  emitEnd();
}

void drawPolyline2d(const HxDb2dPolyline& polyline) {
  Polyline2dWalk walk(polyline);
  walkVertices<HxDb2dVertex>(polyline, [&walk, &polyline](const HxDb2dVertex& vertex) {
    if (vertex.vertexType() == HxDb::k2dSplineCtlVertex) return;
    VertexCopy copy;
    copy.object = vertex.position();
    copy.world = polyline.vertexPosition(vertex);
    if (!isFinite(copy.object) || !isFinite(copy.world)) return;
    copy.startWidth = widthOf(vertex.startWidth());
    copy.endWidth = widthOf(vertex.endWidth());
    copy.bulge = std::isfinite(vertex.bulge()) ? vertex.bulge() : 0.0;
    walk.addVertex(copy);
  });
  walk.finish();
}

}  // namespace zentrix
