/*
 * Draws arcs and extruded arcs and compares what recordinggl captured, meaning primitive modes,
 * vertices and normals, with points computed from the arc and the extrusion offset. A test sets
 * the view height or tessellation mode it needs, calls drawArc or drawExtrudedArc, then reads
 * recordinggl::primitives(). The recording, view state, mode and surfaces flag are shared by
 * successive draws, so loops reset the recording before each case. Shaded results are also checked
 * as triangles, for winding and for the side they face.
 */
#include "zentrix/tess/arc_tessellation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "hoxa/memory.h"
#include "tess_fixture.h"
#include "zentrix/tess/tess_math.h"

namespace {

using namespace zentrix;
using namespace tesstest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr double kPi = 3.141592653589793;

// A circle off the origin in a tilted plane, so that the reference axis and
// the extrusion are not the world axes.
const HxGePoint3d kCenter(1, 2, 3);
// Has length 1, since 0.36 + 0.64 = 1, so multiplying it by a thickness gives an offset of exactly
// that length.
const HxGeVector3d kTilted(0, 0.6, 0.8);

// Angles are in radians. An end below the start means a sweep through zero, not a backwards one.
GeomArc arcBetween(double radius, double startAngle, double endAngle) {
  GeomArc arc(kCenter, kTilted, radius);
  arc.setAngleRange(startAngle, endAngle);
  return arc;
}

using DrawArc = TessellationTest;

TEST_F(DrawArc, IsOneStripOfEvenlySteppedPointsFromTheStartAngle) {
  struct Case {
    const char* name;
    double radius;
    double startAngle;
    double endAngle;
    double firstAngle;
    double sweep;
    int segments;
  };
  // These two angles are worth 12.95 and 12.5 segments when a full turn has 52, about 1.565 and
  // 1.510 rad. They sit on either side of the point where the count goes from 12 to 13, and show
  // that a half is not rounded up.
  const double v1295 = 12.95 * kFullTurn / 52;
  const double v125 = 12.5 * kFullTurn / 52;
  const Case cases[] = {
      {"full circle", 1, 0, 2 * kPi, 0, 2 * kPi, 8},
      {"full circle, fine", 10, 0, 2 * kPi, 0, 2 * kPi, 52},
      // Through zero: 0.2 - 6.1 + a full turn, about 0.383, so 52 x 0.383 /
      // 6.28 = 3.17 segments.
      {"from 6.1 to 0.2 rad", 10, 6.1, 0.2, 6.1, 0.2 - 6.1 + 2 * kPi, 3},
      {"a sweep worth 12.95 segments rounds up", 10, 0, v1295, 0, v1295, 13},
      {"a sweep worth 12.5 segments rounds down", 10, 0, v125, 0, v125, 12},
      {"a small arc gets one segment", 1, 1, 1.1, 1, 0.1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recordinggl::reset();
    // The radius of the row selects the view height, so that a full circle gets 8 segments at
    // radius 1 and 52 at radius 10.
    viewState().viewSize = c.radius == 1 ? kCoarseViewHeight : kFineViewHeight;
    const GeomArc arc = arcBetween(c.radius, c.startAngle, c.endAngle);

    drawArc(arc);

    const auto& primitives = recordinggl::primitives();
    ASSERT_EQ(primitives.size(), 1u);
    EXPECT_EQ(primitives[0].mode, static_cast<GLenum>(GL_LINE_STRIP));
    EXPECT_THAT(primitives[0].normalsIssued, IsEmpty());
    // A strip of n segments needs n + 1 points; a full circle therefore repeats its first point at
    // the end.
    ASSERT_EQ(primitives[0].vertices.size(), static_cast<std::size_t>(c.segments + 1));
    for (int i = 0; i <= c.segments; ++i) {
      // For the arc from 6.1 to 0.2 the step is 0.383 / 3, about 0.128, giving 6.1, 6.228, 6.355
      // and 6.483, the last being 0.2 plus a full turn.
      EXPECT_TRUE(near(positionOf(primitives[0].vertices[i]), arc.pointAtAngle(c.firstAngle + c.sweep * i / c.segments),
                       1e-6))
          << "point " << i;
    }
  }
  EXPECT_FALSE(surfacesEmitted());
}

using DrawExtrudedArc = TessellationTest;

TEST_F(DrawExtrudedArc, EmitsTheBaseAndForAThicknessTheTopAndTheWalls) {
  // The counts follow from the points on one curve. With 9 points a shaded disc is a fan of a hub
  // and 9 rim points, 10 vertices, and a wall has two vertices per point, 18, both as separate
  // lines and as a strip. The quarter arc's 3 points give a wall of 6.
  struct Case {
    const char* name;
    zentrix::RenderMode mode;
    bool fullCircle;
    double thickness;
    std::vector<GLenum> primitives;
    std::vector<std::size_t> vertexCounts;
    bool surfaces;
  };
  // A full circle of 8 segments has 9 points on each curve; the quarter arc
  // has 2 segments and 3 points.
  const Case cases[] = {
      {"wireframe circle", kWireframe, true, 0, {GL_LINE_STRIP}, {9}, false},
      {"wireframe extruded circle",
       kWireframe,
       true,
       2,
       {GL_LINE_STRIP, GL_LINE_STRIP, GL_LINES},
       {9, 9, 18},
       false},
      {"hidden-line extruded circle draws like wireframe",
       kHiddenLine,
       true,
       2,
       {GL_LINE_STRIP, GL_LINE_STRIP, GL_LINES},
       {9, 9, 18},
       false},
      {"thickness 1e-16 counts as zero", kWireframe, true, 1e-16, {GL_LINE_STRIP}, {9}, false},
      {"thickness 1e-15 does not",
       kWireframe,
       true,
       1e-15,
       {GL_LINE_STRIP, GL_LINE_STRIP, GL_LINES},
       {9, 9, 18},
       false},
      {"shaded disc", kRender, true, 0, {GL_TRIANGLE_FAN}, {10}, true},
      {"shaded cylinder",
       kRender,
       true,
       2,
       {GL_TRIANGLE_FAN, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP},
       {10, 10, 18},
       true},
      {"shaded, thickness 1e-16", kRender, true, 1e-16, {GL_TRIANGLE_FAN}, {10}, true},
      {"shaded, thickness 1e-15",
       kRender,
       true,
       -1e-15,
       {GL_TRIANGLE_FAN, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP},
       {10, 10, 18},
       true},
      {"shaded arc without thickness stays a line", kRender, false, 0, {GL_LINE_STRIP}, {3}, false},
      {"shaded extruded arc: line curves, shaded wall",
       kRender,
       false,
       2,
       {GL_LINE_STRIP, GL_LINE_STRIP, GL_TRIANGLE_STRIP},
       {3, 3, 6},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recordinggl::reset();
    // The flag is cleared for each row because line-only rows follow shaded ones, and a flag left
    // set would make them fail.
    clearSurfacesEmitted();
    setTessellationMode(c.mode);
    // Without an angle range the arc is a full circle.
    const GeomArc arc = c.fullCircle ? GeomArc(kCenter, kTilted, 1) : arcBetween(1, 0, kPi / 2);

    drawExtrudedArc(arc, c.thickness, kTilted);

    const auto& primitives = recordinggl::primitives();
    EXPECT_THAT(modesOf(primitives), ElementsAreArray(c.primitives));
    std::vector<std::size_t> counts;
    for (const auto& primitive : primitives) {
      counts.push_back(primitive.vertices.size());
    }
    EXPECT_THAT(counts, ElementsAreArray(c.vertexCounts));
    EXPECT_EQ(surfacesEmitted(), c.surfaces);
  }
}

// The base keeps the normal kTilted for either sign of thickness, while the solid moves to the
// other side of it. At 2 the middle lies along the normal, so faces point inwards; at -2 it lies
// behind, so the same normals point outwards.
TEST_F(DrawExtrudedArc, ShadedCircleFacesIntoTheSolidForAPositiveThicknessAndOutForANegativeOne) {
  setTessellationMode(kRender);
  for (double thickness : {2.0, -2.0}) {
    SCOPED_TRACE(thickness);
    recordinggl::reset();
    const HxGeVector3d offset = kTilted * thickness;
    const HxGePoint3d middleOfSolid = kCenter + offset * 0.5;

    drawExtrudedArc(GeomArc(kCenter, kTilted, 1), thickness, kTilted);

    const auto& primitives = recordinggl::primitives();
    ASSERT_EQ(primitives.size(), 3u);
    const auto& bottom = primitives[0];
    const auto& top = primitives[1];
    const auto& wall = primitives[2];
    // Each disc has a single normal, issued before its hub.
    EXPECT_EQ(bottom.normalsIssued.size(), 1u);
    EXPECT_EQ(top.normalsIssued.size(), 1u);
    for (const auto& vertex : bottom.vertices) {
      EXPECT_TRUE(near(vectorOf(vertex.normal), kTilted));
    }
    for (const auto& vertex : top.vertices) {
      EXPECT_TRUE(near(vectorOf(vertex.normal), -kTilted));
    }
    EXPECT_TRUE(near(positionOf(bottom.vertices[0]), kCenter));
    EXPECT_TRUE(near(positionOf(top.vertices[0]), kCenter + offset)) << "hub of the top, below the base when t < 0";
    // The top runs backwards over the base's points.
    for (std::size_t i = 1; i < top.vertices.size(); ++i) {
      // Index 0 is the hub in both fans, so the rim runs from 1 to 9 and top point i lies over
      // base point 10 - i: 1 over 9, and 9 over 1. Walking the rim backwards gives the top the
      // winding its opposite normal needs.
      EXPECT_TRUE(near(positionOf(top.vertices[i]), positionOf(bottom.vertices[bottom.vertices.size() - i]) + offset))
          << "top point " << i;
    }
    // The wall pairs each base point with the point above it.
    EXPECT_EQ(wall.normalsIssued.size(), wall.vertices.size() - 1);
    // Even wall vertices are base points and odd ones top points. The + 1 skips the hub, so wall
    // vertex 0 matches bottom vertex 1 and wall vertex 16 matches bottom vertex 9.
    for (std::size_t i = 0; i + 1 < wall.vertices.size(); i += 2) {
      EXPECT_TRUE(near(positionOf(wall.vertices[i]), positionOf(bottom.vertices[i / 2 + 1])));
      EXPECT_TRUE(near(positionOf(wall.vertices[i + 1]), positionOf(wall.vertices[i]) + offset));
    }
    for (const auto& primitive : primitives) {
      for (const Triangle& triangle : trianglesOf(primitive)) {
        EXPECT_TRUE(agreesWithWinding(triangle));
        // Positive when the normal points from the triangle's centre towards the middle of the
        // solid, which must hold exactly when the thickness is positive.
        const double towardsMiddle = triangle.normal.dotProduct(middleOfSolid - triangle.centroid());
        EXPECT_EQ(towardsMiddle > 0, thickness > 0) << "face at mode " << primitive.mode;
      }
    }
    for (const Triangle& triangle : trianglesOf(wall)) {
      // A radial normal is perpendicular to the extrusion direction, so their dot product is zero.
      EXPECT_NEAR(triangle.normal.dotProduct(kTilted), 0.0, 1e-9) << "wall normals are radial";
    }
  }
}

TEST_F(DrawExtrudedArc, WireframeWallsJoinEachBasePointToItsTopPoint) {
  const HxGeVector3d offset = kTilted * 3.0;
  for (bool fullCircle : {true, false}) {
    SCOPED_TRACE(fullCircle ? "circle" : "arc");
    recordinggl::reset();
    // No mode is set in this test, so it relies on the fixture starting in one that draws lines.
    drawExtrudedArc(fullCircle ? GeomArc(kCenter, kTilted, 1) : arcBetween(1, 0, kPi / 2), 3.0, kTilted);

    const auto& primitives = recordinggl::primitives();
    ASSERT_EQ(primitives.size(), 3u);
    const std::vector<HxGePoint3d> base = positionsOf(primitives[0]);
    const std::vector<HxGePoint3d> top = positionsOf(primitives[1]);
    const std::vector<HxGePoint3d> walls = positionsOf(primitives[2]);
    // Each base point contributes one separate line, stored as its base end followed by its top
    // end.
    ASSERT_EQ(walls.size(), 2 * base.size());
    for (std::size_t i = 0; i < base.size(); ++i) {
      EXPECT_TRUE(near(walls[2 * i], base[i]));
      EXPECT_TRUE(near(walls[2 * i + 1], base[i] + offset));
      // The top strip runs opposite to the base: with 9 points, top[0] lies over base[8].
      EXPECT_TRUE(near(top[i], base[base.size() - 1 - i] + offset)) << "the top is walked from the end angle";
    }
    // A circle starts and ends at the same point, whereas the quarter arc must not.
    EXPECT_EQ(near(base.front(), base.back(), 1e-6), fullCircle) << "a circle's strip closes on itself";
  }
}

TEST_F(DrawExtrudedArc, LeavesOutTheShadedWallWhenItsRingsCannotBeHeld) {
  setTessellationMode(kRender);
  const GeomArc circle(kCenter, kTilted, 1);
  const HxMemoryStats before = hoxa_memoryStats();
  {
    // Storage is refused only within this block. The two discs must still be drawn, the wall is
    // dropped as a whole rather than drawn in part, and no block may stay allocated.
    HxMemoryFaultScope refuse(HxMemoryFaultScope::Mode::from, 1);
    drawExtrudedArc(circle, 2.0, kTilted);
  }
  EXPECT_THAT(modesOf(recordinggl::primitives()), ElementsAre(GL_TRIANGLE_FAN, GL_TRIANGLE_FAN));
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, before.liveBlocks);
}

TEST_F(DrawExtrudedArc, ACircleWithoutRadiusStillDrawsWithUnitNormals) {
  setTessellationMode(kRender);
  drawExtrudedArc(GeomArc(kCenter, kTilted, 0), 2.0, kTilted);
  for (const auto& primitive : recordinggl::primitives()) {
    for (const auto& normal : primitive.normalsIssued) {
      // At radius 0 the centre and rim points coincide, so a radial direction cannot come from
      // normalizing their difference. A normal that became not-a-number would fail this
      // comparison.
      EXPECT_NEAR(vectorOf(normal).length(), 1.0, 1e-12);
    }
  }
  EXPECT_EQ(recordinggl::primitives().size(), 3u);
}

}  // namespace
