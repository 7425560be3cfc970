/*
 * Checks that lines and points are drawn as single GL primitives whose kind depends on thickness,
 * mode and whether the ends of the line meet. Tables of cases are drawn one by one into a
 * recording GL, which is emptied in between, and the recorded mode, vertices and normals are
 * compared with the expected ones. The last test also calls the arc routines, to show that the
 * surfaces-emitted flag is left for the caller to clear.
 */
#include "zentrix/tess/line_point_tessellation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tess_fixture.h"
#include "zentrix/tess/arc_tessellation.h"

namespace {

using namespace zentrix;
using namespace tesstest;
using ::testing::IsEmpty;

const HxGeVector3d kZ(0, 0, 1);
const HxGePoint3d kStart(1, 1, 0);
const HxGePoint3d kEnd(3, 1, 0);
// The small offset that stands in for a line when there is no length to draw, so that a point or a
// collapsed line still leaves a mark.
const HxGeVector3d kTick(0.0005, 0.0005, 0.0005);

using DrawLine = TessellationTest;

TEST_F(DrawLine, IsALineOrTheFaceBetweenTheSegmentAndItsOffset) {
  struct Case {
    const char* name;
    zentrix::RenderMode mode;
    HxGePoint3d end;
    double thickness;
    HxGeVector3d normal;
    GLenum primitive;
    std::vector<HxGePoint3d> vertices;
  };
  const HxGeVector3d up(0, 0, 3);
  const HxGeVector3d down(0, 0, -3);
  const HxGeVector3d side(0, 2, 0);
  // Within the equal-point tolerance of the start.
  const HxGePoint3d almostStart = kStart + HxGeVector3d(5e-11, 0, 0);
  // Faces run from the offset start to the offset end and back along the line itself. In the 1e-15
  // case the offset is far below the 1e-12 vertex tolerance, so only the expected GL_LINE_LOOP
  // tells it from a line without thickness. In the case with normal (0, 5, 0), thickness 2 moves
  // by (0, 2, 0), not by (0, 10, 0).
  const Case cases[] = {
      {"no thickness", kWireframe, kEnd, 0, kZ, GL_LINES, {kStart, kEnd}},
      {"no thickness, shaded", kRender, kEnd, 0, kZ, GL_LINES, {kStart, kEnd}},
      {"thickness 1e-16 counts as zero", kRender, kEnd, 1e-16, kZ, GL_LINES, {kStart, kEnd}},
      {"outlined", kWireframe, kEnd, 3, kZ, GL_LINE_LOOP, {kStart + up, kEnd + up, kEnd, kStart}},
      {"outlined, hidden line", kHiddenLine, kEnd, 3, kZ, GL_LINE_LOOP,
       {kStart + up, kEnd + up, kEnd, kStart}},
      {"shaded", kRender, kEnd, 3, kZ, GL_TRIANGLE_FAN, {kStart + up, kEnd + up, kEnd, kStart}},
      {"shaded, negative thickness keeps the order", kRender, kEnd, -3, kZ, GL_TRIANGLE_FAN,
       {kStart + down, kEnd + down, kEnd, kStart}},
      {"the normal is made unit", kRender, kEnd, 2, HxGeVector3d(0, 5, 0), GL_TRIANGLE_FAN,
       {kStart + side, kEnd + side, kEnd, kStart}},
      {"thickness 1e-15 does not count as zero", kWireframe, kEnd, 1e-15, kZ, GL_LINE_LOOP,
       {kStart, kEnd, kEnd, kStart}},
      {"coincident ends: a tick", kRender, almostStart, 0, kZ, GL_LINES, {kStart, kStart + kTick}},
      {"coincident ends with thickness: one line", kRender, almostStart, 3, kZ, GL_LINES,
       {kStart, kStart + up}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recordinggl::reset();
    setTessellationMode(c.mode);

    drawLine(GeomSegment(kStart, c.end), c.thickness, c.normal);

    const auto& primitives = recordinggl::primitives();
    ASSERT_EQ(primitives.size(), 1u);
    EXPECT_EQ(primitives[0].mode, c.primitive);
    const std::vector<HxGePoint3d> vertices = positionsOf(primitives[0]);
    // Stops before the loop would index past the shorter of the two lists.
    ASSERT_EQ(vertices.size(), c.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      EXPECT_TRUE(near(vertices[i], c.vertices[i], 1e-12)) << "vertex " << i;
    }
    // Shaded faces do issue a normal; its direction is checked in the next test.
    if (c.primitive != GL_TRIANGLE_FAN) {
      EXPECT_THAT(primitives[0].normalsIssued, IsEmpty());
    }
  }
}

TEST_F(DrawLine, ShadedFaceHasOneNormalAcrossTheLineAndTheExtrusion) {
  setTessellationMode(kRender);
  for (double thickness : {3.0, -3.0}) {
    SCOPED_TRACE(thickness);
    recordinggl::reset();
    // Cleared for both signs, so that the second pass cannot succeed on the flag raised by the
    // first.
    clearSurfacesEmitted();

    drawLine(GeomSegment(kStart, kEnd), thickness, kZ);

    const auto& face = recordinggl::primitives().at(0);
    ASSERT_EQ(face.normalsIssued.size(), 1u);
    const HxGeVector3d normal = vectorOf(face.normalsIssued[0]);
    // With thickness 3 the first edge of the fan is (2, 0, 0) and the next (0, 0, -3); their cross
    // product (0, 6, 0) points along +Y. With -3 the second edge is (0, 0, 3) and the result (0,
    // -6, 0) points along -Y.
    EXPECT_TRUE(near(normal, HxGeVector3d(0, thickness > 0 ? 1 : -1, 0)));
    for (const Triangle& triangle : trianglesOf(face)) {
      EXPECT_TRUE(agreesWithWinding(triangle));
    }
    EXPECT_TRUE(surfacesEmitted());
  }
}

using DrawPoint = TessellationTest;

TEST_F(DrawPoint, IsATickWithoutThicknessAndTheExtrusionWithIt) {
  struct Case {
    const char* name;
    double thickness;
    HxGeVector3d normal;
    HxGeVector3d extent;
  };
  // The limit for zero thickness lies between 1e-16 and 1e-15, as for lines. A normal of length
  // 1e-7 cannot be made unit, and the extrusion then falls back to Z with the full thickness of 2
  // instead of vanishing.
  const Case cases[] = {
      {"tick", 0, kZ, kTick},
      {"the tick ignores the normal", 0, HxGeVector3d(1, 0, 0), kTick},
      {"thickness 1e-16 counts as zero", 1e-16, kZ, kTick},
      {"thickness 1e-15 does not", 1e-15, kZ, HxGeVector3d(0, 0, 1e-15)},
      {"extrusion along a unit normal", 2, kZ, HxGeVector3d(0, 0, 2)},
      {"negative thickness along a longer normal", -2, HxGeVector3d(0, 4, 0), HxGeVector3d(0, -2, 0)},
      {"a normal too short to be made unit extrudes along Z", 2, HxGeVector3d(0, 1e-7, 0), HxGeVector3d(0, 0, 2)},
  };
  const HxGePoint3d position(-1, 2, 5);
  for (RenderMode mode : {kWireframe, kRender, kHiddenLine}) {
    setTessellationMode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(mode));
      recordinggl::reset();

      drawPoint(position, c.thickness, c.normal);

      const auto& primitives = recordinggl::primitives();
      ASSERT_EQ(primitives.size(), 1u);
      EXPECT_EQ(primitives[0].mode, static_cast<GLenum>(GL_LINES));
      EXPECT_THAT(primitives[0].normalsIssued, IsEmpty());
      const std::vector<HxGePoint3d> vertices = positionsOf(primitives[0]);
      ASSERT_EQ(vertices.size(), 2u);
      EXPECT_TRUE(near(vertices[0], position, 0));
      // The tight tolerance is what separates a tick, 0.0005 along each axis, from an extrusion of
      // only 1e-15.
      EXPECT_TRUE(near(vertices[1], position + c.extent, 1e-15));
    }
  }
  // The flag is not cleared in the loops, so this holds for the cases in all three modes at once.
  EXPECT_FALSE(surfacesEmitted());
}

TEST_F(DrawPoint, TickIsAboutEightHundredSixtySixMillionthsLong) {
  drawPoint(HxGePoint3d(10, 10, 10), 0, kZ);
  const std::vector<HxGePoint3d> tick = positionsOf(recordinggl::primitives().at(0));
  // Three equal components of 0.0005 give a length of 0.0005 * sqrt(3), about 0.000866.
  EXPECT_NEAR(tick[0].distanceTo(tick[1]), 0.000866, 1e-6);
}

TEST_F(TessellationTest, TheRoutinesNeverClearSurfacesEmitted) {
  // Raised before wireframe draws that add no surface of their own. If a routine cleared the flag
  // on entry, a caller could not gather the answer over several entities.
  noteSurfaceEmitted();
  setTessellationMode(kWireframe);
  drawLine(GeomSegment(kStart, kEnd), 3, kZ);
  drawPoint(kStart, 0, kZ);
  drawArc(GeomArc(HxGePoint3d(), kZ, 1));
  drawExtrudedArc(GeomArc(HxGePoint3d(), kZ, 1), 1, kZ);
  EXPECT_TRUE(surfacesEmitted());
}

}  // namespace
