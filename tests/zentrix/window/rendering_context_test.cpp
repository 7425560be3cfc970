/*
 * Checks the drawing side of the overlay: background colour, context state and palette, driver
 * recognition, axis icon, display list rebuilding and a complete frame. Plain tests run tables of
 * input through functions that need no window, while the fixtures supply a live context.
 * Background and colour depth are virtual functions because SetUp uses them before a test body
 * starts; a test that changes the configuration later has to call the reading function itself.
 * Results come from OpenGL's state, screen pixels, the scene's log and the platform's records of
 * message boxes and dialogs.
 */
#include <cmath>

#include "overlay_in_host.h"
#include "platform/opengl.h"
#include "zentrix/window/context_palette.h"
#include "zentrix/window/display_driver_check.h"
#include "zentrix/window/display_list_rebuild.h"
#include "zentrix/window/frame_drawing.h"
#include "zentrix/window/gl_vendor.h"
#include "zentrix/window/ucs_icon.h"

namespace zentrix::testing {
namespace {

// Reads whichever context is current on this thread, so the overlay's context has to be current
// when it is called.
std::array<float, 4> clearValue() {
  std::array<float, 4> value{};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, value.data());
  return value;
}

class GreyBackground : public OverlayInHost {
 protected:
  std::string hostBackground() const override { return "192 192 192"; }
};

TEST_F(GreyBackground, TheHostsGreyClearsToAShadeOfItsOwn) {
  EXPECT_EQ(backgroundColor(), (BackgroundColor{192, 192, 192}));
  // 192 / 255 would give 0.7529. The expected value is 193.5 / 255, so the clear colour departs
  // from the configured grey although backgroundColor() still reports 192.
  for (float component : {clearValue()[0], clearValue()[1], clearValue()[2]}) {
    EXPECT_NEAR(component, 0.7588235f, 1e-6f);
  }
}

TEST_F(GreyBackground, ANullBackgroundTakesTheSystemWindowColour) {
  pfSetSysColor(COLOR_WINDOW, RGB(10, 20, 30));
  const std::string ini = (configFolder / "hoxa.ini").string();
  ASSERT_TRUE(WritePrivateProfileString("Drawing Window", "Background", "NULL", ini.c_str()));
  // SetUp has already read the old setting, so the file is read again. NULL is a word in the file
  // here, not a missing entry.
  readBackgroundColor();
  EXPECT_EQ(backgroundColor(), (BackgroundColor{10, 20, 30}));
}

// Reading stops at the first thing that is not a number and leaves the rest at 0, so "12 x 30"
// yields 12, 0, 0 and the 30 is not picked up. Fractions are kept, values are held within 0 to
// 255, nan becomes 0 and a fourth number is ignored.
TEST(BackgroundText, IsReadAsThreeNumbers) {
  const struct {
    const char* text;
    BackgroundColor color;
  } cases[] = {
      {"10 20 30", {10, 20, 30}},   {"  1.5\t2 3  ", {1.5f, 2, 3}}, {"7 8", {7, 8, 0}},
      {"", {0, 0, 0}},              {"12 x 30", {12, 0, 0}},      {"300 -4 nan", {255, 0, 0}},
      {"1 2 3 4", {1, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseBackgroundText(c.text), c.color) << '"' << c.text << '"';
}

TEST_F(OverlayInHost, TheContextIsSetUpForTheRenderMode) {
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_EQ(viewState().lightingOn, 1);
  EXPECT_EQ(viewState().overlayActive, 1);
  EXPECT_FALSE(contextHasPalette());
  EXPECT_TRUE(vendorFlags().otherVendor) << "the software renderer here is neither known vendor";
  EXPECT_EQ(contrastColorIndex(), 7) << "white on the dark blue background";
}

TEST_F(OverlayInHost, WithoutAnOverlayTheUserIsToldThatThereWillBeNoGraphics) {
  destroyRenderingContext();
  destroyOverlayWindow();
  // With no host window either, there is nothing an overlay could be placed over, so creating the
  // context has to fail and report it.
  setHostDrawingWindow(nullptr);
  createRenderingContext();
  ASSERT_FALSE(pfMessageBoxLog().empty());
  const MessageBoxRecord& box = pfMessageBoxLog().back();
  EXPECT_EQ(box.caption, "3D Graphics");
  EXPECT_EQ(box.text, "Unable to initialize OpenGL\nNo Zentrix graphics will be displayed");
  EXPECT_EQ(box.type & MB_ICONERROR, MB_ICONERROR);
  setHostDrawingWindow(host);
}

// The whole vendor string has to match: the first name without its final full stop already counts
// as another vendor. So does a null string, while Microsoft's sets neither flag.
TEST(VendorFlags, TellTheKnownDriversApart) {
  const struct {
    const char* vendor;
    bool ownBoard;
    bool other;
  } cases[] = {{"Korvane Systems, Inc.", true, false},
               {"Microsoft Corporation", false, false},
               {"Korvane Systems, Inc", false, true},
               {"Mesa", false, true},
               {nullptr, false, true}};
  for (const auto& c : cases) {
    const VendorFlags flags = vendorFlagsFor(c.vendor);
    EXPECT_EQ(flags.ownBoardDriver, c.ownBoard) << (c.vendor ? c.vendor : "none");
    EXPECT_EQ(flags.otherVendor, c.other) << (c.vendor ? c.vendor : "none");
  }
}

class EightBitDisplay : public GreyBackground {
 protected:
  int displayBits() const override { return 8; }
};

TEST_F(EightBitDisplay, TheBackgroundShowsThroughPaletteEntry254) {
  ASSERT_TRUE(contextHasPalette());
  // The configured grey would be about 0.753 in each component, so a value above 0.85 shows that
  // the palette case was taken.
  for (float component : {clearValue()[0], clearValue()[1], clearValue()[2]}) {
    EXPECT_GT(component, 0.85f) << "the clear colour selects entry 254, not the grey itself";
  }
  // The clear value only picks a palette entry, so the pixel decides: with no squares in the
  // scene, the middle of the overlay must show exactly the configured grey.
  drawFrame();
  const RECT r = overlayRect();
  EXPECT_EQ(hostPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), RGB(192, 192, 192));
}

TEST(ContextPalette, HoldsTheColourCubeTheBackgroundAndBlack) {
  // This layout packs a palette index as red in bits 0 to 2, green in bits 3 to 5 and blue in bits
  // 6 and 7.
  PIXELFORMATDESCRIPTOR format{};
  format.cColorBits = 8;
  format.cRedBits = 3;
  format.cRedShift = 0;
  format.cGreenBits = 3;
  format.cGreenShift = 3;
  format.cBlueBits = 2;
  format.cBlueShift = 6;
  const float background[3] = {33.9f, 66, 99};
  const std::vector<PALETTEENTRY> entries = contextPaletteEntries(format, background, {});
  ASSERT_EQ(entries.size(), 256u);
  auto rgb = [](const PALETTEENTRY& e) { return RGB(e.peRed, e.peGreen, e.peBlue); };
  EXPECT_EQ(rgb(entries[0]), RGB(0, 0, 0));
  // In the colour cube 254 would be red 6, green 7, blue 3, or 219, 255, 255; the background
  // replaces it. Its 33.9 is cut to 33, not rounded.
  EXPECT_EQ(rgb(entries[254]), RGB(33, 66, 99));
  EXPECT_EQ(rgb(entries[255]), RGB(255, 255, 255));
  EXPECT_EQ(rgb(entries[1]), RGB(36, 0, 0)) << "255 / 7 rounded";
  // Index 136 has red 0, green 1 of 7 and blue 2 of 3, giving 0, 36 and 170.
  EXPECT_EQ(rgb(entries[8 + 128]), RGB(0, 36, 170));

  // Matched to what the display shows; entry 0 stays black even so.
  const std::vector<PALETTEENTRY> display = {{5, 5, 5, 0}, {250, 250, 250, 0}};
  // Each colour gives way to the nearest one the display has: 33, 66, 99 lies closer to 5, 5, 5
  // than to 250, 250, 250, and white goes to the light entry.
  const std::vector<PALETTEENTRY> matched = contextPaletteEntries(format, background, display);
  EXPECT_EQ(rgb(matched[0]), RGB(0, 0, 0));
  EXPECT_EQ(rgb(matched[254]), RGB(5, 5, 5));
  EXPECT_EQ(rgb(matched[255]), RGB(250, 250, 250));

  format.cColorBits = 24;
  EXPECT_TRUE(contextPaletteEntries(format, background, {}).empty()) << "no palette for deep formats";
}

TEST_F(OverlayInHost, DrawingTheAxisIconTwiceLeavesTheScreenAsItWas) {
  // Lets outstanding paints finish, so that no frame falls between the screen captures compared
  // below.
  settle(300);
  drawFrame();
  RECT area{};
  GetWindowRect(overlay, &area);
  const std::vector<COLORREF> before = pfScreenRegion(area);
  // Drawing works as a toggle: the first call shows the icon and the second restores the pixels
  // beneath. Callers have to keep track of whether it is showing.
  drawUcsIcon();
  EXPECT_TRUE(ucsIconShown());
  EXPECT_NE(pfScreenRegion(area), before);
  drawUcsIcon();
  EXPECT_EQ(pfScreenRegion(area), before);

  // Moving it erases the old icon first, so one icon stays in sight.
  drawUcsIcon();
  const std::vector<COLORREF> withIcon = pfScreenRegion(area);
  // The view has not changed, so the new place is the old one. Drawing without erasing first would
  // remove the icon and the comparison would fail.
  moveUcsIcon();
  EXPECT_EQ(pfScreenRegion(area), withIcon);
}

TEST_F(OverlayInHost, RebuildingPurgesGoneEntitiesAndBuildsStaleOnes) {
  TestEntity& kept = addSquare("kept", 0, 0, 1);
  TestEntity& stale = addSquare("stale", 1, 0, 1);
  stale.dirty[kRender] = true;
  stale.dirty[kWireframe] = true;
  TestEntity& gone = addSquare("gone", 2, 0, 1);
  gone.gone = true;
  TestEntity& stuck = addSquare("stuck", 3, 0, 1);
  stuck.gone = true;
  stuck.detachable = false;
  (void)kept;
  log.clear();

  // Static because the rebuild hook cannot capture; it is reset on the next line in case the test
  // is repeated in the same process.
  static HCURSOR cursorDuringBuild = nullptr;
  cursorDuringBuild = nullptr;
  stale.onRebuild = [] {
    cursorDuringBuild = moduleCursor();
    rebuildDisplayLists();  // does nothing while the first one runs
  };
  rebuildDisplayLists();
  // The square named kept is neither stale nor gone and leaves no line. Both gone squares are
  // asked to detach, but only the one that agrees is removed.
  EXPECT_EQ(log, (std::vector<std::string>{"build stale", "detach gone", "detach stuck"}));
  // Removal destroyed the square, so the reference named gone must not be used from here on.
  ASSERT_EQ(scene.entities.size(), 3u) << "the gone entity went, the stuck one stays";
  EXPECT_FALSE(stale.dirty[kRender]);
  EXPECT_TRUE(stale.dirty[kWireframe]) << "only the current mode is built";
  EXPECT_EQ(cursorDuringBuild, LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(moduleCursor(), nullptr);
  EXPECT_EQ(viewState().suspendCount, 0);

  log.clear();
  // Index 0 is the square named kept. Marking it stale separates the two kinds of frame: the
  // manipulation frame passes over it, while drawFrame() draws it as it stands, without a rebuild.
  // The stuck square is gone and appears in neither.
  scene.entities[0]->dirty[kRender] = true;
  viewState().promptClean = 0;
  drawManipulationFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"draw stale"})) << "stale lists are skipped while manipulating";
  EXPECT_EQ(viewState().promptClean, 0);
  log.clear();
  drawFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"draw kept", "draw stale"}));
  EXPECT_EQ(viewState().promptClean, 1);

  log.clear();
  // One square is still stale and one still waits to be detached, so a rebuild that ignored the
  // suspension would leave lines in the log.
  viewState().suspend();
  drawFrame();
  rebuildDisplayLists();
  EXPECT_TRUE(log.empty());
  viewState().resume();

  destroyRenderingContext();
  EXPECT_EQ(log, (std::vector<std::string>{"delete lists kept", "delete lists stale", "delete lists stuck"}));
  // Created again so that TearDown finds a context to destroy, as after any other test.
  createRenderingContext();
}

