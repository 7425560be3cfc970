/*
 * Holds the geometry shared by planar entities: it turns a normal into a coordinate frame,
 * measures and bounds circular arcs, and draws or bounds chains of vertices with bulges, widths
 * and thickness. Drawing and bounding a chain both start from the same frame and the same
 * bulge-to-arc conversion, so the two follow one shape. When drawing, thin straight segments
 * collect in a run that is emitted as one polyline, while arcs and wide bands are emitted one by
 * one after the pending run. Angles are in radians and arcs run counter-clockwise about the
 * normal.
 */
#include "entities/entity_support.h"

#include <strings.h>

#include <algorithm>

#include "hoxa/db_database.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_linetype_table.h"

namespace hoxa::entities {

// Falls back to the world Z axis for a zero, non-finite or overflowing vector, so callers can pass
// a normal they have not checked and still divide by nothing.
HxGeVector3d unitNormal(const HxGeVector3d& normal) {
  const double length = normal.length();
  if (!allFinite(normal) || !(length > 1e-300) || !allFinite(length)) return {0, 0, 1};
  return normal / length;
}

// The axes depend on the normal alone, so planar coordinates mean something only together with the
// normal they were made with. Changing how X is chosen would turn all such points and angles about
// the normal.
void ocsAxes(const HxGeVector3d& normal, HxGeVector3d& xAxis, HxGeVector3d& yAxis) {
  const HxGeVector3d n = unitNormal(normal);
  xAxis = hxgeArbitraryXAxis(n);
  yAxis = n.crossProduct(xAxis).normal();
}

// The frame has its origin at the world origin, so point.z is the distance of the plane along the
// normal.
HxGePoint3d ocsToWorld(const HxGeVector3d& normal, const HxGePoint3d& point) {
  HxGeVector3d x;
  HxGeVector3d y;
  ocsAxes(normal, x, y);
  const HxGeVector3d n = unitNormal(normal);
  return HxGePoint3d() + x * point.x + y * point.y + n * point.z;
}

// The three axes are perpendicular unit vectors, so plain dot products undo ocsToWorld for the
// same normal.
HxGePoint3d worldToOcs(const HxGeVector3d& normal, const HxGePoint3d& point) {
  HxGeVector3d x;
  HxGeVector3d y;
  ocsAxes(normal, x, y);
  const HxGeVector3d p = point.asVector();
  return {p.dotProduct(x), p.dotProduct(y), p.dotProduct(unitNormal(normal))};
}

// A chord that spans the angle s strays from the arc by radius * (1 - cos(s / 2)); solving for s
// gives the largest step allowed. With radius 1, deviation 0.01 and a full turn, the step is about
// 0.283 and the count is 23.
int arcSegmentCount(double radius, double sweep, double deviation) {
  if (!allFinite(radius) || !allFinite(sweep) || !allFinite(deviation) || radius <= 0.0 || deviation <= 0.0) return 1;
  // The cap keeps the argument of acos in range and limits a step to half a turn.
  const double ratio = std::min(deviation / radius, 1.0);
  const double step = 2.0 * std::acos(1.0 - ratio);
  // For a tiny deviation 1 - ratio rounds to 1 and the step becomes 0, which would divide by zero
  // below.
  if (!(step > 0.0)) return kMaxCurveSegments;
  const double count = std::ceil(std::fabs(sweep) / step);
  if (!(count >= 1.0)) return 1;
  // The limit is applied while the count is still a double, because converting a value too large
  // for int is undefined.
  return count > kMaxCurveSegments ? kMaxCurveSegments : static_cast<int>(count);
}

// The result is finite and positive even without a context. The fallback is a thousandth of the
// size, so a radius of 50 gives 0.05, and a size of zero gives 0.001.
double contextDeviation(const HxGiDrawContext* context, const HxGePoint3d& near, double size) {
  double deviation = context != nullptr ? context->deviation(HxGi::kMaxDevForCurve, near) : 0.0;
  if (allFinite(deviation) && deviation > 0.0) return deviation;
  deviation = std::fabs(size) * 0.001;
  return allFinite(deviation) && deviation > 0.0 ? deviation : 0.001;
}

// The result lies between 0 and a full turn: from 270 to 90 degrees it is 180.
double ccwSweep(double startAngle, double endAngle) {
  double sweep = std::fmod(endAngle - startAngle, kTwoPi);
  if (sweep < 0.0) sweep += kTwoPi;
  // Angles that differ by whole turns mean a full circle, whereas identical angles mean an empty
  // sweep.
  if (sweep == 0.0 && endAngle != startAngle) sweep = kTwoPi;
  return allFinite(sweep) ? sweep : 0.0;
}

// Adds both ends and those axis extremes that fall within the sweep, so the box is exact without
// sampling. The sweep must not be negative, as the comparison with offset relies on it.
void addArcExtents(HxDbExtents& extents, const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                   double startAngle, double sweep) {
  HxGeVector3d x;
  HxGeVector3d y;
  ocsAxes(normal, x, y);
  extents.addPoint(arcPoint(center, radius, x, y, startAngle));
  extents.addPoint(arcPoint(center, radius, x, y, startAngle + sweep));
  for (int axis = 0; axis < 3; ++axis) {
    // The radius scales both terms alike and so does not affect where the extreme lies.
    const double extreme = std::atan2(y[axis], x[axis]);
    for (double angle : {extreme, extreme + kTwoPi / 2.0}) {
      double offset = std::fmod(angle - startAngle, kTwoPi);
      if (offset < 0.0) offset += kTwoPi;
      if (offset <= sweep) extents.addPoint(arcPoint(center, radius, x, y, angle));
    }
  }
}

void addExtruded(HxDbExtents& extents, const HxDbExtents& base, const HxGeVector3d& offset) {
  if (base.isEmpty()) return;
  extents.addExt(base);
  if (offset.lengthSqrd() == 0.0) return;
  extents.addPoint(base.minPoint() + offset);
  extents.addPoint(base.maxPoint() + offset);
  // The other corners matter when the offset is not along an axis.
  const HxGePoint3d& lo = base.minPoint();
  const HxGePoint3d& hi = base.maxPoint();
  // Each bit of the counter picks the low or high side of one axis: corner 5 takes high x, low y
  // and high z.
  for (int corner = 0; corner < 8; ++corner) {
    HxGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    extents.addPoint(p + offset);
  }
}

// False means that the segment is to be treated as straight, which covers a zero bulge and
// coincident points. The angles describe a counter-clockwise arc, so for a negative bulge p0 is at
// endAngle. They come from atan2 and the end may be the smaller, so callers pass them to ccwSweep.
bool bulgeArc(const HxGePoint2d& p0, const HxGePoint2d& p1, double bulge, HxGePoint2d& center, double& radius,
              double& startAngle, double& endAngle) {
  if (bulge == 0.0 || !allFinite(bulge)) return false;
  const double dx = p1.x - p0.x;
  const double dy = p1.y - p0.y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  if (!(chord > 0.0)) return false;
  // The included angle is four times the arc tangent of the bulge; the
  // centre lies on the chord's perpendicular bisector.
  const double included = 4.0 * std::atan(bulge);
  radius = chord / (2.0 * std::fabs(std::sin(included / 2.0)));
  // Signed, so one formula serves all arcs. From (0, 0) to (2, 0), a bulge of 0.4142 gives an
  // included angle of 90 degrees, radius 1.414 and centre (1, 1); the opposite bulge gives (1,
  // -1). Beyond half a turn the tangent changes sign and the centre crosses the chord.
  const double towardsCenter = chord / 2.0 / std::tan(included / 2.0);
  const double mx = (p0.x + p1.x) / 2.0;
  const double my = (p0.y + p1.y) / 2.0;
  // Left of the travel direction for a positive bulge (counter-clockwise).
  center = HxGePoint2d(mx - dy / chord * towardsCenter, my + dx / chord * towardsCenter);
  const double a0 = std::atan2(p0.y - center.y, p0.x - center.x);
  const double a1 = std::atan2(p1.y - center.y, p1.x - center.x);
  if (bulge > 0.0) {
    startAngle = a0;
    endAngle = a1;
  } else {
    startAngle = a1;
    endAngle = a0;
  }
  return allFinite(radius) && allFinite(center.x) && allFinite(center.y);
}

namespace {

// The plane of a chain, worked out once per call so that the vertices need no new axes each time.
struct ChainFrame {
  HxGeVector3d normal;
  HxGeVector3d x;
  HxGeVector3d y;
  double elevation;
  HxGeVector3d offset;  // the extrusion

