/*
 * Runs zoom, pan, vpoint, dview, plan and UCS commands through hds_command and reads the resulting
 * view back from system variables and the hxview functions. The fixture hands each test a first
 * view centred on (6, 4.5) and 9 units high, and many expected numbers are worked out from there,
 * command after command. Arguments go in as pairs of a type and a value, with a closing 0. The
 * extents test edits entities directly instead, since it is about when a measured box has to be
 * renewed.
 */
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "view_fixture.h"

namespace {

using ViewCommands = ViewFixture;

TEST_F(ViewCommands, ZoomCentreSetsCentreAndHeight) {
  const double centre[3] = {3, 4, 0};
  ASSERT_EQ(hds_command(RTSTR, "'_zoom", RTSTR, "_c", RT3DPOINT, centre, RTREAL, 5.0, 0), RTNORM);
  EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 3, 4, 0, 1e-12);
  EXPECT_DOUBLE_EQ(realVar("VIEWSIZE"), 5.0);
  // A magnification at the height prompt is relative to the view.
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RTSTR, "", RTSTR, "2x", 0), RTNORM);
  // Enter at the centre prompt kept the old centre, and 2x halves the height from 5.0 to 2.5.
  EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 3, 4, 0, 1e-12);
  EXPECT_DOUBLE_EQ(realVar("VIEWSIZE"), 2.5);
}

TEST_F(ViewCommands, ZoomScalesAreRelativeToTheViewOrTheLimits) {
  struct Case {
    const char* scale;
    double height;
  };
  // Starting from the first view, 9 units high; each case zooms from the one before.
  const Case cases[] = {{"2x", 4.5}, {"2.5X", 1.8}, {"0.5x", 3.6}, {"3", 3.0}};
  // A scale with x divides the present height: 9 / 2 = 4.5, 4.5 / 2.5 = 1.8, 1.8 / 0.5 = 3.6. The
  // plain 3 divides the height of the limits, 9 / 3 = 3.0, whatever the view was.
  for (const Case& c : cases) {
    ASSERT_EQ(hds_command(RTSTR, "''._zoom", RTSTR, c.scale, 0), RTNORM) << c.scale;
    EXPECT_NEAR(realVar("VIEWSIZE"), c.height, 1e-12) << c.scale;
    EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 6, 4.5, 0, 1e-12);
  }
  // Previous steps back over the last zoom alone, from 3.0 to 3.6.
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_p", 0), RTNORM);
  EXPECT_NEAR(realVar("VIEWSIZE"), 3.6, 1e-12);
  // No argument is left to answer the repeated prompt, so the command is cancelled and the view
  // must stay as it was.
  EXPECT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "0x", 0), RTCAN) << "a zero scale is asked again";
  EXPECT_NEAR(realVar("VIEWSIZE"), 3.6, 1e-12);
}

TEST_F(ViewCommands, ZoomAndPanRunInsideAWaitingPrompt) {
  bool typed = false;
  // The text is handed over once; later requests get false, which means no more input.
  hxcmdSetInputFeeder([&typed] {
    if (typed) return false;
    typed = true;
    // Each space ends an answer. The zoom halves 9 to 4.5, the pan by (1,1) takes the centre from
    // (6, 4.5) to (5, 3.5), and 7,8 is left for the waiting point prompt.
    hxcmdTypeText("''._zoom 2x '_pan 0,0 1,1 7,8\r");
    return true;
  });
  hds_point point;
  ASSERT_EQ(hds_getpoint(nullptr, "\nPoint: ", point), RTNORM);
  // The feeder refers to the local typed, so it is removed before the test returns.
  hxcmdSetInputFeeder(nullptr);
  EXPECT_EQ(point[0], 7.0);
  EXPECT_DOUBLE_EQ(realVar("VIEWSIZE"), 4.5);
  EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 5, 3.5, 0, 1e-12);
}

