// Kinds the host keeps as their picture: infinite lines, meshes, leaders,
// multi-lines, tolerances, image and wipeout frames, underlays, shapes and
// helices, each turned into primitives in world coordinates here.
#include <cmath>
#include <string>
#include <vector>

#include "hoxa/db_curves.h"
#include "hoxa/db_drawn_entities.h"
#include "import/entity_builders.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;
using Points = std::vector<HxGePoint3d>;
using Kind = HxDbDrawnEntity::PrimitiveKind;

// Steps along the curve for each control point, limited by the constant below: 100 points give 800
// steps, and from 1024 points on the limit of 8192 applies.
constexpr std::size_t kHelixSamplesPerSpan = 8;
constexpr std::size_t kMaxHelixSamples = 8192;
// Text boxes of tolerance frames: a character is this wide per unit of height.
constexpr double kCharacterWidth = 0.6;

// Collects the primitives of one drawn entity and holds it until finish, which hands it on or
// deletes it, so a builder has to end with finish once it has made a Building. After the first
// failure ok stays false and add and text do nothing, which lets builders make a row of calls
// without checking between them.
template <typename Made>
struct Building {
  Made* made = new Made();
  // Relies on made being declared above it, since members are initialised in the order of their
  // declaration.
  bool ok = made != nullptr;

  void add(Kind kind, const Points& points) {
    if (ok) ok = made->addPrimitive(kind, points.size(), points.data()) == Hoxa::eOk;
  }
  void text(const HxGePoint3d& at, const HxGeVector3d& normal, const HxGeVector3d& direction, double height,
            const std::string& value) {
    // An empty text is passed over without counting as a failure, so an empty tolerance cell still
    // keeps its frame.
    if (ok && !value.empty()) ok = made->addText(at, normal, direction, height, 1.0, value.c_str()) == Hoxa::eOk;
  }
  BuiltEntity finish(ImportContext& context, const Entity& entity, const char* why) {
    if (made == nullptr) return refused(context, entity, "out of memory");
    // An entity without a primitive would have nothing to show, so it is refused even when no call
    // failed.
    if (!ok || made->numPrimitives() == 0) {
      delete made;
      return refused(context, entity, why);
    }
    return built(made);
  }
};

// A length that is zero, infinite or NaN gives the fallback. That is returned as it is, so callers
// have to pass a vector of length 1.
HxGeVector3d unit(const HxGeVector3d& v, const HxGeVector3d& fallback) {
  const double length = v.length();
  return length > 0.0 && std::isfinite(length) ? v / length : fallback;
}

// A closed filled arrowhead with its tip at tip, pointing away from from.
Points arrowhead(const HxGePoint3d& tip, const HxGePoint3d& from, const HxGeVector3d& normal, double size) {
  // Points from the tip back along the line, so the head lies over the line's first stretch. When
  // both points coincide the x axis is used.
  const HxGeVector3d back = unit(from - tip, HxGeVector3d(1, 0, 0));
  // When the line runs along the normal the cross product is zero and the y axis takes its place.
  HxGeVector3d side = unit(normal.crossProduct(back), HxGeVector3d(0, 1, 0));
  const HxGePoint3d base = tip + back * size;
  // The base is a third of the size wide. With size 3, tip (0,0,0), from (10,0,0) and normal
  // (0,0,1), the base corners are (3,0.5,0) and (3,-0.5,0).
  return {tip, base + side * (size / 6.0), base - side * (size / 6.0)};
}

// Format codes of multi-line text left out, paragraphs as separate lines.
std::vector<std::string> plainLines(const std::string& text) {
  // Starts with one empty line, so the result has at least one element even for an empty text, and
  // lines.back() is valid throughout.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Bare braces only group formatting. Braces meant as characters are written with a backslash
    // and are kept further down.
    if (c == '{' || c == '}') continue;
    // A backslash that ends the text has no code after it and is kept as an ordinary character.
    if (c == '\\' && i + 1 < text.size()) {
      const char code = text[i + 1];
      if (code == 'P' || code == 'X') {
        lines.emplace_back();
        ++i;
      } else if (code == '\\' || code == '{' || code == '}') {
        lines.back() += code;
        ++i;
      } else if (code == '~') {
        lines.back() += ' ';
        ++i;
      } else if (std::string("ACFfHQTWpS").find(code) != std::string::npos) {
        // These codes carry a value that ends at a semicolon, and all of it is skipped:
        // "\H2.5;Top" leaves "Top". Without a semicolon the rest of the text is dropped, because i
        // moves to its end.
        const std::size_t end = text.find(';', i);
        i = end == std::string::npos ? text.size() : end;
      } else {
        ++i;  // \L, \l, \O, \o, \K, \k: switches without characters
      }
      continue;
    }
    lines.back() += c;
  }
  return lines;
}

