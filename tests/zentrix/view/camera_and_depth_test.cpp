/*
 * Verifies the camera frame, the view matrix built from it and the depth range that encloses a
 * drawing's extents. Axes come from a view direction and a twist; together with an eye point they
 * give the matrix. The depth tests start from the scale, whose lower bound of 2.5 also covers
 * degenerate extents, and then use it in the near and far planes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "zentrix/view/camera_frame.h"
#include "zentrix/view/depth_range.h"

namespace zentrix {
namespace {

constexpr double kPi = 3.14159265358979323846;

void expectVector(const HxGeVector3d& actual, const HxGeVector3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12);
  EXPECT_NEAR(actual.y, expected.y, 1e-12);
  EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// The z axis is the view direction itself, pointing from the target towards the eye. A positive
// twist turns x and y clockwise as seen from the eye: a quarter turn in plan view takes x from (1,
// 0, 0) to (0, -1, 0).
TEST(CameraAxes, FollowTheViewDirectionAndTwist) {
  const double r = 1.0 / std::sqrt(2.0);
  struct Case {
    const char* what;
    HxGeVector3d direction;
    double twist;
    HxGeVector3d x, y;
  };
  const Case cases[] = {
      {"plan view", {0, 0, 1}, 0, {1, 0, 0}, {0, 1, 0}},
      {"from below", {0, 0, -1}, 0, {-1, 0, 0}, {0, 1, 0}},
      {"plan view twisted a quarter turn", {0, 0, 1}, kPi / 2, {0, -1, 0}, {1, 0, 0}},
      {"from the front", {0, -1, 0}, 0, {1, 0, 0}, {0, 0, 1}},
      {"from the right", {1, 0, 0}, 0, {0, 1, 0}, {0, 0, 1}},
      {"from above, the right and the front", {r, -r, 0}, 0, {r, r, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CameraAxes axes = cameraAxesFor(c.direction, c.twist);
    expectVector(axes.x, c.x);
    expectVector(axes.y, c.y);
    expectVector(axes.z, c.direction);
  }
}

TEST(CameraAxes, AreARightHandedFrameForAnyDirection) {
  // The last two directions are almost parallel to world z, where a horizontal axis perpendicular
  // to both nearly vanishes and a careless normalisation would lose the unit length.
  const HxGeVector3d directions[] = {{1, 2, 3}, {-0.3, 0.1, -0.9}, {1e-12, 0, 1}, {0, 1e-11, -1}};
  for (const HxGeVector3d& d : directions) {
    const CameraAxes axes = cameraAxesFor(d.normal(), 0.7);
    EXPECT_NEAR(axes.x.length(), 1.0, 1e-9);
    EXPECT_NEAR(axes.x.dotProduct(axes.y), 0.0, 1e-9);
    expectVector(axes.x.crossProduct(axes.y), axes.z);
  }
}

TEST(ViewMatrix, TakesTheEyeToTheOriginAndLooksDownMinusZ) {
  const HxGeVector3d direction = HxGeVector3d(1, -2, 2).normal();
  const HxGePoint3d eye(3, 4, 5);
  const Matrix4 view = viewMatrixFor(cameraAxesFor(direction, 0.3), eye);
  auto apply = [&](const HxGePoint3d& p) {
    double out[3];
    // Points are row vectors, so the translation sits in row 3 of the matrix.
    for (int j = 0; j < 3; ++j) out[j] = p.x * view[0][j] + p.y * view[1][j] + p.z * view[2][j] + view[3][j];
    return HxGePoint3d(out[0], out[1], out[2]);
  };
  const HxGePoint3d atEye = apply(eye);
  EXPECT_NEAR(atEye.distanceTo(HxGePoint3d(0, 0, 0)), 0.0, 1e-12);
  const HxGePoint3d target = apply(eye - direction * 2.0);
  EXPECT_NEAR(target.x, 0.0, 1e-12);
  EXPECT_NEAR(target.y, 0.0, 1e-12);
  EXPECT_NEAR(target.z, -2.0, 1e-12);
}

// Each window side is divided by the matching extent. For 10 by 1 the ratios are 4 and 20, and 20
// is expected; an extent of zero takes no part, so the flat line gets 40 / 4 = 10. Inverted
// extents fall back to 2.5.
TEST(DepthScale, IsAtLeastTwoAndAHalf) {
  struct Case {
    const char* what;
    HxGePoint3d min, max;
    double expected;
  };
  const Case cases[] = {
      {"extents far larger than the window", {0, 0, 0}, {1000, 1000, 10}, 2.5},
      {"tiny extents", {0, 0, 0}, {1e-11, 1e-12, 0}, 2.5},
      {"a single point", {4, 4, 4}, {4, 4, 4}, 2.5},
      {"an empty drawing's inverted extents", {1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}, 2.5},
      {"wider than high: the height decides", {0, 0, 0}, {10, 1, 0}, 20.0 / 1.0},
      {"a flat line along x", {0, 3, 0}, {4, 3, 0}, 40.0 / 4.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(depthScaleFor(40.0, 20.0, c.min, c.max), c.expected) << c.what;
  }
}

TEST(DepthRange, ReachesFromTheNearestToTheFarthestCornerWithRoomToRotate) {
  // A unit cube seen from +z with the eye 10 above its top; the rotation
  // centre is the cube's centre.
  const HxGePoint3d min(0, 0, 0), max(1, 1, 1);
  const HxGePoint3d eye(0.5, 0.5, 11);
  const HxGePoint3d centre(0.5, 0.5, 0.5);
  const DepthRange range = depthRangeFor(1.0, 1.0, min, max, max, min, centre, eye);
  EXPECT_DOUBLE_EQ(range.scale, 2.5);
  // Every corner is 0.5 off the eye's axis in x and in y, hence the 0.5 under both roots; the top
  // lies 10 below the eye and the bottom 11. The reach is the half diagonal, sqrt(0.75), times the
  // scale. The planes come to about -30.48 and 32.97.
  const double nearest = std::sqrt(0.5 + 100.0);
  const double farthest = std::sqrt(0.5 + 121.0);
  const double reach = 2.5 * std::sqrt(0.75);
  EXPECT_NEAR(range.nearPlane, -(nearest + reach) * 2.5, 1e-12);
  EXPECT_NEAR(range.farPlane, (farthest + reach) * 2.5, 1e-12);
}

}  // namespace
}  // namespace zentrix
