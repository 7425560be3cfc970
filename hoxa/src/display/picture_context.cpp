/*
 * Turns the shapes entities draw into edges, faces and filled areas of a Canvas. startEntity()
 * sets the entity's attributes, the entity may change them, and the geometry calls read colour,
 * linetype and fill type at the moment they run, so attributes have to be set before the shape.
 * Circles and arcs are cut into chords and go, like polylines and polygon outlines, through
 * stroke(), which applies dashes. Meshes, shells, text, rays and construction lines go straight to
 * edge() and stay continuous. The context owns both sinks and caches linetypes between curves.
 */
#include "display/picture_context.h"

#include <strings.h>

#include "display/colour_index.h"
#include "hoxa/db_linetype_table.h"
#include "hoxa/db_database.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "text/text_strokes.h"

namespace hoxa::display {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kMinArcSegments = 4;
constexpr int kMaxArcSegments = 1024;
// 4,194,304. Larger counts are refused before any vertex is read.
constexpr int32_t kMaxVertices = 1 << 22;

bool finite(const HxGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A chord over the angle step lies at most radius * (1 - cos(step / 2)) off the arc; solving for
// the wanted deviation gives the step. Radius 100 and deviation 1 give a step of about 0.283, so a
// full turn takes 22.2, rounded up to 23 segments.
int arcSegments(double radius, double sweep, double deviation) {
  // Written as negated comparisons so that NaN also ends here.
  if (!(radius > 0.0) || !(deviation > 0.0)) return kMinArcSegments;
  const double ratio = std::min(1.0, deviation / radius);
  const double step = 2.0 * std::acos(1.0 - ratio);
  // When the deviation is tiny against the radius, 1 - ratio rounds to 1 and the step is 0; this
  // avoids dividing by it.
  if (!(step > 0.0)) return kMaxArcSegments;
  const double count = std::ceil(std::fabs(sweep) / step);
  return static_cast<int>(std::clamp(count, static_cast<double>(kMinArcSegments), static_cast<double>(kMaxArcSegments)));
}

// The centre of the circle through three points; false when they are in a line.
bool circleThrough(const HxGePoint3d& a, const HxGePoint3d& b, const HxGePoint3d& c, HxGePoint3d& centre,
                   HxGeVector3d& normal) {
  const HxGeVector3d ab = b - a;
  const HxGeVector3d ac = c - a;
  const HxGeVector3d n = ab.crossProduct(ac);
  const double n2 = n.lengthSqrd();
  // A zero cross product means points in a line or coinciding; the second test turns away NaN and
  // overflow.
  if (!(n2 > 0.0) || !std::isfinite(n2)) return false;
  // For (0,0), (2,0) and (0,2), n is (0,0,4) and n2 is 16; the sum is (32,32,0), and divided by 32
  // it gives the centre (1,1,0).
  const HxGeVector3d offset = (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * n2);
  centre = a + offset;
  normal = n / std::sqrt(n2);
  return true;
}

}  // namespace

// --- attributes -------------------------------------------------------------

void PictureAttributes::startEntity(const HxCmColor& color, HxDbObjectId layer, int resolvedColour,
                                    HxDbObjectId linetype, double linetypeScale) {
  lineType_ = linetype;
  setLinetypeScale(linetypeScale);
  colour_ = color;
  layer_ = layer;
  // Kept apart from resolved_ so that setColor() can come back to it after the entity has used
  // other colours.
  entityColour_ = resolvedColour;
  resolved_ = resolvedColour;
  // filling() wants 1, so an entity's polygons stay outlines until it asks for fill itself.
  fillType_ = 2;
}

void PictureAttributes::setEntityColor(const HxCmColor& color) {
  if (!color.hasTrueColor()) {
    setColor(color.colorIndex());
    return;
  }
  colour_ = color;
  resolved_ = trueColourPen(color.trueColor());
}

// 1 to 255 are pens as they stand and 256 takes the colour of the layer in force now. Other
// values, 0 among them, return to the colour startEntity() was given.
void PictureAttributes::setColor(int16_t colorIndex) {
  colour_ = HxCmColor(colorIndex);
  if (colorIndex >= 1 && colorIndex <= 255) {
    resolved_ = colorIndex;
  } else if (colorIndex == 256) {
    resolved_ = context_.layerColour(layer_);
  } else {
    resolved_ = entityColour_;
  }
}

void PictureAttributes::setLayer(HxDbObjectId layerId) {
  layer_ = layerId;
  // Only a by-layer colour follows the new layer; an explicit one stays.
  if (colour_.isByLayer()) resolved_ = context_.layerColour(layer_);
}

// --- context ----------------------------------------------------------------

double PictureContext::deviation(int, const HxGePoint3d& point) const { return canvas_.deviation(point); }

bool PictureContext::backgroundColor(HxCmColor& color) const {
  if (!hasBackground_) return false;
  color = HxCmColor(7);
  color.setTrueColor(background_);
  return true;
}

// Each id is read from the database once and then answered from the map. A record that cannot be
// opened is remembered too, with no flags and no dashes, so it is not tried again. The reference
// stays valid because std::map does not move its entries on insertion.
const PictureContext::LinetypeEntry& PictureContext::linetype(HxDbObjectId id) {
  auto found = linetypes_.find(id);
  if (found != linetypes_.end()) return found->second;
  LinetypeEntry entry;
  HxDbLinetypeTableRecord* record = nullptr;
  if (id.isNull()) {
    // No linetype at all counts as by layer.
    entry.byLayer = true;
  } else if (hxdbOpenObject(record, id, HxDb::kForRead) == Hoxa::eOk && record != nullptr) {
    const char* name = nullptr;
    record->getName(name);
    entry.byLayer = name != nullptr && strcasecmp(name, "ByLayer") == 0;
    entry.byBlock = name != nullptr && strcasecmp(name, "ByBlock") == 0;
    for (size_t i = 0; i < record->numDashes(); ++i) entry.pattern.elements.push_back(record->dashLengthAt(i));
    entry.pattern.length = record->patternLength();
    record->close();
  }
  return linetypes_.emplace(id, std::move(entry)).first->second;
}

// The result points at scaled_, which a later call may overwrite, so it has to be used up before
// the attributes change and the next curve asks.
const DashPattern* PictureContext::currentPattern() {
  HxDbObjectId id = attributes_.lineTypeId();
  const LinetypeEntry* entry = &linetype(id);
  if (entry->byLayer) {
    id = layerLinetype_ ? layerLinetype_(attributes_.layerId()) : HxDbObjectId();
    if (id.isNull()) return nullptr;
    entry = &linetype(id);
  }
  // By block outside any reference, and by layer twice over, are continuous.
  if (entry->byLayer || entry->byBlock || entry->pattern.continuous()) return nullptr;
  const double factor = drawingLinetypeScale_ * attributes_.linetypeScale();
  // Rescales only when the linetype or the factor has changed, and from the unscaled entry, so
  // factors never pile up. Drawing scale 2 and entity scale 3 make a dash of 0.5 into 3. The
  // initial scaledBy_ of 0 matches no positive factor, so the first pattern is built.
  if (!(id == scaledId_) || factor != scaledBy_) {
    scaled_ = entry->pattern;
    for (double& element : scaled_.elements) element *= factor;
    scaled_.length *= factor;
    scaledId_ = id;
    scaledBy_ = factor;
  }
  return &scaled_;
}

// --- geometry ---------------------------------------------------------------

void PictureGeometry::edge(const HxGePoint3d& from, const HxGePoint3d& to) {
  // Drops just the segment with a bad end; the rest of the curve still comes out.
  if (!finite(from) || !finite(to)) return;
  context_.canvas().edge(from, to, context_.pictureAttributes().resolvedColour());
}

void PictureGeometry::stroke(const HxGePoint3d* points, int32_t count, bool closed) {
  if (count < 2) return;
  const DashPattern* pattern = context_.currentPattern();
  // dashesShow() needs the whole length, closing segment included; for continuous lines the sum is
  // spared.
  double length = 0.0;
  if (pattern != nullptr) {
    for (int32_t i = 1; i < count; ++i) length += points[i - 1].distanceTo(points[i]);
    if (closed) length += points[count - 1].distanceTo(points[0]);
  }
  // One point that is not finite would spoil the length and the dash walk, so the curve is then
  // drawn plain and edge() leaves out the segments touching that point.
  if (pattern == nullptr || !std::all_of(points, points + count, finite) ||
      !dashesShow(*pattern, context_.canvas().deviation(points[0]), length)) {
    for (int32_t i = 1; i < count; ++i) edge(points[i - 1], points[i]);
    if (closed) edge(points[count - 1], points[0]);
    return;
  }
  // A single walker takes all segments; one for each segment would start the pattern afresh at
  // every vertex.
  DashWalker walker(*pattern, [this](const HxGePoint3d& from, const HxGePoint3d& to) { edge(from, to); });
  walker.start(points[0]);
  for (int32_t i = 1; i < count; ++i) walker.lineTo(points[i]);
  if (closed) walker.lineTo(points[0]);
}

bool PictureGeometry::filling() const {
  return context_.fillsShown() && context_.pictureAttributes().fillType() == 1;
}

int PictureGeometry::circle(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3) {
  HxGePoint3d centre;
  HxGeVector3d normal;
  // Points in a line draw nothing here, whereas the three-point arc falls back to a straight edge.
  if (!circleThrough(p1, p2, p3, centre, normal)) return 0;
  return circle(centre, centre.distanceTo(p1), normal);
}

int PictureGeometry::circle(const HxGePoint3d& center, double radius, const HxGeVector3d& normal) {
  // A zero normal cannot be normalized and is taken as the Z axis.
  const HxGeVector3d n = normal.length() > 0.0 ? normal.normal() : HxGeVector3d(0, 0, 1);
  return circularArc(center, radius, n, hxgeArbitraryXAxis(n), kTwoPi, HxGi::kArcSimple);
}

int PictureGeometry::circularArc(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3, int arcKind) {
  HxGePoint3d centre;
  HxGeVector3d normal;
  if (!circleThrough(p1, p2, p3, centre, normal)) {
    // With no circle to follow, the arc becomes a straight edge between its ends, whatever the arc
    // kind.
    edge(p1, p3);
    return 1;
  }
  // The normal of (p2 - p1) x (p3 - p1) makes p1 -> p2 -> p3 counter-clockwise.
  const HxGeVector3d start = p1 - centre;
  const HxGeVector3d end = p3 - centre;
  // atan2 answers at most half a turn either way, so zero and negative angles get a full turn
  // added. For (1,0), (-1,0), (0,-1) it gives -90 degrees, which becomes 270, the way that passes
  // through the middle point.
  double sweep = std::atan2(start.crossProduct(end).dotProduct(normal), start.dotProduct(end));
  if (sweep <= 0.0) sweep += kTwoPi;
  return circularArc(centre, start.length(), normal, start, sweep, arcKind);
}

int PictureGeometry::circularArc(const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                                 const HxGeVector3d& startVector, double sweepAngle, int arcKind) {
  if (!finite(center) || !std::isfinite(radius) || radius <= 0.0 || !std::isfinite(sweepAngle)) return 0;
  const double normalLength = normal.length();
  const double startLength = startVector.length();
  if (!(normalLength > 0.0) || !(startLength > 0.0) || !std::isfinite(normalLength)) return 0;
  const HxGeVector3d n = normal / normalLength;
  // Takes out the part of the start vector along the normal, so that a slanting one does not tilt
  // the arc. If nothing is left, the start direction is arbitrary. Its length does not matter; the
  // size comes from radius alone.
  HxGeVector3d x = startVector - n * startVector.dotProduct(n);
  if (!(x.length() > 0.0)) x = hxgeArbitraryXAxis(n);
  x.normalize();
  const HxGeVector3d y = n.crossProduct(x);
  // Holds the sweep to one turn and keeps its sign: -7 becomes a full turn clockwise about the
  // normal.
  const double sweep = std::clamp(sweepAngle, -kTwoPi, kTwoPi);
  const int count = arcSegments(radius, sweep, context_.deviation(HxGi::kMaxDevForCircle, center));
  std::vector<HxGePoint3d> points;
  // Room for the start point, one point for each segment and a sector's centre.
  points.reserve(static_cast<size_t>(count) + 2);
  points.push_back(center + x * radius);
  for (int i = 1; i <= count; ++i) {
    const double angle = sweep * i / count;
    points.push_back(center + x * (radius * std::cos(angle)) + y * (radius * std::sin(angle)));
  }
  // Closing the curve from the centre back to the first point gives the sector both its radii.
  if (arcKind == HxGi::kArcSector) points.push_back(center);
  // A full turn already ends where it began, so a chord would only add an edge of practically no
  // length.
  const bool fullTurn = std::fabs(sweep) >= kTwoPi;
  stroke(points.data(), static_cast<int32_t>(points.size()),
         arcKind == HxGi::kArcSector || (arcKind == HxGi::kArcChord && !fullTurn));
  return 1;
}

int PictureGeometry::polyline(int32_t numPoints, const HxGePoint3d* points) {
  if (points == nullptr || numPoints < 2 || numPoints > kMaxVertices) return 0;
  stroke(points, numPoints, false);
  return 1;
}

int PictureGeometry::polygon(int32_t numPoints, const HxGePoint3d* points) {
  if (points == nullptr || numPoints < 2 || numPoints > kMaxVertices) return 0;
  stroke(points, numPoints, true);
  // Two points give a line there and back but enclose no area, hence no face and no fill.
  if (numPoints >= 3) {
    context_.canvas().face(points, numPoints);
    if (filling() && std::all_of(points, points + numPoints, finite)) {
      context_.canvas().fill({std::vector<HxGePoint3d>(points, points + numPoints)},
                             context_.pictureAttributes().resolvedColour());
    }
  }
  return 1;
}

int PictureGeometry::mesh(int32_t rows, int32_t columns, const HxGePoint3d* vertices, const void*, const void*,
                          const HxGiVertexData*) {
  // Dividing instead of multiplying keeps the check from overflowing: 3000 by 3000 is refused
  // because 3000 is more than 4194304 / 3000 = 1398.
  if (vertices == nullptr || rows < 1 || columns < 1 || rows > kMaxVertices / columns) return 0;
  auto at = [&](int32_t r, int32_t c) { return vertices[r * columns + c]; };
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      // Each vertex draws only towards the next column and the next row, so neighbouring cells
      // share an edge drawn once. 3 rows of 4 vertices give 17 edges and 6 faces.
      if (c + 1 < columns) edge(at(r, c), at(r, c + 1));
      if (r + 1 < rows) edge(at(r, c), at(r + 1, c));
      if (r + 1 < rows && c + 1 < columns) {
        // The corners run round the cell; taken row by row they would make a crossed
        // quadrilateral.
        const HxGePoint3d quad[4] = {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)};
        context_.canvas().face(quad, 4);
      }
    }
  }
  return 1;
}

