#pragma once
// The host's picture of a drawing in the drawing window: entities added to
// the current drawing, the window repainted and its pixels read back.
#include <cmath>

#include "../view/view_fixture.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_layer_table.h"

class Picture : public ViewFixture {
 protected:
  template <typename Entity>
  void add(Entity* entity, int colour = 1, bool paper = false) {
    HxDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(hxdbOpenObject(space, paper ? db.paperSpaceId() : db.modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
    ASSERT_EQ(space->appendHxDbEntity(entity), Hoxa::eOk);
    entity->setColorIndex(static_cast<uint16_t>(colour));
    entity->close();
    space->close();
  }

  void addLayer(const char* name) {
    HxDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, HxDb::kForWrite), Hoxa::eOk);
    auto* layer = new HxDbLayerTableRecord();
    layer->setName(name);
    ASSERT_EQ(table->add(layer), Hoxa::eOk);
    layer->close();
    table->close();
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

  // Whether a pixel of that colour lies within a pixel of where the world
  // point shows in the current viewport.
  bool shows(const HxGePoint3d& world, COLORREF colour) {
    double x = 0, y = 0;
    EXPECT_TRUE(hxviewWorldToPixel(world, x, y));
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (pixel(cx + dx, cy + dy) == colour) return true;
      }
    }
    return false;
  }

  static constexpr COLORREF kRed = RGB(255, 0, 0);
  static constexpr COLORREF kGreen = RGB(0, 255, 0);
};
