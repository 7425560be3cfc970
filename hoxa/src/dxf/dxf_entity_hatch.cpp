// HATCH: its boundary paths (polylines or chains of lines, arcs, ellipse
// arcs and splines) and its pattern lines. The groups repeat codes with
// different meanings in each part, so they are read in file order.
#include <string>

#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"
#include "dxf/dxf_group_cursor.h"

namespace hoxa::dxf {

namespace {

// Reads until a code that is not part of a polyline path and leaves that group for readPaths.
void readPolylinePath(GroupCursor& in, HatchPath& path) {
  // Stays -1 while no count has been read, which turns off the comparison below. With a count of 4
  // and only three x groups before the next foreign code, the hatch fails.
  int announced = -1;
  while (const Group* group = in.peek()) {
    switch (group->code) {
      case 72: in.take(); break;  // bulges follow; they are read wherever they come
      case 73: path.closed = in.integer() != 0; break;
      case 93: announced = in.count("vertices"); break;
      case 10:
        path.vertices.emplace_back();
        path.vertices.back().x = in.real();
        break;
      case 20:
        if (path.vertices.empty()) in.fail("HATCH path vertex without x");
        path.vertices.back().y = in.real();
        break;
      case 42:
        if (path.vertices.empty()) in.fail("HATCH path bulge without a vertex");
        path.vertices.back().bulge = in.real();
        break;
      default:
        if (announced >= 0 && static_cast<int>(path.vertices.size()) != announced) {
          in.fail("HATCH polyline path announces " + std::to_string(announced) + " vertices and has " +
                  std::to_string(path.vertices.size()));
        }
        return;
    }
  }
}

// Reads one spline edge of a path. It returns without consuming the first group it does not know,
// which is how the next edge or the end of the path is found.
void readSplineEdge(GroupCursor& in, Spline& spline) {
  Point3 tangent;
  while (const Group* group = in.peek()) {
    const int code = group->code;
    if (code == 10 || code == 20) {
      if (code == 10) spline.controlPoints.emplace_back();
      if (spline.controlPoints.empty()) in.fail("HATCH spline control point without x");
      // The point is started by its x group only; this call then consumes either axis, so y
      // completes the same point.
      in.point(10, spline.controlPoints.back());
      continue;
    }
    if (code == 11 || code == 21) {
      if (code == 11) spline.fitPoints.emplace_back();
      if (spline.fitPoints.empty()) in.fail("HATCH spline fit point without x");
      in.point(11, spline.fitPoints.back());
      continue;
    }
    switch (code) {
      case 94: spline.degree = in.integer(0, 64); break;
      // These yes/no groups are folded into the flag bits that a SPLINE entity carries in its
      // group 70: 4 for rational, 2 for periodic.
      case 73: if (in.integer() != 0) spline.flags |= 4; break;
      case 74: if (in.integer() != 0) spline.flags |= 2; break;
      // The announced numbers are read past and not used; the lists take their length from the
      // groups themselves.
      case 95: in.count("knots"); break;
      case 96: in.count("control points"); break;
      case 40: spline.knots.push_back(in.real()); break;
      case 42: spline.weights.push_back(in.real()); break;
      case 97: {
        // The fit-point count of newer files (followed by fit points,
        // tangents, the next edge or the path's own count), unless it is the
        // path's count of source objects that ends the path.
        const Group* after = in.peek(1);
        // Decided by the group after the 97. In "97, 72" it is a fit-point count and another edge
        // follows; in "97, 97" the first is the fit-point count and the second belongs to the
        // path. Followed by 92, the next path, it is the path's own count and is left for
        // readPaths.
        const bool fitCount = after != nullptr && (after->code == 11 || after->code == 12 || after->code == 72 ||
                                                    after->code == 97);
        if (!fitCount) return;
        in.count("fit points");
        break;
      }
      case 12: case 22: in.point(12, tangent); spline.startTangent = tangent; break;
      case 13: case 23: in.point(13, tangent); spline.endTangent = tangent; break;
      default: return;
    }
  }
}

// Starts on the 72 group that readEdgePath has seen but not consumed; its value is the kind of
// edge.
void readEdge(GroupCursor& in, HatchEdge& edge) {
  const int kind = in.integer();
  // The range must be checked before the cast, as only 1 to 4 name a kind.
  if (kind < 1 || kind > 4) in.fail("HATCH edge of unknown kind " + std::to_string(kind));
  edge.kind = static_cast<HatchEdgeKind>(kind);
  if (edge.kind == HatchEdgeKind::Spline) {
    readSplineEdge(in, edge.spline);
    return;
  }
  while (const Group* group = in.peek()) {
    if (in.point(10, edge.start)) continue;
    // An Arc has no second point, so for it an 11 ends the edge; the other kinds store it in end.
    if (edge.kind != HatchEdgeKind::Arc && in.point(11, edge.end)) continue;
    switch (group->code) {
      case 40: edge.radius = in.real(); continue;
      case 50: edge.startAngle = in.real(); continue;
      case 51: edge.endAngle = in.real(); continue;
      case 73: edge.counterClockwise = in.integer() != 0; continue;
      default: return;
    }
  }
}

// Every edge must open with its own 72. If four are announced and the fourth is missing, the
// message says that there are 3.
void readEdgePath(GroupCursor& in, HatchPath& path) {
  if (!in.next(93)) in.fail("HATCH edge path without its edge count");
  const int edges = in.count("edges");
  for (int i = 0; i < edges; ++i) {
    if (!in.next(72)) in.fail("HATCH edge path announces " + std::to_string(edges) + " edges and has " + std::to_string(i));
    path.edges.emplace_back();
    readEdge(in, path.edges.back());
  }
}

void readPaths(GroupCursor& in, Hatch& hatch, int paths) {
  for (int i = 0; i < paths; ++i) {
    if (!in.next(92)) in.fail("HATCH announces " + std::to_string(paths) + " boundary paths and has " + std::to_string(i));
    HatchPath& path = hatch.paths.emplace_back();
    // The flags have to be set before polyline() is asked, since the two forms of path use the
    // same codes differently.
    path.flags = in.integer();
    if (path.polyline()) {
      readPolylinePath(in, path);
    } else {
      readEdgePath(in, path);
    }
    // The handles of the source objects are taken with the common fields.
    while (in.next(97)) in.take();
  }
}

// Reads what follows the boundary paths, up to the end of the body. Unknown groups are skipped
// here, whereas in a path they end it.
void readPattern(GroupCursor& in, Hatch& hatch) {
  HatchPatternLine* line = nullptr;
  bool seeds = false;
  while (const Group* group = in.peek()) {
    // The base point is split over 43 and 44, the offset over 45 and 46. They need an open pattern
    // line, and after the seed count in 98 they are no longer taken as part of one.
    if (line != nullptr && !seeds && (in.point(43, line->base, 44) || in.point(45, line->offset, 46))) continue;
    switch (group->code) {
      case 75: hatch.style = in.integer(); break;
      case 52: hatch.patternAngle = in.real(); break;
      case 41: hatch.patternScale = in.real(); break;
      case 78: in.count("pattern lines"); break;
      case 53:
        // Adding a line may move the list's storage, so the pointer is taken anew with each line
        // and never kept across an addition.
        line = &hatch.patternLines.emplace_back();
        line->angle = in.real();
        break;
      case 79: in.count("dashes"); break;
      case 49:
        if (line == nullptr) in.fail("HATCH dash before its pattern line");
        line->dashes.push_back(in.real());
        break;
      case 98: seeds = true; in.take(); break;
      case 450: hatch.gradient = in.integer() != 0; break;
      default: in.take(); break;
    }
  }
}

}  // namespace

// Reads in three stages that share one cursor: the header up to group 91, the announced paths,
// then the pattern. The header loop must stop at 91, because 10 and 20 mean the elevation point
// before it and path vertices after it.
Hatch readHatch(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  Hatch hatch;
  GroupCursor in(body, common, limits);
  Point3 elevation;
  while (const Group* group = in.peek()) {
    if (readExtrusion(*group, common)) {
      in.take();
      continue;
    }
    if (group->code == 10 || group->code == 20 || group->code == 30) {
      // Turns the code into an axis number: 30 gives (30 - 10) / 10 = 2, which is z. Only z is
      // used in the end.
      setAxis(elevation, (group->code - 10) / 10, in.real());
      continue;
    }
    if (group->code == 91) {
      // Moves the cursor on to the first path. The count itself is read below from the first 91 of
      // the body, the same group that ended this loop.
      in.take();
      break;
    }
    switch (group->code) {
      case 2: hatch.patternName = nameValue(in.take()); break;
      case 70: hatch.solidFill = in.integer() != 0; break;
      default: in.take(); break;
    }
  }
  const Group* announced = nullptr;
  for (const Group& group : body) {
    if (group.code == 91) {
      announced = &group;
      break;
    }
  }
  if (announced == nullptr) throw SkipRecord{common.line, "HATCH without boundary paths"};
  // The lower bound of 0 matters for the unsigned comparison that follows.
  const int paths = intValue(*announced, common.type, 0);
  // The vertex limit serves for the number of paths too, and is applied before any path is read.
  if (static_cast<std::size_t>(paths) > limits.maxVerticesPerEntity) {
    throw SkipRecord{announced->line, "HATCH with " + std::to_string(paths) + " boundary paths"};
  }
  readPaths(in, hatch, paths);
  readPattern(in, hatch);
  hatch.elevation = elevation.z;
  return hatch;
}

}  // namespace hoxa::dxf
