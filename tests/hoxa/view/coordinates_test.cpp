/*
 * Compares hds_trans results across world, user, display and object coordinates, and checks the
 * distance and angle measures. The coordinate tests run view and UCS commands first and then
 * transform known points or read view variables through the fixture's helpers. Views and user
 * systems carry over from one command to the next within a test, so the order of commands is part
 * of the expected numbers. The measures at the end need no view and run without the fixture.
 */
#include <cmath>

#include "view_fixture.h"

namespace {

using Coordinates = ViewFixture;

TEST_F(Coordinates, PointsComeBackFromDisplayAndUserCoordinates) {
  struct Case {
    const char* viewPoint;
    double twistDegrees;
  };
  // Besides ordinary slanted views this takes one from straight below and one almost level, with a
  // height of 0.001 against 3.
  const Case views[] = {{"0,0,1", 0}, {"1,1,1", 0}, {"1,-2,1.5", 30}, {"0,0,-1", 0}, {"-3,0,0.001", -75}};
  const HxGePoint3d points[] = {{0, 0, 0}, {12.5, -3, 7}, {-1e3, 2e3, 5e-3}};
  for (const Case& c : views) {
    SCOPED_TRACE(c.viewPoint);
    ASSERT_EQ(hds_command(RTSTR, "_vpoint", RTSTR, c.viewPoint, 0), RTNORM);
    ASSERT_EQ(hds_command(RTSTR, "_dview", RTSTR, "", RTSTR, "_twist", RTREAL, c.twistDegrees, RTSTR, "", 0), RTNORM);
    // The UCS is not reset between passes, so the turn about X builds up: 33, 66, 99, 132 and 165
    // degrees.
    ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_x", RTREAL, 33.0, 0), RTNORM);
    for (const HxGePoint3d& p : points) {
      const HxGePoint3d display = trans(p, HDS_WORLD, HDS_DISPLAY);
      EXPECT_POINT_NEAR(trans(display, HDS_DISPLAY, HDS_WORLD), p.x, p.y, p.z, 1e-9);
      const HxGePoint3d user = trans(p, HDS_WORLD, HDS_USER);
      // Going by way of user coordinates must reach the same display point as the direct path,
      // which ties the three systems together.
      EXPECT_POINT_NEAR(trans(user, HDS_USER, HDS_DISPLAY), display.x, display.y, display.z, 1e-9);
    }
  }
}

TEST_F(Coordinates, DisplacementsIgnoreTheOrigins) {
  const double origin[3] = {5, 6, 7};
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_o", RT3DPOINT, origin, 0), RTNORM);
  // As a displacement the vector keeps its numbers. As a point it loses the origin: 1 - 5, 2 - 6
  // and 3 - 7 are each -4.
  EXPECT_POINT_NEAR(trans({1, 2, 3}, HDS_WORLD, HDS_USER, 1), 1, 2, 3, 1e-12);
  EXPECT_POINT_NEAR(trans({1, 2, 3}, HDS_WORLD, HDS_USER, 0), -4, -4, -4, 1e-12);
  EXPECT_POINT_NEAR(pointVar("UCSORG"), 5, 6, 7, 1e-12);
}

TEST_F(Coordinates, PlanViewsHaveDisplayAxesAlongTheUserAxes) {
  // The drawing's first view is a plan view of the world.
  EXPECT_POINT_NEAR(trans({1, 0, 0}, HDS_WORLD, HDS_DISPLAY, 1), 1, 0, 0, 1e-12);
  EXPECT_POINT_NEAR(trans({0, 1, 0}, HDS_WORLD, HDS_DISPLAY, 1), 0, 1, 0, 1e-12);
  // Seen from below, world X runs to the left.
  ASSERT_EQ(hds_command(RTSTR, "_vpoint", RTSTR, "0,0,-1", 0), RTNORM);
  EXPECT_POINT_NEAR(trans({1, 0, 0}, HDS_WORLD, HDS_DISPLAY, 1), -1, 0, 0, 1e-12);
  // PLAN of a turned UCS puts its axes on the screen's.
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_z", RTREAL, 40.0, 0), RTNORM);
  // The two turns tilt the UCS out of the world plane, so a plan view of the world would fail the
  // checks that follow.
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_x", RTREAL, -65.0, 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_plan", RTSTR, "", 0), RTNORM);
  EXPECT_POINT_NEAR(trans({1, 0, 0}, HDS_USER, HDS_DISPLAY, 1), 1, 0, 0, 1e-9);
  EXPECT_POINT_NEAR(trans({0, 1, 0}, HDS_USER, HDS_DISPLAY, 1), 0, 1, 0, 1e-9);
  // VIEWDIR is in user coordinates.
  EXPECT_POINT_NEAR(pointVar("VIEWDIR"), 0, 0, 1, 1e-9);
}