TEST_F(ViewCommands, ZoomExtentsAndWindowFitTheirBoxes) {
  HxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
  auto* line = new HxDbLine(HxGePoint3d(10, 10, 0), HxGePoint3d(30, 20, 0));
  ASSERT_EQ(space->appendHxDbEntity(line), Hoxa::eOk);
  // The line has to be closed before the extents are read, because an entity open for write is not
  // measured.
  line->close();
  space->close();
  EXPECT_POINT_NEAR(pointVar("EXTMIN"), 10, 10, 0, 1e-12);
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 30, 20, 0, 1e-12);

  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_e", 0), RTNORM);
  EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 20, 15, 0, 1e-12);
  double size[3];
  ASSERT_TRUE(HxSysVarRegistry::instance().getPoint("SCREENSIZE", size));
  // 20 units wide, 10 high: the width decides in a window wider than 2:1
  // only; a pixel is left at each edge, so that the outermost lines show.
  const double aspect = size[0] / size[1];
  // The view must be high enough for both sides of the box. At an aspect of 1.6 the width needs 20
  // / 1.6 = 12.5, more than the height of 10; at 2.5 it needs 8, and the height of 10 decides.
  const double fitted = std::max(10.0, 20.0 / aspect);
  EXPECT_GT(realVar("VIEWSIZE"), fitted);
  // Allows less than three pixels of margin in all: in a window 300 pixels high, a fitted 12.5
  // must stay below 12.5 * 300 / 297, about 12.63.
  EXPECT_LT(realVar("VIEWSIZE"), fitted * size[1] / (size[1] - 3.0));
  for (const HxGePoint3d& end : {HxGePoint3d(10, 10, 0), HxGePoint3d(30, 20, 0)}) {
    double x = 0.0;
    double y = 0.0;
    // Both ends of the line must round to pixels inside the window, from 0 to one less than its
    // size, or the outermost lines would be cut off.
    ASSERT_TRUE(hxviewWorldToPixel(end, x, y));
    EXPECT_GE(std::lround(x), 0);
    EXPECT_LT(std::lround(x), std::lround(size[0]));
    EXPECT_GE(std::lround(y), 0);
    EXPECT_LT(std::lround(y), std::lround(size[1]));
  }

  const double a[3] = {0, 0, 0};
  const double b[3] = {4, 2, 0};
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RT3DPOINT, a, RT3DPOINT, b, 0), RTNORM);
  EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 2, 1, 0, 1e-12);
  // Unlike the extents, a window given by two corners is fitted without a margin, so the height is
  // compared with the exact value.
  EXPECT_NEAR(realVar("VIEWSIZE"), std::max(2.0, 4.0 / aspect), 1e-9);
}

// The drawing's extents are measured once and kept while nothing changes:
// every kind of change must show in the next read all the same.
TEST_F(ViewCommands, ExtentsFollowEveryChangeOfTheDrawing) {
  // The line stays open for write when keepOpen.
  const auto append = [](HxDbDatabase& into, HxDbLine* line, bool keepOpen = false) {
    // Failures are noted with EXPECT because ASSERT cannot leave a function that returns an id.
    HxDbBlockTableRecord* space = nullptr;
    HxDbObjectId id;
    EXPECT_EQ(hxdbOpenObject(space, into.modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
    EXPECT_EQ(space->appendHxDbEntity(id, line), Hoxa::eOk);
    space->close();
    if (!keepOpen) line->close();
    return id;
  };
  const HxDbObjectId first = append(db, new HxDbLine(HxGePoint3d(0, 0, 0), HxGePoint3d(10, 10, 0)));
  // This read measures the extents for the first time, so the later ones would show an old box if
  // a change went unnoticed.
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 10, 10, 0, 1e-12);
  auto* line = new HxDbLine(HxGePoint3d(-5, 0, 0), HxGePoint3d(20, 5, 0));
  const HxDbObjectId second = append(db, line, true);
  // Open for write it is not measured; closed it is.
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 10, 10, 0, 1e-12);
  line->close();
  // The box is now the union of both lines: x from -5 to 20, and y up to 10 from the first line.
  EXPECT_POINT_NEAR(pointVar("EXTMIN"), -5, 0, 0, 1e-12);
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 20, 10, 0, 1e-12);

  ASSERT_EQ(hxdbOpenObject(line, first, HxDb::kForWrite), Hoxa::eOk);
  line->setEndPoint(HxGePoint3d(10, 30, 0));
  line->close();
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 20, 30, 0, 1e-12);

  ASSERT_EQ(hxdbOpenObject(line, second, HxDb::kForWrite), Hoxa::eOk);
  ASSERT_EQ(line->erase(), Hoxa::eOk);
  line->close();
  // With the second line erased, only the first counts, from (0,0) to its new end at (10,30).
  EXPECT_POINT_NEAR(pointVar("EXTMIN"), 0, 0, 0, 1e-12);
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 10, 30, 0, 1e-12);
  // The last argument allows an erased object to be opened, which is needed to bring it back with
  // erase(false).
  ASSERT_EQ(hxdbOpenObject(line, second, HxDb::kForWrite, true), Hoxa::eOk);
  ASSERT_EQ(line->erase(false), Hoxa::eOk);
  line->close();
  EXPECT_POINT_NEAR(pointVar("EXTMIN"), -5, 0, 0, 1e-12);

  // A cancelled change leaves the extents as they were before it.
  ASSERT_EQ(hxdbOpenObject(line, first, HxDb::kForWrite), Hoxa::eOk);
  line->setEndPoint(HxGePoint3d(50, 50, 0));
  // While the first line is open it drops out, and the second alone gives (20,5), neither the new
  // end at (50,50) nor the old one.
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 20, 5, 0, 1e-12);
  // Cancelling also ends the open state, so no close follows, and the line is measured again with
  // its end at (10,30).
  ASSERT_EQ(line->cancel(), Hoxa::eOk);
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 20, 30, 0, 1e-12);

  // Another drawing made current answers with its own entities.
  HxDbDatabase other;
  // Filled while db is still current, so the switch itself has to bring up the new extents.
  append(other, new HxDbLine(HxGePoint3d(100, 100, 0), HxGePoint3d(101, 102, 0)));
  hxdbSetCurDwg(&other);
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 101, 102, 0, 1e-12);
  // Made current again before other is destroyed at the end of the test; the answer must be that
  // of db and not the one just measured.
  hxdbSetCurDwg(&db);
  EXPECT_POINT_NEAR(pointVar("EXTMAX"), 20, 30, 0, 1e-12);
}

