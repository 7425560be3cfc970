// After each hand-over the host's own wireframe picture shows what the
// overlay showed in the last frame of the loop: the host's view commands
// reproduce the view the user reached, pixel for pixel within one, in a
// tiled viewport and in a floating viewport of a layout.
#include "manipulation_session.h"

namespace zentrix::testing {
namespace {

class HandOverPicture : public ManipulationSession, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ManipulationSession::SetUp();
    openWithModule(sampleDrawing());
    setInt("UCSICON", 0);  // the host's icon is not part of the overlay's picture
    type("1,-1.6,0.9");
    run("vpoint");
    type("e");
    run("zoom");
    if (floating()) makeLayout();
    type("all");
    type("");
    run("zxSelect");
    run("zxWireframe");
  }

  bool floating() const { return GetParam(); }

  void makeLayout() {
    setInt("TILEMODE", 0);
    type("1,1");
    type("11,8");
    run("mview");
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
    if (HasFailure()) savePicture("hand_over_" + command + (floating() ? "_floating" : "_tiled"));
  }
};

TEST_P(HandOverPicture, HostAndOverlayAgreeAfterEachHandOver) {
  dragAndCompare("zxZoom", 0, 25);
  dragAndCompare("zxPan", 30, -15);
  dragAndCompare("zxRotate", 40, 25);
  dragAndCompare("zxZoom", 0, -40);
}

INSTANTIATE_TEST_SUITE_P(Viewports, HandOverPicture, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Floating" : "Tiled"; });

}  // namespace
}  // namespace zentrix::testing