TEST_F(OverlayInHost, AFrameShowsTheSceneWhereTheHostShowsIt) {
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, std::array<double, 3>{0, 0, 0}.data(), RTREAL, 10.0,
                        0),
            RTNORM);
  // Covers 1 to 3 on both axes, so 2,2 is its centre and -2,-2 lies well outside. A picture
  // mirrored on both axes would swap the two results.
  TestEntity& square = addSquare("square", 1, 1, 2);
  square.color[0] = 0;
  square.color[1] = 1;
  square.color[2] = 0;
  // Without lighting the square's green reaches the screen unshaded and can be compared exactly.
  // The projection is recomputed because the zoom changed the host's view after SetUp had read it.
  setLighting(false);
  updateProjection();
  drawFrame();
  double x = 0, y = 0;
  ASSERT_TRUE(hxviewWorldToPixel(HxGePoint3d(2, 2, 0), x, y));
  EXPECT_EQ(hostPixel(static_cast<int>(x), static_cast<int>(y)), RGB(0, 255, 0));
  ASSERT_TRUE(hxviewWorldToPixel(HxGePoint3d(-2, -2, 0), x, y));
  EXPECT_EQ(hostPixel(static_cast<int>(x), static_cast<int>(y)), RGB(0, 0, 80)) << "the background elsewhere";
}

