/*
 * Feeds 2-D and 3-D polylines to the tessellation routines and checks the GL primitives left in a
 * recorder. A polyline is described as plain data, built as a database entity in the fixture's
 * drawing, closed, then reopened by its id and drawn. The recorder is reset between building and
 * drawing, so the tests read only what the drawing call issued. Expected points are worked out by
 * hand from widths, bulges and joint geometry, and many checks also rely on the order in which
 * pieces are emitted. The base fixture starts each test in wireframe mode, so the tests of shaded
 * solids switch to render mode before they draw.
 */
#include "zentrix/tess/polyline_tessellation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_polylines.h"
#include "tess_fixture.h"
#include "zentrix/tess/polyline_pieces.h"
#include "zentrix/tess/tess_math.h"

namespace {

using namespace zentrix;
using namespace tesstest;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Typed as GLenum so that braced lists and matchers compare directly with the vector that modesOf
// returns.
const GLenum kLines = GL_LINES;
const GLenum kLoop = GL_LINE_LOOP;
const GLenum kStrip = GL_LINE_STRIP;
const GLenum kFan = GL_TRIANGLE_FAN;

// Tests fill this by position: {10, 0, 2, 2, 1} is a vertex at (10,0) with start and end width 2
// and bulge 1. Widths and bulge belong to the segment that leaves the vertex, so those of an open
// polyline's last vertex have no effect. Widths are full widths; the edges lie half of that to
// either side.
struct Vertex2d {
  double x;
  double y;
  double startWidth = 0.0;
  double endWidth = 0.0;
  double bulge = 0.0;
  HxDb::Vertex2dType type = HxDb::k2dVertex;
};

// Also filled by position: vertices, closed, thickness, normal, elevation. A test that sets a late
// member has to spell out the ones before it.
struct Polyline2dShape {
  std::vector<Vertex2d> vertices;
  bool closed = false;
  double thickness = 0.0;
  HxGeVector3d normal{0, 0, 1};
  double elevation = 0.0;
};

// Polylines live in a drawing's model space, so that their vertices are
// database objects the routines open one by one.
class PolylineTessellation : public TessellationTest {
 protected:
  void SetUp() override {
    TessellationTest::SetUp();
    drawing_ = std::make_unique<HxDbDatabase>(true);
  }

  // Appends the entity to model space and closes both it and the space record, so callers keep the
  // id and open the entity again through it. The checks are EXPECT and not ASSERT because ASSERT
  // cannot be used in a function that returns a value.
  HxDbObjectId add(HxDbEntity* entity) {
    HxDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(hxdbOpenObject(space, drawing_->modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
    HxDbObjectId id;
    EXPECT_EQ(space->appendHxDbEntity(id, entity), Hoxa::eOk);
    entity->close();
    space->close();
    return id;
  }

  HxDbObjectId add2d(const Polyline2dShape& shape) {
    auto* polyline = new HxDb2dPolyline();
    EXPECT_EQ(polyline->setNormal(shape.normal), Hoxa::eOk);
    EXPECT_EQ(polyline->setThickness(shape.thickness), Hoxa::eOk);
    EXPECT_EQ(polyline->setElevation(shape.elevation), Hoxa::eOk);
    if (shape.closed) {
      EXPECT_EQ(polyline->makeClosed(), Hoxa::eOk);
    }
    for (const Vertex2d& v : shape.vertices) {
      // Vertices are given in the polyline's object system, with the elevation as their z.
      auto* vertex = new HxDb2dVertex(HxGePoint3d(v.x, v.y, shape.elevation), v.bulge, v.startWidth, v.endWidth);
      EXPECT_EQ(vertex->setVertexType(v.type), Hoxa::eOk);
      EXPECT_EQ(polyline->appendVertex(vertex), Hoxa::eOk);
    }
    return add(polyline);
  }

  // Returns the recorder's own list, not a copy. The next draw2d resets the recorder, so a test
  // that draws twice must finish with the first result before it draws again.
  const std::vector<recordinggl::Primitive>& draw2d(const Polyline2dShape& shape) {
    const HxDbObjectId id = add2d(shape);
    recordinggl::reset();
    HxDb2dPolyline* polyline = nullptr;
    EXPECT_EQ(hxdbOpenObject(polyline, id, HxDb::kForRead), Hoxa::eOk);
    drawPolyline2d(*polyline);
    polyline->close();
    return recordinggl::primitives();
  }

  std::unique_ptr<HxDbDatabase> drawing_;
};

std::vector<HxGePoint3d> points(std::initializer_list<HxGePoint3d> list) { return list; }

::testing::AssertionResult samePoints(const std::vector<HxGePoint3d>& actual, const std::vector<HxGePoint3d>& expected,
                                      double tolerance = 1e-7) {
  // Comparing the sizes first keeps expected[i] in range below and reports a wrong count as such.
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const auto result = near(actual[i], expected[i], tolerance);
    if (!result) return ::testing::AssertionFailure() << "point " << i << ": " << result.message();
  }
  return ::testing::AssertionSuccess();
}

// An empty list passes, so the tests that call this also check how many primitives there are.
bool allFinite(const std::vector<recordinggl::Primitive>& primitives) {
  for (const auto& primitive : primitives) {
    for (const auto& v : primitive.vertices) {
      if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z)) return false;
    }
  }
  return true;
}

