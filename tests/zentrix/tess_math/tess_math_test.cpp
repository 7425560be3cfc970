/*
 * Exercises the vector helpers under the tessellation: tolerance comparison, normalising, face
 * normals, point separation and the object coordinate frame. Helpers that can fail return false
 * and must leave their output as it was, so the tests fill the output with recognisable values
 * before such a call. The last two tests belong together: one fixes the layout of the frame
 * matrix, the other uses that layout to carry points to world coordinates.
 */
#include "zentrix/tess/tess_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace zentrix;

void expectVector(const HxGeVector3d& actual, const HxGeVector3d& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-15) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-15) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-15) << what;
}

// The tolerance lies between 6.4e-16 and 6.5e-16 and applies to the size of the difference,
// whatever its sign. NaN is not even equal to itself here.
TEST(TessMath, NearlyEqualIsStrictlyBelowTheZeroTolerance) {
  EXPECT_TRUE(nearlyEqual(1.0, 1.0));
  EXPECT_TRUE(nearlyEqual(0.0, 6.4e-16));
  EXPECT_FALSE(nearlyEqual(0.0, 6.5e-16));
  EXPECT_FALSE(nearlyEqual(0.0, -1e-15));
  EXPECT_FALSE(nearlyEqual(std::nan(""), std::nan("")));
}

TEST(TessMath, UnitVectorFailsBelowTheShortestLengthAndLeavesItsOutputAlone) {
  struct Case {
    HxGeVector3d v;
    bool ok;
  };
  const Case cases[] = {
      {{3, 4, 0}, true},
      {{0, 0, 1e-6}, true},
      {{0, 0, 9.99e-7}, false},
      {{0, 0, 0}, false},
      {{std::nan(""), 0, 0}, false},
  };
  for (const auto& c : cases) {
    HxGeVector3d out(7, 7, 7);
    EXPECT_EQ(unitVector(c.v, out), c.ok) << c.v.x << " " << c.v.z;
    if (c.ok) {
      EXPECT_NEAR(out.length(), 1.0, 1e-15);
      // Multiplying the unit vector by the original length must give the input back, which catches
      // a flipped or skewed direction that the length check alone would let through.
      expectVector(out * c.v.length(), c.v, "same direction");
    } else {
      expectVector(out, {7, 7, 7}, "untouched");
    }
  }
}

TEST(TessMath, FaceNormalIsTheRightHandNormalOfTheReversedTriangle) {
  HxGeVector3d n;
  // (0,0,0) -> (1,0,0) -> (0,1,0) is counter-clockwise seen from +z; passed reversed.
  ASSERT_TRUE(faceNormal({0, 1, 0}, {1, 0, 0}, {0, 0, 0}, n));
  expectVector(n, {0, 0, 1}, "winding (0,0,0) -> (1,0,0) -> (0,1,0)");
  ASSERT_TRUE(faceNormal({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, n));
  expectVector(n, {0, 0, -1}, "winding (1,1,0) -> (1,0,0) -> (0,0,0) is clockwise from +z");
  ASSERT_TRUE(faceNormal({1, 1, 0}, {1, 0, 0}, {0, 0, 0}, n));
  expectVector(n, {0, 0, 1}, "winding (0,0,0) -> (1,0,0) -> (1,1,0)");

  HxGeVector3d kept(0, 1, 0);
  EXPECT_FALSE(faceNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, kept)) << "collinear";
  expectVector(kept, {0, 1, 0}, "untouched");
}

// The limit is 1e-05 on the squared distance, about 0.00316 in length. A gap of 0.003 squares to
// 9e-06 and so counts as the same point. Collinear points pass, so this check does not replace the
// failure result of faceNormal.
TEST(TessMath, DistinctPointsNeedsEveryPairApartInclusively) {
  const double edge = std::sqrt(1e-05);
  struct Case {
    const char* name;
    HxGePoint3d p, q, r;
    bool distinct;
  };
  const Case cases[] = {
      {"unit triangle", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true},
      {"p on q", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, false},
      {"q near r", {0, 0, 0}, {1, 0, 0}, {1, 0.003, 0}, false},
      {"r near p", {0, 0, 0}, {1, 0, 0}, {0, 0, 0.003}, false},
      {"collinear but apart", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(distinctPoints(c.p, c.q, c.r), c.distinct) << c.name;
  }
  // The limit is on squared distances; a pair exactly at it counts as distinct.
  const HxGePoint3d a(0, 0, 0);
  const HxGePoint3d b(edge, 0, 0);
  ASSERT_GE((b - a).lengthSqrd(), 1e-05) << "edge rounds below the limit; pick another";
  EXPECT_TRUE(distinctPoints(a, b, {0, 1, 0}));
}

// The normal need not be of unit length: 2.5 along z gives the same frame as 1. For a normal of -z
// the x axis flips too, which keeps the frame right-handed.
TEST(TessMath, OcsMatrixRowsAreTheObjectAxes) {
  struct Case {
    HxGeVector3d normal;
    HxGeVector3d x, y, z;
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 2.5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    OcsMatrix m{};
    ASSERT_TRUE(ocsMatrix(c.normal, m));
    const HxGeVector3d expectedRows[4] = {c.x, c.y, c.z, {0, 0, 0}};
    // Rows 0 to 2 hold the axes and row 3 the origin, here zero, with 1 in the last column.
    for (int row = 0; row < 4; ++row) {
      expectVector({m.m[row][0], m.m[row][1], m.m[row][2]}, expectedRows[row], "row");
      EXPECT_EQ(m.m[row][3], row == 3 ? 1.0 : 0.0);
    }
  }
  OcsMatrix untouched{};
  untouched.m[0][0] = 42;
  EXPECT_FALSE(ocsMatrix({0, 0, 1e-7}, untouched));
  EXPECT_EQ(untouched.m[0][0], 42.0);
}

// A point is a row vector: its coordinates weight the first three rows, then row 3 is added. The
// normal (1, 2, 2) / 3 has length 1, so a thickness of 4.5 lands at (1.5, 3, 3).
TEST(TessMath, TransformPointCarriesObjectCoordinatesToWorld) {
  const HxGeVector3d tilted = HxGeVector3d(1, 2, 2) / 3.0;
  OcsMatrix m{};
  ASSERT_TRUE(ocsMatrix(tilted, m));
  // Extrusion by a thickness along the normal.
  const HxGePoint3d offset = transformPoint({0, 0, 4.5}, m);
  expectVector(offset.asVector(), tilted * 4.5, "thickness along the normal");
  // The rows agree with the host's own object coordinate system.
  const HxGeMatrix3d host = HxGeMatrix3d::planeToWorld(tilted);
  const HxGePoint3d p(1.5, -2, 0.25);
  const HxGePoint3d viaRows = transformPoint(p, m);
  const HxGePoint3d viaHost = host * p;
  expectVector(viaRows - viaHost, {0, 0, 0}, "same frame as the host");
  m.m[3][0] = 10;
  EXPECT_EQ(transformPoint({0, 0, 0}, m).x, 10.0) << "the fourth row is the origin";
}

}  // namespace
