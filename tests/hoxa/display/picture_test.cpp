/*
 * Draws entities through the host and judges the result by the colours read back from the screen.
 * A test typically adds entities to model space or changes a setting, sends view commands, lets
 * the pending paint run through repaint or pfPumpMessages, and only then samples; sampling sooner
 * could see the previous picture. The fixture's shows finds a world point's pixel by the current
 * viewport's view, so its answer depends on zoom, view direction and CVPORT, whereas pixel takes
 * plain window coordinates.
 */
#include <fstream>

#include "hoxa/db_curves.h"
#include "hoxa/db_faces.h"
#include "picture_fixture.h"

namespace {

TEST_F(Picture, TheBackgroundComesFromTheHostsSettings) {
  repaint();
  EXPECT_EQ(pixel(3, 3), RGB(0, 0, 0));
  EXPECT_TRUE(std::filesystem::exists(configFolder / "hoxant.cfg")) << "the driver file is kept";
  char driver[64] = {0};
  // NULL is also the fallback returned when the section or key is absent, so the check below
  // passes only if the file really holds a driver name.
  GetPrivateProfileString("Display/Driver", "MenuName", "NULL", driver, sizeof driver,
                          (configFolder / "hoxant.cfg").c_str());
  EXPECT_STRNE(driver, "NULL");
  ASSERT_TRUE(WritePrivateProfileString("Drawing Window", "Background", "30 60 90", (configFolder / "hoxa.ini").c_str()));
  repaint();
  EXPECT_EQ(pixel(3, 3), RGB(30, 60, 90));
  // Read as the modules read it, so that what they clear to is what is painted.
  const struct {
    const char* value;
    COLORREF painted;
  } cases[] = {
      {"30 60", RGB(30, 60, 0)},
      {"NULL", GetSysColor(COLOR_WINDOW)},
      {"300 -5 7.9", RGB(255, 0, 8)},
      {"12 x 9", RGB(12, 0, 0)},
      {nullptr, GetSysColor(COLOR_WINDOW)},  // the key removed
  };
  // A missing number counts as 0, reading stops at the first word that is no number, and values
  // are rounded and held to 0..255: 300 -5 7.9 paints 255, 0, 8. A null value makes
  // WritePrivateProfileString delete the key.
  for (const auto& c : cases) {
    ASSERT_TRUE(WritePrivateProfileString("Drawing Window", "Background", c.value, (configFolder / "hoxa.ini").c_str()));
    repaint();
    EXPECT_EQ(pixel(3, 3), c.painted) << (c.value != nullptr ? c.value : "no key");
  }
}

TEST_F(Picture, EntitiesShowWhereTheViewPutsThem) {
  add(new HxDbLine(HxGePoint3d(1, 1, 0), HxGePoint3d(11, 8, 0)), 1);
  add(new HxDbCircle(HxGePoint3d(6, 4.5, 0), HxGeVector3d(0, 0, 1), 2.0), 3);
  repaint();
  // The line's midpoint is the circle's centre, and radius 2 puts green at (8, 4.5) and (6, 2.5).
  // At x = 4 the line is at y = 1 + 0.7 * 3 = 3.1, so only the circle passes (4, 4.5).
  EXPECT_TRUE(shows({6, 4.5, 0}, kRed));
  EXPECT_TRUE(shows({8, 4.5, 0}, kGreen));
  EXPECT_TRUE(shows({6, 2.5, 0}, kGreen));
  EXPECT_FALSE(shows({4, 4.5, 0.0}, kRed));

  const double centre[3] = {1, 1, 0};
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, centre, RTREAL, 3.0, 0), RTNORM);
  pfPumpMessages();
  // Three units high around (1, 1), the view covers y from -0.5 to 2.5. The line is in it at x =
  // 1.5, where y = 1 + 0.7 * 0.5 = 1.35.
  EXPECT_TRUE(shows({1.5, 1.35, 0}, kRed));
  EXPECT_FALSE(shows({8, 4.5, 0}, kGreen)) << "now outside the window";
}