int PictureGeometry::shell(int32_t numVertices, const HxGePoint3d* vertices, int32_t faceListSize,
                           const int32_t* faceList, const void*, const void*, const HxGiVertexData*) {
  if (vertices == nullptr || faceList == nullptr || numVertices < 1 || numVertices > kMaxVertices ||
      faceListSize < 1 || faceListSize > kMaxVertices) {
    return 0;
  }
  std::vector<HxGePoint3d> points;
  // A filled shell fills each face with the holes that follow it.
  const bool filled = filling();
  std::vector<std::vector<HxGePoint3d>> area;
  // Hands over one face with its holes as a single fill, since the even-odd rule cuts holes only
  // among loops given together.
  auto flushArea = [&] {
    if (!area.empty()) context_.canvas().fill(area, context_.pictureAttributes().resolvedColour());
    area.clear();
  };
  int32_t at = 0;
  while (at < faceListSize) {
    // Each entry is a count followed by that many vertex indices, and a negative count marks a
    // hole: 4,0,1,2,3,-3,4,5,6 is a quadrilateral with a triangular hole.
    const int32_t count = faceList[at] < 0 ? -faceList[at] : faceList[at];
    const bool hole = faceList[at] < 0;
    ++at;
    // A bad count or index ends the shell with 0. Edges and faces sent before stay on the canvas,
    // but the area still being gathered is not filled.
    if (count == 0 || count > faceListSize - at) return 0;
    points.clear();
    for (int32_t i = 0; i < count; ++i) {
      const int32_t index = faceList[at + i];
      if (index < 0 || index >= numVertices) return 0;
      points.push_back(vertices[index]);
    }
    at += count;
    for (int32_t i = 0; i < count; ++i) edge(points[i], points[(i + 1) % count]);
    // A hole hides nothing, so only its edges are sent.
    if (!hole && count >= 3) context_.canvas().face(points.data(), count);
    if (filled) {
      // The next face ends the previous area: face, hole, hole, face makes one fill of three loops
      // and one of a single loop.
      if (!hole) flushArea();
      // A hole counts only when its face was taken; otherwise it would be filled as an area of its
      // own.
      if (count >= 3 && (hole ? !area.empty() : true) && std::all_of(points.begin(), points.end(), finite)) {
        area.push_back(points);
      }
    }
  }
  // No further face follows the last area to flush it.
  flushArea();
  return 1;
}