// The name is searched for the four letters in either case and at any position, so a longer word
// such as Flitter matches too, while a space between the letters prevents a match.
TEST(DriverName, OnlyTheSpoilingDriverIsWarnedAbout) {
  const struct {
    const char* name;
    bool warned;
  } cases[] = {{"FLIT", true},           {"flit", true},         {"My Flitter 2.0", true},
               {"FLI T", false},         {"Rasterex", false},   {"", false}};
  for (const auto& c : cases) EXPECT_EQ(driverSpoilsShading(c.name), c.warned) << c.name;
}

TEST_F(OverlayInHost, TheDriverWarningShowsForFiveSecondsOverTheHostWindow) {
  const std::string cfg = (configFolder / "hoxant.cfg").string();
  ASSERT_TRUE(WritePrivateProfileString("Display/Driver", "MenuName", "NULL", cfg.c_str()));
  checkDisplayDriver();
  EXPECT_TRUE(pfDialogLog().empty());

  ASSERT_TRUE(WritePrivateProfileString("Display/Driver", "MenuName", "Fast flit display", cfg.c_str()));
  checkDisplayDriver();
  ASSERT_EQ(pfDialogLog().size(), 1u);
  EXPECT_EQ(pfDialogLog()[0].templateId, 168u);
  // Not being modal, the warning lets checkDisplayDriver() return while it is still open. Its
  // result stays -1 until it closes, and the steps of 4999 and 1 ms place that moment exactly.
  EXPECT_FALSE(pfDialogLog()[0].modal);
  EXPECT_EQ(pfDialogLog()[0].result, -1);
  pfAdvanceClock(4999);
  EXPECT_EQ(pfDialogLog()[0].result, -1);
  pfAdvanceClock(1);
  EXPECT_NE(pfDialogLog()[0].result, -1) << "closed after five seconds";
}

}  // namespace
}  // namespace zentrix::testing
