/*
 * Checks the memory layout and the arithmetic of the point, vector and matrix types against values
 * worked out by hand. Matrices are multiplied with column vectors, so the translation sits in the
 * last column and the right factor of a product acts first. Besides plain results, the tests cover
 * calls where input and output are the same object, divisions by the fourth coordinate, and
 * matrices that have no inverse.
 */
#include "hoxa/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tolerance is absolute and applies to each coordinate. The label names the failing case,
// since the reported line is the same for each caller.
void expectNear(const HxGePoint3d& actual, const HxGePoint3d& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

TEST(HostValueTypes, LayoutIsTheDoublesInTheirOrder) {
  EXPECT_EQ(offsetof(HxGePoint3d, y), sizeof(double));
  EXPECT_EQ(offsetof(HxGePoint3d, z), 2 * sizeof(double));
  EXPECT_EQ(offsetof(HxGeVector3d, z), 2 * sizeof(double));
  EXPECT_EQ(offsetof(HxGePoint2d, y), sizeof(double));
  HxGeMatrix3d m;
  m.setTranslationColumn({7, 8, 9});
  // Reads the matrix as sixteen doubles in a row, where m[r][c] is number 4r + c. The translation
  // is at 3, 7 and 11, and the last 1 comes from the default identity.
  const double* raw = &m.m[0][0];
  EXPECT_EQ(raw[3], 7.0) << "row by row: m[0][3] is the fourth double";
  EXPECT_EQ(raw[7], 8.0);
  EXPECT_EQ(raw[11], 9.0);
  EXPECT_EQ(raw[15], 1.0);
}

TEST(HostValueTypes, VectorArithmetic) {
  const HxGeVector3d a(1, 2, 3);
  const HxGeVector3d b(-2, 0.5, 4);
  const HxGeVector3d c = a.crossProduct(b);
  EXPECT_DOUBLE_EQ(c.x, 2 * 4 - 3 * 0.5);
  EXPECT_DOUBLE_EQ(c.y, 3 * -2 - 1 * 4);
  EXPECT_DOUBLE_EQ(c.z, 1 * 0.5 - 2 * -2);
  EXPECT_DOUBLE_EQ(a.dotProduct(b), -2 + 1 + 12);
  // 9 + 16 + 144 = 169, so the length is exactly 13.
  EXPECT_DOUBLE_EQ(HxGeVector3d(3, 4, 12).length(), 13.0);
  HxGeVector3d v(0, 0, -5);
  v.normalize();
  EXPECT_EQ(v.z, -1.0);
  EXPECT_EQ(HxGePoint3d(1, 1, 1).distanceTo({4, 5, 1}), 5.0);
  EXPECT_EQ((HxGePoint3d(1, 2, 3) - HxGePoint3d(1, 1, 1)).y, 1.0);
}

struct TransformCase {
  const char* name;
  HxGeMatrix3d matrix;
  HxGePoint3d point;
  HxGePoint3d expected;
};

// Keeps a translation by (1,2,3) in the upper rows, so the cases differ only in the row that
// produces w.
HxGeMatrix3d withRow3(double a, double b, double c, double d) {
  HxGeMatrix3d m = HxGeMatrix3d::translation({1, 2, 3});
  m.m[3][0] = a;
  m.m[3][1] = b;
  m.m[3][2] = c;
  m.m[3][3] = d;
  return m;
}

TEST(HostValueTypes, PointTransformDividesOnlyWhenRowThreeIsNotAffine) {
  // With w = 2, (1,0,1) moves to (2,2,4) and is halved to (1,1,2). In the perspective case (0,0,1)
  // moves to (1,2,4), and w is 1*1 + 1 = 2, which gives (0.5,1,2).
  const TransformCase cases[] = {
      {"identity", HxGeMatrix3d(), {1, 2, 3}, {1, 2, 3}},
      {"translation", HxGeMatrix3d::translation({1, 2, 3}), {1, 1, 1}, {2, 3, 4}},
      {"w = 2 halves after the affine part", withRow3(0, 0, 0, 2), {1, 0, 1}, {1, 1, 2}},
      {"negative zero counts as affine", withRow3(-0.0, 0, -0.0, 1), {1, 1, 1}, {2, 3, 4}},
      {"perspective row", withRow3(0, 0, 1, 1), {0, 0, 1}, {0.5, 1, 2}},
      {"scaling about a point", HxGeMatrix3d::scaling(2, {1, 1, 1}), {2, 1, 0}, {3, 1, -1}},
      {"quarter turn about z through (1,0,0)", HxGeMatrix3d::rotation(kPi / 2, {0, 0, 5}, {1, 0, 0}), {2, 0, 7}, {1, 1, 7}},
      {"mirror in x = 1", HxGeMatrix3d::mirroring({1, 5, 5}, {-3, 0, 0}), {3, 2, 1}, {-1, 2, 1}},
  };
  for (const auto& c : cases) {
    expectNear(c.matrix * c.point, c.expected, c.name);
    HxGePoint3d inPlace = c.point;
    inPlace.transformBy(c.matrix);
    expectNear(inPlace, c.expected, c.name);
  }
  // A matrix that mixes the coordinates shows whether the source was read
  // completely before the result was written.
  HxGePoint3d p(1, 2, 3);
  // Source and target are the same point. The turn sends (x,y,z) to (z,x,y), so writing x = 3 too
  // early would make y come out as 3 instead of 1.
  p.transformBy(HxGeMatrix3d::rotation(2 * kPi / 3, {1, 1, 1}), p);
  expectNear(p, {3, 1, 2}, "in-place third of a turn about (1,1,1)");
}

TEST(HostValueTypes, ProductAppliesTheRightFactorFirst) {
  const HxGeMatrix3d move = HxGeMatrix3d::translation({10, 0, 0});
  const HxGeMatrix3d turn = HxGeMatrix3d::rotation(kPi / 2, {0, 0, 1});
  // Turning first takes (1,0,0) to (0,1,0), then the move gives (10,1,0). Moving first gives
  // (11,0,0), which turns into (0,11,0).
  expectNear((move * turn) * HxGePoint3d(1, 0, 0), {10, 1, 0}, "turn then move");
  expectNear((turn * move) * HxGePoint3d(1, 0, 0), {0, 11, 0}, "move then turn");
  HxGeMatrix3d m = turn;
  // Puts the move on the left, so it acts after the turn already in m.
  m.preMultBy(move);
  expectNear(m * HxGePoint3d(1, 0, 0), {10, 1, 0}, "preMultBy");
}

TEST(HostValueTypes, InverseUndoesATransformAndRefusesSingularMatrices) {
  HxGeMatrix3d m = HxGeMatrix3d::translation({1, -2, 3}) * HxGeMatrix3d::rotation(0.7, {1, 2, 3}) *
                   HxGeMatrix3d::scaling(2, 3, 4);
  // Makes the last row non-affine, so an inverse that handled only rotation, scale and translation
  // would fail.
  m.m[3][2] = 0.25;
  HxGeMatrix3d inv;
  ASSERT_TRUE(m.inverse(inv));
  const HxGeMatrix3d product = m * inv;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(product.m[i][j], i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
    }
  }
  HxGeMatrix3d untouched = HxGeMatrix3d::translation({5, 5, 5});
  // A zero scale in y cannot be undone. The call must return false and leave its output alone,
  // which the translation of 5 checks.
  EXPECT_FALSE(HxGeMatrix3d::scaling(1, 0, 1).inverse(untouched));
  EXPECT_EQ(untouched.m[0][3], 5.0);
  HxGeMatrix3d withNaN;
  // Comparisons with NaN are false, so a test of the form "determinant is too small" would let
  // this matrix through.
  withNaN.m[1][1] = std::nan("");
  EXPECT_FALSE(withNaN.inverse(untouched));
}

TEST(HostValueTypes, ObjectCoordinateSystemFollowsTheArbitraryAxisRule) {
  struct Case {
    HxGeVector3d normal;
    HxGeVector3d xAxis;
    HxGeVector3d yAxis;
  };
  // For a normal along z the x axis is world Y cross normal: (0,1,0) x (0,0,-1) = (-1,0,0). Away
  // from z it is world Z cross normal: (0,0,1) x (1,0,0) = (0,1,0). The length 3 must not scale
  // the axes.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -3}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    const HxGeMatrix3d ocs = HxGeMatrix3d::planeToWorld(c.normal);
    // Adding the column to the origin makes it a point, which is what expectNear takes.
    expectNear(HxGePoint3d() + ocs.linearColumn(0), HxGePoint3d() + c.xAxis, "x axis");
    expectNear(HxGePoint3d() + ocs.linearColumn(1), HxGePoint3d() + c.yAxis, "y axis");
    expectNear(HxGePoint3d() + ocs.linearColumn(2), HxGePoint3d() + c.normal.normal(), "z axis");
  }
}

}  // namespace
