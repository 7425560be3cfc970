// HATCH: boundary paths cut into chords (the host keeps loops as points),
// pattern lines as the file gives them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hoxa/db_curves.h"
#include "hoxa/db_hatch.h"
#include "import/entity_builders.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Chords per full turn of a boundary arc or ellipse.
constexpr double kChordsPerTurn = 96.0;
constexpr int kSplineSamplesPerSpan = 8;
constexpr std::size_t kMaxSplineSamples = 4096;
// Loops of more vertices than this are not checked for crossing edges.
constexpr std::size_t kMaxCheckedVertices = 2000;

using Loop = std::vector<HxGePoint2d>;

// A full turn gives 96 chords and a quarter turn about 24. The floor of 2 keeps at least one point
// off the straight chord however flat the arc is, and the ceiling of 1024 bounds the loop's size.
int chordCount(double sweep) {
  return std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / kTwoPi * kChordsPerTurn)), 2, 1024);
}

// Only an exact repeat of the last point is dropped, so the joint shared by two pieces goes in
// once while points that merely lie close together both stay.
void append(Loop& loop, const HxGePoint2d& p) {
  if (!loop.empty() && loop.back().x == p.x && loop.back().y == p.y) return;
  loop.push_back(p);
}

// The points after p0 up to p1 of a bulged segment.
void appendBulge(Loop& loop, const HxGePoint2d& p0, const HxGePoint2d& p1, double bulge) {
  const double dx = p1.x - p0.x;
  const double dy = p1.y - p0.y;
  const double chord = std::hypot(dx, dy);
  // With a straight segment, a broken bulge or coinciding ends there is no circle to compute: the
  // divisions by the chord and by the tangent below would fail, so the end point alone is added.
  if (bulge == 0.0 || !std::isfinite(bulge) || !(chord > 0.0)) {
    append(loop, p1);
    return;
  }
  // A bulge is the tangent of a quarter of the included angle, positive for counter-clockwise:
  // bulge 1 gives a half circle, bulge -1 the same one run clockwise.
  const double included = 4.0 * std::atan(bulge);
  // Signed distance from the chord's middle to the centre, positive to the left of p0 to p1. It
  // changes sign when the arc exceeds a half circle. From (0,0) to (2,0) with bulge 1 it is
  // practically 0, so the centre is (1,0), the radius 1, and the points run from angle pi through
  // (1,-1) to (2,0).
  const double towardsCenter = chord / 2.0 / std::tan(included / 2.0);
  const HxGePoint2d center((p0.x + p1.x) / 2.0 - dy / chord * towardsCenter,
                           (p0.y + p1.y) / 2.0 + dx / chord * towardsCenter);
  const double radius = std::hypot(p0.x - center.x, p0.y - center.y);
  const double start = std::atan2(p0.y - center.y, p0.x - center.x);
  const int n = chordCount(included);
  for (int i = 1; i < n; ++i) {
    const double a = start + included * i / n;
    append(loop, HxGePoint2d(center.x + radius * std::cos(a), center.y + radius * std::sin(a)));
  }
  // The given end point is added instead of a computed one, so the next segment starts on exactly
  // the same coordinates and append and pathLoop can recognise the repeat.
  append(loop, p1);
}

// Arcs and ellipse arcs of edges: clockwise edges keep their angles as the
// complement (360 - angle) and run from start to end the other way round.
void appendEllipse(Loop& loop, const HatchEdge& edge, bool ellipse) {
  // An arc is handled as an ellipse with major axis (radius, 0) and ratio 1. For a real ellipse,
  // edge.end holds the major axis as a vector from the centre and edge.radius the ratio of minor
  // to major axis.
  const double ux = ellipse ? edge.end.x : edge.radius;
  const double uy = ellipse ? edge.end.y : 0.0;
  const double ratio = ellipse ? edge.radius : 1.0;
  // The minor axis is the major one turned a quarter counter-clockwise and scaled by the ratio.
  const double vx = -uy * ratio;
  const double vy = ux * ratio;
  // Turns the direction angle of an ellipse into its curve parameter: at ratio 0.5, 45 degrees
  // becomes about 63.4. The result of atan2 lies within half a turn of zero, so whole turns in the
  // input are lost here.
  auto parameter = [&](double degrees) {
    const double angle = degrees * kPi / 180.0;
    return ellipse ? std::atan2(std::sin(angle), ratio * std::cos(angle)) : angle;
  };
  double start = parameter(edge.startAngle);
  double end = parameter(edge.endAngle);
  // The loops below bring this into the range above 0 up to one full turn: 350 to 10 degrees
  // sweeps 20, and equal angles sweep the whole turn.
  double sweep = end - start;
  while (sweep <= 0.0) sweep += kTwoPi;
  while (sweep > kTwoPi) sweep -= kTwoPi;
  // Rounding or the lost turns of an ellipse parameter can leave a tiny sweep for 90 to 450
  // degrees, so a full turn is recognised from the file's own angles.
  if (std::fabs(edge.endAngle - edge.startAngle) >= 360.0) sweep = kTwoPi;
  const double direction = edge.counterClockwise ? 1.0 : -1.0;
  // A clockwise edge stored as 30 to 90 starts at -30 and runs down to -90. The sweep was taken
  // from the stored angles before this, so it stays 60 degrees.
  if (!edge.counterClockwise) start = -start;
  const int n = chordCount(sweep);
  for (int i = 0; i <= n; ++i) {
    const double t = start + direction * sweep * i / n;
    append(loop, HxGePoint2d(edge.start.x + ux * std::cos(t) + vx * std::sin(t),
                             edge.start.y + uy * std::cos(t) + vy * std::sin(t)));
  }
}