  HxGePoint3d world(double px, double py) const {
    return HxGePoint3d() + x * px + y * py + normal * elevation;
  }
};

ChainFrame frameOf(const Chain& chain) {
  ChainFrame frame;
  frame.normal = unitNormal(chain.normal);
  ocsAxes(frame.normal, frame.x, frame.y);
  // A non-finite elevation or thickness counts as zero, so it cannot spread into the points.
  frame.elevation = allFinite(chain.elevation) ? chain.elevation : 0.0;
  frame.offset = frame.normal * (allFinite(chain.thickness) ? chain.thickness : 0.0);
  return frame;
}

std::vector<HxGePoint3d> shifted(const std::vector<HxGePoint3d>& points, const HxGeVector3d& offset) {
  std::vector<HxGePoint3d> moved(points);
  for (HxGePoint3d& p : moved) p += offset;
  return moved;
}

// Emits a run of thin straight segments, and its top and posts when extruded.
bool flushRun(HxGiGeometrySink* geometry, const ChainFrame& frame, std::vector<HxGePoint3d>& run) {
  bool drawn = true;
  // A run needs two points to make a line; an empty one counts as drawn, so callers may flush
  // without checking.
  if (run.size() >= 2) {
    drawn = geometry->polyline(static_cast<int32_t>(run.size()), run.data()) != 0;
    if (frame.offset.lengthSqrd() > 0.0) {
      std::vector<HxGePoint3d> top = shifted(run, frame.offset);
      geometry->polyline(static_cast<int32_t>(top.size()), top.data());
      for (const HxGePoint3d& p : run) {
        HxGePoint3d post[2] = {p, p + frame.offset};
        geometry->polyline(2, post);
      }
    }
  }
  // Cleared in every case, so that the next straight segment begins at its own start point.
  run.clear();
  return drawn;
}

// A wide segment is a filled band.
void polygonWithTop(HxGiDrawContext* context, const ChainFrame& frame, const std::vector<HxGePoint3d>& outline) {
  HxGiGeometrySink* geometry = context->geometry();
  HxGiAttributeSink* attributes = context->attributes();
  // The attribute sink is shared with whatever is drawn next, so the fill type is put back at the
  // end.
  const int32_t fill = attributes->fillType();
  attributes->setFillType(1);
  geometry->polygon(static_cast<int32_t>(outline.size()), outline.data());
  if (frame.offset.lengthSqrd() > 0.0) {
    std::vector<HxGePoint3d> top = shifted(outline, frame.offset);
    geometry->polygon(static_cast<int32_t>(top.size()), top.data());
  }
  attributes->setFillType(fill);
}

// Points of one side of a bulged segment's band, at a signed offset from
// the centre line that grows linearly from start to end.
std::vector<HxGePoint3d> bandSide(const ChainFrame& frame, const HxGePoint2d& center, double radius, double from,
                                  double sweep, int steps, double halfStart, double halfEnd, bool outer) {
  std::vector<HxGePoint3d> side;
  // Both ends are included, giving steps + 1 points, and steps must be at least 1. With radius 10,
  // half widths 1 to 2 and four steps, the outer radii are 11, 11.25, 11.5, 11.75 and 12.
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double half = halfStart + (halfEnd - halfStart) * t;
    // A band wider than the arc's diameter would give a negative inner radius and cross over to
    // the far side, so the inner side stops at the centre.
    const double r = outer ? radius + half : std::max(radius - half, 0.0);
    const double a = from + sweep * t;
    side.push_back(frame.world(center.x + r * std::cos(a), center.y + r * std::sin(a)));
  }
  return side;
}

// The two long edges of a straight wide segment in object coordinates,
// left and right of its direction, each from the start to the end vertex.
struct BandEdges {
  bool straightWide = false;
  HxGePoint2d left[2];
  HxGePoint2d right[2];
};

// Thin and truly bulged segments return with straightWide false, which keeps mitre away from them.
// From (0, 0) to (10, 0) with widths 2 and 4, the left edge is (0, 1) to (10, 2) and the right
// edge (0, -1) to (10, -2).
BandEdges bandEdges(const ChainVertex& a, const ChainVertex& b) {
  BandEdges edges;
  if (a.startWidth == 0.0 && a.endWidth == 0.0) return edges;
  if (a.bulge != 0.0 && std::isfinite(a.bulge)) {
    HxGePoint2d center;
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
    // If no arc can be made the segment falls through to straight edges, in step with drawChain,
    // which then reads this band.
    if (bulgeArc(a.point, b.point, a.bulge, center, radius, start, end)) return edges;
  }
  const double dx = b.point.x - a.point.x;
  const double dy = b.point.y - a.point.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // The direction turned a quarter left. Without a length there is no direction, and the edges
  // collapse onto the vertices.
  const double nx = length > 0.0 ? -dy / length : 0.0;
  const double ny = length > 0.0 ? dx / length : 0.0;
  const double hs = a.startWidth / 2.0;
  const double he = a.endWidth / 2.0;
  edges.straightWide = length > 0.0;
  edges.left[0] = {a.point.x + nx * hs, a.point.y + ny * hs};
  edges.left[1] = {b.point.x + nx * he, b.point.y + ny * he};
  edges.right[0] = {a.point.x - nx * hs, a.point.y - ny * hs};
  edges.right[1] = {b.point.x - nx * he, b.point.y - ny * he};
  return edges;
}

// Where the edge a0-a1 meets the edge b0-b1, both taken as whole lines; false
// for edges that run parallel, or that meet so far out (a very sharp turn)
// that the corner would stick out of the picture as a spike.
bool edgesMeet(const HxGePoint2d* a, const HxGePoint2d* b, const HxGePoint2d& vertex, double reach,
               HxGePoint2d& at) {
  const double ax = a[1].x - a[0].x;
  const double ay = a[1].y - a[0].y;
  const double bx = b[1].x - b[0].x;
  const double by = b[1].y - b[0].y;
  const double cross = ax * by - ay * bx;
  // The cross product is compared with the product of the lengths, so the test for parallel edges
  // does not depend on the drawing's scale.
  if (!(std::fabs(cross) > 1e-9 * std::hypot(ax, ay) * std::hypot(bx, by))) return false;
  // The position along edge a; it may fall outside 0 to 1, since the outer edges must be
  // lengthened to meet.
  const double t = ((b[0].x - a[0].x) * by - (b[0].y - a[0].y) * bx) / cross;
  const HxGePoint2d meet(a[0].x + ax * t, a[0].y + ay * t);
  if (!std::isfinite(meet.x) || !std::isfinite(meet.y)) return false;
  if (std::hypot(meet.x - vertex.x, meet.y - vertex.y) > reach) return false;
  at = meet;
  return true;
}

// Consecutive straight wide segments are mitred: the edges on each side are
// cut where they meet, so that the bands join without notches or overlaps.
void mitre(BandEdges& before, BandEdges& after, const HxGePoint2d& vertex) {
  if (!before.straightWide || !after.straightWide) return;
  // Ten times the larger half width at the vertex, so width 2 allows a corner up to 10 away.
  const double reach = 10.0 * std::max({std::hypot(before.left[1].x - vertex.x, before.left[1].y - vertex.y),
                                        std::hypot(after.left[0].x - vertex.x, after.left[0].y - vertex.y)});
  HxGePoint2d left;
  HxGePoint2d right;
  // Both sides must meet before either is changed, otherwise one edge would be cut and the other
  // not. For width 2, going (0, 0), (10, 0), (10, 10), the left edges meet at (9, 1) and the right
  // ones at (11, -1).
  if (!edgesMeet(before.left, after.left, vertex, reach, left) ||
      !edgesMeet(before.right, after.right, vertex, reach, right)) {
    return;
  }
  before.left[1] = after.left[0] = left;
  before.right[1] = after.right[0] = right;
}

// Whether the linetype record draws dashes; by layer and by block it is
// resolved elsewhere (byLayer says which it was).
bool dashedRecord(HxDbObjectId id, bool& byLayer) {
  // A null id counts as by layer, and a record that cannot be opened as continuous.
  byLayer = id.isNull();
  if (byLayer) return false;
  HxDbLinetypeTableRecord* record = nullptr;
  if (hxdbOpenObject(record, id, HxDb::kForRead) != Hoxa::eOk || record == nullptr) return false;
  const char* name = nullptr;
  record->getName(name);
  // The name is compared before the record is closed, as the pointer was obtained from the open
  // record.
  byLayer = name != nullptr && strcasecmp(name, "ByLayer") == 0;
  const bool dashed = !byLayer && record->numDashes() > 0 && record->patternLength() > 0.0;
  record->close();
  return dashed;
}

// Whether the linetype in force (the sink's, by layer its layer's) draws
// dashes. By block outside a reference is continuous.
bool dashedLinetypeInForce(const HxGiAttributeSink& attributes) {
  bool byLayer = false;
  if (dashedRecord(attributes.lineTypeId(), byLayer)) return true;
  if (!byLayer) return false;
  HxDbLayerTableRecord* layer = nullptr;
  if (hxdbOpenObject(layer, attributes.layerId(), HxDb::kForRead) != Hoxa::eOk || layer == nullptr) return false;
  const HxDbObjectId linetype = layer->linetypeObjectId();
  // The layer is needed only for this id, so it is closed before the linetype is opened.
  layer->close();
  // This second lookup is the last: a layer whose own linetype is by layer again counts as
  // continuous.
  return dashedRecord(linetype, byLayer);
}

}  // namespace