TEST_F(Coordinates, UcsViewTakesTheScreensAxes) {
  ASSERT_EQ(hds_command(RTSTR, "_vpoint", RTSTR, "1,-2,1.5", 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_view", 0), RTNORM);
  // UCSXDIR is a world direction, so it is passed as a displacement; otherwise the origin of the
  // display would be mixed in.
  EXPECT_POINT_NEAR(trans(pointVar("UCSXDIR"), HDS_WORLD, HDS_DISPLAY, 1), 1, 0, 0, 1e-9);
  EXPECT_POINT_NEAR(trans(pointVar("UCSYDIR"), HDS_WORLD, HDS_DISPLAY, 1), 0, 1, 0, 1e-9);
  HxGeMatrix3d ucs;
  ASSERT_TRUE(hxdbUcsMatrix(ucs));
  // The matrix leads from user to world coordinates, and hds_trans back to user coordinates must
  // undo it.
  const HxGePoint3d x = ucs * HxGePoint3d(1, 0, 0);
  EXPECT_POINT_NEAR(trans(x, HDS_WORLD, HDS_USER), 1, 0, 0, 1e-9);
}

TEST_F(Coordinates, BadSystemsAreRefused) {
  const double p[3] = {1, 2, 3};
  double out[3];
  resbuf world{};
  world.type = RTSHORT;
  resbuf unknown = world;
  unknown.value.int16 = 7;
  resbuf paper = world;
  paper.value.int16 = HDS_PAPER_DISPLAY;
  // Its point is still all zeros, which gives no direction to build object axes from.
  resbuf zeroNormal{};
  zeroNormal.type = RT3DPOINT;
  resbuf text{};
  text.type = RTSTR;
  EXPECT_EQ(hds_trans(p, &world, &unknown, 0, out), RTREJ);
  EXPECT_EQ(hds_trans(p, &world, nullptr, 0, out), RTREJ);
  EXPECT_EQ(hds_trans(p, &text, &world, 0, out), RTREJ);
  EXPECT_EQ(hds_trans(p, &zeroNormal, &world, 0, out), RTREJ);
  EXPECT_EQ(hds_trans(p, &world, &paper, 0, out), RTREJ) << "paper-space display only in a layout";
  const double notFinite[3] = {1, std::nan(""), 0};
  // Source and target are the same here, so even a conversion with nothing to do has to check its
  // numbers.
  EXPECT_EQ(hds_trans(notFinite, &world, &world, 0, out), RTREJ);
}

TEST_F(Coordinates, ExtrusionsNameObjectCoordinates) {
  resbuf normal{};
  normal.type = RT3DPOINT;
  // The cross product of world Z and this normal is (0,1,0), so one unit along object X lands on
  // (0,1,0) in the world.
  normal.value.point[0] = 1;  // object X is then world Y
  resbuf world{};
  world.type = RTSHORT;
  const double p[3] = {1, 0, 0};
  double out[3];
  ASSERT_EQ(hds_trans(p, &normal, &world, 0, out), RTNORM);
  EXPECT_NEAR(out[0], 0, 1e-12);
  EXPECT_NEAR(out[1], 1, 1e-12);
  EXPECT_NEAR(out[2], 0, 1e-12);
}

}  // namespace

namespace {

TEST(PointMeasures, DistanceIsSpatialAndAngleIsThePlanDirection) {
  struct Case {
    hds_point from;
    hds_point to;
    double distance;
    double angle;
  };
  const double kPi = 3.141592653589793;
  // Angles run from 0 up to but not including a full turn: the direction (1,-1) is -45 degrees,
  // given as 7/4 pi. For y = -1e-300, adding 2 pi to the tiny negative angle would round to 2 pi
  // itself, so 0 is expected. Equal points also give 0.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 1, 0},
      {{1, 1, 0}, {1, 3, 0}, 2, kPi / 2},
      {{0, 0, 0}, {-1, 0, 0}, 1, kPi},
      {{0, 0, 0}, {1, -1, 0}, std::sqrt(2.0), 7 * kPi / 4},
      // z plays no part in the direction, only in the distance.
      {{0, 0, 0}, {0, 3, 4}, 5, kPi / 2},
      {{2, 2, 2}, {2, 2, 2}, 0, 0},
      // Just below the X axis stays below a full turn.
      {{0, 0, 0}, {1, -1e-300, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(hds_distance(c.from, c.to), c.distance, 1e-12);
    const double angle = hds_angle(c.from, c.to);
    EXPECT_NEAR(angle, c.angle, 1e-12);
    EXPECT_GE(angle, 0.0);
    EXPECT_LT(angle, 2 * kPi);
  }
}

}  // namespace