bool appendSpline(Loop& loop, const Spline& spline) {
  // Without control points, the fit points are joined by straight chords.
  if (spline.controlPoints.empty()) {
    for (const Point3& p : spline.fitPoints) append(loop, HxGePoint2d(p.x, p.y));
    return spline.fitPoints.size() >= 2;
  }
  std::vector<HxGePoint3d> points;
  for (const Point3& p : spline.controlPoints) points.emplace_back(p.x, p.y, 0.0);
  const std::size_t knotCount = points.size() + static_cast<std::size_t>(std::max(spline.degree, 0)) + 1;
  // Knots and weights are handed on only if their count fits the control points, since the call
  // gets no length for them: a cubic with 4 control points needs 8 knots. Otherwise null is
  // passed.
  const double* knots = spline.knots.size() == knotCount ? spline.knots.data() : nullptr;
  const double* weights = spline.weights.size() == points.size() ? spline.weights.data() : nullptr;
  HxDbSpline curve;
  // A refused curve adds no points, so pathLoop finds the piece empty and passes over it.
  if (curve.setNurbsData(spline.degree, points.size(), points.data(), knots, weights) != Hoxa::eOk) return false;
  // The curve is defined from the knot at index degree to the knot at index numControlPoints, not
  // over the whole knot vector; with 8 knots for a cubic of 4 points these are knots 3 and 4.
  const double low = curve.knotAt(static_cast<std::size_t>(curve.degree()));
  const double high = curve.knotAt(curve.numControlPoints());
  // 4 control points give 32 steps and so up to 33 points, both ends included.
  const std::size_t samples = std::min(kMaxSplineSamples, points.size() * kSplineSamplesPerSpan);
  for (std::size_t i = 0; i <= samples; ++i) {
    const HxGePoint3d p = curve.evaluate(low + (high - low) * static_cast<double>(i) / static_cast<double>(samples));
    append(loop, HxGePoint2d(p.x, p.y));
  }
  return true;
}

double distance(const HxGePoint2d& a, const HxGePoint2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether the segments cross at a point inside both; ends that meet (within
// rounding) do not count.
bool properlyCross(const HxGePoint2d& a, const HxGePoint2d& b, const HxGePoint2d& c, const HxGePoint2d& d) {
  // Twice the signed area of the triangle p, q, r: positive if r lies left of the line from p to
  // q.
  auto side = [](const HxGePoint2d& p, const HxGePoint2d& q, const HxGePoint2d& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  // The side values are areas, so the tolerance grows with both lengths and the test works alike
  // for small and large drawings.
  const double tolerance = 1e-9 * distance(a, b) * distance(c, d);
  auto opposite = [&](double u, double v) { return (u > tolerance && v < -tolerance) || (u < -tolerance && v > tolerance); };
  return opposite(side(a, b, c), side(a, b, d)) && opposite(side(c, d, a), side(c, d, b));
}

// Tests each pair of edges that share no vertex. In the loop (0,0), (2,2), (2,0), (0,2), edges 0
// and 2 cross at (1,1): the ends of edge 2 have side values -4 and 4. The work grows with the
// square of the vertex count, hence the limit; longer loops are reported as not crossing.
bool selfIntersecting(const Loop& loop) {
  const std::size_t n = loop.size();
  if (n > kMaxCheckedVertices) return false;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (properlyCross(loop[i], loop[(i + 1) % n], loop[j], loop[(j + 1) % n])) return true;
    }
  }
  return false;
}

struct PathLoop {
  Loop points;
  bool open = false;
};

// Polyline paths are closed by their last segment and never marked open; edge paths are joined in
// file order, with the jumps between pieces measured. Two vertices with bulge 1 become a circle of
// 96 points.
PathLoop pathLoop(const HatchPath& path) {
  PathLoop made;
  Loop& loop = made.points;
  if (path.polyline()) {
    const std::size_t n = path.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const HxGePoint2d p0(path.vertices[i].x, path.vertices[i].y);
      if (i == 0) append(loop, p0);
      if (i + 1 < n) {
        appendBulge(loop, p0, HxGePoint2d(path.vertices[i + 1].x, path.vertices[i + 1].y), path.vertices[i].bulge);
      } else if (n > 1) {
        // Hatch loops are closed whatever flag 73 says; the last bulge closes them.
        appendBulge(loop, p0, HxGePoint2d(path.vertices[0].x, path.vertices[0].y), path.vertices[i].bulge);
      }
    }
  } else {
    double size = 0.0;
    double gap = 0.0;
    for (const HatchEdge& edge : path.edges) {
      Loop piece;
      switch (edge.kind) {
        case HatchEdgeKind::Line:
          piece = {HxGePoint2d(edge.start.x, edge.start.y), HxGePoint2d(edge.end.x, edge.end.y)};
          break;
        case HatchEdgeKind::Arc: appendEllipse(piece, edge, false); break;
        case HatchEdgeKind::Ellipse: appendEllipse(piece, edge, true); break;
        case HatchEdgeKind::Spline: appendSpline(piece, edge.spline); break;
      }
      if (piece.empty()) continue;
      // The jump must be measured before the piece is appended, while loop.back() is still the end
      // of the previous one.
      if (!loop.empty()) gap = std::max(gap, distance(loop.back(), piece.front()));
      for (const HxGePoint2d& p : piece) {
        size = std::max(size, loop.empty() ? 0.0 : distance(loop.front(), p));
        append(loop, p);
      }
    }
    if (loop.size() > 1) gap = std::max(gap, distance(loop.back(), loop.front()));
    // Relative to the loop's extent: at 1000 units a gap over 0.001 counts as open, while loops
    // smaller than one unit use 0.000001.
    made.open = gap > 1e-6 * std::max(size, 1.0);
  }
  // The loop closes itself: a repeated first point is dropped.
  if (loop.size() > 1 && distance(loop.front(), loop.back()) == 0.0) loop.pop_back();
  return made;
}