// --- 3-D polylines ----------------------------------------------------------

TEST_F(PolylineTessellation, A3dPolylineIsOneStripOrLoopWithoutItsFrameVertices) {
  struct Vertex3d {
    HxGePoint3d position;
    HxDb::Vertex3dType type = HxDb::k3dSimpleVertex;
  };
  // Empty modes mean that nothing may be recorded; drawn is then not looked at.
  struct Case {
    const char* name;
    std::vector<Vertex3d> vertices;
    bool closed;
    std::vector<GLenum> modes;
    std::vector<HxGePoint3d> drawn;
  };
  const HxGePoint3d a(0, 0, 0), b(1, 2, 3), c(4, 0, -1), d(5, 5, 5);
  // A closed polyline expects a loop without its first point repeated, since GL_LINE_LOOP joins
  // the last point to the first by itself. In the spline case b is the control vertex, so the
  // strip runs a, c, d.
  const Case cases[] = {
      {"open", {{a}, {b}, {c}}, false, {kStrip}, {a, b, c}},
      {"closed", {{a}, {b}, {c}}, true, {kLoop}, {a, b, c}},
      {"spline frame vertex left out",
       {{a, HxDb::k3dFitVertex}, {b, HxDb::k3dControlVertex}, {c, HxDb::k3dFitVertex}, {d, HxDb::k3dFitVertex}},
       false,
       {kStrip},
       {a, c, d}},
      {"a vertex without a finite position is left out", {{a}, {HxGePoint3d(kNaN, 1, 1)}, {c}}, false, {kStrip}, {a, c}},
      {"no vertices", {}, true, {}, {}},
      {"one vertex", {{b}}, false, {}, {}},
  };
  for (const Case& c3 : cases) {
    SCOPED_TRACE(c3.name);
    auto* polyline = new HxDb3dPolyline();
    if (c3.closed) {
      ASSERT_EQ(polyline->makeClosed(), Hoxa::eOk);
    }
    for (const Vertex3d& v : c3.vertices) {
      auto* vertex = new HxDb3dPolylineVertex(v.position);
      ASSERT_EQ(vertex->setVertexType(v.type), Hoxa::eOk);
      ASSERT_EQ(polyline->appendVertex(vertex), Hoxa::eOk);
    }
    const HxDbObjectId id = add(polyline);
    recordinggl::reset();
    // The pointer used for building is overwritten here by the entity as reopened through its id.
    ASSERT_EQ(hxdbOpenObject(polyline, id, HxDb::kForRead), Hoxa::eOk);
    drawPolyline3d(*polyline);
    polyline->close();
    const auto& primitives = recordinggl::primitives();
    EXPECT_EQ(modesOf(primitives), c3.modes);
    // The cases without a drawing have no primitives[0] to read.
    if (!primitives.empty()) {
      EXPECT_TRUE(samePoints(positionsOf(primitives[0]), c3.drawn));
      EXPECT_THAT(primitives[0].normalsIssued, IsEmpty());
    }
  }
}

