#include "zentrix/tess/face_tessellation.h"

#include <cstdint>

#include "hoxa/db_faces.h"
#include "zentrix/geom/point_equality.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/tess/polygon_normal.h"
#include "zentrix/tess/tess_math.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix {

namespace {

void drawSegment(const HxGePoint3d& from, const HxGePoint3d& to) {
  emitBegin(GL_LINES);
  emitVertex(from);
  emitVertex(to);
  emitEnd();
}

// A fan with one flat normal, noted as a shaded surface.
void fillPolygon(const HxGePoint3d* vertices, int count, const HxGeVector3d& normal) {
  emitBegin(GL_TRIANGLE_FAN);
  emitNormal(normal);
  noteSurfaceEmitted();
  for (int i = 0; i < count; ++i) emitVertex(vertices[i]);
  emitEnd();
}

// The corners of a solid and their offsets: P0 ... P3, then P0' ... P3'.
enum Corner : std::uint8_t { p0, p1, p2, p3, p0x, p1x, p2x, p3x };

struct PrismFace {
  // The normal is faceNormal of these three corners, whatever the winding.
  Corner normal[3];
  Corner whenNegative[4];
  Corner whenPositive[4];
};

// Normals and vertex orders of the six faces of an extruded solid. The
// normals do not depend on the sign of the thickness and do not always
// follow the winding; the faces are drawn exactly so.
constexpr PrismFace kPrismFaces[] = {
    {{p0, p1, p3}, {p0, p1, p3, p2}, {p2, p3, p1, p0}},          // base
    {{p0, p1, p1x}, {p0x, p1x, p1, p0}, {p0, p1, p1x, p0x}},     // side P0-P1
    {{p1, p3, p1x}, {p1x, p3x, p3, p1}, {p1x, p3x, p3, p1}},     // side P1-P3
    {{p3, p2, p2x}, {p3x, p2x, p2, p3}, {p3, p2, p2x, p3x}},     // side P3-P2
    {{p0, p2, p2x}, {p0, p2, p2x, p0x}, {p0x, p2x, p2, p0}},     // side P2-P0
    {{p0x, p1x, p3x}, {p2x, p3x, p1x, p0x}, {p2x, p3x, p1x, p0x}},  // top
};

// One four-cornered face of a solid: filled with the normal of the three
// given corners in render mode (the polygon's own when they span no area),
// outlined in the others.
void drawQuadrilateral(const HxGePoint3d (&vertices)[4], const HxGePoint3d& a, const HxGePoint3d& b,
                       const HxGePoint3d& c) {
  if (!tessellationFillsSurfaces()) {
    emitBegin(GL_LINE_LOOP);
    for (const HxGePoint3d& vertex : vertices) emitVertex(vertex);
    emitEnd();
    return;
  }
  HxGeVector3d normal;
  if (!faceNormal(a, b, c, normal)) normal = polygonNormal(vertices, 4);
  fillPolygon(vertices, 4, normal);
}

void drawQuadrilateralEntity(const HxDbQuadrilateral& solid) {
  HxGePoint3d corners[8];
  for (std::uint16_t i = 0; i < 4; ++i) solid.getPointAt(i, corners[i]);
  const double thickness = solid.thickness();

  if (nearlyEqual(thickness, 0.0)) {
    // Both ends shrunk to points: only the line between them is left. A
    // solid whose first two corners meet but whose last two do not is still
    // a triangle and is drawn as one.
    if (corners[p0] == corners[p1] && corners[p2] == corners[p3]) {
      drawSegment(corners[p1], corners[p3]);
      return;
    }
    const HxGePoint3d face[4] = {corners[p2], corners[p3], corners[p1], corners[p0]};
    drawQuadrilateral(face, corners[p0], corners[p1], corners[p3]);
    return;
  }

  const HxGeVector3d offset = extrusionOffset(thickness, solid.normal());
  for (int i = 0; i < 4; ++i) corners[4 + i] = corners[i] + offset;
  for (const PrismFace& prismFace : kPrismFaces) {
    const Corner* order = thickness < 0.0 ? prismFace.whenNegative : prismFace.whenPositive;
    const HxGePoint3d face[4] = {corners[order[0]], corners[order[1]], corners[order[2]], corners[order[3]]};
    drawQuadrilateral(face, corners[prismFace.normal[0]], corners[prismFace.normal[1]], corners[prismFace.normal[2]]);
  }
}

}  // namespace

void drawFace(const HxDbFace& face) {
  HxGePoint3d corners[4];
  for (std::uint16_t i = 0; i < 4; ++i) face.getVertexAt(i, corners[i]);

  if (tessellationFillsSurfaces()) {
    HxGeVector3d normal;
    // A triangle whose first two corners meet takes its normal from the
    // other three.
    const bool formed = distinctPoints(corners[0], corners[1], corners[2])
                            ? faceNormal(corners[2], corners[1], corners[0], normal)
                            : faceNormal(corners[0], corners[3], corners[2], normal);
    if (!formed) normal = polygonNormal(corners, 4);
    fillPolygon(corners, 4, normal);
    return;
  }
  for (std::uint16_t edge = 0; edge < 4; ++edge) {
    if (face.isEdgeVisibleAt(edge)) drawSegment(corners[edge], corners[(edge + 1) % 4]);
  }
}

void drawSolid(const HxDbSolid& solid) { drawQuadrilateralEntity(solid); }

void drawTrace(const HxDbTrace& trace) { drawQuadrilateralEntity(trace); }

}  // namespace zentrix