// The primitive takes two points and not a point and a direction: base (1,2,0) with direction
// (0,1,0) is stored as (1,2,0) and (1,3,0). A type name other than RAY is treated as an xline.
BuiltEntity infiniteLine(ImportContext& context, const Entity& entity, const InfiniteLine& data) {
  const HxGePoint3d base = toPoint(data.base);
  const HxGePoint3d through = base + toVector(data.direction);
  const Kind kind = entity.common.type == "RAY" ? HxDbDrawnEntity::kRay : HxDbDrawnEntity::kXline;
  if (kind == HxDbDrawnEntity::kRay) {
    Building<HxDbRay> b;
    b.add(kind, {base, through});
    return b.finish(context, entity, "no direction");
  }
  Building<HxDbXline> b;
  b.add(kind, {base, through});
  return b.finish(context, entity, "no direction");
}

// Goes without Building because a shell needs a face list besides its points, so made is deleted
// by hand when addShell refuses the data.
BuiltEntity mesh(ImportContext& context, const Entity& entity, const Mesh& data) {
  Points points;
  for (const Point3& p : data.vertices) points.push_back(toPoint(p));
  std::vector<int32_t> faces(data.faceList.begin(), data.faceList.end());
  auto* made = new HxDbMesh();
  if (made == nullptr) return refused(context, entity, "out of memory");
  if (made->addShell(points.size(), points.data(), faces.size(), faces.data()) != Hoxa::eOk) {
    delete made;
    return refused(context, entity, "its faces name vertices it does not have (or it has none)");
  }
  return built(made);
}

BuiltEntity leader(ImportContext& context, const Entity& entity, const Leader& data) {
  if (data.vertices.size() < 2) return refused(context, entity, "a leader needs at least two vertices");
  Points points;
  for (const Point3& p : data.vertices) points.push_back(toPoint(p));
  Building<HxDbLeader> b;
  b.add(HxDbDrawnEntity::kPolyline, points);
  // The head sits at the first vertex and takes its direction from the second. If the two coincide
  // there is no direction, and the leader is drawn without a head.
  if (data.arrowhead && points[0].distanceTo(points[1]) > 0.0) {
    // A size that is not positive in the entity is replaced by the one the import context gives.
    const double size = data.arrowSize > 0.0 ? data.arrowSize : context.arrowSize();
    b.add(HxDbDrawnEntity::kFilled, arrowhead(points[0], points[1], extrusionOf(entity.common), size));
  }
  return b.finish(context, entity, "bad vertices");
}

// Leader lines, doglegs and text all go into one entity, and one of them is enough for it to be
// kept. The arrowheads and the text are laid out for a normal of (0,0,1), since no extrusion is
// read here.
BuiltEntity multiLeader(ImportContext& context, const Entity& entity, const MultiLeader& data) {
  Building<HxDbMultiLeader> b;
  const HxGeVector3d normal(0, 0, 1);
  const double size = data.arrowSize > 0.0 ? data.arrowSize : context.arrowSize();
  for (const auto& line : data.lines) {
    Points points;
    for (const Point3& p : line) points.push_back(toPoint(p));
    // A line of fewer than two points is skipped and not refused, so that the other lines and the
    // text are still drawn.
    if (points.size() < 2) continue;
    b.add(HxDbDrawnEntity::kPolyline, points);
    // The size is tested again because the context's value, used as a replacement above, may be
    // zero as well.
    if (size > 0.0 && points[0].distanceTo(points[1]) > 0.0) {
      b.add(HxDbDrawnEntity::kFilled, arrowhead(points[0], points[1], normal, size));
    }
  }
  for (const auto& dogleg : data.doglegs) b.add(HxDbDrawnEntity::kPolyline, {toPoint(dogleg[0]), toPoint(dogleg[1])});
  if (data.hasText && data.textHeight > 0.0 && !data.text.empty()) {
    // The text is a multiline text at its location, wrapped to its width.
    const HxGeVector3d along = unit(toVector(data.textDirection), HxGeVector3d(1, 0, 0));
    // Multiline text knows nine attachment points, numbered from 1 at the top left to 9 at the
    // bottom right. A value outside that range is taken as the top left.
    const int attachment = data.attachment >= 1 && data.attachment <= 9 ? data.attachment : 1;
    const double width = std::isfinite(data.textWidth) && data.textWidth > 0.0 ? data.textWidth : 0.0;
    // Multiline text allows spacing factors from 0.25 to 4. A value outside that range, or one
    // that is not finite, becomes 1.
    const double spacing = std::isfinite(data.lineSpacingFactor) && data.lineSpacingFactor >= 0.25 &&
                                   data.lineSpacingFactor <= 4.0
                               ? data.lineSpacingFactor
                               : 1.0;
    // This call does not go through add or text, so it has to test ok itself. That also covers a
    // null made.
    if (b.ok) {
      b.ok = b.made->addMText(toPoint(data.textLocation), normal, along, data.textHeight, width,
                              static_cast<int16_t>(attachment), spacing, data.text.c_str()) == Hoxa::eOk;
    }
  }
  return b.finish(context, entity, "no leader line or text");
}

