// Drawings made of faces and meshes, shown shaded by the module: the
// overlay covers what the host's own wireframe encloses, and little else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "picture_fixture.h"

namespace {

using namespace zentrix::e2e;

// The pixels the host's picture encloses: everything but the background
// that can be reached from the picture's border without crossing a drawn
// pixel.
std::vector<bool> enclosedBy(const Picture& host, COLORREF background) {
  const int w = host.width;
  const int h = host.height;
  std::vector<bool> outside(static_cast<size_t>(w) * h, false);
  std::vector<int> pending;
  auto visit = [&](int x, int y) {
    const size_t at = static_cast<size_t>(y) * w + x;
    if (outside[at] || host.at(x, y) != background) return;
    outside[at] = true;
    pending.push_back(static_cast<int>(at));
  };
  for (int x = 0; x < w; ++x) {
    visit(x, 0);
    visit(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    visit(0, y);
    visit(w - 1, y);
  }
  while (!pending.empty()) {
    const int at = pending.back();
    pending.pop_back();
    const int x = at % w;
    const int y = at / w;
    if (x > 0) visit(x - 1, y);
    if (x + 1 < w) visit(x + 1, y);
    if (y > 0) visit(x, y - 1);
    if (y + 1 < h) visit(x, y + 1);
  }
  std::vector<bool> enclosed(outside.size());
  for (size_t i = 0; i < outside.size(); ++i) enclosed[i] = !outside[i];
  return enclosed;
}

struct FaceDrawing {
  const char* file;
  // A view direction to look from first; none for the plan view.
  const char* viewpoint;
};

// The module clears to the host's background as the host's configuration
// names it; black, so that faces lit full white stand out from it.
class FacePicture : public ShadedPicture, public ::testing::WithParamInterface<FaceDrawing> {
 protected:
  void SetUp() override {
    ShadedPicture::SetUp();
    std::ofstream(config_ / "hoxa.ini") << "[Drawing Window]\nBackground=0 0 0\n";
  }
};

const FaceDrawing kFaceDrawings[] = {
    {"dxf/assimp__PinkEggFromLW.dxf", nullptr},  // 3-D faces
    {"dxf/assimp__PinkEggFromLW.dxf", "1,-1,1"},
    {"dxf/npm-dxf__polyfacemesh.dxf", nullptr},  // polyface meshes
    {"dxf/assimp__issue_2229.dxf", "1,-1.6,0.9"},
};

INSTANTIATE_TEST_SUITE_P(Drawings, FacePicture, ::testing::ValuesIn(kFaceDrawings));

TEST_P(FacePicture, TheOverlayCoversWhatTheHostsEdgesEnclose) {
  const FaceDrawing& drawing = GetParam();
  {
    const std::string name = drawing.file;
    openWithoutModule(std::string(ZX_SHARED_DIR) + "/" + name);
    if (drawing.viewpoint != nullptr) run("vpoint", {drawing.viewpoint});
    run("zoom", {"e"});
    // A margin, so that every outline closes inside the picture.
    run("zoom", {"0.8x"});
    const Picture host = picture();
    const COLORREF background = backgroundOf(host);
    const std::vector<bool> enclosed = enclosedBy(host, background);

    startModule();
    run("zxSelect", {"all", ""});
    run("zxRender");
    const Picture shaded = picture();
    const COLORREF cleared = backgroundOf(shaded);

    int inside = 0;
    int covered = 0;
    int stray = 0;
    for (int y = 0; y < host.height; ++y) {
      for (int x = 0; x < host.width; ++x) {
        const bool drawn = shaded.at(x, y) != cleared;
        if (enclosed[static_cast<size_t>(y) * host.width + x]) {
          ++inside;
          covered += drawn || shaded.near(x, y, 1, cleared);
        } else if (drawn && !host.near(x, y, 2, background)) {
          ++stray;
        }
      }
    }
    std::fprintf(stderr, "%s: %d of %d enclosed pixels covered, %d stray\n", name.c_str(), covered, inside, stray);
    EXPECT_GT(inside, host.width * host.height / 50) << "the host draws the drawing";
    EXPECT_GT(covered, inside * 95 / 100) << covered << " of " << inside;
    EXPECT_LT(stray, inside / 50 + 20) << "pixels of the overlay outside the host's outline";
    if (HasFailure()) savePicture("faces_render");
  }
}

}  // namespace

namespace {

// The faces of this drawing run clockwise seen from above: their normals
// point away from a viewer looking down, and only two-sided lighting,
// the default while no settings say otherwise, lights them.
TEST_F(ShadedPicture, FacesTurnedAwayFromTheViewerAreLitToo) {
  std::ofstream(config_ / "hoxa.ini") << "[Drawing Window]\nBackground=0 0 0\n";
  openWithModule(sharedDrawing("ezdxf__3dface.dxf"));
  run("zoom", {"e"});
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  // Far more bright pixels than the axis icon's lines have.
  const auto bright = std::count_if(shaded.pixels.begin(), shaded.pixels.end(), [](COLORREF pixel) {
    return GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) > 3 * 150;
  });
  EXPECT_GT(bright, 2000);
  if (HasFailure()) savePicture("faces_turned_away");
}

}  // namespace
