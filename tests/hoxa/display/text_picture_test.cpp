// Texts in the host's picture: strokes of its font where the glyphs are,
// not boxes where the characters would be.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "../view/view_fixture.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_texts.h"
#include "hoxa/host/drawing_files.h"

namespace {

class TextPicture : public ViewFixture {
 protected:
  void add(HxDbEntity* entity, int colour) {
    HxDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
    ASSERT_EQ(space->appendHxDbEntity(entity), Hoxa::eOk);
    entity->setColorIndex(static_cast<uint16_t>(colour));
    entity->close();
    space->close();
  }

  void repaint() {
    InvalidateRect(drawing, nullptr, FALSE);
    UpdateWindow(drawing);
    pfPumpMessages();
  }

  COLORREF pixel(int x, int y) {
    POINT p{x, y};
    ClientToScreen(drawing, &p);
    return pfScreenPixel(p.x, p.y);
  }

  void toPixel(const HxGePoint3d& world, int& x, int& y) {
    double px = 0, py = 0;
    EXPECT_TRUE(hxviewWorldToPixel(world, px, py));
    x = static_cast<int>(std::lround(px));
    y = static_cast<int>(std::lround(py));
  }

  // Whether a pixel of that colour lies within a pixel of where the point shows.
  bool shows(const HxGePoint3d& world, COLORREF colour) {
    int cx = 0, cy = 0;
    toPixel(world, cx, cy);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (pixel(cx + dx, cy + dy) == colour) return true;
      }
    }
    return false;
  }

  void zoomTo(const HxGePoint3d& low, const HxGePoint3d& high) {
    const double a[3] = {low.x, low.y, low.z};
    const double b[3] = {high.x, high.y, high.z};
    ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_w", RT3DPOINT, a, RT3DPOINT, b, 0), RTNORM);
    pfPumpMessages();
  }

  static constexpr COLORREF kRed = RGB(255, 0, 0);
};

TEST_F(TextPicture, AGlyphShowsItsStrokesAndNoBox) {
  // "T" 4.2 tall at (1, 1): its stem stands 8 of 21 units from the left
  // edge (1.6), its bar runs from 1 to 15 units along the top.
  add(new HxDbText({1, 1, 0}, "T", 4.2), 1);
  zoomTo({0, 0, 0}, {6, 6, 0});
  repaint();
  EXPECT_TRUE(shows({2.6, 2.0, 0}, kRed)) << "the stem";
  EXPECT_TRUE(shows({2.6, 4.5, 0}, kRed)) << "the stem near the top";
  EXPECT_TRUE(shows({1.4, 5.2, 0}, kRed)) << "the bar's left end";
  EXPECT_TRUE(shows({3.8, 5.2, 0}, kRed)) << "the bar's right end";
  EXPECT_FALSE(shows({1.0, 1.0, 0}, kRed)) << "no box corner";
  EXPECT_FALSE(shows({1.8, 1.0, 0}, kRed)) << "no baseline";
  EXPECT_FALSE(shows({1.5, 3.0, 0}, kRed)) << "nothing beside the stem";
}

TEST_F(TextPicture, TheTitleOfASharedFloorPlanIsWrittenInLetters) {
  std::string error;
  std::unique_ptr<HxDbDatabase> plan =
      hxfileReadDrawing(ZX_SHARED_DIR "/dxf/npm-dxf__floorplan.dxf", {}, nullptr, &error);
  ASSERT_TRUE(plan) << error;
  hxdbSetCurDwg(plan.get());
  // The title, and the box its letters take.
  HxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(hxdbOpenObject(space, plan->modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(space->newIterator(it), Hoxa::eOk);
  HxDbExtents box;
  bool found = false;
  for (; !it->done() && !found; it->step()) {
    HxDbEntity* entity = nullptr;
    if (it->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
    if (auto* text = HxDbText::cast(entity); text != nullptr && std::string(text->textString()) == "FLOOR PLAN") {
      found = text->getGeomExtents(box) == Hoxa::eOk;
    }
    entity->close();
  }
  delete it;
  space->close();
  ASSERT_TRUE(found);
  const HxGePoint3d low = box.minPoint();
  const HxGePoint3d high = box.maxPoint();
  const double margin = (high.x - low.x) * 0.05;
  zoomTo({low.x - margin, low.y - margin, 0}, {high.x + margin, high.y + margin, 0});
  repaint();

  // Across the middle of the letters the row crosses their strokes: F, L
  // and P once, O, R, A and N twice each, so at least 14 separate runs of
  // ink; a box would give two.
  int left = 0, right = 0, top = 0, bottom = 0;
  toPixel(low, left, bottom);
  toPixel(high, right, top);
  ASSERT_GT(right - left, 200) << "the title fills most of the window";
  const COLORREF background = pixel(2, 2);
  const int middle = (top + bottom) / 2;
  int runs = 0;
  int lit = 0;
  bool inside = false;
  for (int x = left; x <= right; ++x) {
    const bool ink = pixel(x, middle) != background || pixel(x, middle + 1) != background;
    if (ink && !inside) ++runs;
    lit += ink ? 1 : 0;
    inside = ink;
  }
  EXPECT_GE(runs, 14);
  EXPECT_LT(lit, (right - left) / 3) << "strokes, not a filled or outlined bar";
  // The glyphs fill their box: ink starts and ends within a side bearing of its sides.
  int first = right + 1;
  int last = left - 1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (pixel(x, y) == background) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  const int bearing = (right - left) / 20;
  EXPECT_LT(first - left, bearing) << "the F's stem";
  EXPECT_LT(right - last, bearing) << "the N's right stroke";
  hxdbSetCurDwg(&db);
}

}  // namespace
