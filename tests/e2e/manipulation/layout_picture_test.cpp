// The shaded picture lies on the host's own picture pixel for pixel: in a
// tiled viewport, in a floating viewport of a layout, and in a layout whose
// paper is zoomed so close that the viewport reaches past the window, with
// each of its borders in sight in turn and after a pan of the overlay. The
// overlay covers exactly what the host shows of the viewport, no column or
// row more or less.
#include <algorithm>
#include <map>
#include <string>

#include "manipulation_session.h"

namespace zentrix::testing {
namespace {

// The colour most pixels have: a grid line may run through any corner.
COLORREF backgroundOf(const Picture& shot) {
  std::map<COLORREF, int> counts;
  for (const COLORREF c : shot.pixels) ++counts[c];
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
           return a.second < b.second;
         })->first;
}

int inkedCount(const Picture& shot) {
  const COLORREF background = backgroundOf(shot);
  return static_cast<int>(std::count_if(shot.pixels.begin(), shot.pixels.end(),
                                        [&](COLORREF c) { return c != background; }));
}

// Inked pixels of `a` where `b` has none.
int inkedOnlyIn(const Picture& a, const Picture& b) {
  const COLORREF backgroundA = backgroundOf(a);
  const COLORREF backgroundB = backgroundOf(b);
  int only = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) only += a.pixels[i] != backgroundA && b.pixels[i] == backgroundB;
  return only;
}

class LayoutPicture : public ManipulationSession {
 protected:
  void SetUp() override {
    ManipulationSession::SetUp();
    // Straight lines only, which the host and OpenGL light alike.
    openWithModule(std::string(ZX_TEST_DATA_DIR) + "/fixtures/dxf/grid.dxf");
    setInt("UCSICON", 0);  // the host's icon is not part of the overlay's picture
    untidyView();
    type("all");
    type("");
    run("zxSelect");
  }

  // A view whose lines fall off the pixel grid's middles: a point exactly
  // between two pixels may go either way in single precision.
  void untidyView() {
    type("c");
    type("5.013,3.987");
    type("8.61");
    run("zoom");
  }

  void makeLayout() {
    setInt("TILEMODE", 0);
    type("1,1");
    type("11,8");
    run("mview");
    run("mspace");
    untidyView();
  }

  // The paper 3 units high about the centre, in the 10 by 7 viewport.
  void zoomPaper(double x, double y) {
    run("pspace");
    type("c");
    type(std::to_string(x) + "," + std::to_string(y));
    type("3");
    run("zoom");
    run("mspace");
  }

  // The overlay in the drawing window's client pixels.
  RECT overlayRect() const {
    const HWND overlay = GetWindow(host_, GW_CHILD);
    RECT r{};
    GetWindowRect(overlay, &r);
    POINT origin{0, 0};
    ClientToScreen(host_, &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  }

  // The host's wireframe, then the module's shaded picture of the same view.
  void expectPicturesAgree(const std::string& what) {
    SCOPED_TRACE(what);
    run("zxWireframe");
    run("redraw");
    const Picture host = picture();
    run("zxRender");
    const Picture shaded = picture();
    const int inked = inkedCount(host);
    ASSERT_GT(inked, 1000) << "the host drew the grid";
    // Straight lines off the pixels' middles light the same pixels on both
    // sides; a few may differ where single precision meets a middle.
    EXPECT_LE(inkedOnlyIn(host, shaded), inked / 200) << "host pixels the overlay misses";
    EXPECT_LE(inkedOnlyIn(shaded, host), inked / 200) << "overlay pixels the host has not";
    const RECT visible = hxviewViewports().front().visible;
    const RECT placed = overlayRect();
    EXPECT_EQ(placed.left, visible.left);
    EXPECT_EQ(placed.top, visible.top);
    EXPECT_EQ(placed.right, visible.right);
    EXPECT_EQ(placed.bottom, visible.bottom);
    if (HasFailure()) savePicture("layout_" + what);
  }
};

TEST_F(LayoutPicture, TheShadedPictureLiesOnTheHostsInEveryKindOfViewport) {
  expectPicturesAgree("tiled");
  makeLayout();
  expectPicturesAgree("floating");
}

TEST_F(LayoutPicture, OverAPaperZoomedPastTheWindowTheShadedPictureLiesOnTheHosts) {
  makeLayout();
  const struct {
    const char* what;
    double x;
    double y;
  } centres[] = {
      {"every border out of sight", 6, 4.5},
      {"off the pixel grid", 6.13, 4.37},
      {"off the pixel grid the other way", 5.91, 4.61},
      {"the right border in sight", 9.5, 4.5},
      {"the left and top borders in sight", 2.2, 7.1},
      {"the right and bottom borders in sight", 9.9, 1.7},
  };
  for (const auto& centre : centres) {
    zoomPaper(centre.x, centre.y);
    expectPicturesAgree(centre.what);
  }
}

TEST_F(LayoutPicture, AfterAPanOverAZoomedPaperTheShadedPictureStillLiesOnTheHosts) {
  makeLayout();
  zoomPaper(9.5, 4.5);
  run("zxRender");
  for (const POINT drag : {POINT{37, -21}, POINT{-52, 13}}) {
    const RECT r = hxviewViewports().front().visible;
    const POINT m{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    pick(m.x, m.y);
    move(m.x + drag.x / 2, m.y + drag.y / 2);
    move(m.x + drag.x, m.y + drag.y);
    pick(m.x + drag.x, m.y + drag.y);
    run("zxPan");
    expectPicturesAgree("panned by " + std::to_string(drag.x) + "," + std::to_string(drag.y));
  }
}

}  // namespace
}  // namespace zentrix::testing