// A line is drawn at the pixel nearest to it: one less than half a pixel
// outside the middles of the window's edge pixels shows on that edge, one
// further out does not.
TEST_F(Picture, LinesThatRoundIntoTheWindowShowOnItsEdges) {
  RECT client{};
  GetClientRect(drawing, &client);
  // World Y of a pixel row and world X of a pixel column, by the host's mapping.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_TRUE(hxviewWorldToPixel({0, 0, 0}, x0, y0));
  ASSERT_TRUE(hxviewWorldToPixel({1, 1, 0}, x1, y1));
  // Inverts the mapping by linear interpolation, which needs world X and Y to run along the
  // window's axes. With y0 = 400 and y1 = 360, row 380 is world Y (380 - 400) / (360 - 400) = 0.5.
  const auto worldY = [&](double row) { return (row - y0) / (y1 - y0); };
  const auto worldX = [&](double column) { return (column - x0) / (x1 - x0); };
  const double right = client.right;
  const double bottom = client.bottom;
  // Pixel middles lie at whole numbers. In a window 400 high this line is at 399.2 and rounds to
  // 399, the last row; -0.3 rounds to 0, but -0.7 to -1, outside.
  add(new HxDbLine(HxGePoint3d(worldX(10), worldY(bottom - 0.8), 0), HxGePoint3d(worldX(60), worldY(bottom - 0.8), 0)), 1);
  add(new HxDbLine(HxGePoint3d(worldX(10), worldY(-0.3), 0), HxGePoint3d(worldX(60), worldY(-0.3), 0)), 1);
  add(new HxDbLine(HxGePoint3d(worldX(right - 0.6), worldY(10), 0), HxGePoint3d(worldX(right - 0.6), worldY(60), 0)), 1);
  add(new HxDbLine(HxGePoint3d(worldX(-0.7), worldY(10), 0), HxGePoint3d(worldX(-0.7), worldY(60), 0)), 1);
  repaint();
  EXPECT_EQ(pixel(30, client.bottom - 1), kRed) << "the bottom row";
  EXPECT_EQ(pixel(30, 0), kRed) << "the top row";
  EXPECT_EQ(pixel(client.right - 1, 30), kRed) << "the right column";
  EXPECT_NE(pixel(0, 30), kRed) << "the left column: the line is beyond half a pixel";
}

TEST_F(Picture, HideTakesOutTheEdgesBehindABoxOfFaces) {
  const HxGePoint3d c[8] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 4}, {4, 0, 4}, {4, 4, 4}, {0, 4, 4}};
  const int sides[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& s : sides) add(new HxDbFace(c[s[0]], c[s[1]], c[s[2]], c[s[3]]), 1);
  ASSERT_EQ(hds_command(RTSTR, "_vpoint", RTSTR, "1,-2,1.5", 0), RTNORM);
  repaint();
  // The corner (0, 4, 0) is the one farthest from the viewer.
  const HxGePoint3d hidden[] = {{1, 4, 0}, {0, 2, 0}, {0, 4, 2}};
  const HxGePoint3d visible[] = {{2, 0, 4}, {4, 0, 2}, {4, 2, 4}};
  for (const HxGePoint3d& p : hidden) EXPECT_TRUE(shows(p, kRed)) << "wireframe shows every edge";
  ASSERT_EQ(hds_command(RTSTR, "_hide", 0), RTNORM);
  pfPumpMessages();
  // Towards the viewer each point must meet the inside of a near face, not a near edge, whose red
  // would be found instead. From (1, 4, 0) the ray along (1, -2, 1.5) leaves through (3, 0, 3);
  // from (2, 4, 0) it would hit the edge at (4, 0, 3).
  for (const HxGePoint3d& p : hidden) EXPECT_FALSE(shows(p, kRed)) << p.x << "," << p.y << "," << p.z;
  for (const HxGePoint3d& p : visible) EXPECT_TRUE(shows(p, kRed)) << p.x << "," << p.y << "," << p.z;
  ASSERT_EQ(hds_command(RTSTR, "_regenall", 0), RTNORM);
  pfPumpMessages();
  EXPECT_TRUE(shows(hidden[0], kRed)) << "REGENALL brings back the wireframe";
}

