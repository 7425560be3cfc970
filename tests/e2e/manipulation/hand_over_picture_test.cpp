// After each hand-over the host's own wireframe picture shows what the
// overlay showed in the last frame of the loop: the host's view commands
// reproduce the view the user reached, pixel for pixel within one, in a
// tiled viewport, in a floating viewport of a layout, and in a viewport
// that reaches past the window of a paper zoomed in close; and for a
// drawing in survey coordinates.
#include "manipulation_session.h"

namespace zentrix::testing {
namespace {

enum class Place { kTiled, kFloating, kPaperZoomedIn, kFarFromTheOrigin };

class HandOverPicture : public ManipulationSession, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    ManipulationSession::SetUp();
    if (GetParam() == Place::kFarFromTheOrigin) {
      // Survey coordinates, millions of units from the world origin.
      openWithModule(std::string(ZX_TEST_DATA_DIR) + "/fixtures/dxf/survey.dxf");
    } else {
      openWithModule(sampleDrawing());
      // The host draws texts in a font of its own; the sample's label is left out.
      type("OFF");
      type("LABELS");
      type("");
      run("layer");
    }
    setInt("UCSICON", 0);  // the host's icon is not part of the overlay's picture
    type("1,-1.6,0.9");
    run("vpoint");
    type("e");
    run("zoom");
    if (GetParam() != Place::kTiled) makeLayout();
    if (GetParam() == Place::kPaperZoomedIn) zoomPaperIntoTheViewport();
    type("all");
    type("");
    run("zxSelect");
    run("zxWireframe");
  }


  void makeLayout() {
    setInt("TILEMODE", 0);
    type("1,1");
    type("11,8");
    run("mview");
    run("mspace");
  }

  // The paper so close that the viewport reaches past the window all round.
  void zoomPaperIntoTheViewport() {
    run("pspace");
    type("c");
    type("6,4.5");
    type("3");
    run("zoom");
    run("mspace");
  }

  // The current viewport's middle, in drawing-window pixels.
  static POINT middle() {
    const RECT r = hxviewViewports().front().visible;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Runs the command with the drag from the middle by (dx, dy): the overlay's
  // last frame is taken just before the click that ends the drag.
  void dragAndCompare(const std::string& command, int dx, int dy) {
    SCOPED_TRACE(command);
    const POINT m = middle();
    Picture overlay;
    pick(m.x, m.y);
    move(m.x + dx / 2, m.y + dy / 2);
    move(m.x + dx, m.y + dy);
    meanwhile([&] { overlay = picture(); });
    pick(m.x + dx, m.y + dy);
    run(command);
    const Picture host = picture();
    ASSERT_GT(overlay.inkedCount(), 500) << "the overlay drew the drawing";
    ASSERT_GT(host.inkedCount(), 500) << "the host drew the drawing";
    // Rounding of a line's pixels may differ by one; nothing lies further.
    // Only this way round: the overlay's wireframe also shows the sides of
    // extruded circles, which the host leaves out.
    EXPECT_LE(inkedApart(host, overlay, 1), host.inkedCount() / 100) << "host pixels the overlay misses";
    if (HasFailure()) savePicture("hand_over_" + command + "_" + std::to_string(static_cast<int>(GetParam())));
  }
};

TEST_P(HandOverPicture, HostAndOverlayAgreeAfterEachHandOver) {
  dragAndCompare("zxZoom", 0, 25);
  dragAndCompare("zxPan", 30, -15);
  dragAndCompare("zxRotate", 40, 25);
  dragAndCompare("zxZoom", 0, -40);
}

std::string placeName(const ::testing::TestParamInfo<Place>& info) {
  static const char* const kNames[] = {"Tiled", "Floating", "PaperZoomedIn", "FarFromTheOrigin"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Viewports, HandOverPicture,
                         ::testing::Values(Place::kTiled, Place::kFloating, Place::kPaperZoomedIn,
                                           Place::kFarFromTheOrigin),
                         placeName);

}  // namespace
}  // namespace zentrix::testing
