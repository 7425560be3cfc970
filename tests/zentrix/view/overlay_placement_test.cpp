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
  // The host's picture of the viewport, rounded as the host rounds it (its
  // bottom edge counted from the window's bottom, its border just outside),
  // cut to the window: the overlay covers exactly that, and OpenGL all of it.
  const PaperWindow paper = paperWindowFor(240, 180, 6, 4.5, 9);
  const struct {
    const char* what;
    PaperRect corners;
    OverlayPlacement expected;
  } cases[] = {
      {"beyond the window on every side", {-1, -1, 13, 10}, {0, 0, 240, 180, 0, 0, 240, 180}},
      {"the right border in sight, at column 229", {-1, -1, 11.5, 10}, {0, 0, 229, 180, 0, 0, 229, 180}},
      {"the left border in sight, at column 40", {2, -1, 14.5, 10}, {41, 0, 199, 180, 0, 0, 199, 180}},
      // 0.6 pixels below the window's top from above, but the host counts
      // from the bottom: its border is row 1.
      {"the top border in sight, at row 1", {-1, -0.6, 13, 8.97}, {0, 2, 240, 178, 0, 0, 240, 178}},
      {"the bottom border in sight", {-1, 0.52, 13, 10}, {0, 0, 240, 169, 0, 0, 240, 169}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectPlacement(floatingPlacement(240, 180, 240, 180, c.corners, paper), c.expected);
  }
}

}  // namespace
}  // namespace zentrix