// An empty chain or a null context counts as drawn. True otherwise depends on the polyline emitted
// last, and an abort gives false.
bool drawChain(HxGiDrawContext* context, const Chain& chain) {
  const std::vector<ChainVertex>& v = chain.vertices;
  if (v.empty() || context == nullptr) return true;
  HxGiGeometrySink* geometry = context->geometry();
  const ChainFrame frame = frameOf(chain);
  std::vector<HxGePoint3d> run;
  // A closed chain has one more segment, from the last vertex back to the first; the modulo below
  // finds its end.
  const size_t segments = chain.closed ? v.size() : v.size() - 1;
  // A single vertex is drawn as a line of no length, before the segment loop, which would find
  // nothing to draw or no direction.
  if (v.size() == 1) {
    HxGePoint3d p[2] = {frame.world(v[0].point.x, v[0].point.y), frame.world(v[0].point.x, v[0].point.y)};
    return geometry->polyline(2, p) != 0;
  }
  // The bands' edges, mitred, only for a chain that has wide segments: thin
  // ones, by far the most, draw without the extra storage.
  std::vector<BandEdges> bands;
  if (std::any_of(v.begin(), v.end(), [](const ChainVertex& c) { return c.startWidth != 0.0 || c.endWidth != 0.0; })) {
    bands.resize(segments);
    for (size_t i = 0; i < segments; ++i) bands[i] = bandEdges(v[i], v[(i + 1) % v.size()]);
    // All the edges must exist before this pass. Cutting moves an end along its own line, so the
    // corner at the segment's other end still finds the same line.
    for (size_t i = 0; i + 1 < segments; ++i) mitre(bands[i], bands[i + 1], v[i + 1].point);
    // A closed chain of two segments runs back over itself, so the closing corner is joined only
    // from three segments up.
    if (chain.closed && segments > 2) mitre(bands[segments - 1], bands[0], v[0].point);
  }
  // Without linetype generation the dashes start afresh at each vertex, so each straight segment
  // becomes its own polyline. The lookup opens database records and is therefore done once per
  // chain.
  const bool restartAtVertices = !chain.linetypeGeneration && dashedLinetypeInForce(*context->attributes());
  for (size_t i = 0; i < segments; ++i) {
    if (context->isDrawingAborted() != 0) return false;
    const ChainVertex& a = v[i];
    const ChainVertex& b = v[(i + 1) % v.size()];
    const HxGePoint3d p0 = frame.world(a.point.x, a.point.y);
    const HxGePoint3d p1 = frame.world(b.point.x, b.point.y);
    const bool thin = a.startWidth == 0.0 && a.endWidth == 0.0;
    HxGePoint2d center;
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
    const bool bulged = bulgeArc(a.point, b.point, a.bulge, center, radius, start, end);
    if (thin && !bulged) {
      // The start point is added only to an empty run; otherwise it is already there as the end of
      // the segment before.
      if (run.empty()) run.push_back(p0);
      run.push_back(p1);
      if (restartAtVertices) flushRun(geometry, frame, run);
      continue;
    }
    // Emits the straight part so far, which keeps the drawing order and stops the run from
    // bridging the arc or band.
    flushRun(geometry, frame, run);
    const double sweep = ccwSweep(start, end);
    if (thin) {
      const HxGePoint3d c = frame.world(center.x, center.y);
      // The arc starts at its counter-clockwise start, which for a negative bulge is the segment's
      // end vertex; the curve is the same.
      const HxGeVector3d startVector = frame.x * std::cos(start) + frame.y * std::sin(start);
      geometry->circularArc(c, radius, frame.normal, startVector, sweep, HxGi::kArcSimple);
      if (frame.offset.lengthSqrd() > 0.0) {
        geometry->circularArc(c + frame.offset, radius, frame.normal, startVector, sweep, HxGi::kArcSimple);
      }
      continue;
    }
    std::vector<HxGePoint3d> outline;
    if (!bulged) {
      const BandEdges& band = bands[i];
      // Up the left edge and back down the right, so the outline does not cross itself.
      outline = {frame.world(band.left[0].x, band.left[0].y), frame.world(band.left[1].x, band.left[1].y),
                 frame.world(band.right[1].x, band.right[1].y), frame.world(band.right[0].x, band.right[0].y)};
    } else {
      const double deviation = contextDeviation(context, p0, radius);
      const int steps = arcSegmentCount(radius, sweep, deviation);
      // The band runs from the segment's start vertex; for a negative bulge
      // that is the arc's end angle.
      const double from = a.bulge > 0.0 ? start : end;
      const double signedSweep = a.bulge > 0.0 ? sweep : -sweep;
      outline = bandSide(frame, center, radius, from, signedSweep, steps, a.startWidth / 2.0, a.endWidth / 2.0, true);
      std::vector<HxGePoint3d> inner =
          bandSide(frame, center, radius, from, signedSweep, steps, a.startWidth / 2.0, a.endWidth / 2.0, false);
      // The inner side is added backwards for the same reason: the outline goes out along one side
      // and returns along the other.
      outline.insert(outline.end(), inner.rbegin(), inner.rend());
    }
    polygonWithTop(context, frame, outline);
  }
  return flushRun(geometry, frame, run);
}