TEST_F(ViewCommands, PanMovesTheCentreByTheDifferenceOfItsPoints) {
  const double from[3] = {1, 1, 0};
  const double to[3] = {4, 3, 0};
  ASSERT_EQ(hds_command(RTSTR, "''._pan", RT3DPOINT, from, RT3DPOINT, to, 0), RTNORM);
  // The picture follows the points by (3,2), so the centre moves the opposite way, to (3, 2.5).
  EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 6 - 3, 4.5 - 2, 0, 1e-12);
  // Enter at the second point: the first is the displacement.
  const double displacement[3] = {-1, 0.5, 0};
  ASSERT_EQ(hds_command(RTSTR, "_pan", RT3DPOINT, displacement, RTSTR, "", 0), RTNORM);
  // The displacement (-1, 0.5) is taken away from (3, 2.5), which gives (4, 2).
  EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 4, 2, 0, 1e-12);
  // In a turned view the points are projected onto the screen.
  ASSERT_EQ(hds_command(RTSTR, "_vpoint", RTSTR, "1,-1,1", 0), RTNORM);
  // Read after the view was turned, since the pan is measured from the centre this view has.
  const HxGePoint3d before = pointVar("VIEWCTR");
  const double p[3] = {0, 0, 0};
  // A move straight up would not shift a plan view at all; in this slanted view it has a part
  // along the screen.
  const double q[3] = {0, 0, 5};
  ASSERT_EQ(hds_command(RTSTR, "_pan", RT3DPOINT, p, RT3DPOINT, q, 0), RTNORM);
  const HxGePoint3d moved = trans(pointVar("VIEWCTR"), HDS_USER, HDS_DISPLAY);
  const HxGePoint3d expected = trans(before, HDS_USER, HDS_DISPLAY) + (trans({0, 0, 0}, HDS_USER, HDS_DISPLAY) -
                                                                      trans({0, 0, 5}, HDS_USER, HDS_DISPLAY));
  // Display z is depth, which a pan across the screen does not settle, so it is left out.
  EXPECT_NEAR(moved.x, expected.x, 1e-9);
  EXPECT_NEAR(moved.y, expected.y, 1e-9);
}

TEST_F(ViewCommands, UcsOptionsAndThePreviousStack) {
  const double origin[3] = {2, 3, 4};
  ASSERT_EQ(hds_command(RTSTR, "._ucs", RTSTR, "_o", RT3DPOINT, origin, 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_x", RTREAL, 90.0, 0), RTNORM);
  EXPECT_POINT_NEAR(pointVar("UCSORG"), 2, 3, 4, 1e-12);
  // A quarter turn about X carries Y onto world Z, and the origin stays where the first command
  // put it.
  EXPECT_POINT_NEAR(pointVar("UCSYDIR"), 0, 0, 1, 1e-12);
  // An angle value (rather than a typed number) is in radians.
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_y", RTANG, 3.14159265358979323846 / 2, 0), RTNORM);
  // After the first turn the Z axis is (0,-1,0), and a quarter turn about Y sends X to minus Z,
  // which is (0,1,0).
  EXPECT_POINT_NEAR(pointVar("UCSXDIR"), 0, 1, 0, 1e-12);
  // One entry for each of the three UCS changes so far; the two steps back leave just the moved
  // origin.
  EXPECT_EQ(hxviewUcsStackDepth(), 3u);
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_prev", 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_prev", 0), RTNORM);
  EXPECT_POINT_NEAR(pointVar("UCSYDIR"), 0, 1, 0, 1e-12);
  EXPECT_POINT_NEAR(pointVar("UCSORG"), 2, 3, 4, 1e-12);
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "", 0), RTNORM) << "Enter gives the world";
  EXPECT_TRUE(hxviewCurrentUcs().isWorld());
}

