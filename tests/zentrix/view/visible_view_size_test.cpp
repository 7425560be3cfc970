// The view height the overlay shows in a layout whose paper is zoomed into
// the current floating viewport, and the segment counts that follow from it.
#include "zentrix/view/visible_view_size.h"

#include <array>

#include "../window/overlay_in_host.h"
#include "zentrix/tess/curve_segmentation.h"
#include "zentrix/tess/tess_math.h"

namespace zentrix::testing {
namespace {

// Floating viewport 2 spans (1, 1)-(5, 8) on the paper: 4 wide, 7 high.
constexpr double kViewportHeight = 7.0;

class VisibleViewSize : public OverlayInHost {
 protected:
  static void makeLayout() {
    resbuf tileMode{};
    tileMode.type = RTSHORT;
    tileMode.value.int16 = 0;
    ASSERT_EQ(hds_setvar("TILEMODE", &tileMode), RTNORM);
    const double a[3] = {1, 1, 0}, b[3] = {5, 8, 0}, c[3] = {6, 1, 0}, d[3] = {11, 8, 0};
    ASSERT_EQ(hds_command(RTSTR, "_mview", RT3DPOINT, a, RT3DPOINT, b, 0), RTNORM);
    ASSERT_EQ(hds_command(RTSTR, "_mview", RT3DPOINT, c, RT3DPOINT, d, 0), RTNORM);
  }

  // Zooms the paper to the given centre and height, then works in viewport 2.
  static void showPaper(double centreX, double centreY, double height) {
    ASSERT_EQ(hds_command(RTSTR, "_pspace", 0), RTNORM);
    const std::array<double, 3> centre{centreX, centreY, 0};
    ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, centre.data(), RTREAL, height, 0), RTNORM);
    ASSERT_EQ(hds_command(RTSTR, "_mspace", 0), RTNORM);
    ASSERT_TRUE(hxviewSetCurrentViewport(2));
  }
};

TEST_F(VisibleViewSize, OnlyAViewportOverflowingTheWindowBothWaysShowsLess) {
  EXPECT_DOUBLE_EQ(visibleViewSize(10.0), 10.0) << "model space";

  makeLayout();
  const struct {
    const char* name;
    double centreX, centreY, paperHeight;
    double visibleFraction;
  } cases[] = {
      {"the viewport inside the window", 6, 4.5, 9, 1},
      {"taller than the window but not wider", 3, 4.5, 6, 1},
      // The window is 2 high around y = 7.5, so only y 6.5 to 8 of the
      // viewport is in sight, and less than its 4 units of width.
      {"larger both ways, its top in sight", 3, 7.5, 2, 1.5 / kViewportHeight},
      {"larger both ways, reaching past top and bottom", 3, 4.5, 2, 2 / kViewportHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    showPaper(c.centreX, c.centreY, c.paperHeight);
    EXPECT_DOUBLE_EQ(visibleViewSize(10.0), 10.0 * c.visibleFraction);
  }
}

TEST_F(VisibleViewSize, APaperViewportThatCannotBeOpenedLeavesTheSize) {
  makeLayout();
  showPaper(3, 7.5, 2);
  ASSERT_LT(visibleViewSize(10.0), 10.0);

  viewState().paperViewportId = drawing.modelSpaceId();
  Matrix4 projection{};
  ASSERT_EQ(computeProjection(projection), kNoPaperViewport) << "the open fails for the projection too";
  EXPECT_DOUBLE_EQ(visibleViewSize(10.0), 10.0);
}

TEST_F(VisibleViewSize, CirclesAreSegmentedForTheHeightInSight) {
  makeLayout();
  showPaper(6, 4.5, 9);
  readViewFromHost();
  // q = 1 over the viewport's whole view height: 20 segments.
  const double radius = viewState().viewSize * kScaleDivisor;
  EXPECT_EQ(circleSegmentCount(radius), 20);

  // With 1.5 of the viewport's 7 units in sight, q = 7 / 1.5: 48.
  showPaper(3, 7.5, 2);
  readViewFromHost();
  EXPECT_EQ(circleSegmentCount(radius), 48);
}

}  // namespace
}  // namespace zentrix::testing