// Draws the elements as separate primitives with one point for each vertex: 3 vertices and 2
// elements give two runs of 3 points.
BuiltEntity mline(ImportContext& context, const Entity& entity, const Mline& data) {
  if (data.vertices.size() < 2) return refused(context, entity, "a multi-line needs at least two vertices");
  if (data.styleName.empty()) context.warn(entity.common.line, "MLINE without a style; drawn from its own element offsets");
  Building<HxDbMline> b;
  // Without a positive element count one element is drawn. If it has no parameters either, its
  // offset is 0 and it runs through the vertices themselves.
  const std::size_t elements = data.elementCount > 0 ? static_cast<std::size_t>(data.elementCount) : 1;
  for (std::size_t e = 0; e < elements; ++e) {
    Points points;
    for (const MlineVertex& vertex : data.vertices) {
      // Each element runs at its offset along the vertex's miter.
      const double offset = e < vertex.elementParameters.size() && !vertex.elementParameters[e].empty()
                                ? vertex.elementParameters[e][0]
                                : 0.0;
      // The first parameter is a distance along the miter: a vertex at (0,0,0) with miter (0,1,0)
      // and parameter 0.5 gives (0,0.5,0).
      points.push_back(toPoint(vertex.position) + toVector(vertex.miter) * offset);
    }
    // The same points serve both cases; a closed multi-line is added as a polygon, so its first
    // point is not repeated at the end.
    b.add(data.closed() ? HxDbDrawnEntity::kPolygon : HxDbDrawnEntity::kPolyline, points);
  }
  return b.finish(context, entity, "bad vertices");
}

// The text of a tolerance split into its frames (%%v) and lines (^J); the
// symbol font's codes are shown by their letters.
BuiltEntity tolerance(ImportContext& context, const Entity& entity, const Tolerance& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  const HxGeVector3d along = unit(toVector(data.xDirection), HxGeVector3d(1, 0, 0));
  // In this order the cross product points up as seen against the normal: (0,0,1) cross (1,0,0) is
  // (0,1,0).
  const HxGeVector3d up = normal.crossProduct(along);
  const double height = context.dimensionTextHeight();
  Building<HxDbTolerance> b;
  HxGePoint3d lineStart = toPoint(data.insertion);
  std::string text = data.text;
  std::size_t start = 0;
  // The comparison includes the end of the text, so an empty text, or one that ends in ^J, still
  // gives a last empty line with a frame. The step of 2 at the bottom passes over ^J and, after
  // the last line, moves start beyond the size, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find("^J", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    HxGePoint3d cellStart = lineStart;
    std::size_t cellBegin = 0;
    // Works like the outer loop with the three characters of %%v: "A%%vB" gives a cell at 0 and
    // one at 4.
    while (cellBegin <= line.size()) {
      std::size_t cellEnd = line.find("%%v", cellBegin);
      if (cellEnd == std::string::npos) cellEnd = line.size();
      std::string cell;
      // A cell is a single line, so pieces that plainLines separates are joined again.
      for (const std::string& part : plainLines(line.substr(cellBegin, cellEnd - cellBegin))) cell += part;
      // Half a text height is left free on both sides of the text: four characters at height 2.5
      // give 2.5 * (0.6 * 4 + 1) = 8.5.
      const double width = height * (kCharacterWidth * static_cast<double>(cell.size()) + 1.0);
      // A frame twice the text height, the text centred in it.
      const HxGePoint3d bottom = cellStart - up * height;
      // cellStart is the middle of the frame's left edge. With height 2 and cellStart at y = 0,
      // the frame runs from -2 to 2.
      b.add(HxDbDrawnEntity::kPolygon, {bottom, bottom + along * width, bottom + along * width + up * (2.0 * height),
                                        bottom + up * (2.0 * height)});
      // Placed half a text height in from the left and the bottom: in a frame from -2 to 2 the
      // text of height 2 stands from -1 to 1.
      b.text(bottom + along * (height * 0.5) + up * (height * 0.5), normal, along, height, cell);
      cellStart = cellStart + along * width;
      cellBegin = cellEnd + 3;
    }
    // One frame height down, so the frames of successive lines touch.
    lineStart = lineStart - up * (2.0 * height);
    start = end + 2;
  }
  return b.finish(context, entity, "no text");
}

