/*
 * Checks arcs, lines, segments and planes: how their handles hold memory, and what their queries
 * and transforms give. An object is a handle on an implementation block in host memory;
 * construction and copying allocate a block, a move hands it over, and a borrowed handle shares
 * it. The fixture compares the number of live host blocks before and after each test, so every
 * test also checks for leaks. Arcs report normalised axes and angles, while a plane reports its
 * axes as given and makes a unit frame on request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geom_test_support.h"
#include "hoxa/memory.h"
#include "zentrix/geom/geom_arc.h"
#include "zentrix/geom/geom_linear.h"
#include "zentrix/geom/geom_plane.h"
#include "zentrix/geom/point_equality.h"

namespace {

using namespace zentrix;
using zxgeomtest::expectNear;
using Id = GeomTypeId;

constexpr double kHalfPi = 1.5707963267948966;

// Objects have to be gone when TearDown counts, so they belong in the test body: a fixture member
// or a static would still hold its block and be reported as a leak.
class CurveObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override { liveBefore = hoxa_memoryStats().liveBlocks; }
  void TearDown() override {
    hoxa_memoryResetFaults();
    EXPECT_EQ(hoxa_memoryStats().liveBlocks, liveBefore) << "host blocks leaked";
  }
  size_t liveBefore = 0;
};

// The cases refer to the objects through their base, so the answers have to come from the objects'
// own classes. Every id is asked, including those to be denied: a line is linear, but not a
// segment.
TEST_F(CurveObjectsTest, TypeAndKindQueriesFollowTheClassTree) {
  const Id all[] = {Id::entity, Id::curve, Id::arc, Id::linear, Id::line,
                    Id::segment, Id::surface, Id::planar, Id::plane};
  struct Case {
    const char* name;
    const GeomEntity& object;
    Id type;
    std::vector<Id> kinds;
  };
  const GeomArc arc;
  const GeomLine line;
  const GeomSegment segment;
  const GeomPlane plane;
  const Case cases[] = {
      {"arc", arc, Id::arc, {Id::arc, Id::curve, Id::entity}},
      {"line", line, Id::line, {Id::line, Id::linear, Id::curve, Id::entity}},
      {"segment", segment, Id::segment, {Id::segment, Id::linear, Id::curve, Id::entity}},
      {"plane", plane, Id::plane, {Id::plane, Id::planar, Id::surface, Id::entity}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.object.type(), c.type) << c.name;
    for (Id id : all) {
      const bool expected = std::find(c.kinds.begin(), c.kinds.end(), id) != c.kinds.end();
      EXPECT_EQ(c.object.isKindOf(id), expected) << c.name << " kind " << static_cast<int>(id);
    }
  }
  EXPECT_EQ(static_cast<int>(Id::entity), 1);
  EXPECT_EQ(static_cast<int>(Id::curve), 15);
  EXPECT_EQ(static_cast<int>(Id::arc), 11);
  EXPECT_EQ(static_cast<int>(Id::linear), 21);
  EXPECT_EQ(static_cast<int>(Id::line), 19);
  EXPECT_EQ(static_cast<int>(Id::segment), 23);
  EXPECT_EQ(static_cast<int>(Id::surface), 28);
  EXPECT_EQ(static_cast<int>(Id::planar), 24);
  EXPECT_EQ(static_cast<int>(Id::plane), 25);
}

// The mark tells a handle's role: 37 owns its implementation, -37 refers to another handle's, 0
// has none. The inner braces end the reference before the count is checked, so its destructor must
// leave the block alone. The move allocates nothing and must empty the old handle, or two
// destructors would free one block; the copy accounts for the second block.
TEST_F(CurveObjectsTest, HandlesOwnOrReferToTheirImplementationInHostMemory) {
  const size_t live = hoxa_memoryStats().liveBlocks;
  GeomArc owner;
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, live + 1);
  EXPECT_EQ(owner.ownershipMark(), 37);
  EXPECT_EQ(owner.implementation()->owner(), &owner);
  {
    GeomArc reference = owner.borrow();
    EXPECT_EQ(reference.ownershipMark(), -37);
    EXPECT_EQ(reference.implementation(), owner.implementation());
    reference.setCircle({1, 2, 3}, {0, 0, 1}, 4);
  }
  EXPECT_EQ(owner.radius(), 4.0) << "the reference changed the shared object and released nothing";
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, live + 1);

  GeomArc moved(std::move(owner));
  EXPECT_EQ(owner.ownershipMark(), 0);
  EXPECT_FALSE(owner.isValid());
  EXPECT_EQ(moved.implementation()->owner(), &moved) << "the back pointer follows the move";
  GeomArc copy(moved);
  EXPECT_NE(copy.implementation(), moved.implementation());
  EXPECT_EQ(copy.implementation()->owner(), &copy);
  EXPECT_TRUE(copy.isEqualTo(moved));
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, live + 2);
}

TEST_F(CurveObjectsTest, RefusedImplementationGivesAnInvalidHandleThatReadsAsDefault) {
  // Allocations are refused until the end of the test, so no object gets its block and the
  // constructor arguments are lost: the arc reads radius 1, not 5, and setting its angles changes
  // nothing.
  HxMemoryFaultScope refuse(HxMemoryFaultScope::Mode::from, 1);
  GeomArc arc({1, 1, 1}, {0, 1, 0}, 5);
  GeomSegment a({0, 0, 0}, {2, 0, 0});
  GeomSegment b({1, -1, 0}, {1, 1, 0});
  GeomPlane plane({0, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(arc.isValid());
  EXPECT_EQ(arc.ownershipMark(), 0);
  EXPECT_EQ(arc.type(), Id::none);
  EXPECT_FALSE(arc.isKindOf(Id::entity));
  arc.setAngleRange(1, 2);
  EXPECT_EQ(arc.radius(), 1.0);
  EXPECT_EQ(arc.endAngle(), kTwoPi);
  expectNear(a.endPoint(), {1, 0, 0}, "default segment");
  HxGePoint3d where(9, 9, 9);
  // The segments as requested would cross at (1, 0, 0), so false and an untouched point show that
  // the refused coordinates are not used.
  EXPECT_FALSE(a.intersect(b, where));
  expectNear(where, {9, 9, 9}, "untouched");
  expectNear(plane.normal(), {0, 0, 1}, "default plane");
  GeomArc copy(arc);
  EXPECT_FALSE(copy.isValid());
}

TEST_F(CurveObjectsTest, ArcConstructionDefaultsAndCircles) {
  const GeomArc unit;
  expectNear(unit.center(), {0, 0, 0}, "default centre");
  expectNear(unit.normal(), {0, 0, 1}, "default normal");
  expectNear(unit.referenceAxis(), {1, 0, 0}, "default reference");
  EXPECT_EQ(unit.radius(), 1.0);
  EXPECT_EQ(unit.startAngle(), 0.0);
  EXPECT_EQ(unit.endAngle(), 6.283185307179586);
  EXPECT_TRUE(unit.isFullCircle());

  struct Case {
    HxGeVector3d normal;
    HxGeVector3d unitNormal;
    HxGeVector3d reference;
  };
  // The direction of angle zero follows from the normal alone. The expected references equal Y x
  // normal for the two normals along z and Z x normal for the one along x. In that last case the
  // quarter turn is (1, 2, 3) + (0, 0, 2) = (1, 2, 5).
  const Case cases[] = {
      {{0, 0, 5}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, -1}, {0, 0, -1}, {-1, 0, 0}},
      {{3, 0, 0}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    const GeomArc circle({1, 2, 3}, c.normal, 2);
    expectNear(circle.normal(), c.unitNormal, "normalised normal");
    expectNear(circle.referenceAxis(), c.reference, "arbitrary axis");
    EXPECT_EQ(circle.radius(), 2.0);
    EXPECT_TRUE(circle.isFullCircle());
    EXPECT_EQ(circle.endAngle(), kTwoPi);
    expectNear(circle.pointAtAngle(kHalfPi), HxGePoint3d(1, 2, 3) + c.unitNormal.crossProduct(c.reference) * 2.0,
               "quarter turn lies along normal x reference");
  }
}

TEST_F(CurveObjectsTest, AngleRangesAreNormalised) {
  struct Case {
    const char* name;
    double start;
    double end;
    double normalStart;
    double normalEnd;
    bool full;
  };
  const Case cases[] = {
      {"start below zero", -kHalfPi, kHalfPi, -kHalfPi, kHalfPi, false},
      {"full turn from 1", 1, 1 + kTwoPi, 1 - kTwoPi, 1, true},
      {"tessellation's full turn stays open", 0, 6.2831853, 0, 6.2831853, false},
      {"full turn from just under 0.01 keeps its start", 0.009, 0.009 + kTwoPi, 0.009, 0.009 + kTwoPi, true},
      {"2pi itself stays", kTwoPi, kTwoPi + 1, kTwoPi - kTwoPi, 1, false},
      {"several turns", 5 * kTwoPi + 1, -3 * kTwoPi + 2, 1, 2, false},
      {"start past end", 3, 1, 3 - kTwoPi, 1, false},
  };
  for (const auto& c : cases) {
    GeomArc arc;
    arc.setAngleRange(c.start, c.end);
    EXPECT_NEAR(arc.startAngle(), c.normalStart, 1e-12) << c.name;
    EXPECT_NEAR(arc.endAngle(), c.normalEnd, 1e-12) << c.name;
    EXPECT_EQ(arc.isFullCircle(), c.full) << c.name;
    EXPECT_LE(arc.startAngle(), arc.endAngle()) << c.name;
  }
}

// At 1e300 neighbouring doubles lie far more than 2pi apart, so taking off one turn leaves the
// value unchanged and a loop of such steps would never end.
TEST_F(CurveObjectsTest, WildAnglesAreNormalisedWithoutStepping) {
  GeomArc arc;
  arc.setAngleRange(-1e300, 1e300);
  EXPECT_LE(arc.startAngle(), arc.endAngle());
  EXPECT_LE(arc.endAngle(), kTwoPi);
  arc.setAngleRange(-INFINITY, NAN);  // must return, whatever it stores
  SUCCEED();
}

TEST_F(CurveObjectsTest, FullArcFromAllFieldsNormalisesItsAxes) {
  const GeomArc arc({0, 0, 1}, {0, 0, 2}, {0, 3, 0}, 2, 0.5, 1.5);
  expectNear(arc.normal(), {0, 0, 1}, "normal");
  expectNear(arc.referenceAxis(), {0, 1, 0}, "reference");
  EXPECT_FALSE(arc.isFullCircle());
  // Z x Y is -X, so angles run from +y towards -x. Neither the normal's length of 2 nor the
  // reference's of 3 may scale the result; only the radius does.
  expectNear(arc.pointAtAngle(0.5), HxGePoint3d(0, 0, 1) + HxGeVector3d(-std::sin(0.5), std::cos(0.5), 0) * 2.0,
             "angles from the reference axis");
}

// The arc starts at angle 0 on the first point, and the normal is chosen so that the sweep to the
// third point passes the second. The lower half therefore has its normal at -z instead of running
// backwards. In the last case the points lie at 0, 180 and 270 degrees round (10, 10, 5), so the
// end is 3/2 pi.
TEST_F(CurveObjectsTest, ArcThroughThreePoints) {
  struct Case {
    const char* name;
    HxGePoint3d p1, p2, p3;
    HxGePoint3d center;
    double radius;
    HxGeVector3d normal;
    double end;
  };
  const Case cases[] = {
      {"upper half", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1, {0, 0, 1}, kPi},
      {"lower half", {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 0}, 1, {0, 0, -1}, kPi},
      {"three quarters, off the origin", {12, 10, 5}, {8, 10, 5}, {10, 8, 5}, {10, 10, 5}, 2, {0, 0, 1}, 3 * kHalfPi},
  };
  for (const auto& c : cases) {
    const GeomArc arc(c.p1, c.p2, c.p3);
    expectNear(arc.center(), c.center, c.name);
    EXPECT_NEAR(arc.radius(), c.radius, 1e-12) << c.name;
    expectNear(arc.normal(), c.normal, c.name);
    expectNear(arc.referenceAxis(), (c.p1 - c.center).normal(), c.name);
    EXPECT_EQ(arc.startAngle(), 0.0) << c.name;
    EXPECT_NEAR(arc.endAngle(), c.end, 1e-12) << c.name;
    EXPECT_FALSE(arc.isFullCircle()) << c.name;
    expectNear(arc.pointAtAngle(arc.endAngle()), c.p3, c.name);
    EXPECT_TRUE(arc.isOn(c.p2)) << c.name;
  }
}

TEST_F(CurveObjectsTest, SegmentEndsAndClosestPoints) {
  GeomSegment segment({1, 1, 0}, {3, 1, 0});
  expectNear(segment.startPoint(), {1, 1, 0}, "start");
  expectNear(segment.endPoint(), {3, 1, 0}, "end");
  expectNear(segment.midPoint(), {2, 1, 0}, "middle");
  expectNear(segment.direction(), {2, 0, 0}, "direction is not normalised");
  struct Case {
    HxGePoint3d q;
    HxGePoint3d onSegment;
    HxGePoint3d onLine;
  };
  // The direction has length 2, so a projection has to divide by its square: (2.5, 7, 0) gives 1.5
  // * 2 / 4 = 0.75, and 1 + 0.75 * 2 = 2.5. For (-4, 0, 0) the fraction is -2.5, which the segment
  // holds at 0, its start, and the line does not.
  const Case cases[] = {
      {{2.5, 7, 0}, {2.5, 1, 0}, {2.5, 1, 0}},
      {{-4, 0, 0}, {1, 1, 0}, {-4, 1, 0}},
      {{9, 0, 3}, {3, 1, 0}, {9, 1, 0}},
  };
  const GeomLine line(segment.basePoint(), segment.direction());
  for (const auto& c : cases) {
    expectNear(segment.closestPoint(c.q), c.onSegment, "clamped");
    expectNear(line.closestPoint(c.q), c.onLine, "unclamped");
  }
  EXPECT_TRUE(segment.isOn({3, 1, 0}));
  EXPECT_FALSE(segment.isOn({3.001, 1, 0}));
  EXPECT_TRUE(line.isOn({3.001, 1, 0}));
  segment.setEnds({0, 0, 0}, {0, 0, 4});
  expectNear(segment.endPoint(), {0, 0, 4}, "setEnds");
}

// Collinear segments meet only where they share an end and lie on opposite sides of it; an overlap
// has no single meeting point and gives false.
TEST_F(CurveObjectsTest, SegmentIntersection) {
  struct Case {
    const char* name;
    HxGePoint3d a1, a2, b1, b2;
    bool meet;
    HxGePoint3d where;
  };
  // No case meets at this point, so it shows whether intersect wrote its output. Parallel and
  // collinear misses leave it alone, but the skew pair overwrites it with (0, 1, 0), the point of
  // b nearest to a, and still returns false. The output means a meeting point only after true.
  const HxGePoint3d unwritten(-7, -7, -7);
  const Case cases[] = {
      {"collinear, end meets start", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, true, {1, 0, 0}},
      {"collinear, start meets end", {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {1, 0, 0}, true, {1, 0, 0}},
      {"collinear, starts meet head to head", {1, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}, true, {1, 0, 0}},
      {"collinear, ends meet tail to tail", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}, true, {1, 0, 0}},
      {"collinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, unwritten},
      {"collinear apart", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false, unwritten},
      {"parallel, not collinear", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, false, unwritten},
      {"crossing", {0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, true, {1, 0, 0}},
      {"crossing in space", {0, 0, 0}, {2, 2, 2}, {0, 2, 2}, {2, 0, 0}, true, {1, 1, 1}},
      {"touching at an end", {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 5, 0}, true, {2, 0, 0}},
      // The lines cross; the candidate is written although it is off segment A.
      {"lines cross outside A", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, false, {2, 0, 0}},
      {"skew", {0, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}, false, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    const GeomSegment a(c.a1, c.a2);
    const GeomSegment b(c.b1, c.b2);
    HxGePoint3d where = unwritten;
    EXPECT_EQ(a.intersect(b, where), c.meet) << c.name;
    expectNear(where, c.where, c.name);
  }
}

TEST_F(CurveObjectsTest, LinesMeetWhereverTheyCross) {
  const GeomLine xAxisLine({0, 0, 0}, {1, 0, 0});
  // The crossing lies 100 direction lengths along one line and 5 along the other, where segments
  // of those lengths would not meet.
  const GeomLine far({100, -5, 0}, {0, 1, 0});
  HxGePoint3d where;
  EXPECT_TRUE(xAxisLine.intersect(far, where));
  expectNear(where, {100, 0, 0}, "unbounded");
  const GeomLine sameLine({5, 0, 0}, {-2, 0, 0});
  EXPECT_FALSE(xAxisLine.intersect(sameLine, where)) << "collinear lines have no ends to meet at";
}

// The frame keeps the direction of the first axis as u, takes the normal from u x v and turns v
// square to both. Axes (2, 0, 0) and (1, 1, 0) have the product (0, 0, 2), so v becomes (0, 1, 0).
// For (0, 3, 0) and (1, 1, 0) it is (0, 0, -3), so the normal is -z and v is (1, 0, 0).
TEST_F(CurveObjectsTest, PlaneFramesAndNormals) {
  struct Case {
    const char* name;
    GeomPlane plane;
    HxGeVector3d u, v, normal;
  };
  Case cases[] = {
      {"default", GeomPlane(), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"from +z", GeomPlane({0, 0, 0}, {0, 0, 1}), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"from +x", GeomPlane({0, 0, 0}, {1, 0, 0}), {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"skewed axes", GeomPlane({1, 2, 3}, {2, 0, 0}, {1, 1, 0}), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"axes turning clockwise", GeomPlane({0, 0, 0}, {0, 3, 0}, {1, 1, 0}), {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (auto& c : cases) {
    HxGePoint3d origin(9, 9, 9);
    HxGeVector3d u;
    HxGeVector3d v;
    c.plane.coordinateFrame(origin, u, v);
    expectNear(origin, c.plane.origin(), c.name);
    expectNear(u, c.u, c.name);
    expectNear(v, c.v, c.name);
    expectNear(c.plane.normal(), c.normal, c.name);
    EXPECT_FALSE(c.plane.isNormalReversed());
    // Once the flag is set, normal() is the opposite of the frame's u x v, so callers that need
    // the facing side must ask normal() and not derive it from the frame.
    c.plane.setNormalReversed(true);
    expectNear(c.plane.normal(), -c.normal, c.name);
    c.plane.coordinateFrame(origin, u, v);
    expectNear(v, c.v, std::string(c.name) + ": the frame ignores the reversed flag");
  }
  const GeomPlane stored({1, 2, 3}, {2, 0, 0}, {1, 1, 0});
  expectNear(stored.uAxis(), {2, 0, 0}, "axes kept as given");
  expectNear(stored.vAxis(), {1, 1, 0}, "axes kept as given");
  EXPECT_TRUE(stored.isOn({7, -4, 3}));
  EXPECT_FALSE(stored.isOn({7, -4, 3.001}));
}

TEST_F(CurveObjectsTest, TransformsMoveEveryPointOfAnObject) {
  // A mirror turns the normal over; the points at each angle must follow.
  GeomArc arc({1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2, 0.25, 2.0);
  const GeomArc before(arc);
  const GeomPlane mirrorPlane({5, 0, 0}, {1, 0, 0});
  // This mirror leaves the direction z as it is but turns the sense of rotation round. The centre
  // goes to (9, 0, 0) and the reference to -x; with the normal at -z, normal x reference is still
  // +y, and each angle keeps its point.
  arc.mirror(mirrorPlane);
  const HxGeMatrix3d reflect = HxGeMatrix3d::mirroring({5, 0, 0}, {1, 0, 0});
  for (double angle : {0.25, 1.0, 2.0}) {
    expectNear(arc.pointAtAngle(angle), reflect * before.pointAtAngle(angle), "mirrored arc", 1e-12);
  }
  expectNear(arc.normal(), {0, 0, -1}, "mirrored normal");

  GeomSegment segment({0, 0, 0}, {1, 0, 0});
  // Each step starts from the last one's result. Scaling about (1, 0, 0) moves the start to 1 + 3
  // * (0 - 1) = -2, and the quarter turn about the same point carries its offset (-3, 0) to (0,
  // -3).
  segment.scaleBy(3, {1, 0, 0});
  expectNear(segment.startPoint(), {-2, 0, 0}, "scaled about its end");
  segment.rotateBy(kHalfPi, {0, 0, 1}, {1, 0, 0});
  expectNear(segment.startPoint(), {1, -3, 0}, "rotated");
  segment.translateBy({0, 3, 0});
  expectNear(segment.startPoint(), {1, 0, 0}, "translated");
  expectNear(segment.endPoint(), {1, 3, 0}, "translated");
  EXPECT_TRUE(segment.isEqualTo(GeomSegment(HxGePoint3d(1, 0, 0), HxGePoint3d(1, 3, 0))));
  EXPECT_FALSE(segment.isEqualTo(GeomLine(HxGePoint3d(1, 0, 0), HxGeVector3d(0, 3, 0)))) << "different types";
}

}  // namespace