// The hand-over of an interactive rotation: a screen-aligned UCS, moved and
// turned, a plan view of it and a centred zoom, then three UCS Previous back.
TEST_F(ViewCommands, RotationHandOverTurnsTheViewAboutItsCentre) {
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_view", 0), RTNORM);
  const HxUcs screenAligned = hxviewCurrentUcs();
  const double centre[3] = {1, 1, 0};
  ASSERT_EQ(hds_command(RTSTR, "._ucs", RTSTR, "_o", RT3DPOINT, centre, 0), RTNORM);
  // Has to be read after the origin has moved and before the axes turn: VIEWCTR is in user
  // coordinates, so here it is the offset from the rotation centre, (5, 3.5).
  const HxGePoint3d viewCentre = pointVar("VIEWCTR");
  const double viewSize = realVar("VIEWSIZE");
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_y", RTREAL, -30.0, 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_x", RTREAL, 20.0, 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_plan", RTSTR, "", 0), RTNORM);
  // The same numbers now count along the turned axes, which the plan view has laid along the
  // screen. That keeps the rotation centre at its old offset from the middle.
  const double c[3] = {viewCentre.x, viewCentre.y, viewCentre.z};
  ASSERT_EQ(hds_command(RTSTR, "'_zoom", RTSTR, "_c", RT3DPOINT, c, RTREAL, viewSize, 0), RTNORM);
  // Undoes the move of the origin and the two turns, which leaves the screen-aligned UCS; the view
  // itself is not turned back.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_prev", 0), RTNORM);
  const HxUcs back = hxviewCurrentUcs();
  EXPECT_POINT_NEAR(HxGePoint3d(back.xAxis.x, back.xAxis.y, back.xAxis.z), screenAligned.xAxis.x,
                    screenAligned.xAxis.y, screenAligned.xAxis.z, 1e-12);
  EXPECT_DOUBLE_EQ(realVar("VIEWSIZE"), viewSize);
  // The rotation centre stays where it was on the screen.
  const HxViewRecord view = hxviewCurrentView();
  const HxGePoint3d pivot = hxviewWorldToDisplay(hxviewFrame(view), HxGePoint3d(1, 1, 0));
  // The rotation centre began at (1,1) in a view centred on (6, 4.5), so its offset must still be
  // (-5, -3.5).
  EXPECT_NEAR(pivot.x - view.centre.x, 1 - 6.0, 1e-9);
  EXPECT_NEAR(pivot.y - view.centre.y, 1 - 4.5, 1e-9);
  // After turns of 30 and 20 degrees about two axes, the view direction keeps cos 30 * cos 20,
  // about 0.81, of its length along world Z.
  EXPECT_NEAR(hxviewFrame(view).zAxis.z, std::cos(30 * 3.14159265358979323846 / 180) *
                                             std::cos(20 * 3.14159265358979323846 / 180), 1e-9);
}

TEST_F(ViewCommands, PerspectiveComesAndGoesWithDview) {
  // The lowest bit of VIEWMODE stands for perspective; masking leaves the other bits out of the
  // check.
  EXPECT_EQ(intVar("VIEWMODE") & 1, 0);
  // The first empty answer closes the object selection, the distance switches perspective on, and
  // the last one ends the command.
  ASSERT_EQ(hds_command(RTSTR, "_dview", RTSTR, "", RTSTR, "_d", RTREAL, 40.0, RTSTR, "", 0), RTNORM);
  EXPECT_EQ(intVar("VIEWMODE") & 1, 1);
  ASSERT_EQ(hds_command(RTSTR, "_dview", RTSTR, "", RTSTR, "_off", RTSTR, "", 0), RTNORM);
  EXPECT_EQ(intVar("VIEWMODE") & 1, 0);
}

}  // namespace