// Makes the outline of an image or a wipeout, whichever Made is; no pixels are read. The frame
// comes from the clip data where that is usable and otherwise from the full image size.
template <typename Made>
BuiltEntity rasterFrame(ImportContext& context, const Entity& entity, const RasterFrame& data) {
  const HxGePoint3d insertion = toPoint(data.insertion);
  const HxGeVector3d u = toVector(data.u);
  const HxGeVector3d v = toVector(data.v);
  // Height in pixels, used to turn clip rows, which count downwards, into steps along v, which
  // count upwards from the insertion point. With a height of 100, y = -0.5 gives 100 steps, the
  // top edge, and y = 99.5 gives 0, the bottom edge.
  const double height = data.size.y;
  // Clip points count pixels from the top left corner of the top left pixel's centre.
  auto at = [&](double x, double y) { return insertion + u * (x + 0.5) + v * (height - y - 0.5); };
  Points frame;
  // Clip type 2 is a polygon and needs at least three points. Two points are opposite corners of a
  // rectangle, and with other clip data the whole image is framed.
  if (data.clipType == 2 && data.clip.size() >= 3) {
    for (const Point3& p : data.clip) frame.push_back(at(p.x, p.y));
  } else if (data.clip.size() == 2) {
    const Point3& a = data.clip[0];
    const Point3& c = data.clip[1];
    // The corners are listed going round the rectangle; in another order the sides would cross.
    frame = {at(a.x, a.y), at(c.x, a.y), at(c.x, c.y), at(a.x, c.y)};
  } else {
    // The half pixels reach from pixel centres to the outer edges. For 200 by 100 pixels the first
    // corner is the insertion point itself and the third is 200 u and 100 v away from it.
    frame = {at(-0.5, height - 0.5), at(data.size.x - 0.5, height - 0.5), at(data.size.x - 0.5, -0.5), at(-0.5, -0.5)};
  }
  Building<Made> b;
  b.add(HxDbDrawnEntity::kPolygon, frame);
  return b.finish(context, entity, "a frame of no size");
}

BuiltEntity underlay(ImportContext& context, const Entity& entity, const Underlay& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  const double angle = radians(data.rotation);
  // Scales first, then turns, then shifts, and only then converts to world coordinates. With
  // unequal scales another order would distort the sheet: for scale (2,1) and a rotation of 90
  // degrees, (1,0) becomes (2,0) and then (0,2), measured from the insertion point.
  auto at = [&](double x, double y) {
    const double sx = x * data.scale.x;
    const double sy = y * data.scale.y;
    const Point3 local{data.insertion.x + sx * std::cos(angle) - sy * std::sin(angle),
                       data.insertion.y + sx * std::sin(angle) + sy * std::cos(angle), data.insertion.z};
    return ocsToWorld(normal, local);
  };
  Building<HxDbUnderlay> b;
  // Three or more clip points are taken as a polygon, and exactly two as opposite corners of a
  // rectangle in the sheet's own directions, which turns with the sheet.
  if (data.clip.size() >= 3) {
    Points frame;
    for (const Point3& p : data.clip) frame.push_back(at(p.x, p.y));
    b.add(HxDbDrawnEntity::kPolygon, frame);
  } else if (data.clip.size() == 2) {
    const Point3& a = data.clip[0];
    const Point3& c = data.clip[1];
    b.add(HxDbDrawnEntity::kPolygon, {at(a.x, a.y), at(c.x, a.y), at(c.x, c.y), at(a.x, c.y)});
  } else {
    // Without a clip boundary the sheet's size is in the file it names: a marker at its corner.
    const double size = std::fabs(data.scale.x) > 0.0 ? std::fabs(data.scale.x) : 1.0;
    b.add(HxDbDrawnEntity::kPolyline, {at(0, 0), at(size, 0)});
    b.add(HxDbDrawnEntity::kPolyline, {at(0, 0), at(0, size)});
    context.count("underlays drawn as their corner (the sheet's size is in the file they name)");
  }
  return b.finish(context, entity, "bad placement");
}