// --- thin 2-D polylines -----------------------------------------------------

TEST_F(PolylineTessellation, ThinSegmentsAreLinesArcsAndPoints) {
  // (0,0) -> (10,0) straight, -> (10,10) half circle, -> (10,10) again, -> (0,10).
  const auto& primitives = draw2d({{{0, 0}, {10, 0, 0, 0, 1}, {10, 10}, {10, 10}, {0, 10, 0, 0, 0}}});
  // Five vertices of an open polyline make four segments, and each gives one primitive in travel
  // order.
  ASSERT_EQ(modesOf(primitives), (std::vector<GLenum>{kLines, kStrip, kLines, kLines}));
  EXPECT_TRUE(samePoints(positionsOf(primitives[0]), points({{0, 0, 0}, {10, 0, 0}})));
  const auto arc = positionsOf(primitives[1]);
  EXPECT_TRUE(near(arc.front(), {10, 0, 0}, 1e-9));
  EXPECT_TRUE(near(arc.back(), {10, 10, 0}, 1e-6));
  // Bulge 1 is a half circle, so the chord of 10 is its diameter: radius 5 about the chord's
  // middle (10,5).
  for (const HxGePoint3d& p : arc) {
    // Counter-clockwise from (10,0) to (10,10): the half circle right of x = 10.
    EXPECT_NEAR(p.distanceTo({10, 5, 0}), 5.0, 1e-9);
    EXPECT_GE(p.x, 10.0 - 1e-9);
  }
  // The coinciding vertices make a point's tick.
  const auto tick = positionsOf(primitives[2]);
  EXPECT_TRUE(near(tick[0], {10, 10, 0}));
  // A point is drawn as a line too short to see, so it still has two vertices and a GL_LINES mode.
  EXPECT_LT(tick[0].distanceTo(tick[1]), 1e-3);
  EXPECT_TRUE(samePoints(positionsOf(primitives[3]), points({{10, 10, 0}, {0, 10, 0}})));
  EXPECT_FALSE(surfacesEmitted());
}

