// A drawing of wide, bulged and thick 2-D polylines shown by the module:
// where the host outlines them the module's picture is filled, and seen from
// the side their walls are lit in many shades.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "hoxa/db_block_table.h"
#include "hoxa/db_polylines.h"
#include "picture_fixture.h"

namespace {

using namespace zentrix::e2e;

constexpr const char* kPolylines = "ezdxf__POLI-ALL210_12.dxf";

// Leaves only the polylines in model space (the drawing also holds a large
// face behind them).
void keepOnlyPolylines(HxDbDatabase& drawing) {
  HxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(hxdbOpenObject(space, drawing.modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* walk = nullptr;
  ASSERT_EQ(space->newIterator(walk), Hoxa::eOk);
  const std::unique_ptr<HxDbBlockTableRecordIterator> owned(walk);
  for (; !walk->done(); walk->step()) {
    HxDbEntity* entity = nullptr;
    if (walk->getEntity(entity, HxDb::kForWrite) != Hoxa::eOk) continue;
    if (HxDb2dPolyline::cast(entity) == nullptr && HxDb3dPolyline::cast(entity) == nullptr) entity->erase();
    entity->close();
  }
  space->close();
}

TEST_F(ShadedPicture, WidePolylinesAreFilledWhereTheHostOutlinesThem) {
  openWithoutModule(sharedDrawing(kPolylines));
  keepOnlyPolylines(*drawing_);
  run("zoom", {"e"});
  const Picture host = picture();
  const COLORREF background = backgroundOf(host);
  const int hostPixels = host.differingFrom(background);
  ASSERT_GT(hostPixels, 500) << "the host draws the polylines";

  startModule();
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  const COLORREF cleared = backgroundOf(shaded);

  int covered = 0;
  int stray = 0;
  for (int y = 0; y < host.height; ++y) {
    for (int x = 0; x < host.width; ++x) {
      if (host.at(x, y) != background) covered += shaded.near(x, y, 2, cleared);
      if (shaded.at(x, y) != cleared) stray += !host.near(x, y, 12, background);
    }
  }
  EXPECT_GT(covered, hostPixels * 8 / 10) << covered << " of " << hostPixels;
  // Filled bands and quadrilaterals light far more pixels than outlines do.
  EXPECT_GT(shaded.differingFrom(cleared), hostPixels * 3 / 2);
  EXPECT_LT(stray, 100) << "pixels of the module's picture far from any polyline";
  if (HasFailure()) savePicture("polylines_render");
}

TEST_F(ShadedPicture, ThickPolylinesShowLitWallsFromTheSide) {
  openWithoutModule(sharedDrawing(kPolylines));
  keepOnlyPolylines(*drawing_);
  startModule();
  run("vpoint", {"1,-1,1"});
  run("zoom", {"e"});
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  const COLORREF cleared = backgroundOf(shaded);
  EXPECT_GT(shaded.differingFrom(cleared), shaded.width * shaded.height / 30);
  // Walls turned many ways to the light, the round bowls most of all.
  const std::set<COLORREF> shades(shaded.pixels.begin(), shaded.pixels.end());
  EXPECT_GE(shades.size(), 12U);
  if (HasFailure()) savePicture("polylines_side");
}

}  // namespace
