/*
 * Drives viewport commands and variables through the hds_ calls, then checks what the viewport
 * list, the system variables, the paper space entities and the coordinate transformations say.
 * Tests read the configuration through reported(), which turns the result-buffer list into plain
 * structs, and switch viewports through setCvport(). The layout tests call makeLayout() first,
 * since it leaves tiled mode and creates the viewports whose paper corners later expectations are
 * worked from. Order inside a test matters, because a command acts on the viewport or space that
 * the previous steps left current.
 */
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_viewport.h"
#include "view_fixture.h"

namespace {

struct ReportedViewport {
  int number;
  double lower[2];
  double upper[2];
};

// A viewport takes three buffers in a row: number, lower corner, upper corner. The loop stops when
// fewer than three remain, so an incomplete tail is dropped rather than read past its end.
std::vector<ReportedViewport> reported() {
  resbuf* list = nullptr;
  EXPECT_EQ(hds_vports(&list), RTNORM);
  std::vector<ReportedViewport> result;
  for (resbuf* r = list; r != nullptr && r->next != nullptr && r->next->next != nullptr; r = r->next->next->next) {
    EXPECT_EQ(r->type, RTSHORT);
    EXPECT_EQ(r->next->type, RTPOINT);
    result.push_back({r->value.int16, {r->next->value.point[0], r->next->value.point[1]},
                      {r->next->next->value.point[0], r->next->next->value.point[1]}});
  }
  // Numbers and corners are copied by now, so nothing in the result points into the released list.
  hds_relrb(list);
  return result;
}

// Returns the status instead of asserting it, so that a test can also expect a refusal, as with
// number 99.
int setCvport(int number) {
  resbuf value{};
  value.type = RTSHORT;
  value.value.int16 = static_cast<int16_t>(number);
  return hds_setvar("CVPORT", &value);
}

class Viewports : public ViewFixture {
 protected:
  // TILEMODE 0 and two floating viewports side by side on the paper.
  void makeLayout() {
    // Value initialisation leaves the integer at 0, so only the type needs setting.
    resbuf off{};
    off.type = RTSHORT;
    ASSERT_EQ(hds_setvar("TILEMODE", &off), RTNORM);
    // In paper units the first viewport is 4 wide and 7 high around (3, 4.5); the second is 5 wide
    // and 7 high.
    const double a[3] = {1, 1, 0}, b[3] = {5, 8, 0}, c[3] = {6, 1, 0}, d[3] = {11, 8, 0};
    ASSERT_EQ(hds_command(RTSTR, "_mview", RT3DPOINT, a, RT3DPOINT, b, 0), RTNORM);
    ASSERT_EQ(hds_command(RTSTR, "_mview", RT3DPOINT, c, RT3DPOINT, d, 0), RTNORM);
  }
};

TEST_F(Viewports, TiledConfigurationsReportTheirShareOfTheWindow) {
  std::vector<ReportedViewport> single = reported();
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].number, 2);
  EXPECT_EQ(single[0].upper[0], 1.0);

  ASSERT_EQ(hds_command(RTSTR, "_vports", RTSTR, "2", RTSTR, "_v", 0), RTNORM);
  std::vector<ReportedViewport> two = reported();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].number, intVar("CVPORT")) << "the current viewport comes first";
  // One half starts at x 0 and the other at 0.5, so the sum holds whichever of them is current and
  // listed first.
  EXPECT_EQ(two[0].lower[0] + two[1].lower[0], 0.5);
  EXPECT_EQ(two[0].upper[1], 1.0);

  // Each viewport keeps its own view.
  const int other = two[1].number;
  // The zoom is done in the other viewport; back in the first one, VIEWSIZE must still be 9.
  ASSERT_EQ(setCvport(other), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "2x", 0), RTNORM);
  ASSERT_EQ(setCvport(two[0].number), RTNORM);
  EXPECT_DOUBLE_EQ(realVar("VIEWSIZE"), 9.0);
  double size[3];
  ASSERT_TRUE(HxSysVarRegistry::instance().getPoint("SCREENSIZE", size));
  int width = 0, height = 0;
  hxviewClientSize(width, height);
  // SCREENSIZE follows the current viewport: less than half the client width, but by fewer than 8
  // pixels.
  EXPECT_LT(size[0], width / 2.0);
  EXPECT_GT(size[0], width / 2.0 - 8);
  EXPECT_EQ(setCvport(99), RTERROR);

  ASSERT_EQ(hds_command(RTSTR, "_vports", RTSTR, "4", 0), RTNORM);
  std::vector<ReportedViewport> four = reported();
  ASSERT_EQ(four.size(), 4u);
  for (const ReportedViewport& v : four) {
    EXPECT_EQ(v.upper[0] - v.lower[0], 0.5);
    EXPECT_EQ(v.upper[1] - v.lower[1], 0.5);
  }
  ASSERT_EQ(hds_command(RTSTR, "_vports", RTSTR, "_si", 0), RTNORM);
  EXPECT_EQ(reported().size(), 1u);
}

