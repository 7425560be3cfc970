// The interactive zoom, pan and rotation of the module, followed by the
// host's own view: the loops read the pointer, the overlay follows it, and
// a click or Enter hands the view to the host, Escape leaves the host alone.
#include "manipulation_session.h"

namespace zentrix::testing {
namespace {

class ViewManipulation : public ManipulationSession {
 protected:
  void SetUp() override {
    ManipulationSession::SetUp();
    openWithModule(sampleDrawing());
    type("all");
    type("");
    run("zxSelect");
    run("zxRender");
    hxcmdClearTextScreen();
  }

  // The middle of the drawing window.
  int midX() const { return picture().width / 2; }
  int midY() const { return picture().height / 2; }
};

TEST_F(ViewManipulation, ZoomingFollowsThePointerAndTheHostTakesTheHeight) {
  // Down zooms out at twice the distance in drawing units, up zooms in at
  // half that rate.
  const struct {
    int pixelsDown;
    double gain;
  } cases[] = {{30, 2.0}, {-30, 1.0}, {-60, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixelsDown);
    const double size = real("VIEWSIZE");
    const double distance = c.pixelsDown * unitsPerPixel();
    pick(midX(), midY());
    move(midX(), midY() + c.pixelsDown / 2);
    move(midX(), midY() + c.pixelsDown);
    pick(midX(), midY() + c.pixelsDown);
    run("zxZoom");
    EXPECT_NEAR(real("VIEWSIZE"), size + c.gain * distance, size * 1e-5);
  }
  EXPECT_TRUE(printed(moduleText(15, "\nSelect zoom reference point: ")));
}

TEST_F(ViewManipulation, EnterEndsADragLikeAClickAndEscapeLeavesTheHostView) {
  const double size = real("VIEWSIZE");
  const double distance = 40 * unitsPerPixel();
  pick(midX(), midY());
  move(midX(), midY() + 40);
  key('\r');
  run("zxZoom");
  const double zoomed = real("VIEWSIZE");
  EXPECT_NEAR(zoomed, size + 2 * distance, size * 1e-5);

  const Picture before = picture();
  const std::array<double, 3> centre = point("VIEWCTR");
  pick(midX(), midY());
  move(midX() + 50, midY() - 20);
  key('\x1b');
  run("zxPan");
  EXPECT_EQ(real("VIEWSIZE"), zoomed);
  EXPECT_EQ(point("VIEWCTR"), centre);
  EXPECT_EQ(picture().pixels, before.pixels) << "the overlay shows the host's view again";
  if (HasFailure()) savePicture("escaped_pan");
}

TEST_F(ViewManipulation, PanningMovesTheViewAgainstThePointer) {
  const std::array<double, 3> centre = point("VIEWCTR");
  const double unit = unitsPerPixel();
  pick(100, 100);
  move(120, 90);
  move(140, 70);
  pick(140, 70);
  run("zxPan");
  const std::array<double, 3> panned = point("VIEWCTR");
  // Single-precision steps: close to, not exactly, the pointer's travel.
  EXPECT_NEAR(panned[0], centre[0] - 40 * unit, 1e-4);
  EXPECT_NEAR(panned[1], centre[1] - 30 * unit, 1e-4);
  EXPECT_TRUE(printed(moduleText(14, "\nSelect pan reference point: ")));
}

TEST_F(ViewManipulation, RotationTurnsTheHostViewByHalfATurnPerViewHeight) {
  // A quarter of the view height to the right: 45 degrees about the
  // screen's up direction.
  const int quarter = static_cast<int>(std::lround(real("VIEWSIZE") / 4 / unitsPerPixel()));
  const double turned = quarter * unitsPerPixel() * 180.0 / real("VIEWSIZE");
  pick(midX(), midY());
  move(midX() + quarter, midY());
  pick(midX() + quarter, midY());
  run("zxRotate");
  const std::array<double, 3> direction = point("VIEWDIR");
  const double length = std::hypot(direction[0], direction[1], direction[2]);
  const double radians = turned * 3.14159265358979323846 / 180.0;
  EXPECT_NEAR(direction[0] / length, -std::sin(radians), 1e-6);
  EXPECT_NEAR(direction[1] / length, 0.0, 1e-6);
  EXPECT_NEAR(direction[2] / length, std::cos(radians), 1e-6);
  EXPECT_EQ(point("UCSXDIR"), (std::array<double, 3>{1, 0, 0})) << "the user's own coordinate system is back";
  EXPECT_TRUE(printed(moduleText(49, "\nRegenerating Drawing.\n")));
}

TEST_F(ViewManipulation, RotationAboutAPointOffersTheLastCentreGiven) {
  type("5,6,0");
  pick(midX(), midY());
  move(midX() + 10, midY());
  pick(midX() + 10, midY());
  run("zxRotatePt");
  EXPECT_TRUE(printed("<0.0000, 0.0000, 0.0000>")) << hxcmdTextScreen();
  hxcmdClearTextScreen();
  type("");
  pick(midX(), midY());
  key('\x1b');
  run("zxRotatePt");
  EXPECT_TRUE(printed("<5.0000, 6.0000, 0.0000>")) << hxcmdTextScreen();
}

TEST_F(ViewManipulation, GivingUpAtTheReferencePointChangesNothing) {
  const Picture before = picture();
  const double size = real("VIEWSIZE");
  const char* const commands[] = {"zxZoom", "zxPan", "zxRotate"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    key('\r');
    run(command);
    EXPECT_EQ(real("VIEWSIZE"), size);
    EXPECT_EQ(picture().pixels, before.pixels);
  }
}

TEST_F(ViewManipulation, ZoomAndPanInsideAnotherCommandAreTypedForItsPrompt) {
  const double size = real("VIEWSIZE");
  const double distance = 30 * unitsPerPixel();
  // LINE waits at its first point; the zoom runs inside it.
  type("'zxZoom");
  pick(midX(), midY());
  move(midX(), midY() + 30);
  pick(midX(), midY() + 30);
  type("1,1");
  type("2,2");
  type("");
  run("line");
  EXPECT_NEAR(real("VIEWSIZE"), size + 2 * distance, size * 1e-5);

  // The pan at LINE's second point; the line is drawn all the same.
  const std::array<double, 3> centre = point("VIEWCTR");
  const double unit = unitsPerPixel();
  type("1,1");
  type("'zxPan");
  pick(100, 100);
  move(120, 100);
  pick(120, 100);
  type("2,2");
  type("");
  run("line");
  EXPECT_NEAR(point("VIEWCTR")[0], centre[0] - 20 * unit, 1e-4);
  EXPECT_NEAR(point("VIEWCTR")[1], centre[1], 1e-4);
}

TEST_F(ViewManipulation, CommandsAreRefusedWhereTheyCannotWork) {
  const std::string busy =
      moduleText(33, "\n** Not available while in another display manipulation command **\n");
  // A zoom typed at the centre prompt of a point rotation.
  type("'zxZoom");
  key('\x1b');
  run("zxRotatePt");
  EXPECT_TRUE(printed(busy)) << hxcmdTextScreen();

  hxcmdClearTextScreen();
  type("");
  run("zxHide");
  type("'zxPan");
  key('\x1b');
  run("line");
  EXPECT_TRUE(printed(moduleText(23, "** Not a transparent command in hidden line mode **"))) << hxcmdTextScreen();

  // In a perspective view, then in paper space, every manipulation is refused.
  const std::string perspective = moduleText(37, "\n** Command not allowed in Perspective View **\n");
  const std::string paper = moduleText(29, "\n** Command not allowed in Paper space **\n");
  type("");
  type("d");
  type("20");
  type("x");
  run("dview");
  for (const std::string* refusal : {&perspective, &paper}) {
    if (refusal == &paper) setInt("TILEMODE", 0);
    for (const char* command : {"zxRotate", "zxRotatePt", "zxZoom", "zxPan"}) {
      hxcmdClearTextScreen();
      run(command);
      EXPECT_TRUE(printed(*refusal)) << command << hxcmdTextScreen();
    }
  }
}

}  // namespace
}  // namespace zentrix::testing