BuiltEntity shape(ImportContext& context, const Entity& entity, const Shape& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  // Half the marker's width. A size that is not a positive finite number counts as 1.
  const double half = (std::isfinite(data.size) && data.size > 0.0 ? data.size : 1.0) / 2.0;
  const Point3& c = data.insertion;
  Building<HxDbShape> b;
  // The marker is a cross centred on the insertion point: size 4 at the origin gives one stroke
  // from (-2,-2) to (2,2) and the other from (-2,2) to (2,-2).
  b.add(HxDbDrawnEntity::kPolyline, {ocsToWorld(normal, {c.x - half, c.y - half, c.z}), ocsToWorld(normal, {c.x + half, c.y + half, c.z})});
  b.add(HxDbDrawnEntity::kPolyline, {ocsToWorld(normal, {c.x - half, c.y + half, c.z}), ocsToWorld(normal, {c.x + half, c.y - half, c.z})});
  context.count("SHAPE entities drawn as markers (the host reads no shape files)");
  return b.finish(context, entity, "bad position");
}

// The curve is built as a local spline, which checks the data and evaluates the points, and only
// the resulting polyline is kept in the entity.
BuiltEntity helix(ImportContext& context, const Entity& entity, const Spline& data) {
  Points control;
  for (const Point3& p : data.controlPoints) control.push_back(toPoint(p));
  // The limit at 0 keeps a negative degree from turning into a huge unsigned number. The degree
  // itself goes to setNurbsData unchanged, so that it can be refused there.
  const std::size_t knotCount = control.size() + static_cast<std::size_t>(std::max(data.degree, 0)) + 1;
  HxDbSpline curve;
  if (curve.setNurbsData(data.degree, control.size(), control.data(),
                         data.knots.size() == knotCount ? data.knots.data() : nullptr,
                         data.weights.size() == control.size() ? data.weights.data() : nullptr) != Hoxa::eOk) {
    return refused(context, entity, "its spline is not valid");
  }
  // A spline is defined from knot p to knot n and not over its whole knot vector: degree 3 with 5
  // control points has knots 0 to 8, and the curve runs from knot 3 to knot 5.
  const double low = curve.knotAt(static_cast<std::size_t>(curve.degree()));
  const double high = curve.knotAt(curve.numControlPoints());
  const std::size_t samples = std::min(kMaxHelixSamples, control.size() * kHelixSamplesPerSpan);
  Points points;
  // samples counts steps and not points. The loop includes the last value, so both ends of the
  // curve are among the samples + 1 points.
  for (std::size_t i = 0; i <= samples; ++i) {
    points.push_back(curve.evaluate(low + (high - low) * static_cast<double>(i) / static_cast<double>(samples)));
  }
  Building<HxDbHelix> b;
  b.add(HxDbDrawnEntity::kPolyline, points);
  return b.finish(context, entity, "its spline is not valid");
}

}  // namespace

// Chooses the builder by the data the entity holds, and by the type name where one kind of data
// serves two entities, as with images and wipeouts.
BuiltEntity buildDrawn(ImportContext& context, const Entity& entity) {
  if (const auto* data = entity.as<InfiniteLine>()) return infiniteLine(context, entity, *data);
  if (const auto* data = entity.as<Mesh>()) return mesh(context, entity, *data);
  if (const auto* data = entity.as<Leader>()) return leader(context, entity, *data);
  if (const auto* data = entity.as<MultiLeader>()) return multiLeader(context, entity, *data);
  if (const auto* data = entity.as<Mline>()) return mline(context, entity, *data);
  if (const auto* data = entity.as<Tolerance>()) return tolerance(context, entity, *data);
  if (const auto* data = entity.as<RasterFrame>()) {
    if (entity.common.type == "WIPEOUT") return rasterFrame<HxDbWipeout>(context, entity, *data);
    return rasterFrame<HxDbRasterImage>(context, entity, *data);
  }
  if (const auto* data = entity.as<Underlay>()) return underlay(context, entity, *data);
  if (const auto* data = entity.as<Shape>()) return shape(context, entity, *data);
  // Spline data that arrives here is drawn as a helix; buildCurve keeps the same data as a spline.
  if (const auto* data = entity.as<Spline>()) return helix(context, entity, *data);
  return {BuildOutcome::kUnsupported, nullptr};
}

}  // namespace hoxa::import
