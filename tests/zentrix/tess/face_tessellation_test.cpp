/*
 * Checks how 3D faces, solids and traces turn into GL primitives by drawing them and reading back
 * what a recording GL took in. A test sets the tessellation mode, empties the recording, draws one
 * entity and compares primitive mode, vertex order and normals with fixed expectations. Mode,
 * recording and the surfaces-emitted flag outlive a draw, which is why the loops reset the
 * recording before a new case. Render mode is expected to fill areas with triangle fans that carry
 * one normal, the other modes to outline them with lines or loops.
 */
#include "zentrix/tess/face_tessellation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "hoxa/db_faces.h"
#include "tess_fixture.h"

namespace {

using namespace zentrix;
using namespace tesstest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Corners of a unit square numbered row by row, not around it. The outline runs P0, P1, P3, P2;
// joined as 0, 1, 2, 3 the edges P1-P2 and P3-P0 would be the two diagonals.
const HxGePoint3d kP0(0, 0, 0);
const HxGePoint3d kP1(1, 0, 0);
const HxGePoint3d kP2(0, 1, 0);
const HxGePoint3d kP3(1, 1, 0);

void expectVertices(const recordinggl::Primitive& primitive, const std::vector<HxGePoint3d>& expected) {
  const std::vector<HxGePoint3d> vertices = positionsOf(primitive);
  // ASSERT leaves only this helper, and the calling test runs on. Checking the size first keeps
  // expected[i] in range when the counts differ.
  ASSERT_EQ(vertices.size(), expected.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    EXPECT_TRUE(near(vertices[i], expected[i], 1e-12)) << "vertex " << i;
  }
}

// The one normal a flat primitive was issued with.
HxGeVector3d normalOf(const recordinggl::Primitive& primitive) {
  EXPECT_THAT(primitive.normalsIssued, SizeIs(1));
  // The expectation above does not stop on failure, so an empty list yields a default vector
  // instead of a read of element 0.
  return primitive.normalsIssued.empty() ? HxGeVector3d() : vectorOf(primitive.normalsIssued[0]);
}

using DrawFace = TessellationTest;

TEST_F(DrawFace, RenderModeFillsTheWholeFaceWithTheNormalOfItsFirstCorners) {
  struct Case {
    const char* name;
    HxGePoint3d corners[4];
    HxGeVector3d normal;
  };
  // In the clockwise square (0, 2, 0) x (2, 2, 0) gives (0, 0, -4), hence -Z. With three corners
  // in a line the first three give zero and only (2, 0, 0) x (1, 0, 1) = (0, -2, 0) adds area,
  // hence -Y. With no area anywhere +Z is expected, so the face still gets a unit normal.
  const Case cases[] = {
      {"square, counter-clockwise", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 1}},
      {"square, clockwise", {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, {0, 0, -1}},
      // The first two corners meet: the normal of P0 -> P2 -> P3.
      {"first two corners coincide", {{0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {1, 0, 0}},
      {"triangle, fourth corner repeats the third", {{0, 0, 0}, {0, 0, 3}, {0, 3, 0}, {0, 3, 0}}, {-1, 0, 0}},
      // The first three are distinct but in a line: the polygon's own normal.
      {"first three corners in a line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}}, {0, -1, 0}},
      {"no area at all", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 1}},
  };
  setTessellationMode(kRender);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recordinggl::reset();
    // The flag would stay set from the previous case, and the check at the end of the loop would
    // pass without this face having raised it.
    clearSurfacesEmitted();
    HxDbFace face(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
    // Edge flags play no part in render mode.
    face.makeEdgeInvisibleAt(0);
    face.makeEdgeInvisibleAt(2);

    drawFace(face);

    const auto& primitives = recordinggl::primitives();
    ASSERT_THAT(primitives, SizeIs(1));
    EXPECT_EQ(primitives[0].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    // The fan keeps the four corners as stored, repeated ones included: coinciding corners affect
    // the choice of normal, not the vertex count.
    expectVertices(primitives[0], {c.corners[0], c.corners[1], c.corners[2], c.corners[3]});
    EXPECT_TRUE(near(normalOf(primitives[0]), c.normal));
    EXPECT_TRUE(surfacesEmitted());
  }
}

TEST_F(DrawFace, OtherModesDrawEveryVisibleEdgeAsItsOwnLine) {
  const HxGePoint3d corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 1}};
  for (const RenderMode mode : {kWireframe, kHiddenLine}) {
    setTessellationMode(mode);
    for (int invisible = 0; invisible < 16; ++invisible) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << ", invisible edges " << invisible);
      recordinggl::reset();
      HxDbFace face(corners[0], corners[1], corners[2], corners[3]);
      for (std::uint16_t edge = 0; edge < 4; ++edge) {
        if ((invisible & (1 << edge)) != 0) face.makeEdgeInvisibleAt(edge);
      }

      drawFace(face);

      const auto& primitives = recordinggl::primitives();
      // Counts the primitives matched so far. Hidden edges do not advance it, so it points at the
      // next visible edge's line whatever was skipped; after the loop it must equal the number
      // recorded, or surplus lines were drawn.
      std::size_t next = 0;
      for (int edge = 0; edge < 4; ++edge) {
        if ((invisible & (1 << edge)) != 0) continue;
        ASSERT_LT(next, primitives.size()) << "edge " << edge;
        EXPECT_EQ(primitives[next].mode, static_cast<GLenum>(GL_LINES));
        // For edge 3 the remainder wraps to corner 0, which closes the outline.
        expectVertices(primitives[next], {corners[edge], corners[(edge + 1) % 4]});
        EXPECT_THAT(primitives[next].normalsIssued, IsEmpty());
        ++next;
      }
      EXPECT_EQ(next, primitives.size());
    }
  }
  // The loops above do not clear the flag, so this one check covers the 32 draws together.
  EXPECT_FALSE(surfacesEmitted());
}