void PictureGeometry::strokeText(const HxGePoint3d& position, const HxGeVector3d& normal,
                                 const HxGeVector3d& direction, double height, double widthFactor, double oblique,
                                 std::string_view text, bool raw) {
  // Without a usable height or position nothing is drawn, though text() still answers 1.
  if (!(height > 0.0) || !std::isfinite(height) || !finite(position)) return;
  hoxa::text::TextPlacement placement;
  placement.start = position;
  placement.along = direction.length() > 0.0 ? direction.normal() : HxGeVector3d(1, 0, 0);
  placement.up = hoxa::text::upDirection(normal, placement.along);
  placement.height = height;
  placement.widthFactor = widthFactor > 0.0 && std::isfinite(widthFactor) ? widthFactor : 1.0;
  placement.oblique = std::isfinite(oblique) ? oblique : 0.0;
  hoxa::text::strokeLine(hoxa::text::decodeTextLine(text, raw), placement,
                         [this](const HxGePoint3d* points, std::size_t count) {
                           // Characters bypass stroke(), so a dashed linetype does not break them
                           // up.
                           for (std::size_t i = 1; i < count; ++i) edge(points[i - 1], points[i]);
                         });
}

int PictureGeometry::text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                          const char* text, int32_t length, int raw, const HxGiTextStyle* style) {
  if (text == nullptr) return 0;
  const size_t full = std::strlen(text);
  // A length below 1 means the whole string, and a longer one is cut to it. The string must end in
  // a null even when a length is given, because strlen comes first.
  const size_t characters = length < 1 ? full : std::min(full, static_cast<size_t>(length));
  const double height = style != nullptr ? style->textSize() : 1.0;
  const double widthFactor = style != nullptr ? style->xScale() : 1.0;
  const double oblique = style != nullptr ? style->obliquingAngle() : 0.0;
  strokeText(position, normal, direction, height, widthFactor, oblique, std::string_view(text, characters), raw != 0);
  return 1;
}

int PictureGeometry::text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                          double height, double widthFactor, double oblique, const char* text) {
  if (text == nullptr) return 0;
  strokeText(position, normal, direction, height, widthFactor, oblique, text, false);
  return 1;
}

int PictureGeometry::xline(const HxGePoint3d& p1, const HxGePoint3d& p2) {
  const HxGeVector3d d = p2 - p1;
  if (!(d.length() > 0.0)) return 0;
  // The second point gives only the direction. With an infinite length of 1000, (0,0) and (5,0)
  // draw from (-1000,0) to (1000,0).
  const HxGeVector3d reach = d.normal() * context_.infiniteLength();
  edge(p1 - reach, p1 + reach);
  return 1;
}

int PictureGeometry::ray(const HxGePoint3d& base, const HxGePoint3d& through) {
  const HxGeVector3d d = through - base;
  if (!(d.length() > 0.0)) return 0;
  // Runs one way only, starting at the base.
  edge(base, base + d.normal() * context_.infiniteLength());
  return 1;
}

}  // namespace hoxa::display
