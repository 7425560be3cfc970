// The shaded picture follows the drawing as the user edits it: after each
// command the overlay shows what the host's own picture shows, new entities
// included and removed ones gone to the last pixel.
#include <string>
#include <vector>

#include "picture_fixture.h"

namespace zentrix::e2e {
namespace {

// Pixels where two pictures of the same window differ.
std::vector<POINT> changes(const Picture& before, const Picture& after) {
  std::vector<POINT> changed;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      if (before.at(x, y) != after.at(x, y)) changed.push_back({x, y});
    }
  }
  return changed;
}

// Whether some point of the set lies within the radius of (x, y).
bool nearAny(const std::vector<POINT>& points, POINT at, int radius) {
  for (const POINT& p : points) {
    if (std::abs(p.x - at.x) <= radius && std::abs(p.y - at.y) <= radius) return true;
  }
  return false;
}

class EditingPicture : public ShadedPicture {
 protected:
  // The overlay's picture now, and the host's own, taken with the overlay
  // out of the way and then brought back.
  struct Pictures {
    Picture shaded;
    Picture host;
  };
  Pictures pictures() {
    Pictures both;
    both.shaded = picture();
    run("zxWireframe");
    both.host = picture();
    run("zxRender");
    EXPECT_EQ(picture().pixels, both.shaded.pixels) << "the overlay comes back as it was";
    return both;
  }

  // What changed in the host's picture changed in the overlay's too, and
  // nothing else did.
  static void expectSameChange(const Pictures& before, const Pictures& after, const char* step) {
    const std::vector<POINT> hostChanged = changes(before.host, after.host);
    const std::vector<POINT> shadedChanged = changes(before.shaded, after.shaded);
    ASSERT_FALSE(hostChanged.empty()) << step;
    int missed = 0;
    for (const POINT& p : hostChanged) missed += nearAny(shadedChanged, p, 2) ? 0 : 1;
    int stray = 0;
    for (const POINT& p : shadedChanged) stray += nearAny(hostChanged, p, 3) ? 0 : 1;
    EXPECT_EQ(missed, 0) << step << ": host pixels changed where the overlay shows nothing new";
    EXPECT_EQ(stray, 0) << step << ": overlay pixels changed far from any change of the host's";
  }
};

TEST_F(EditingPicture, DrawingMovingErasingAndUndoingShowAtTheEndOfEachCommand) {
  openWithModule(sampleDrawing());
  run("zoom", {"e"});
  run("zxSelect", {"all", ""});
  run("zxRender");
  // A block's children are tessellated where they are first drawn, inside
  // a reference's placement, and again, under the view alone, after the
  // first change of mode; the comparisons start once they have.
  run("zxWireframe");
  run("zxRender");
  const Pictures shown = pictures();

  // On the open ground of the front court, between the paving lines and
  // clear of the columns, the bench and the roof.
  run("line", {"5,1", "7,1.5", ""});
  const Pictures drawn = pictures();
  expectSameChange(shown, drawn, "LINE");

  run("move", {"l", "", "0,0", "0,0.8"});
  const Pictures moved = pictures();
  expectSameChange(drawn, moved, "MOVE");

  run("erase", {"l", ""});
  const Pictures erased = pictures();
  EXPECT_EQ(erased.shaded.pixels, shown.shaded.pixels) << "no pixel of the erased line remains";
  EXPECT_EQ(erased.host.pixels, shown.host.pixels);

  run("u");
  EXPECT_EQ(picture().pixels, moved.shaded.pixels) << "the line is back where it was moved to";
  if (HasFailure()) savePicture("editing_render");
}

}  // namespace
}  // namespace zentrix::e2e
