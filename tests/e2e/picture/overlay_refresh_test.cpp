// The shaded picture after the host or the user has refreshed the display:
// what a redraw or a new selection leaves on screen is the module's picture,
// not the host's, and not nothing.
#include <gtest/gtest.h>

#include <string>

#include "picture_fixture.h"

namespace {

using namespace zentrix::e2e;

class OverlayRefresh : public ShadedPicture {
 protected:
  // The shared drawing shown shaded, and the host's picture of it.
  void showShaded() {
    openWithModule(sharedDrawing("gdal__ocs2wcs2.dxf"));
    run("zoom", {"e"});
    run("zxWireframe");
    hostPicture_ = picture();
    run("zxSelect", {"all", ""});
    run("zxRender");
    shaded_ = picture();
    ASSERT_NE(shaded_.pixels, hostPicture_.pixels) << "the shaded picture differs from the host's";
  }

  Picture hostPicture_;
  Picture shaded_;
};

// The host's REDRAW paints its own picture and leaves the overlay inactive;
// zxRedraw must bring the module's picture back.
TEST_F(OverlayRefresh, ZxRedrawAfterTheHostsRedrawShowsTheShadedPicture) {
  showShaded();
  run("redraw");
  run("zxRedraw");
  EXPECT_EQ(picture().pixels, shaded_.pixels);
  if (HasFailure()) savePicture("redraw_after_host_redraw");
}

// A second selection hides the overlay while the user picks and shows it
// again; the shaded picture must come back without a redraw, also when the
// selection changed what is shown.
TEST_F(OverlayRefresh, ASecondSelectionInRenderModeShowsTheShadedPictureAgain) {
  showShaded();
  run("zxSelect", {""});
  EXPECT_EQ(picture().pixels, shaded_.pixels) << "the same entities, the same picture";
  if (HasFailure()) savePicture("second_selection");

  run("zxSelect", {"r", "all", ""});
  run("zxSelect", {"all", ""});
  EXPECT_EQ(picture().pixels, shaded_.pixels) << "all taken off, then all shown again";
  if (HasFailure()) savePicture("third_selection");
}

}  // namespace
