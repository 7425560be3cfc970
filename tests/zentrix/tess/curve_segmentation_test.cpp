/*
 * Checks the quantities that decide how finely curves are divided. The circle test places a matrix
 * in recordinggl and a height in the view state, then reads the segment count for a radius. The
 * capture tests make a drawing current, vary its facet resolution, its isolines or the deviation
 * base, and query again, also with no drawing at all.
 */
#include "zentrix/tess/curve_segmentation.h"

#include <gtest/gtest.h>

#include <memory>

#include "hoxa/db_database.h"
#include "tess_fixture.h"
#include "zentrix/tess/tess_math.h"
#include "zentrix/tess/tessellation_queries.h"

namespace {

using namespace zentrix;
using tesstest::TessellationTest;

using CircleSegmentCountFromGl = TessellationTest;

TEST_F(CircleSegmentCountFromGl, TakesTheZoomFromTheModelViewAndTheHeightFromTheViewRecord) {
  // The rows agree with q being radius times zoom, divided by view height and by the scale
  // divisor. Radius 1 at height 10 gives about 1.36 and 24 segments; a scale of -3 triples that to
  // about 4.09 and 44 segments. Bounds belong to the lower step: q on 0.25 still gives 8, just
  // past it 12.
  struct Case {
    const char* name;
    double radius;
    double viewHeight;
    double xScale;
    double yScale;
    double segments;
  };
  // A radius of b x the scale divisor at unit zoom in a view of height 1 puts
  // q exactly on the table bound b.
  const Case cases[] = {
      {"radius 0", 0.0, 10.0, 1, 1, 8},
      {"half the view height: q about 6.82", 5.0, 10.0, 1, 1, 52},
      {"a quarter of the view height: q about 3.41", 5.0, 20.0, 1, 1, 40},
      {"q about 1.36", 1.0, 10.0, 1, 1, 24},
      {"the larger scale is |m[5]|", 1.0, 10.0, 2, -3, 44},
      {"the larger scale is |m[0]|", 1.0, 10.0, -3, 2, 44},
      {"a taller view coarsens", 1.0, 100.0, 1, 1, 8},
      {"q on 0.25", 0.25 * kScaleDivisor, 1.0, 1, 1, 8},
      {"q past 0.25", 0.25 * kScaleDivisor * (1 + 1e-12), 1.0, 1, 1, 12},
      {"q on 0.45", 0.45 * kScaleDivisor, 1.0, 1, 1, 12},
      {"q on 4.75", 4.75 * kScaleDivisor, 1.0, 1, 1, 48},
      {"q past 4.75", 4.75 * kScaleDivisor * (1 + 1e-12), 1.0, 1, 1, 52},
  };
  for (const Case& c : cases) {
    // Starts from the identity; elements 0 and 5 are the x and y scales on the diagonal.
    recordinggl::Matrix modelView = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    modelView[0] = c.xScale;
    modelView[5] = c.yScale;
    recordinggl::setModelView(modelView);
    viewState().viewSize = c.viewHeight;
    EXPECT_EQ(circleSegmentCount(c.radius), c.segments) << c.name;
  }
}

class CaptureQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    drawing_ = std::make_unique<HxDbDatabase>();
    hxdbSetCurDwg(drawing_.get());
    setDeviationBase(0.1);
  }
  void TearDown() override {
    // The fixture owns the drawing and destroys it after this method, so it must stop being
    // current first.
    hxdbSetCurDwg(nullptr);
    setDeviationBase(0.0);
  }
  std::unique_ptr<HxDbDatabase> drawing_;
};

TEST_F(CaptureQueries, DeviationIsTheBaseOverTheFacetResolutionReadAtEachQuery) {
  ASSERT_EQ(drawing_->setFacetres(1.0), Hoxa::eOk);
  EXPECT_DOUBLE_EQ(captureDeviation(), 0.1);
  ASSERT_EQ(drawing_->setFacetres(2.0), Hoxa::eOk);
  EXPECT_DOUBLE_EQ(captureDeviation(), 0.05);
  setDeviationBase(0.4);
  // The base is now 0.4 and the resolution still 2, so 0.4 / 2 = 0.2; a value kept from an earlier
  // query would show here.
  EXPECT_DOUBLE_EQ(captureDeviation(), 0.2);
}

TEST_F(CaptureQueries, AFacetResolutionOutOfRangeOrNoDrawingCountsAsOne) {
  for (double stored : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    resbuf value{};
    value.type = RTREAL;
    value.value.real = stored;
    ASSERT_EQ(drawing_->setHeaderVar("FACETRES", &value), RTNORM);
    // With the resolution counted as 1 the result is 0.1 / 1; dividing by the stored zero or
    // not-a-number would give no usable deviation.
    EXPECT_DOUBLE_EQ(captureDeviation(), 0.1) << "FACETRES " << stored;
  }
  hxdbSetCurDwg(nullptr);
  EXPECT_DOUBLE_EQ(captureDeviation(), 0.1);
}

TEST_F(CaptureQueries, IsolinesAreTheDrawingsCount) {
  EXPECT_EQ(captureIsolines(), 4) << "a new drawing's";
  ASSERT_EQ(drawing_->setIsolines(2047), Hoxa::eOk);
  EXPECT_EQ(captureIsolines(), 2047);
  hxdbSetCurDwg(nullptr);
  // Without a drawing the isoline count is 0, not the 4 of a new drawing.
  EXPECT_EQ(captureIsolines(), 0);
}

}  // namespace