TEST_F(Viewports, ALayoutReportsPaperSpaceAndItsFloatingViewports) {
  makeLayout();
  EXPECT_EQ(intVar("CVPORT"), 1) << "a layout starts in paper space";
  std::vector<ReportedViewport> list = reported();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].number, 1);
  EXPECT_EQ(list[1].number, 2);
  EXPECT_EQ(list[2].number, 3);
  EXPECT_EQ(list[1].lower[0], 1.0);
  EXPECT_EQ(list[1].lower[1], 1.0);
  EXPECT_EQ(list[1].upper[0], 5.0);
  EXPECT_EQ(list[1].upper[1], 8.0);
  EXPECT_EQ(list[2].lower[0], 6.0);
  EXPECT_EQ(list[2].upper[0], 11.0);
  // Paper space's own corners are the paper window: 9 high around (6, 4.5).
  EXPECT_DOUBLE_EQ(list[0].lower[1], 0.0);
  EXPECT_DOUBLE_EQ(list[0].upper[1], 9.0);

  ASSERT_EQ(hds_command(RTSTR, "_mspace", 0), RTNORM);
  EXPECT_EQ(intVar("CVPORT"), 2);
  ASSERT_EQ(setCvport(3), RTNORM);
  // The current viewport leads the list, so choosing 3 moves it ahead of the others.
  EXPECT_EQ(reported()[0].number, 3);
  ASSERT_EQ(hds_command(RTSTR, "_pspace", 0), RTNORM);
  EXPECT_EQ(intVar("CVPORT"), 1);
  ASSERT_EQ(hds_command(RTSTR, "_mspace", 0), RTNORM);
  EXPECT_EQ(intVar("CVPORT"), 3) << "MSPACE goes back to the last floating viewport";

  resbuf on{};
  on.type = RTSHORT;
  on.value.int16 = 1;
  ASSERT_EQ(hds_setvar("TILEMODE", &on), RTNORM);
  EXPECT_EQ(intVar("CVPORT"), 2);
  EXPECT_EQ(hds_command(RTSTR, "_mspace", 0), RTERROR) << "no layout in tiled mode";
}

TEST_F(Viewports, TheLayoutLivesInPaperSpaceViewportEntities) {
  makeLayout();
  // Two layer names are frozen here; the loop below expects one buffer of type 1003 for each of
  // them.
  ASSERT_EQ(hds_command(RTSTR, "_vplayer", RTSTR, "_f", RTSTR, "walls,doors", RTSTR, "_a", RTSTR, "", 0), RTNORM);
  const double centre[3] = {5, 5, 0};
  // The layout is still in paper space, so this zoom changes the view held by viewport entity 1,
  // not a floating one.
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, centre, RTREAL, 20.0, 0), RTNORM);

  HxDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(hxdbOpenObject(paper, db.paperSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(paper->newIterator(it), Hoxa::eOk);
  std::vector<int> numbers;
  for (; !it->done(); it->step()) {
    HxDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
    if (HxDbViewport* viewport = HxDbViewport::cast(entity)) {
      numbers.push_back(viewport->number());
      if (viewport->number() == 1) {
        EXPECT_EQ(viewport->viewCenter().x, 5.0);
        EXPECT_EQ(viewport->viewHeight(), 20.0);
      } else {
        resbuf* frozen = viewport->xData(HXDB_VIEWPORT_APPLICATION);
        int names = 0;
        for (resbuf* r = frozen; r != nullptr; r = r->next) names += r->type == 1003;
        EXPECT_EQ(names, 2);
        hds_relrb(frozen);
      }
    }
    // Each entity is closed before the iterator steps on, and the iterator is deleted before its
    // block table record is closed.
    entity->close();
  }
  delete it;
  paper->close();
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(Viewports, PaperDisplayCoordinatesMapOntoTheFloatingViewport) {
  makeLayout();
  ASSERT_EQ(hds_command(RTSTR, "_mspace", 0), RTNORM);
  const HxViewRecord view = hxviewCurrentView();
  // The viewport's paper centre shows its view centre.
  const HxGePoint3d display = trans({3, 4.5, 0}, HDS_PAPER_DISPLAY, HDS_DISPLAY);
  EXPECT_NEAR(display.x, view.centre.x, 1e-9);
  EXPECT_NEAR(display.y, view.centre.y, 1e-9);
  // One paper unit is view height / paper height drawing units.
  const HxGePoint3d step = trans({1, 0, 0}, HDS_PAPER_DISPLAY, HDS_DISPLAY, 1);
  // The paper height is 8 - 1 = 7.
  EXPECT_NEAR(step.x, view.height / 7.0, 1e-9);
  EXPECT_POINT_NEAR(trans(trans({2, 3, 0}, HDS_WORLD, HDS_PAPER_DISPLAY), HDS_PAPER_DISPLAY, HDS_WORLD), 2, 3, 0, 1e-9);
}

TEST_F(Viewports, AZoomedPaperViewCutsAViewportAtTheWindowEdge) {
  makeLayout();
  // Viewport 2 spans paper x 1 to 5, so centring on 8.5 at height 6 pushes its left part out of
  // the window. The full rectangle stays uncut and goes negative, while the visible one is clipped
  // to start at 0.
  const double centre[3] = {8.5, 4.5, 0};
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, centre, RTREAL, 6.0, 0), RTNORM);
  const std::vector<HxViewportInfo> list = hxviewViewports();
  ASSERT_EQ(list.size(), 3u);
  const HxViewportInfo& left = list[1];
  EXPECT_LT(left.full.left, 0) << "viewport 2 starts left of the window";
  EXPECT_EQ(left.visible.left, 0);
  ASSERT_EQ(hds_command(RTSTR, "_mspace", 0), RTNORM);
  double size[3];
  ASSERT_TRUE(HxSysVarRegistry::instance().getPoint("SCREENSIZE", size));
  EXPECT_EQ(size[0], left.visible.right - left.visible.left) << "SCREENSIZE is the part in the window";
}

}  // namespace