TEST_F(Picture, HideSeenFromVeryCloseStaysWithinTheWindow) {
  // Seen from this close every face reaches far beyond the window (and
  // beyond what a pixel number holds); hiding fills only what shows.
  const HxGePoint3d c[8] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 4}, {4, 0, 4}, {4, 4, 4}, {0, 4, 4}};
  const int sides[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& s : sides) add(new HxDbFace(c[s[0]], c[s[1]], c[s[2]], c[s[3]]), 1);
  // Thickness makes the circle a cylinder from z = 4 to 7 on the box's top, so hiding meets a
  // curved surface as well as flat faces.
  auto* drum = new HxDbCircle(HxGePoint3d(2, 2, 4), HxGeVector3d(0, 0, 1), 1.0);
  drum->setThickness(3.0);
  add(drum, 3);
  ASSERT_EQ(hds_command(RTSTR, "_vpoint", RTSTR, "1,-2,1.5", 0), RTNORM);
  const double edge[3] = {4, 0, 2};
  for (double height : {1e-12, 1e-30}) {
    ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, edge, RTREAL, height, 0), RTNORM);
    ASSERT_EQ(hds_command(RTSTR, "_hide", 0), RTNORM);
    pfPumpMessages();
    // At 1e-30 of a unit a pixel is below what the coordinates resolve, and
    // the edge's depth with it: only safety counts there.
    if (height > 1e-20) {
      EXPECT_TRUE(shows({4, 0, 2}, kRed)) << "the near edge through the centre";
    }
  }
}

TEST_F(Picture, AFloatingViewportLeavesOutItsFrozenLayers) {
  addLayer("walls");
  auto* wall = new HxDbLine(HxGePoint3d(2, 4.5, 0), HxGePoint3d(10, 4.5, 0));
  add(wall, 1);
  {
    // add has closed the line, so it is opened again by its id to change the layer, which must
    // already be in the table.
    HxDbLine* opened = nullptr;
    ASSERT_EQ(hxdbOpenObject(opened, wall->objectId(), HxDb::kForWrite), Hoxa::eOk);
    ASSERT_EQ(opened->setLayer("walls"), Hoxa::eOk);
    opened->close();
  }
  resbuf off{};
  // The zeroed value is TILEMODE 0, which turns to paper space, where MVIEW can make viewports 2
  // and 3.
  off.type = RTSHORT;
  ASSERT_EQ(hds_setvar("TILEMODE", &off), RTNORM);
  const double a[3] = {1, 1, 0}, b[3] = {5, 8, 0}, d[3] = {6, 1, 0}, e[3] = {11, 8, 0};
  ASSERT_EQ(hds_command(RTSTR, "_mview", RT3DPOINT, a, RT3DPOINT, b, 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_mview", RT3DPOINT, d, RT3DPOINT, e, 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_mspace", 0), RTNORM);
  resbuf three{};
  three.type = RTSHORT;
  three.value.int16 = 3;
  ASSERT_EQ(hds_setvar("CVPORT", &three), RTNORM);
  // The first empty answer accepts the current viewport, 3, as the one to freeze in; the second
  // ends the command.
  ASSERT_EQ(hds_command(RTSTR, "_vplayer", RTSTR, "_f", RTSTR, "walls", RTSTR, "", RTSTR, "", 0), RTNORM);
  repaint();
  EXPECT_FALSE(shows({6, 4.5, 0}, kRed)) << "frozen in viewport 3";
  // Making viewport 2 current also moves where shows looks, so the same world point is now sampled
  // inside the other viewport.
  resbuf two = three;
  two.value.int16 = 2;
  ASSERT_EQ(hds_setvar("CVPORT", &two), RTNORM);
  pfPumpMessages();
  EXPECT_TRUE(shows({6, 4.5, 0}, kRed)) << "viewport 2 shows the layer";
}

}  // namespace
