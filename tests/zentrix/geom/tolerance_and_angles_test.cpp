/*
 * Checks the tolerance, point equality, arbitrary axis and angle functions, mostly with tables of
 * inputs and expected results that a loop runs through. Many rows sit on or just beside a limit,
 * where a changed comparison or a lost rounding guard shows first. The angle tests differ in
 * range: angleBetween is expected to stay within half a turn, while angleAround and angleInPlane
 * also tell the turning side and reach past it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom_test_support.h"
#include "zentrix/geom/geom_constants.h"
#include "zentrix/geom/geom_plane.h"
#include "zentrix/geom/point_equality.h"
#include "zentrix/geom/vector_angles.h"

namespace {

using namespace zentrix;
using zxgeomtest::expectNear;

constexpr double kHalfPi = 1.5707963267948966;

TEST(GeomTolerance, DefaultIsOneTenBillionthForPointsAndVectors) {
  EXPECT_EQ(defaultTolerance().equalPoint(), 1e-10);
  EXPECT_EQ(defaultTolerance().equalVector(), 1e-10);
  // Both calls must return the same object, not equal copies.
  EXPECT_EQ(&defaultTolerance(), &defaultTolerance());
  const GeomTolerance custom(0.5, 0.25);
  EXPECT_EQ(custom.equalPoint(), 0.5);
  EXPECT_EQ(custom.equalVector(), 0.25);
}

TEST(PointEquality, UsesTheDefaultToleranceInclusivelyOnSquaredDistances) {
  struct Case {
    HxGePoint3d a;
    HxGePoint3d b;
    bool equal;
  };
  // Offsets are powers of two, so the squared distances compare exactly.
  const double justInside = std::ldexp(1.0, -34);   // 5.8e-11
  // Two offsets of 2^-34 give a distance of about 8.2e-11, inside 1e-10, while a single 2^-33 is
  // already outside. Both can be added to 5 without rounding.
  const double justOutside = std::ldexp(1.0, -33);  // 1.2e-10
  const Case cases[] = {
      {{0, 0, 0}, {1e-10, 0, 0}, true},
      {{0, 0, 0}, {2e-10, 0, 0}, false},
      {{5, 5, 5}, {5, 5 + justInside, 5 + justInside}, true},
      {{5, 5, 5}, {5, 5, 5 + justOutside}, false},
      {{1, 2, 3}, {1, 2, 3}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.x << " " << c.b.x << " " << c.b.z;
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
  // The squared distance 0.16 is within 0.25, so the tolerance passed in replaces the default.
  EXPECT_TRUE(isEqualPoint({0, 0, 0}, {0, 0.4, 0}, GeomTolerance(0.5, 0.5)));
}

TEST(ArbitraryAxis, FollowsTheOneSixtyFourthRuleAndAgreesWithTheHost) {
  struct Case {
    HxGeVector3d normal;
    HxGeVector3d axis;
  };
  // Length of Y x (0.01, 0.01, 0.9999) = (0.9999, 0, -0.01), needed to make that row's expected
  // axis a unit vector.
  const double n = std::hypot(0.9999, 0.01);
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{0, 0, -1}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},
      {{0, -2, 0}, {1, 0, 0}},
      {{0.01, 0.01, 0.9999}, {0.9999 / n, 0, -0.01 / n}},         // both below 1/64: Y x normal
      {{0.015625, 0, 0.9998779}, {0, 1, 0}},                    // exactly 1/64 takes the Z rule
  };
  for (const auto& c : cases) {
    const HxGeVector3d axis = arbitraryAxis(c.normal);
    expectNear(axis, c.axis, "arbitraryAxis");
    EXPECT_NEAR(axis.length(), 1.0, 1e-15);
    // Column 0 is the X axis of the host's own system for this normal, so the two must choose the
    // same rule at the 1/64 limit as well.
    expectNear(HxGeMatrix3d::planeToWorld(c.normal).linearColumn(0), axis, "host object coordinate system");
  }
}

TEST(VectorAngles, AngleBetweenIncludingItsSpecialResults) {
  struct Case {
    const char* name;
    HxGeVector3d a;
    HxGeVector3d b;
    double angle;
  };
  const HxGeVector3d skew(0.1, 0.1, 0.3);
  const Case cases[] = {
      {"equal vectors whose cosine rounds past 1", skew, skew, 0.0},
      {"opposite", {1, 2, 3}, {-2, -4, -6}, kPi},
      {"perpendicular", {0, 0, 2}, {5, 0, 0}, kHalfPi},
      {"zero vector", {0, 0, 0}, {1, 0, 0}, kPi},
      {"45 degrees", {1, 0, 0}, {1, 1, 0}, kPi / 4},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(angleBetween(c.a, c.b), c.angle, 1e-15) << c.name;
  }
  // Repeats the cosine without a guard. It must really exceed 1 here, since acos of such a value
  // is not a number and the exact zero below would otherwise prove little.
  const double r = skew.dotProduct(skew) / (skew.length() * skew.length());
  ASSERT_GT(r, 1.0) << "the first case no longer exercises the rounding guard";
  EXPECT_EQ(angleBetween(skew, skew), 0.0);
}

TEST(VectorAngles, AngleAroundMeasuresCounterClockwiseAboutTheReference) {
  struct Case {
    HxGeVector3d a;
    HxGeVector3d b;
    HxGeVector3d reference;
    double angle;
  };
  // From X to -Y is three quarter turns seen from +Z but one quarter turn seen from -Z, so
  // reversing the reference gives the rest of the full turn.
  const Case cases[] = {
      {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 3 * kHalfPi},
      {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}, kHalfPi},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kHalfPi},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, kPi},  // no turning side: the cross product is zero
      {{1, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(angleAround(c.a, c.b, c.reference), c.angle, 1e-15);
  }
}

TEST(VectorAngles, IsParallelIgnoresLengthAndSenseUnderTheVectorTolerance) {
  struct Case {
    const char* name;
    HxGeVector3d a;
    HxGeVector3d b;
    bool parallel;
  };
  const Case cases[] = {
      {"same sense", {1, 2, 3}, {2, 4, 6}, true},
      {"opposite sense", {1, 2, 3}, {-0.5, -1, -1.5}, true},
      {"tilted by 5e-11", {1, 0, 0}, {1, 5e-11, 0}, true},
      {"tilted by 2e-10", {1, 0, 0}, {1, 2e-10, 0}, false},
      {"perpendicular", {1, 0, 0}, {0, 1, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isParallel(c.a, c.b), c.parallel) << c.name;
  }
  // The comparison is inclusive: identical directions pass a zero tolerance.
  EXPECT_TRUE(isParallel({1, 0, 0}, {-3, 0, 0}, GeomTolerance(0, 0)));
  // The tilt of 1e-3 would pass the point tolerance of 1, so the refusal shows that the vector
  // tolerance of 1e-4 decides.
  EXPECT_FALSE(isParallel({1, 0, 0}, {1, 1e-3, 0}, GeomTolerance(1, 1e-4)));
}

TEST(VectorAngles, AngleInPlaneCountsFromUTowardsV) {
  // A tilted plane with axes that are neither unit nor perpendicular.
  const HxGeVector3d u(0, 2, 0);
  const HxGeVector3d v(0, 1, 3);
  const GeomPlane plane({4, 5, 6}, u, v);
  HxGePoint3d origin;
  HxGeVector3d unitU;
  HxGeVector3d unitV;
  // The expected angles are measured in this frame, whose axes must be unit and perpendicular:
  // only then does unitU - unitV lie 45 degrees short of a full turn, at 7 * kPi / 4.
  plane.coordinateFrame(origin, unitU, unitV);
  struct Case {
    const char* name;
    HxGeVector3d w;
    double angle;
  };
  const Case cases[] = {
      {"u", unitU * 7.0, 0.0},
      {"v", unitV, kHalfPi},
      {"-v", -unitV, 3 * kHalfPi},
      {"-u", -unitU, kPi},
      {"normal", plane.normal(), 4.71238898038469},
      {"between u and -v", unitU - unitV, 7 * kPi / 4},
      {"between -u and v", unitV - unitU, 3 * kPi / 4},
  };
  for (const auto& c : cases) {
    // Doubles between 4 and 8 lie 2^-50, about 8.9e-16, apart, so the larger angles may be off by
    // one such step and no more.
    EXPECT_NEAR(angleInPlane(c.w, plane), c.angle, 1e-15) << c.name;
  }
  EXPECT_EQ(angleInPlane(unitV, plane), 1.5707963267948966) << "the exact quarter turn";
}

}  // namespace
