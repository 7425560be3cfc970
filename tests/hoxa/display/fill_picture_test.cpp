// Filled areas of the host's picture: solids, wide polylines and solid
// hatches are filled in plan views, outlined otherwise.
#include "hoxa/db_faces.h"
#include "hoxa/db_hatch.h"
#include "hoxa/db_polylines.h"
#include "hoxa/sysvar.h"
#include "picture_fixture.h"

namespace {

class FillPicture : public Picture {
 protected:
  void setFillMode(int16_t value) {
    resbuf v{};
    v.type = RTSHORT;
    v.value.int16 = value;
    ASSERT_EQ(hds_setvar("FILLMODE", &v), RTNORM);
  }

  // A solid square 2..5 x 2..5, a wide polyline band along y = 7 from x = 6
  // to 11, and a solid hatch over 7..11 x 1..5 with a hole 8.5..9.5 x 2.5..3.5.
  void addAreas() {
    add(new HxDbSolid(HxGePoint3d(2, 2, 0), HxGePoint3d(5, 2, 0), HxGePoint3d(2, 5, 0), HxGePoint3d(5, 5, 0)), 1);
    auto* band = new HxDbPolyline();
    band->addVertexAt(0, HxGePoint2d(6, 7), 0.0, 1.0, 1.0);
    band->addVertexAt(1, HxGePoint2d(11, 7), 0.0, 1.0, 1.0);
    add(band, 3);
    auto* hatch = new HxDbHatch();
    hatch->setSolidFill(true);
    const HxGePoint2d outer[4] = {{7, 1}, {11, 1}, {11, 5}, {7, 5}};
    const HxGePoint2d hole[4] = {{8.5, 2.5}, {9.5, 2.5}, {9.5, 3.5}, {8.5, 3.5}};
    hatch->appendLoop(1, 4, outer);
    hatch->appendLoop(0, 4, hole);
    add(hatch, 5);
  }

  static constexpr COLORREF kBlue = RGB(0, 0, 255);
  static constexpr COLORREF kBlack = RGB(0, 0, 0);
};

TEST_F(FillPicture, PlanViewsFillSolidsWideBandsAndSolidHatches) {
  addAreas();
  repaint();
  const struct {
    HxGePoint3d inside;
    COLORREF colour;
  } filled[] = {{{3.5, 3.5, 0}, kRed}, {{8.5, 7, 0}, kGreen}, {{7.7, 4.3, 0}, kBlue}, {{10.2, 1.8, 0}, kBlue}};
  for (const auto& f : filled) EXPECT_TRUE(shows(f.inside, f.colour)) << f.inside.x << "," << f.inside.y;
  EXPECT_TRUE(shows({9, 3, 0}, kBlack)) << "the hatch's hole stays open";

  // Hidden lines keep the fills of a plan view.
  ASSERT_EQ(hds_command(RTSTR, "_hide", 0), RTNORM);
  pfPumpMessages();
  for (const auto& f : filled) EXPECT_TRUE(shows(f.inside, f.colour)) << "hidden: " << f.inside.x << "," << f.inside.y;
  EXPECT_TRUE(shows({9, 3, 0}, kBlack));
}

TEST_F(FillPicture, FillModeOffAndOtherViewsShowOutlines) {
  addAreas();
  setFillMode(0);
  repaint();
  EXPECT_FALSE(shows({3.5, 3.5, 0}, kRed)) << "FILLMODE 0";
  EXPECT_TRUE(shows({2, 3.5, 0}, kRed)) << "the outline stays";
  EXPECT_FALSE(shows({9, 1.8, 0}, kBlue));
  setFillMode(1);
  ASSERT_EQ(hds_command(RTSTR, "_vpoint", RTSTR, "1,-1,1", 0), RTNORM);
  repaint();
  EXPECT_FALSE(shows({3.5, 3.5, 0}, kRed)) << "not a plan view";
  EXPECT_TRUE(shows({2, 3.5, 0}, kRed));
}

TEST_F(FillPicture, AnAreaFarBeyondTheWindowFillsOnlyWhatShows) {
  add(new HxDbSolid(HxGePoint3d(-1e12, -1e12, 0), HxGePoint3d(1e12, -1e12, 0), HxGePoint3d(-1e12, 1e12, 0),
                    HxGePoint3d(1e12, 1e12, 0)),
      1);
  repaint();
  EXPECT_EQ(pixel(5, 5), kRed);
  EXPECT_EQ(pixel(300, 200), kRed);
}

}  // namespace
