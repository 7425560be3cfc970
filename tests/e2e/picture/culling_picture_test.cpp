// Closed solids shown shaded with back-face culling off and on: whichever
// way a face's corners run and whichever way its solid was extruded, every
// face the viewer sees is lit, none is drawn nearly black.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "picture_fixture.h"

namespace {

using namespace zentrix::e2e;

// A box (a square solid extruded upwards) and a cylinder (a circle extruded
// downwards), in red and green.
constexpr const char* kSolidsDrawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nSOLID\n8\n0\n62\n1\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n12\n0\n22\n10\n32\n0\n13\n10\n23\n10\n33\n0\n"
    "39\n8\n"
    "0\nCIRCLE\n8\n0\n62\n3\n10\n22\n20\n5\n30\n0\n40\n5\n39\n-8\n"
    "0\nENDSEC\n0\nEOF\n";

struct Look {
  const char* viewpoint;
  bool culling;
};

class CullingPicture : public ShadedPicture, public ::testing::WithParamInterface<Look> {
 protected:
  void SetUp() override {
    ShadedPicture::SetUp();
    // White, so that a face drawn black stands out from the background.
    std::ofstream(config_ / "hoxa.ini") << "[Drawing Window]\nBackground=255 255 255\n";
    std::ofstream(config_ / "solids.dxf", std::ios::binary) << kSolidsDrawing;
  }
};

const Look kLooks[] = {
    {"1,-1,1", false}, {"1,-1,1", true}, {"-1,1,-1", false}, {"-1,1,-1", true}, {"1,1,-1", false}, {"1,1,-1", true},
};

INSTANTIATE_TEST_SUITE_P(Views, CullingPicture, ::testing::ValuesIn(kLooks));

TEST_P(CullingPicture, NoFaceIsNearlyBlack) {
  const Look& look = GetParam();
  std::ofstream(config_ / "zentrix.ini", std::ios::binary)
      << "QX3DMODE=1\nQXCULLFACE=" << (look.culling ? 1 : 0) << "\nQXAUTOAPPEND=1\nZENTRIXMENU=0\n";
  openWithoutModule((config_ / "solids.dxf").string());
  run("vpoint", {look.viewpoint});
  run("zoom", {"e"});
  run("zoom", {"0.8x"});
  startModule();
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  const COLORREF cleared = backgroundOf(shaded);

  // The UCS icon in the lower left corner is drawn in black on purpose.
  constexpr int kIconCorner = 60;
  int drawn = 0;
  int dark = 0;
  for (int y = 0; y < shaded.height; ++y) {
    for (int x = 0; x < shaded.width; ++x) {
      const COLORREF pixel = shaded.at(x, y);
      if (pixel == cleared || (x < kIconCorner && y > shaded.height - kIconCorner)) continue;
      ++drawn;
      const int brightest = std::max({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
      dark += brightest < 60;
    }
  }
  std::fprintf(stderr, "%s culling %d: %d drawn, %d dark\n", look.viewpoint, look.culling, drawn, dark);
  EXPECT_GT(drawn, shaded.width * shaded.height / 20);
  // Only the cylinder's outline, where its wall turns edge-on to the light,
  // may be dark; a whole face would be a tenth of the picture or more.
  EXPECT_LT(dark, drawn / 40) << "faces drawn nearly black";
  if (HasFailure()) savePicture(std::string("culling_") + (look.culling ? "on" : "off"));
}

}  // namespace
