/*
 * Pins how finely circles and arcs are divided into segments, and the deviation limit derived from
 * view and entity size. The tests go from the bare lookup table to the count that takes its scale
 * from radius, view height and model-view matrix, then to the share of a full count an arc
 * receives. They hold no shared state and can run in any order.
 */
#include "zentrix/tess/segment_count.h"

#include <gtest/gtest.h>

#include <cmath>

#include "zentrix/tess/tess_math.h"

namespace {

using namespace zentrix;

TEST(CircleSegmentCount, TableBoundsAreInclusiveAbove) {
  struct Case {
    double q;
    double segments;
  };
  const Case cases[] = {
      {0.0, 8},   {0.25, 8},   {0.2500001, 12}, {0.45, 12},  {0.46, 16}, {0.75, 16}, {1.0, 20},
      {1.25, 20}, {1.5, 24},   {2.0, 28},       {2.5, 32},   {3.0, 36},  {3.5, 40},  {4.0, 44},
      {4.25, 44}, {4.75, 48},  {4.7500001, 52}, {1e9, 52},   {-3, 8},    {std::nan(""), 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(circleSegmentCountForScale(c.q), c.segments) << "q = " << c.q;
  }
}

TEST(CircleSegmentCount, ScaleIsTheLargerOfTheModelViewXAndYTerms) {
  double modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(circleSegmentCount(0.0, 10.0, modelView), 8) << "radius 0";
  // Half the view height at unit scale: q is about 6.82.
  EXPECT_EQ(circleSegmentCount(5.0, 10.0, modelView), 52);
  // radius 1, view 10: q = s / 0.7327725... ; s = 1 gives 1.365 (24), s = 3 gives 4.09 (44).
  EXPECT_EQ(circleSegmentCount(1.0, 10.0, modelView), 24);
  modelView[0] = 2;
  modelView[5] = -3;
  EXPECT_EQ(circleSegmentCount(1.0, 10.0, modelView), 44) << "|m[5]| = 3 wins over |m[0]| = 2";
  modelView[0] = -3;
  modelView[5] = 2;
  EXPECT_EQ(circleSegmentCount(1.0, 10.0, modelView), 44) << "|m[0]| = 3 wins over |m[5]| = 2";
}

TEST(ArcSegmentCount, ScalesTheFullCountBySweepAndRoundsUpOnlyPastNineTenths) {
  struct Case {
    const char* name;
    double full;
    double sweep;
    double segments;
  };
  const Case cases[] = {
      {"sweep of 2pi", 52, 2 * 3.141592653589793, 52},
      {"sweep of exactly the full turn", 52, 6.2831853, 52},
      {"negative sweep", 52, -6.2831853, 52},
      {"half turn", 52, 6.2831853 / 2, 26},
      {"small sweep", 8, 0.1, 1},
      {"zero sweep", 8, 0.0, 1},
      {"v = 12.95", 52, 12.95 * 6.2831853 / 52, 13},
      {"v = 12.5", 52, 12.5 * 6.2831853 / 52, 12},
      {"v = 12.5 backwards", 52, -12.5 * 6.2831853 / 52, 12},
      {"sweep that does not compare", 52, std::nan(""), 1},
  };
  // The full count is multiplied by |sweep| / 6.2831853, so half a turn of 52 gives 26. A fraction
  // of 0.5 is dropped, 12.95 becomes 13, and the result stays at least 1 even for a zero or NaN
  // sweep.
  for (const auto& c : cases) {
    EXPECT_EQ(arcSegmentCount(c.full, c.sweep), c.segments) << c.name;
  }
}

// The larger limit wins: size 1000 in a view of 100 gives max(0.1, 0.5) = 0.5. The exact
// comparisons also fix the order of the floating-point operations.
TEST(DeviationBase, IsAThousandthOfTheViewButAtLeastHalfAThousandthOfTheEntity) {
  EXPECT_FALSE(deviationBaseFor(0.0, 100.0).has_value()) << "extents of a single point";
  EXPECT_FALSE(deviationBaseFor(-0.0, 100.0).has_value());
  EXPECT_NEAR(*deviationBaseFor(10.0, 100.0), 0.1, 1e-15);
  EXPECT_EQ(*deviationBaseFor(10.0, 100.0), 10.0 / (10.0 / 100.0) * 0.001) << "computed in the stated order";
  EXPECT_EQ(*deviationBaseFor(1000.0, 100.0), 1000.0 * 0.0005) << "a large entity in a small view";
}

}  // namespace