bool finitePoints(const Loop& loop) {
  return std::all_of(loop.begin(), loop.end(), [](const HxGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

}  // namespace

// A bad path or pattern line costs only itself and a warning; the hatch is refused when its own
// properties are rejected or no loop is left. The object belongs to this function until built
// takes it, so each refusal after allocation deletes it first.
BuiltEntity buildHatch(ImportContext& context, const Entity& entity) {
  const Hatch* data = entity.as<Hatch>();
  if (data == nullptr) return {BuildOutcome::kUnsupported, nullptr};
  auto* made = new HxDbHatch();
  if (made == nullptr) return refused(context, entity, "out of memory");
  // A gradient is kept as a plain solid fill, which also skips its pattern lines below.
  const bool solid = data->solidFill || data->gradient;
  bool ok = made->setNormal(extrusionOf(entity.common)) == Hoxa::eOk && made->setElevation(data->elevation) == Hoxa::eOk &&
            made->setSolidFill(solid) == Hoxa::eOk &&
            made->setPatternName(data->patternName.empty() ? "SOLID" : data->patternName.c_str()) == Hoxa::eOk;
  if (data->style >= HxDbHatch::kNormal && data->style <= HxDbHatch::kIgnore) {
    made->setStyle(static_cast<HxDbHatch::Style>(data->style));
  }
  for (std::size_t i = 0; ok && i < data->paths.size(); ++i) {
    const PathLoop loop = pathLoop(data->paths[i]);
    const std::string which = "HATCH boundary path " + std::to_string(i + 1);
    // Two vertices joined by straight segments stop here with 2 points. Non-finite coordinates
    // must be caught before the crossing test and the host see them.
    if (loop.points.size() < 3 || !finitePoints(loop.points)) {
      context.warn(entity.common.line, which + " encloses no area; left out");
      continue;
    }
    if (loop.open) context.warn(entity.common.line, which + " is not closed; closed by a straight edge");
    if (selfIntersecting(loop.points)) context.warn(entity.common.line, which + " crosses itself");
    if (made->appendLoop(data->paths[i].flags, loop.points.size(), loop.points.data()) != Hoxa::eOk) {
      context.warn(entity.common.line, which + " is too large; left out");
    }
  }
  if (ok && made->numLoops() == 0) {
    delete made;
    return refused(context, entity, "no boundary path encloses an area");
  }
  if (ok && !solid) {
    for (const HatchPatternLine& line : data->patternLines) {
      if (made->appendPatternLine(line.angle * kPi / 180.0, HxGePoint2d(line.base.x, line.base.y),
                                  HxGePoint2d(line.offset.x, line.offset.y), line.dashes.size(),
                                  line.dashes.data()) != Hoxa::eOk) {
        context.warn(entity.common.line, "HATCH pattern line with bad values or too many dashes; left out");
      }
    }
  }
  // Only the property setters at the top can clear ok, which is why the message names nothing
  // about loops or pattern lines.
  if (!ok) {
    delete made;
    return refused(context, entity, "bad extrusion or elevation");
  }
  return built(made);
}

}  // namespace hoxa::import