// Follows the segments as drawChain does, but adds extremes instead of sampled points.
void addChainExtents(HxDbExtents& extents, const Chain& chain) {
  const std::vector<ChainVertex>& v = chain.vertices;
  if (v.empty()) return;
  const ChainFrame frame = frameOf(chain);
  // The chain gets its own box, so the extrusion shifts only this chain and not what extents
  // already holds.
  HxDbExtents base;
  const size_t segments = chain.closed ? v.size() : v.size() - 1;
  base.addPoint(frame.world(v[0].point.x, v[0].point.y));
  for (size_t i = 0; i < segments; ++i) {
    const ChainVertex& a = v[i];
    const ChainVertex& b = v[(i + 1) % v.size()];
    const double half = std::max(std::fabs(a.startWidth), std::fabs(a.endWidth)) / 2.0;
    HxGePoint2d center;
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
    if (bulgeArc(a.point, b.point, a.bulge, center, radius, start, end)) {
      const HxGePoint3d c = frame.world(center.x, center.y);
      const double sweep = ccwSweep(start, end);
      // Uses the wider half width for the whole arc, so a tapering band gets a box that may be
      // somewhat large but not too small.
      addArcExtents(base, c, radius + half, frame.normal, start, sweep);
      if (half > 0.0) addArcExtents(base, c, std::max(radius - half, 0.0), frame.normal, start, sweep);
      continue;
    }
    for (const ChainVertex* end2 : {&a, &b}) {
      // The edge points from bandEdges lie at most half away from their vertex, so this square
      // holds them whatever the direction. For a thin segment its corners all fall on the vertex.
      for (double sx : {-half, half}) {
        for (double sy : {-half, half}) base.addPoint(frame.world(end2->point.x + sx, end2->point.y + sy));
      }
    }
  }
  addExtruded(extents, base, frame.offset);
}