using DrawSolid = TessellationTest;

TEST_F(DrawSolid, WithoutThicknessOneFaceAlongTheCrossedOutline) {
  // Corners in the file's order: drawn in that order they would cross.
  HxDbSolid solid(kP0, kP1, kP2, kP3);
  for (const RenderMode mode : {kWireframe, kRender, kHiddenLine}) {
    SCOPED_TRACE(mode);
    recordinggl::reset();
    setTessellationMode(mode);

    drawSolid(solid);

    const auto& primitives = recordinggl::primitives();
    ASSERT_THAT(primitives, SizeIs(1));
    // P2 (0, 1), P3 (1, 1), P1 (1, 0), P0 (0, 0) walks the square clockwise seen from +Z, which is
    // why the shaded normal below is -Z.
    expectVertices(primitives[0], {kP2, kP3, kP1, kP0});
    if (mode == kRender) {
      EXPECT_EQ(primitives[0].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
      EXPECT_TRUE(near(normalOf(primitives[0]), {0, 0, -1}));
    } else {
      EXPECT_EQ(primitives[0].mode, static_cast<GLenum>(GL_LINE_LOOP));
      EXPECT_THAT(primitives[0].normalsIssued, IsEmpty());
    }
  }
}

TEST_F(DrawSolid, ShrunkToALineOnlyWhenBothEndsMeet) {
  setTessellationMode(kRender);
  // P0 meets P1 and P2 meets P3, so no area is left. Even render mode then gives a plain line, and
  // as a line is no surface the flag must stay down.
  HxDbSolid line({0, 0, 0}, {0, 0, 0}, {3, 1, 0}, {3, 1, 0});
  drawSolid(line);
  ASSERT_THAT(recordinggl::primitives(), SizeIs(1));
  EXPECT_EQ(recordinggl::primitives()[0].mode, static_cast<GLenum>(GL_LINES));
  expectVertices(recordinggl::primitives()[0], {{0, 0, 0}, {3, 1, 0}});
  EXPECT_FALSE(surfacesEmitted());

  // The first two corners meet, the last two do not: a triangle.
  recordinggl::reset();
  HxDbSolid triangle({0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 2, 0});
  drawSolid(triangle);
  ASSERT_THAT(recordinggl::primitives(), SizeIs(1));
  EXPECT_EQ(recordinggl::primitives()[0].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
  for (const Triangle& t : trianglesOf(recordinggl::primitives()[0])) EXPECT_TRUE(agreesWithWinding(t));
}

// Expected results for one extruded solid. The index into normals is the order in which the faces
// are drawn, the same as the outer index of orders in the test below.
struct PrismCase {
  double thickness;
  // Base, sides P0-P1, P1-P3, P3-P2, P2-P0, top.
  HxGeVector3d normals[6];
};

TEST_F(DrawSolid, WithThicknessSixFacesWithTheirTabledNormalsAndOrders) {
  // Changing the sign of the thickness reverses the four side normals, while base and top keep -Z.
  const PrismCase cases[] = {
      {1, {{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}},
      {-1, {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}},
  };
  for (const PrismCase& c : cases) {
    SCOPED_TRACE(c.thickness);
    const HxGeVector3d d(0, 0, c.thickness);
    const HxGePoint3d q0 = kP0 + d, q1 = kP1 + d, q2 = kP2 + d, q3 = kP3 + d;
    // The orders are spelled out for both signs because no single rule turns one into the other: a
    // negative thickness reverses the base, yet the side P1-P3 and the top keep their order.
    const std::vector<std::vector<HxGePoint3d>> orders =
        c.thickness > 0 ? std::vector<std::vector<HxGePoint3d>>{{kP2, kP3, kP1, kP0},
                                                               {kP0, kP1, q1, q0},
                                                               {q1, q3, kP3, kP1},
                                                               {kP3, kP2, q2, q3},
                                                               {q0, q2, kP2, kP0},
                                                               {q2, q3, q1, q0}}
                        : std::vector<std::vector<HxGePoint3d>>{{kP0, kP1, kP3, kP2},
                                                               {q0, q1, kP1, kP0},
                                                               {q1, q3, kP3, kP1},
                                                               {q3, q2, kP2, kP3},
                                                               {kP0, kP2, q2, q0},
                                                               {q2, q3, q1, q0}};
    // The normal is given a length other than 1: only its direction counts.
    HxDbSolid solid(kP0, kP1, kP2, kP3);
    solid.setThickness(c.thickness);
    // Thickness 1 along (0, 0, 4) has to put q0 at z = 1, not at z = 4.
    solid.setNormal({0, 0, 4});
    for (const RenderMode mode : {kRender, kWireframe}) {
      recordinggl::reset();
      setTessellationMode(mode);
      drawSolid(solid);
      const auto& primitives = recordinggl::primitives();
      ASSERT_THAT(primitives, SizeIs(6));
      for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode << ", face " << i);
        expectVertices(primitives[i], orders[i]);
        if (mode == kRender) {
          EXPECT_EQ(primitives[i].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
          EXPECT_TRUE(near(normalOf(primitives[i]), c.normals[i]));
        } else {
          EXPECT_EQ(primitives[i].mode, static_cast<GLenum>(GL_LINE_LOOP));
        }
      }
    }
  }
}

TEST_F(DrawSolid, TheExtrusionRunsAlongTheNormalAndATraceIsDrawnTheSame) {
  // The corners lie in the plane x = 0, so the normal (-3, 0, 0) set below is square to it. Made
  // unit and multiplied by thickness 2, it moves them by (-2, 0, 0).
  const HxGePoint3d a(0, 0, 0), b(0, 2, 0), c(0, 0, 1), d(0, 2, 1);
  HxDbSolid solid(a, b, c, d);
  HxDbTrace trace(a, b, c, d);
  // A braced list in a range-for needs one element type, so both pointers are cast to the shared
  // base class.
  for (HxDbQuadrilateral* quad : {static_cast<HxDbQuadrilateral*>(&solid), static_cast<HxDbQuadrilateral*>(&trace)}) {
    quad->setNormal({-3, 0, 0});
    quad->setThickness(2);
  }
  for (const RenderMode mode : {kRender, kWireframe}) {
    setTessellationMode(mode);
    recordinggl::reset();
    drawSolid(solid);
    // Held as a copy, because the recording is emptied before the trace is drawn and both results
    // are compared side by side.
    const std::vector<recordinggl::Primitive> fromSolid = recordinggl::primitives();
    recordinggl::reset();
    drawTrace(trace);
    const auto& fromTrace = recordinggl::primitives();
    ASSERT_EQ(fromTrace.size(), fromSolid.size());
    for (std::size_t i = 0; i < fromSolid.size(); ++i) {
      EXPECT_EQ(fromTrace[i].mode, fromSolid[i].mode);
      const auto s = positionsOf(fromSolid[i]), t = positionsOf(fromTrace[i]);
      ASSERT_EQ(s.size(), t.size());
      // Tolerance 0: the trace has to give the very same coordinates, not merely close ones.
      for (std::size_t k = 0; k < s.size(); ++k) EXPECT_TRUE(near(s[k], t[k], 0));
    }
    // Face 5 is the top. Its order q2, q3, q1, q0 from the prism test reads c, d, b, a here.
    ASSERT_THAT(fromSolid, SizeIs(6));
    // The top lies two units along -X.
    expectVertices(fromSolid[5], {c + HxGeVector3d(-2, 0, 0), d + HxGeVector3d(-2, 0, 0),
                                  b + HxGeVector3d(-2, 0, 0), a + HxGeVector3d(-2, 0, 0)});
  }
}

}  // namespace
