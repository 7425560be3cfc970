#include <gtest/gtest.h>

#include "zentrix/view/overlay_placement.h"

namespace zentrix {
namespace {

void expectPlacement(const OverlayPlacement& p, const OverlayPlacement& e) {
  EXPECT_EQ(p.x, e.x);
  EXPECT_EQ(p.y, e.y);
  EXPECT_EQ(p.width, e.width);
  EXPECT_EQ(p.height, e.height);
  EXPECT_EQ(p.glX, e.glX);
  EXPECT_EQ(p.glY, e.glY);
  EXPECT_EQ(p.glWidth, e.glWidth);
  EXPECT_EQ(p.glHeight, e.glHeight);
}

TEST(TiledPlacement, CoversTheViewportInsideItsBorder) {
  // A 301 x 201 client area; SCREENSIZE as the host reports it per tile.
  expectPlacement(tiledPlacement(301, 201, 301, 201, {0, 0, 1, 1}), {0, 0, 301, 201, 0, 0, 301, 201});
  expectPlacement(tiledPlacement(301, 201, 147, 197, {0, 0, 0.5, 1}), {2, 2, 147, 197, 0, 0, 147, 197});
  expectPlacement(tiledPlacement(301, 201, 147, 197, {0.5, 0, 1, 1}), {152, 2, 147, 197, 0, 0, 147, 197});
  expectPlacement(tiledPlacement(301, 201, 147, 97, {0.5, 0.5, 1, 1}), {152, 2, 147, 97, 0, 0, 147, 97});
}

TEST(FloatingPlacement, FollowsTheViewportOnThePaper) {
  // Paper 12 x 9 shown in a 240 x 180 client area: 20 pixels per unit.
  const PaperWindow paper = paperWindowFor(240, 180, 6, 4.5, 9);
  ASSERT_DOUBLE_EQ(paper.pixelsPerUnit, 20.0);

  // Inside the window: one pixel in from its border, all of it drawn.
  expectPlacement(floatingPlacement(240, 180, 79, 139, {1, 1, 5, 8}, paper), {21, 20, 79, 139, 0, 0, 79, 139});

  // Reaching past the left edge: the overlay starts at the edge and the
  // picture is shifted so that the hidden part is cut off.
  expectPlacement(floatingPlacement(240, 180, 79, 139, {-1.5, 1, 2.5, 8}, paper),
                  {0, 20, 79, 139, -30, 0, 79, 139});
}

TEST(FloatingPlacement, AViewportLargerThanTheWindowShowsOnlyItsVisiblePart) {
  const PaperWindow paper = paperWindowFor(240, 180, 6, 4.5, 9);
  // Beyond the window on every side: the whole client area.
  expectPlacement(floatingPlacement(240, 180, 240, 180, {-1, -1, 13, 10}, paper), {0, 0, 240, 180, 0, 0, 240, 180});
  // From past the left edge to a right border inside the window: one pixel
  // narrower, to stay off that border.
  expectPlacement(floatingPlacement(240, 180, 230, 180, {-1, -1, 11.5, 10}, paper), {0, 0, 229, 180, 0, 0, 230, 180});
  // A left border in sight.
  expectPlacement(floatingPlacement(240, 180, 200, 180, {2, -1, 14.5, 10}, paper), {42, 0, 200, 180, 0, 0, 200, 180});
}

}  // namespace
}  // namespace zentrix