// Measures what the transformation does to two perpendicular unit vectors in the plane. With
// normal Z, scaling by (2, 2, 5) gives 2, while (2, 3, 1) gives -1, because a circle would not
// remain a circle.
double planeScale(const HxGeMatrix3d& m, const HxGeVector3d& normal) {
  HxGeVector3d u;
  HxGeVector3d v;
  ocsAxes(normal, u, v);
  const HxGeVector3d mu = m.applyToVector(u);
  const HxGeVector3d mv = m.applyToVector(v);
  const double lu = mu.length();
  const double lv = mv.length();
  const double tolerance = 1e-9 * std::max(lu, lv);
  // The dot product carries two lengths, so its tolerance is multiplied by one more; NaN lengths
  // fail the first test.
  if (!(lu > 0.0) || std::fabs(lu - lv) > tolerance || std::fabs(mu.dotProduct(mv)) > tolerance * lu) return -1.0;
  return lu;
}

// The stretch along the normal goes into the thickness: doubling Z with normal Z turns a thickness
// of 3 into 6. If the normal collapses or overflows, both values stay as they were.
void transformNormal(const HxGeMatrix3d& m, HxGeVector3d& normal, double& thickness) {
  const HxGeVector3d moved = m.applyToVector(normal);
  const double length = moved.length();
  if (!(length > 0.0) || !allFinite(length)) return;
  normal = moved / length;
  thickness *= length;
}

// Only the part of the direction within the plane counts, and its length does not matter. The
// result is brought from atan2's signed range to 0 and up, so -90 degrees becomes 270.
double angleInOcs(const HxGeVector3d& normal, const HxGeVector3d& direction) {
  HxGeVector3d x;
  HxGeVector3d y;
  ocsAxes(normal, x, y);
  double angle = std::atan2(direction.dotProduct(y), direction.dotProduct(x));
  if (angle < 0.0) angle += kTwoPi;
  return angle;
}

}  // namespace hoxa::entities