// A bulge is the tangent of a quarter of the arc's included angle, positive for counter-clockwise
// travel: 1 gives 180 degrees and tan(pi/8) gives 90. Going counter-clockwise from (0,0) to (2,0)
// passes below the chord, hence side -1 for positive bulges. For the quarter circle the chord of 2
// gives radius 1/sin(45 degrees) = sqrt(2), with the centre at (1,1).
TEST_F(PolylineTessellation, BulgesGiveArcsOnTheirSide) {
  struct Case {
    const char* name;
    double bulge;
    HxGePoint3d center;
    double radius;
    double side;  // sign of y of the arc's points
  };
  const Case cases[] = {
      {"bulge 1: half circle right of the travel", 1.0, {1, 0, 0}, 1.0, -1},
      {"bulge -1: the mirror half circle", -1.0, {1, 0, 0}, 1.0, +1},
      // tan(pi/8): a quarter circle, centre below the chord.
      {"quarter circle", std::tan(3.141592653589793 / 8), {1, 1, 0}, std::sqrt(2.0), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& primitives = draw2d({{{0, 0, 0, 0, c.bulge}, {2, 0}}});
    ASSERT_EQ(modesOf(primitives), std::vector<GLenum>{kStrip});
    const auto arc = positionsOf(primitives[0]);
    ASSERT_GE(arc.size(), 3u);
    for (const HxGePoint3d& p : arc) {
      EXPECT_NEAR(p.distanceTo(c.center), c.radius, 1e-7);
      // The tolerance lets the end points through, as they lie on the chord at y = 0.
      EXPECT_GE(p.y * c.side, -1e-9);
    }
    // Drawn counter-clockwise: a negative bulge from the second vertex.
    EXPECT_TRUE(near(arc.front(), c.bulge > 0 ? HxGePoint3d(0, 0, 0) : HxGePoint3d(2, 0, 0), 1e-7));
    EXPECT_TRUE(near(arc.back(), c.bulge > 0 ? HxGePoint3d(2, 0, 0) : HxGePoint3d(0, 0, 0), 1e-6));
  }
}

// The radius is chord * (1 + b * b) / (4 * b). For a chord of 2 and b = 1e-9 that is 5e8, so
// points come from small differences of huge numbers and get a tolerance of 1e-5. For 1e-300 it is
// 5e299, whose square overflows a double. The mode is left open: a flat arc and a plain line both
// pass.
TEST_F(PolylineTessellation, ATinyBulgeStaysOnTheChordAndAHopelessOneIsStraight) {
  for (const double bulge : {1e-9, -1e-9, 1e-300}) {
    SCOPED_TRACE(bulge);
    recordinggl::reset();
    const auto& primitives = draw2d({{{0, 0, 0, 0, bulge}, {2, 0}}});
    ASSERT_EQ(primitives.size(), 1u);
    EXPECT_TRUE(allFinite(primitives));
    for (const HxGePoint3d& p : positionsOf(primitives[0])) {
      EXPECT_NEAR(p.y, 0.0, 1e-5);
      EXPECT_GE(p.x, -1e-5);
      EXPECT_LE(p.x, 2 + 1e-5);
    }
  }
}

TEST_F(PolylineTessellation, ClosedThinPolylineDrawsItsClosingSegment) {
  // The spline frame vertex is left out.
  const auto& primitives = draw2d({{{0, 0}, {2, 2, 0, 0, 0, HxDb::k2dSplineCtlVertex}, {4, 0}, {4, 3}}, true});
  // Without the frame vertex three vertices remain. Being closed, they make three segments, the
  // last one from (4,3) back to (0,0).
  ASSERT_EQ(modesOf(primitives), (std::vector<GLenum>{kLines, kLines, kLines}));
  EXPECT_TRUE(samePoints(positionsOf(primitives[0]), points({{0, 0, 0}, {4, 0, 0}})));
  EXPECT_TRUE(samePoints(positionsOf(primitives[2]), points({{4, 3, 0}, {0, 0, 0}})));
}

TEST_F(PolylineTessellation, VerticesAreCarriedFromTheObjectSystemToTheWorld) {
  // Normal -X: by the arbitrary-axis rule object X is world -Y and object Y
  // world Z; the elevation lies along -X.
  const auto& primitives = draw2d({{{1, 2}, {3, 2}}, false, 0.0, {-1, 0, 0}, 5.0});
  ASSERT_EQ(primitives.size(), 1u);
  // Object point (1,2) becomes 1 * (0,-1,0) + 2 * (0,0,1) + 5 * (-1,0,0) = (-5,-1,2).
  EXPECT_TRUE(samePoints(positionsOf(primitives[0]), points({{-5, -1, 2}, {-5, -3, 2}})));
}

// --- wide straight segments -------------------------------------------------

TEST_F(PolylineTessellation, AnOpenSquareIsMitredAtEveryCorner) {
  // Width 2 puts the edges 1 to either side of the centre line. At corner (10,0) the left edges y
  // = 1 and x = 9 cross at (9,1), the right edges y = -1 and x = 11 at (11,-1). The two free ends
  // are cut square.
  const auto& primitives = draw2d({{{0, 0, 2, 2}, {10, 0, 2, 2}, {10, 10, 2, 2}, {0, 10, 2, 2}}});
  ASSERT_EQ(modesOf(primitives), (std::vector<GLenum>{kLoop, kLoop, kLoop}));
  // Each quadrilateral: start left, end left, end right, start right.
  EXPECT_TRUE(samePoints(positionsOf(primitives[0]), points({{0, 1, 0}, {9, 1, 0}, {11, -1, 0}, {0, -1, 0}})));
  // Starts with the same two corner points that end the piece before it, so there is neither a gap
  // nor an overlap at the joint.
  EXPECT_TRUE(samePoints(positionsOf(primitives[1]), points({{9, 1, 0}, {9, 9, 0}, {11, 11, 0}, {11, -1, 0}})));
  EXPECT_TRUE(samePoints(positionsOf(primitives[2]), points({{9, 9, 0}, {0, 9, 0}, {0, 11, 0}, {11, 11, 0}})));
}

TEST_F(PolylineTessellation, SharpJointsGetSquareEndsInsteadOfAMitre) {
  // From (10,0) the second segment turns back by 160 degrees: interior 20.
  const double back = 3.141592653589793 * 160 / 180;
  const HxGePoint3d turn(10, 0, 0);
  const HxGePoint3d far(10 + 10 * std::cos(back), 10 * std::sin(back), 0);
  const auto& primitives = draw2d({{{0, 0, 2, 2}, {10, 0, 2, 2}, {far.x, far.y, 2, 2}}});
  ASSERT_EQ(modesOf(primitives), (std::vector<GLenum>{kLoop, kLoop}));
  EXPECT_TRUE(samePoints(positionsOf(primitives[0]), points({{0, 1, 0}, {10, 1, 0}, {10, -1, 0}, {0, -1, 0}})));
  // The unit normal to the left of the second segment, which is also its half width of 1. Both
  // pieces end square at the turn, each across its own direction.
  const HxGeVector3d side(-std::sin(back), std::cos(back), 0);
  EXPECT_TRUE(samePoints(positionsOf(primitives[1]), points({turn + side, far + side, far - side, turn - side})));

  // Just above the limit the mitre is kept, its outer point far but finite.
  const double wide = 3.141592653589793 - (kMitreLimit + 0.01);
  recordinggl::reset();
  const auto& mitred = draw2d({{{0, 0, 2, 2}, {10, 0, 2, 2}, {10 + 10 * std::cos(wide), 10 * std::sin(wide), 2, 2}}});
  ASSERT_EQ(mitred.size(), 2u);
  const HxGePoint3d outer = positionOf(mitred[0].vertices[2]);
  // A mitre's outer point lies half the width divided by sin(interior / 2) from the vertex:
  // sqrt(2) at a right angle, and growing without bound as the interior angle goes to zero, which
  // is why there is a limit. The polyline turns left here, so the outer point is the end right
  // corner, vertex 2.
  EXPECT_NEAR(outer.distanceTo(turn), 1.0 / std::sin((kMitreLimit + 0.01) / 2), 1e-6);
}

// The edges of the two segments are almost parallel, so their crossing is badly conditioned and
// could land far away. The turn is about 1e-7 radians, which moves the true mitre points only
// about 5e-8 from (10,1) and (10,-1). In the collinear case the edges coincide and have no single
// crossing at all.
TEST_F(PolylineTessellation, ANearlyStraightJointMitresCloseToTheVertex) {
  const auto& primitives = draw2d({{{0, 0, 2, 2}, {10, 0, 2, 2}, {20, 1e-6, 2, 2}}});
  ASSERT_EQ(primitives.size(), 2u);
  EXPECT_TRUE(near(positionOf(primitives[0].vertices[1]), {10, 1, 0}, 1e-6));
  EXPECT_TRUE(near(positionOf(primitives[0].vertices[2]), {10, -1, 0}, 1e-6));
  // Collinear with equal widths: the edges continue each other.
  recordinggl::reset();
  const auto& straight = draw2d({{{0, 0, 2, 2}, {10, 0, 2, 2}, {20, 0, 2, 2}}});
  ASSERT_EQ(straight.size(), 2u);
  EXPECT_TRUE(samePoints(positionsOf(straight[1]), points({{10, 1, 0}, {20, 1, 0}, {20, -1, 0}, {10, -1, 0}})));
}

TEST_F(PolylineTessellation, WideRunsBetweenThinSegments) {
  struct Case {
    const char* name;
    double startWidth;
    double endWidth;
    std::vector<HxGePoint3d> quad;
  };
  // A taper from width 4 to 0 has half widths 2 and 0, so both end corners fall on (20,0) and the
  // quadrilateral keeps four vertices.
  const Case cases[] = {
      {"constant width", 2, 2, {{10, 1, 0}, {20, 1, 0}, {20, -1, 0}, {10, -1, 0}}},
      // An arrowhead: tapering to nothing where the thin segment starts.
      {"tapering to a point", 4, 0, {{10, 2, 0}, {20, 0, 0}, {20, 0, 0}, {10, -2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recordinggl::reset();
    const auto& primitives = draw2d({{{0, 0}, {10, 0, c.startWidth, c.endWidth}, {20, 0}, {30, 0}}});
    ASSERT_EQ(modesOf(primitives), (std::vector<GLenum>{kLines, kLoop, kLines}));
    EXPECT_TRUE(samePoints(positionsOf(primitives[1]), c.quad));
  }
  // The first segment wide, and an arrowhead that ends the polyline.
  recordinggl::reset();
  // Widths sit on the vertex where the segment starts: the first segment is wide, the second thin,
  // and the third tapers from 4 to 0 at the polyline's end.
  const auto& arrow = draw2d({{{0, 0, 2, 2}, {10, 0}, {20, 0, 4, 0}, {30, 0}}});
  ASSERT_EQ(modesOf(arrow), (std::vector<GLenum>{kLoop, kLines, kLoop}));
  EXPECT_TRUE(samePoints(positionsOf(arrow[0]), points({{0, 1, 0}, {10, 1, 0}, {10, -1, 0}, {0, -1, 0}})));
  EXPECT_TRUE(samePoints(positionsOf(arrow[2]), points({{20, 2, 0}, {30, 0, 0}, {30, 0, 0}, {20, -2, 0}})));
}

// The first segment's start corners depend on its joint with the closing side, and it is drawn
// last. At (0,0) the left edges x = 1 and y = 1 cross at (1,1) and the right edges at (-1,-1), so
// no end is cut square.
TEST_F(PolylineTessellation, AClosedWidePolylineMitresItsLastJointAgainstTheFirstSegment) {
  const auto& primitives = draw2d({{{0, 0, 2, 2}, {10, 0, 2, 2}, {10, 10, 2, 2}, {0, 10, 2, 2}}, true});
  ASSERT_EQ(modesOf(primitives), (std::vector<GLenum>{kLoop, kLoop, kLoop, kLoop}));
  // In drawing order: the second, third and closing sides, then the first.
  EXPECT_TRUE(samePoints(positionsOf(primitives[0]), points({{9, 1, 0}, {9, 9, 0}, {11, 11, 0}, {11, -1, 0}})));
  EXPECT_TRUE(samePoints(positionsOf(primitives[1]), points({{9, 9, 0}, {1, 9, 0}, {-1, 11, 0}, {11, 11, 0}})));
  EXPECT_TRUE(samePoints(positionsOf(primitives[2]), points({{1, 9, 0}, {1, 1, 0}, {-1, -1, 0}, {-1, 11, 0}})));
  EXPECT_TRUE(samePoints(positionsOf(primitives[3]), points({{1, 1, 0}, {9, 1, 0}, {11, -1, 0}, {-1, -1, 0}})));
}

// An empty segment has no direction to mitre against. The joint at (10,0) is therefore formed
// between the two segments on either side of it, giving the same (9,1) and (11,-1) as if the
// vertex were there once. Both ticks are recorded ahead of the quadrilaterals, although the second
// empty segment lies between them.
TEST_F(PolylineTessellation, ZeroLengthSegmentsLeaveTheRunWhole) {
  const auto& primitives = draw2d({{{0, 0, 2, 2}, {0, 0, 2, 2}, {10, 0, 2, 2}, {10, 0, 2, 2}, {10, 10, 2, 2}}});
  EXPECT_TRUE(allFinite(primitives));
  // Two ticks for the two empty segments, two mitred quadrilaterals.
  ASSERT_EQ(modesOf(primitives), (std::vector<GLenum>{kLines, kLines, kLoop, kLoop}));
  EXPECT_TRUE(samePoints(positionsOf(primitives[2]), points({{0, 1, 0}, {9, 1, 0}, {11, -1, 0}, {0, -1, 0}})));
  EXPECT_TRUE(samePoints(positionsOf(primitives[3]), points({{9, 1, 0}, {9, 10, 0}, {11, 10, 0}, {11, -1, 0}})));
}

TEST_F(PolylineTessellation, ExtrudedQuadrilateralsAreClosedSolidsInRenderMode) {
  for (const double thickness : {3.0, -3.0}) {
    SCOPED_TRACE(thickness);
    recordinggl::reset();
    // The flag would still be set from the first pass, and the second would then prove nothing.
    clearSurfacesEmitted();
    setTessellationMode(kRender);
    const auto& primitives = draw2d({{{0, 0, 2, 2}, {10, 0, 2, 2}}, false, thickness});
    // One fan per face, in the order base, start, left, end, right, top.
    ASSERT_EQ(modesOf(primitives), std::vector<GLenum>(6, kFan));
    EXPECT_TRUE(surfacesEmitted());
    // The centre of the solid for either sign of the thickness, as the body reaches from z = 0 to
    // z = thickness.
    HxGePoint3d middle(5, 0, thickness / 2);
    for (const auto& face : primitives) {
      ASSERT_EQ(face.vertices.size(), 4u);
      EXPECT_EQ(face.normalsIssued.size(), 1u);
      for (const Triangle& t : trianglesOf(face)) EXPECT_TRUE(agreesWithWinding(t));
    }
    // The base faces down the normal and the top up it; the start, left and
    // end sides face away from the solid, the right side into it (for a
    // positive thickness; a negative one turns them all over).
    const double outward = thickness > 0 ? 1 : -1;
    EXPECT_TRUE(near(vectorOf(primitives[0].normalsIssued[0]), {0, 0, -1}));
    EXPECT_TRUE(near(vectorOf(primitives[5].normalsIssued[0]), {0, 0, 1}));
    const double expectedSides[] = {outward, outward, outward, -outward};
    for (int i = 1; i <= 4; ++i) {
      const Triangle t = trianglesOf(primitives[i])[0];
      // Positive when the face looks away from the centre. For the start side at x = 0 with normal
      // (-1,0,0) it is -1 * (0 - 5) = 5.
      const double away = t.normal.dotProduct(t.centroid() - middle);
      EXPECT_GT(away * expectedSides[i - 1], 0.0) << "side " << i;
    }
    // The face called the top is the one at z = thickness, so it lies below the base when the
    // thickness is negative, yet its normal stays (0,0,1).
    EXPECT_NEAR(positionOf(primitives[5].vertices[0]).z, thickness, 1e-12);
  }
}

// --- wide bulged segments ---------------------------------------------------

TEST_F(PolylineTessellation, AWideBandGrowsEvenlyFromItsStartWidthToItsEndWidth) {
  // Bulge 1 from (0,0) to (20,0): radius 10 about (10,0).
  const auto& primitives = draw2d({{{0, 0, 1, 3, 1}, {20, 0}}});
  ASSERT_GE(primitives.size(), 2u);
  ASSERT_EQ(primitives[0].mode, kLoop);
  // The first primitive is the outline and the rest are cross lines, one for each step, so k is
  // the number of steps. The check above makes it at least 1, which the division by k below needs.
  const std::size_t k = primitives.size() - 1;
  EXPECT_THAT(modesOf(primitives), Each(::testing::AnyOf(kLoop, kLines)));
  const auto outline = positionsOf(primitives[0]);
  // The outline runs along k + 1 outer points and back along k + 1 inner ones, so outer point i
  // faces inner point 2k + 1 - i.
  ASSERT_EQ(outline.size(), 2 * k + 2);
  const HxGePoint3d center(10, 0, 0);
  for (std::size_t i = 0; i <= k; ++i) {
    // Half the width at step i, going from 0.5 to 1.5. Halfway along it is 1, which puts the outer
    // edge at radius 11 and the inner at 9.
    const double grown = 0.5 + static_cast<double>(i) / k;
    EXPECT_NEAR(outline[i].distanceTo(center), 10 + grown, 1e-9) << "outer " << i;
    EXPECT_NEAR(outline[2 * k + 1 - i].distanceTo(center), 10 - grown, 1e-9) << "inner " << i;
    EXPECT_LE(outline[i].y, 1e-9);
  }
  // The cross lines join the outer and inner points of each step.
  for (std::size_t i = 1; i <= k; ++i) {
    EXPECT_TRUE(samePoints(positionsOf(primitives[i]), points({outline[i], outline[2 * k + 1 - i]})));
  }
}

TEST_F(PolylineTessellation, AnExtrudedBandIsShadedFacingAwayFromItself) {
  setTessellationMode(kRender);
  const auto& primitives = draw2d({{{0, 0, 2, 2, 1}, {20, 0}}, false, 4.0});
  // Two strips for base and top, followed by the walls as fans.
  ASSERT_GE(primitives.size(), 5u);
  EXPECT_EQ(primitives[0].mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
  EXPECT_EQ(primitives[1].mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
  EXPECT_TRUE(surfacesEmitted());
  // Base and top both face +n for a positive bulge and thickness.
  EXPECT_TRUE(near(vectorOf(primitives[0].normalsIssued[0]), {0, 0, 1}));
  EXPECT_TRUE(near(vectorOf(primitives[1].normalsIssued[0]), {0, 0, 1}));
  const HxGePoint3d axis(10, 0, 2);
  for (std::size_t i = 2; i < primitives.size(); ++i) {
    ASSERT_EQ(primitives[i].mode, kFan);
    for (const Triangle& t : trianglesOf(primitives[i])) EXPECT_TRUE(agreesWithWinding(t));
  }
  // Outer walls face away from the centre, inner walls towards it (away
  // from the band either way).
  const Triangle outer = trianglesOf(primitives[2])[0];
  // The height is dropped in the next check, so only the direction outwards from the axis counts.
  const HxGeVector3d fromAxis = outer.centroid() - axis;
  EXPECT_GT(outer.normal.dotProduct(HxGeVector3d(fromAxis.x, fromAxis.y, 0)), 0.0);
}

TEST_F(PolylineTessellation, AWideBandMeetsTheStraightSegmentsAroundIt) {
  // Wide straight into a quarter-circle band (centre (10,10)) into wide
  // straight: the first piece ends square, the last starts on the line
  // across the band's end.
  const double quarter = std::tan(3.141592653589793 / 8);
  const auto& primitives = draw2d({{{-10, 0, 2, 2}, {0, 0, 2, 2, quarter}, {20, 0, 2, 2}, {30, 0, 2, 2}}});
  ASSERT_GE(primitives.size(), 3u);
  const auto first = positionsOf(primitives.front());
  EXPECT_TRUE(samePoints(first, points({{-10, 1, 0}, {0, 1, 0}, {0, -1, 0}, {-10, -1, 0}})));
  const auto last = positionsOf(primitives.back());
  // At (20,0) the line across the band runs along the radius from (10,10), which is x + y = 20.
  // The straight edges y = 1 and y = -1 meet it at x = 19 and x = 21.
  EXPECT_TRUE(samePoints(last, points({{19, 1, 0}, {30, 1, 0}, {30, -1, 0}, {21, -1, 0}}), 1e-6));
}

// --- bad input --------------------------------------------------------------

TEST_F(PolylineTessellation, UnsoundPolylinesDrawNothingOrWhatIsSound) {
  struct Case {
    const char* name;
    Polyline2dShape shape;
    std::size_t primitives;
  };
  // A vertex without a finite position is skipped and its neighbours are joined, leaving one
  // segment. With all three vertices in one place, each side is empty, the closing one included,
  // so three ticks are expected. A closed polyline of a single vertex draws nothing.
  const Case cases[] = {
      {"no vertices", {{}, true}, 0},
      {"one vertex", {{{1, 1, 2, 2}}, true}, 0},
      {"a vertex without a finite position", {{{0, 0}, {kNaN, 1}, {10, 0}}}, 1},
      {"widths that are not finite", {{{0, 0, kNaN, kNaN}, {10, 0}}}, 1},
      {"a bulge that is not finite", {{{0, 0, 0, 0, kNaN}, {10, 0}}}, 1},
      {"every vertex in one place", {{{3, 3, 2, 2}, {3, 3, 2, 2}, {3, 3, 2, 2}}, true}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts are the same in both modes, as no case has a thickness.
    for (const RenderMode mode : {kWireframe, kRender}) {
      recordinggl::reset();
      setTessellationMode(mode);
      const auto& primitives = draw2d(c.shape);
      EXPECT_EQ(primitives.size(), c.primitives);
      EXPECT_TRUE(allFinite(primitives));
    }
  }
}

}  // namespace
